// The print command of a view: the print dialog with a page range, the
// printing status window with its Cancel button, the document and its pages
// on the printer's DC, and the clean-up however the job ends. The view says
// what to print through the four overrides of Printable; the job calls them
// in this order: OnPreparePrinting (which shows the dialog through
// DoPreparePrinting), OnBeginPrinting, OnPrint once per chosen page,
// OnEndPrinting. The dialog, the printer and the document calls go through
// the seams (fw/win/Seams.h).
#pragma once

#include <windows.h>

#include <string>

#include "fw/win/Gdi.h"

namespace fw {

struct PrintInfo {
    // The page range the dialog offers; the view sets it before the dialog.
    UINT minPage = 1;
    UINT maxPage = 1;
    // The pages the user chose (all of them unless a range was given).
    UINT fromPage = 1;
    UINT toPage = 1;
    // No range was given: every page prints, also when OnBeginPrinting
    // finds more of them on the chosen printer than were offered.
    bool allPages = true;
    // The page being printed, from 1.
    UINT currentPage = 0;
    // The printer's DC once the dialog said OK; the job deletes it.
    HDC printer = nullptr;
    std::string printerName;
    // The name of the document in the printer's queue.
    std::string documentName;
    // The dialog could not offer a printer (reported already).
    bool failed = false;
};

class Printable {
public:
    virtual ~Printable() = default;
    // Sets the page range and returns DoPreparePrinting's answer; false
    // ends the job before anything is printed or disabled.
    virtual bool OnPreparePrinting(PrintInfo& info) = 0;
    // The printer's DC is known from here on: a view whose pages depend on
    // the paper and the printer's font may set maxPage again; the job then
    // prints to it when allPages is set, and never past it.
    virtual void OnBeginPrinting(DC& dc, PrintInfo& info);
    // Draws page info.currentPage on dc (flagged as printing).
    virtual void OnPrint(DC& dc, PrintInfo& info) = 0;
    // Runs after the pages, after a failed start and after an abort alike.
    virtual void OnEndPrinting(DC& dc, PrintInfo& info);
};

// The print dialog over owner (or the application's main window) with the
// range of info. On OK, info holds the printer's DC, its name and the chosen
// pages; false when the user cancelled, or when no printer could be offered:
// then the failure message is shown and info.failed is set.
bool DoPreparePrinting(PrintInfo& info, HWND owner = nullptr);

enum class PrintOutcome {
    Cancelled,  // the print dialog was cancelled, or offered no printer
    Failed,     // the document could not be started (reported), or a page failed
    Aborted,    // the user pressed Cancel in the status window
    Printed,
};

// The whole print command. While the pages print, the application's main
// window (or owner when there is none) is disabled and the status window
// shows the page; messages are pumped between pages so that Cancel works.
PrintOutcome RunPrintJob(Printable& view, const std::string& documentName, HWND owner = nullptr);

// The message of a document that could not be started, and of a print
// dialog that had no printer to offer.
extern const char kPrintFailedMessage[];

// The status window of the job that runs (null between jobs).
HWND CurrentPrintStatusWindow();

}  // namespace fw

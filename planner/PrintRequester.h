// A planner window that prints. No window runs a print job of its own: each
// asks the month view through the planner host, and the month view's job
// hands every page back to the window's drawing on the printer's DC. The
// month view keeps a pointer to the asking window until the job ends; a
// requester's destruction takes that pointer back, so closing a window while
// its print dialog is open leaves nothing behind that points at it.
#pragma once

#include <windows.h>

#include <string>

#include "fw/win/Gdi.h"
#include "planner/layout/PrintedText.h"

namespace planner {

class PrintRequester {
public:
    PrintRequester() = default;
    PrintRequester(const PrintRequester&) = delete;
    PrintRequester& operator=(const PrintRequester&) = delete;

    // The window the job disables while it runs.
    virtual HWND PrintWindow() const = 0;
    // The name of the printout in the printer's queue.
    virtual std::string PrintDocumentName() const = 0;
    // The pages of the printout that the print dialog offers.
    virtual UINT PrintPageCount() { return 1; }
    // The pages as they come out on this printer, once it is chosen: texts
    // wider than their column wrap there, and the rows that grow run on to
    // further pages.
    virtual UINT PrintPagesOn(fw::DC&) { return PrintPageCount(); }
    // Draws page (from 1) on the printer's DC (flagged as printing), in the
    // printer's own font and device pixels.
    virtual void PrintPage(fw::DC& printer, UINT page) = 0;

protected:
    virtual ~PrintRequester();
};

// The width of a text as dc measures it in its selected font and mapping,
// for wrapping what is printed.
TextWidth MeasuredOn(HDC dc);

// A printout is drawn in the printer's device pixels with the printer's own
// font. Where that font makes a page of width x height pixels larger than
// the paper (as the default font of some printer drivers does), what is
// drawn while this object lives is scaled down evenly to fit; a page that
// fits is left as it is. The printer's mapping comes back at the end.
class FitPageToPaper {
public:
    FitPageToPaper(HDC printer, int width, int height);
    ~FitPageToPaper();
    FitPageToPaper(const FitPageToPaper&) = delete;
    FitPageToPaper& operator=(const FitPageToPaper&) = delete;

private:
    HDC m_printer;
    int m_saved;
};

}  // namespace planner

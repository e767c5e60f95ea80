// Scripted common dialogs, shell and sound. Installed for its lifetime; each
// call is recorded. A dialog seam answers from its queue (a call with none
// queued fails the test and answers "cancelled"); ShellOpen succeeds (33)
// unless told otherwise, and the sounds succeed, without running anything.
// Answers queued but never used fail the test at the end.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "fw/win/Seams.h"

namespace gui {

struct SeamCall {
    std::string kind;    // "PickColor", "PickFont", "PickOpenFile", "PickFolder",
                         // "PickPrinter", "StartPrintDoc", "StartPrintPage",
                         // "EndPrintPage", "EndPrintDoc", "AbortPrintDoc",
                         // "ShellOpen", "PlayWave", "Beep"
    std::string text;    // filter, title, file or sound
    std::string detail;  // verb and parameters of ShellOpen
    DWORD flags = 0;
    HWND owner = nullptr;
};

class ScriptedSeams : public fw::Seams {
public:
    ScriptedSeams();
    ~ScriptedSeams() override;

    struct ColorAnswer {
        bool ok;
        COLORREF color;
    };
    struct FontAnswer {
        bool ok;
        LOGFONTA font;
    };
    struct PathAnswer {
        bool ok;
        std::string path;
    };
    // The print dialog: OK gives a memory DC as the printer's (the job
    // deletes it), drawing into canvas when given (the test's bitmap, which
    // outlives the DC); pages from..to (0: all pages) as if typed in the
    // dialog. Not ok with an error: no printer could be offered.
    struct PrinterAnswer {
        bool ok;
        UINT fromPage = 0;
        UINT toPage = 0;
        DWORD error = 0;
        HBITMAP canvas = nullptr;
    };
    std::deque<ColorAnswer> colors;
    std::deque<FontAnswer> fonts;
    std::deque<PathAnswer> openFiles;
    std::deque<PathAnswer> folders;
    std::deque<PrinterAnswer> printers;
    // The document call of this kind ("StartPrintDoc", "EndPrintPage"...)
    // fails at its failAt-th call (from 1); the others succeed.
    std::string failingPrintCall;
    int failAt = 1;
    // The range the last print dialog offered (nMinPage, nMaxPage).
    UINT offeredMinPage = 0;
    UINT offeredMaxPage = 0;
    INT_PTR shellResult = 33;

    std::vector<SeamCall> calls;
    // The custom colours the last PickColor was given.
    COLORREF lastCustomColors[16] = {};
    // The initial folder the last PickOpenFile was given.
    std::string lastOpenFileFolder;

    bool PickColor(HWND owner, COLORREF& color, COLORREF (&custom)[16], DWORD flags) override;
    bool PickFont(HWND owner, LOGFONTA& font, DWORD flags, COLORREF* color) override;
    bool PickOpenFile(HWND owner, const std::string& filter, std::string& path, DWORD flags, const std::string& title,
                      const std::string& initialDir) override;
    bool PickFolder(HWND owner, const std::string& title, std::string& path) override;
    bool PickPrinter(PRINTDLGA& pd, DWORD& error) override;
    int StartPrintDoc(HDC printer, const DOCINFOA& doc) override;
    int StartPrintPage(HDC printer) override;
    int EndPrintPage(HDC printer) override;
    int EndPrintDoc(HDC printer) override;
    int AbortPrintDoc(HDC printer) override;
    INT_PTR ShellOpen(HWND owner, const std::string& verb, const std::string& file, const std::string& parameters,
                      const std::string& directory, int show) override;
    bool PlayWave(const std::string& file, UINT flags) override;
    bool Beep(UINT type) override;

    // The calls of one kind, in order.
    std::vector<SeamCall> CallsOf(const std::string& kind) const;

private:
    int PrintCall(const char* kind, const std::string& text = std::string());

    fw::Seams* m_outer;
};

// Installed by the harness's main: a test without its own ScriptedSeams
// still never opens a real dialog or plays a sound; dialog seams fail.
void InstallDefaultSeams();

}  // namespace gui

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
    // The pages of the printout; all but the week view print one.
    virtual UINT PrintPageCount() { return 1; }
    // Draws page (from 1) on the printer's DC (flagged as printing), in the
    // printer's own font and device pixels.
    virtual void PrintPage(fw::DC& printer, UINT page) = 0;

protected:
    virtual ~PrintRequester();
};

}  // namespace planner

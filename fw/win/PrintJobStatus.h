// The printing status window of a print job: the document, the printer and
// the page being printed, and a Cancel button. Modeless, owned by the window
// that the job disabled; Cancel, Esc and the close box only mark the job as
// cancelled, and the job looks at the mark between its pages.
#pragma once

#include <windows.h>

#include <string>

#include "fw/win/Window.h"

namespace fw {

class PrintJobStatus : public Window {
public:
    PrintJobStatus() = default;
    ~PrintJobStatus() override = default;

    bool Create(HWND owner, const std::string& documentName, const std::string& printerName);
    void ShowPage(UINT page);
    bool Cancelled() const { return m_cancelled; }

protected:
    int OnCreate(CREATESTRUCTA* cs) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void OnClose() override;

private:
    void Cancel();

    std::string m_document;
    std::string m_printer;
    bool m_cancelled = false;
};

}  // namespace fw

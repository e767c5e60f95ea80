#include "fw/win/PrintJob.h"

#include <algorithm>

#include "fw/win/App.h"
#include "fw/win/MessageBox.h"
#include "fw/win/ModalOwner.h"
#include "fw/win/PrintJobStatus.h"
#include "fw/win/Seams.h"

namespace fw {

const char kPrintFailedMessage[] = "Failed to start print job.";

namespace {

// The job that runs: the abort procedure has no other way to reach it.
PrintJobStatus* g_status = nullptr;
bool g_quitSeen = false;

// Lets the status window and the rest of the program run while a job
// prints: from the printer's abort procedure and between pages. False once
// the user cancelled (or the program was asked to quit).
bool PumpWhilePrinting()
{
    MSG msg;
    while (!g_quitSeen && (g_status == nullptr || !g_status->Cancelled())
           && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // For the program's own loop, once the job has ended.
            g_quitSeen = true;
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (g_status == nullptr || !IsDialogMessageA(g_status->Handle(), &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    return !g_quitSeen && (g_status == nullptr || !g_status->Cancelled());
}

BOOL CALLBACK AbortProc(HDC, int) { return PumpWhilePrinting() ? TRUE : FALSE; }

HWND JobOwner(HWND owner)
{
    if (owner != nullptr)
        return owner;
    App* app = App::Current();
    return app != nullptr ? app->MainWindow() : nullptr;
}

std::string PrinterName(HGLOBAL devNames)
{
    std::string name;
    if (devNames == nullptr)
        return name;
    if (auto* names = static_cast<DEVNAMES*>(GlobalLock(devNames))) {
        name = reinterpret_cast<const char*>(names) + names->wDeviceOffset;
        GlobalUnlock(devNames);
    }
    return name;
}

// Everything a running job holds, given back in reverse order however the
// job ends: the owner enabled again (before the status window goes, so that
// it takes the activation back), the status window, the printer's DC.
class JobScope {
public:
    JobScope(HWND owner, HDC printer) : m_owner(owner), m_printer(printer) { }
    ~JobScope()
    {
        Finish();
        if (m_printer != nullptr)
            DeleteDC(m_printer);
    }
    JobScope(const JobScope&) = delete;
    JobScope& operator=(const JobScope&) = delete;

    void Begin(const PrintInfo& info)
    {
        if (m_owner != nullptr && IsWindow(m_owner)) {
            m_ownerWasEnabled = IsWindowEnabled(m_owner) != FALSE;
            EnableWindow(m_owner, FALSE);
            m_ownerDisabled = true;
        }
        if (m_status.Create(m_owner, info.documentName, info.printerName))
            g_status = &m_status;
        g_quitSeen = false;
    }
    void Finish()
    {
        if (m_ownerDisabled && m_ownerWasEnabled && IsWindow(m_owner))
            EnableWindow(m_owner, TRUE);
        m_ownerDisabled = false;
        g_status = nullptr;
        if (m_status.Handle() != nullptr)
            m_status.DestroyWindow();
    }
    PrintJobStatus& Status() { return m_status; }

private:
    HWND m_owner;
    HDC m_printer;
    PrintJobStatus m_status;
    bool m_ownerDisabled = false;
    bool m_ownerWasEnabled = false;
};

// The pages of the chosen range, each between StartPage and EndPage; false
// when a page failed or the user cancelled.
bool PrintPages(Printable& view, DC& dc, PrintInfo& info, PrintJobStatus& status)
{
    Seams& seams = GetSeams();
    for (UINT page = info.fromPage; page <= info.toPage; ++page) {
        if (!PumpWhilePrinting())
            return false;
        info.currentPage = page;
        if (status.Handle() != nullptr)
            status.ShowPage(page);
        if (seams.StartPrintPage(dc) <= 0)
            return false;
        view.OnPrint(dc, info);
        if (seams.EndPrintPage(dc) <= 0)
            return false;
    }
    return PumpWhilePrinting();
}

}  // namespace

void Printable::OnBeginPrinting(DC&, PrintInfo&) { }
void Printable::OnEndPrinting(DC&, PrintInfo&) { }

HWND CurrentPrintStatusWindow() { return g_status != nullptr ? g_status->Handle() : nullptr; }

bool DoPreparePrinting(PrintInfo& info, HWND owner)
{
    info.maxPage = std::max(info.maxPage, info.minPage);
    PRINTDLGA pd{};
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = ModalOwner(JobOwner(owner));
    // The program reports a missing printer itself, with its own message.
    pd.Flags = PD_RETURNDC | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE | PD_NOWARNING;
    if (info.minPage == info.maxPage)
        pd.Flags |= PD_NOPAGENUMS;
    pd.nMinPage = static_cast<WORD>(std::min<UINT>(info.minPage, 0xFFFF));
    pd.nMaxPage = static_cast<WORD>(std::min<UINT>(info.maxPage, 0xFFFF));
    pd.nFromPage = pd.nMinPage;
    pd.nToPage = pd.nMaxPage;
    pd.nCopies = 1;

    DWORD error = 0;
    const bool chosen = GetSeams().PickPrinter(pd, error);
    info.printerName = PrinterName(pd.hDevNames);
    if (pd.hDevMode != nullptr)
        GlobalFree(pd.hDevMode);
    if (pd.hDevNames != nullptr)
        GlobalFree(pd.hDevNames);
    if (!chosen || pd.hDC == nullptr) {
        if (pd.hDC != nullptr)
            DeleteDC(pd.hDC);
        if (chosen || error != 0) {
            info.failed = true;
            ShowMessage(kPrintFailedMessage, MB_OK | MB_ICONEXCLAMATION);
        }
        return false;
    }
    info.printer = pd.hDC;
    info.fromPage = info.minPage;
    info.toPage = info.maxPage;
    info.allPages = (pd.Flags & PD_PAGENUMS) == 0;
    if (pd.Flags & PD_PAGENUMS) {
        // The dialog checks the range; a range past the pages prints what exists.
        info.fromPage = std::clamp<UINT>(std::min(pd.nFromPage, pd.nToPage), info.minPage, info.maxPage);
        info.toPage = std::clamp<UINT>(std::max(pd.nFromPage, pd.nToPage), info.minPage, info.maxPage);
    }
    return true;
}

PrintOutcome RunPrintJob(Printable& view, const std::string& documentName, HWND owner)
{
    PrintInfo info;
    info.documentName = documentName;
    if (!view.OnPreparePrinting(info) || info.printer == nullptr) {
        if (info.printer != nullptr)
            DeleteDC(info.printer);
        return info.failed ? PrintOutcome::Failed : PrintOutcome::Cancelled;
    }

    DC dc(info.printer, true);
    JobScope scope(JobOwner(owner), info.printer);
    Seams& seams = GetSeams();
    bool ended = false;
    auto end = [&] {
        scope.Finish();
        ended = true;
        view.OnEndPrinting(dc, info);
    };
    try {
        view.OnBeginPrinting(dc, info);
        // The pages as the view counted them on this printer.
        info.maxPage = std::max(info.maxPage, info.minPage);
        if (info.allPages)
            info.toPage = info.maxPage;
        info.toPage = std::min(info.toPage, info.maxPage);
        scope.Begin(info);
        SetAbortProc(dc, &AbortProc);

        DOCINFOA doc{};
        doc.cbSize = sizeof doc;
        doc.lpszDocName = info.documentName.c_str();
        if (seams.StartPrintDoc(dc, doc) <= 0) {
            end();
            ShowMessage(kPrintFailedMessage, MB_OK | MB_ICONEXCLAMATION);
            return PrintOutcome::Failed;
        }

        const bool complete = PrintPages(view, dc, info, scope.Status());
        const bool cancelled = scope.Status().Cancelled() || g_quitSeen;
        PrintOutcome outcome = PrintOutcome::Printed;
        if (!complete) {
            seams.AbortPrintDoc(dc);
            outcome = cancelled ? PrintOutcome::Aborted : PrintOutcome::Failed;
        } else if (seams.EndPrintDoc(dc) <= 0) {
            outcome = PrintOutcome::Failed;
        }
        end();
        return outcome;
    } catch (...) {
        // The document goes and the view still forgets its job.
        if (!ended) {
            seams.AbortPrintDoc(dc);
            end();
        }
        throw;
    }
}

}  // namespace fw

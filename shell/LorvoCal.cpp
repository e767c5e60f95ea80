#include "shell/LorvoCal.h"

#include <commctrl.h>
#include <direct.h>

#include <cstdlib>
#include <ctime>
#include <optional>

#include "fw/win/ModalGuard.h"
#include "fw/win/StartupTrace.h"
#include "fw/win/Window.h"
#include "menukit/MenuKit.h"
#include "res/resource.h"
#include "shell/AboutDialog.h"
#include "shell/BeginDialog.h"
#include "shell/MainFrame.h"
#include "shell/MainFrameHost.h"
#include "shell/StoreEventWindows.h"
#include "store/DataFolders.h"
#include "ui/SoundPlayers.h"

const char kSingleInstanceMutexName[] = "LorvoCal mutex";

namespace {

void CentreOnWorkArea(HWND window)
{
    RECT work;
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0))
        return;
    RECT r;
    GetWindowRect(window, &r);
    int w = r.right - r.left;
    int h = r.bottom - r.top;
    int x = work.left + (work.right - work.left - w) / 2;
    int y = work.top + (work.bottom - work.top - h) / 2;
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

bool BringRunningCopyForward(DWORD waitMs)
{
    DWORD start = GetTickCount();
    for (;;) {
        // The main frame's own class: the hidden owner and the day summary
        // carry the same title.
        HWND main = FindWindowA(kMainFrameClassName, kMainWindowTitle);
        if (main) {
            HWND popup = GetLastActivePopup(main);
            BringWindowToTop(main);
            ShowWindow(main, SW_RESTORE);
            CentreOnWorkArea(main);
            if (popup && popup != main)
                BringWindowToTop(popup);
            BringWindowToTop(main);
            return true;
        }
        if (GetTickCount() - start >= waitMs)
            return false;
        Sleep(100);
    }
}

CLorvoCal::CLorvoCal() = default;

bool CLorvoCal::InitInstance()
{
    // Held for the whole life of the process; the system releases it.
    m_singleInstanceMutex = CreateMutexA(nullptr, TRUE, kSingleInstanceMutexName);
    if (m_singleInstanceMutex && GetLastError() == ERROR_ALREADY_EXISTS) {
        // Whether or not the other copy's window shows up, this copy ends
        // without a window, a sound or a file: two copies would overwrite
        // each other's "LorvoCal.bin".
        BringRunningCopyForward(m_secondCopyWaitMs);
        return false;
    }

    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_DATE_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    InstallMainFrameHost();
    InstallStoreEventWindows();
    store::RecordWorkingFolder();
    srand(static_cast<unsigned>(time(nullptr)));

    store::RecordNotesFolder(store::GetDataFilePath("notes", 1) + "\\");
    _mkdir(store::GetDataFilePath("notes", 1).c_str());  // an existing folder is fine

    // The command line is read and ignored: any arguments start the program
    // as none would.

    auto* frame = new CMainFrame;
    if (!frame->LoadFrame())
        return false;  // the frame object went with its window
    SetMainWindow(frame->Handle());
    frame->SetQuitOnDestroy(true);
    SetAccelerators(LoadAcceleratorsA(Instance(), MAKEINTRESOURCEA(IDR_MAINFRAME)), frame->Handle());
    ShowWindow(frame->Handle(), SW_SHOW);
    fw::MarkStartupStep("frame shown");
    UpdateWindow(frame->Handle());

    menukit::InstallMenuHook();
    PlayStartSound();
    return true;
}

int CLorvoCal::ExitInstance(int exitCode)
{
    menukit::RemoveMenuHook();
    return fw::App::ExitInstance(exitCode);
}

void CLorvoCal::RunOverMainWindow(fw::Dialog& dialog)
{
    // The main window may go while the dialog is up (the end of the session).
    std::optional<fw::ModalGuard> guard;
    if (fw::Window* main = fw::Window::FromHandle(MainWindow()))
        guard.emplace(*main);
    dialog.DoModal();
}

void CLorvoCal::OnAppAbout()
{
    CAboutDlg about;
    RunOverMainWindow(about);
}

void CLorvoCal::OnHelpQuickHints()
{
    BeginDialog hints;
    RunOverMainWindow(hints);
}

bool CLorvoCal::OnCmdMsg(UINT id, fw::CommandUpdate* update)
{
    static const fw::Command<CLorvoCal> kCommands[] = {
        {ID_APP_ABOUT, &CLorvoCal::OnAppAbout},
        {ID_HELP_QUICKHINTS, &CLorvoCal::OnHelpQuickHints},
    };
    return fw::DispatchCommand(this, kCommands, id, update) || fw::App::OnCmdMsg(id, update);
}

// The application object: one copy of the program at a time, the start-up
// order and the exit.
#pragma once

#include <windows.h>

#include "fw/win/App.h"

class CMainFrame;
namespace fw {
class Dialog;
}

extern const char kSingleInstanceMutexName[];

// Looks for the main window of a copy that runs already and brings it
// forward: restored, centred on the work area and on top, its last active
// pop-up above it. When the copy has no main window yet (it is starting) or
// any more (it is ending), looks again for up to waitMs. True when a window
// was found.
bool BringRunningCopyForward(DWORD waitMs);

class CLorvoCal : public fw::App {
public:
    CLorvoCal();

    bool InitInstance() override;
    int ExitInstance(int exitCode) override;
    bool OnCmdMsg(UINT id, fw::CommandUpdate* update) override;

    // How long a second copy waits for the first one's window.
    DWORD m_secondCopyWaitMs = 5000;

private:
    // A dialog of the application's own, with the main window busy meanwhile.
    void RunOverMainWindow(fw::Dialog& dialog);
    void OnAppAbout();
    void OnHelpQuickHints();

    HANDLE m_singleInstanceMutex = nullptr;
};

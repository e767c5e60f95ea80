#include "shell/MainFrameHost.h"

#include "shell/MainFrame.h"

namespace {

HWND MainFrameWindow() { return TheMainFrame() ? TheMainFrame()->Handle() : nullptr; }

}  // namespace

void MainFrameHost::FollowMainFrame()
{
    HWND frame = MainFrameWindow();
    if (frame && TimerWindow() != frame)
        SetTimerWindow(frame);
}

bool MainFrameHost::ArmTimer(unsigned id, std::uint32_t periodMs)
{
    FollowMainFrame();
    return shell::Win32StoreHost::ArmTimer(id, periodMs);
}

bool MainFrameHost::ArmSaveTimer(std::uint32_t periodMs)
{
    FollowMainFrame();
    return shell::Win32StoreHost::ArmSaveTimer(periodMs);
}

void InstallMainFrameHost()
{
    static MainFrameHost host;
    store::SetStoreHost(&host);
}

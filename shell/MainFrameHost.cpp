/*
 * Sends the store's timers to the main frame's window, and turns a recorded save failure into a
 * message posted to that frame. Each arming first calls FollowMainFrame, so the timers move onto
 * the frame as soon as it exists. A failure recorded while no frame exists posts nothing.
 */
#include "shell/MainFrameHost.h"

#include <utility>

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

bool MainFrameHost::ArmSaveTimer(unsigned id, std::uint32_t periodMs, SaveTimerFired fired)
{
    FollowMainFrame();
    return shell::Win32StoreHost::ArmSaveTimer(id, periodMs, std::move(fired));
}

void MainFrameHost::SaveFailureRecorded()
{
    if (HWND frame = MainFrameWindow())
        PostMessageA(frame, kTellSaveFailuresMessage, 0, 0);
}

void InstallMainFrameHost()
{
    // A function-local static, made on the first call and kept for the rest of the program.
    static MainFrameHost host;
    store::SetStoreHost(&host);
}

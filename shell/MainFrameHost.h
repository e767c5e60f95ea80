// The store's host in the program: the Win32 services of Win32StoreHost,
// with the store's timers on the main frame's window. The store's events
// reach the windows through StoreEventWindows.
#pragma once

#include "shell/Win32StoreHost.h"

class MainFrameHost : public shell::Win32StoreHost {
public:
    // The store's timers run on the main frame's window.
    bool ArmTimer(unsigned id, std::uint32_t periodMs) override;
    bool ArmSaveTimer(unsigned id, std::uint32_t periodMs, SaveTimerFired fired) override;
    // The main frame tells it from its own message loop.
    void SaveFailureRecorded() override;

private:
    // The timers go to the main frame's window once it exists.
    void FollowMainFrame();
};

// Makes the one MainFrameHost the store's host.
void InstallMainFrameHost();

// The store's host in the program: the Win32 services of Win32StoreHost,
// with the store's timers on the main frame's window and the calls into the
// windows (month view, day planners, main frame, reminder pop-up).
#pragma once

#include "shell/Win32StoreHost.h"

class MainFrameHost : public shell::Win32StoreHost {
public:
    // The store's timers run on the main frame's window.
    bool ArmTimer(unsigned id, std::uint32_t periodMs) override;
    bool ArmSaveTimer(unsigned id, std::uint32_t periodMs, SaveTimerFired fired) override;

    void RefreshMonthViewIfShowing(int year, int month) override;
    void RepaintMonthView() override;
    bool IsDayPlannerOpen(int year, int month, int day) override;
    void RepaintDayPlanner(int year, int month, int day) override;
    void OpenDayPlanner(int year, int month, int day) override;
    void ActivateMainFrame() override;
    void ShowReminderPopup(int year, int month, int day, int hour, int minute, const std::string& text,
                           bool dayBefore) override;

private:
    // The timers go to the main frame's window once it exists.
    void FollowMainFrame();
};

// Makes the one MainFrameHost the store's host.
void InstallMainFrameHost();

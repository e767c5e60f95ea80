// The windows' side of the store's events: each event becomes what the
// windows showing it do (the month view, the day planners, the main frame,
// the reminder pop-up).
#pragma once

#include <windows.h>

#include "store/StoreEvents.h"

class StoreEventWindows : public store::StoreEvents {
public:
    // Repaints the open day planner of that date; nothing when none is open.
    void EntriesOfDateChanged(int year, int month, int day) override;
    // Repaints the month view when it shows that month.
    void EntriesOfMonthChanged(int year, int month) override;
    // Brings the main frame forward, noting first where the user was: the
    // pop-up that follows gives the keys back there.
    void ReminderCameDue() override;
    void ReminderToShow(const store::DueReminder& reminder) override;
    // Opens (or brings forward) the day planner of that date.
    void FoundOneEntry(int year, int month, int day) override;

private:
    HWND m_activeBeforeReminder = nullptr;
};

// Makes the one StoreEventWindows the observer of the store's events.
void InstallStoreEventWindows();

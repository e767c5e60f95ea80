/*
 * Turns the store's events into window actions. Entry changes repaint an open day planner or the
 * month view. A due reminder first records the window that was active, then brings the main frame
 * forward. The pop-up shown next gets that window to return to.
 */
#include "shell/StoreEventWindows.h"

#include "planner/AppointBook2.h"
#include "planner/PlannerHost.h"
#include "shell/LorvoCalView.h"
#include "shell/MainFrame.h"
#include "shell/ReminderPopup.h"

void StoreEventWindows::EntriesOfDateChanged(int year, int month, int day)
{
    // The planner of that date, wherever it was opened.
    AppointBook2* planner = planner::ThePlannerHost().DayPlanners().Find(year, month, day);
    // A planner that is still listed but whose window has been destroyed is skipped.
    if (!planner || !IsWindow(planner->Handle()))
        return;
    planner->Invalidate(false);
    planner->Post(WM_PAINT);
}

void StoreEventWindows::EntriesOfMonthChanged(int year, int month)
{
    if (TheMonthView())
        TheMonthView()->RefreshIfShowing(year, month);
}

void StoreEventWindows::ReminderCameDue()
{
    // This must run before ActivateMainFrame, which changes the active window.
    m_activeBeforeReminder = ReminderPopup::ReturnTargetFrom(GetActiveWindow());
    if (TheMainFrame())
        TheMainFrame()->ActivateMainFrame();
}

void StoreEventWindows::ReminderToShow(const store::DueReminder& reminder)
{
    // The saved window is used once and then cleared. A later reminder without a ReminderCameDue
    // call therefore passes null rather than a stale handle.
    const HWND returnTo = m_activeBeforeReminder;
    m_activeBeforeReminder = nullptr;
    ShowReminderPopup(reminder.year, reminder.month, reminder.day, reminder.hour, reminder.minute, reminder.text,
                      reminder.dayBefore, returnTo);
}

void StoreEventWindows::FoundOneEntry(int year, int month, int day)
{
    if (TheMonthView())
        TheMonthView()->OpenDayPlanner(year, month, day);
}

void InstallStoreEventWindows()
{
    // A function-local static, so repeated calls install the same object.
    static StoreEventWindows windows;
    store::SetStoreEvents(&windows);
}

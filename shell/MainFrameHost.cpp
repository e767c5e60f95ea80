#include "shell/MainFrameHost.h"

#include <utility>

#include "planner/AppointBook2.h"
#include "planner/PlannerHost.h"
#include "shell/LorvoCalView.h"
#include "shell/MainFrame.h"
#include "shell/ReminderPopup.h"

namespace {

HWND MainFrameWindow() { return TheMainFrame() ? TheMainFrame()->Handle() : nullptr; }

// The store asks about the planners that are open, wherever they were opened.
AppointBook2* PlannerOfDate(int year, int month, int day)
{
    return planner::ThePlannerHost().DayPlanners().Find(year, month, day);
}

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

void MainFrameHost::RefreshMonthViewIfShowing(int year, int month)
{
    if (TheMonthView())
        TheMonthView()->RefreshIfShowing(year, month);
}

void MainFrameHost::RepaintMonthView()
{
    if (TheMonthView())
        TheMonthView()->RequestRepaint();
}

bool MainFrameHost::IsDayPlannerOpen(int year, int month, int day)
{
    return PlannerOfDate(year, month, day) != nullptr;
}

void MainFrameHost::RepaintDayPlanner(int year, int month, int day)
{
    AppointBook2* planner = PlannerOfDate(year, month, day);
    if (!planner || !IsWindow(planner->Handle()))
        return;
    planner->Invalidate(false);
    planner->Post(WM_PAINT);
}

void MainFrameHost::OpenDayPlanner(int year, int month, int day)
{
    if (TheMonthView())
        TheMonthView()->OpenDayPlanner(year, month, day);
}

void MainFrameHost::ActivateMainFrame()
{
    if (TheMainFrame())
        TheMainFrame()->ActivateMainFrame();
}

void MainFrameHost::ShowReminderPopup(int year, int month, int day, int hour, int minute, const std::string& text,
                                      bool dayBefore)
{
    ::ShowReminderPopup(year, month, day, hour, minute, text, dayBefore);
}

void InstallMainFrameHost()
{
    static MainFrameHost host;
    store::SetStoreHost(&host);
}

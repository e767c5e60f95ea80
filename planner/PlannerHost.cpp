#include "planner/PlannerHost.h"

namespace planner {

namespace {

// The planners without a main window: nothing to repaint, no parent.
class StandAloneHost : public PlannerHost {
public:
    DayPlannerList& DayPlanners() override { return m_dayPlanners; }
    HWND MonthViewWindow() override { return nullptr; }
    HFONT MonthViewFont() override { return nullptr; }
    void RepaintMonthView() override { }
    void RefreshDaySummary() override { }
    void InvalidateWeekView() override { }
    void InvalidateYearView() override { }
    void OpenDayPlanner(int, int, int) override { }
    void OpenWeekView(int, int, int) override { }
    void ShowDaySummaryAt(int, int, int, const RECT&, int) override { }
    void HideDaySummary() override { }
    void ResetDaySummaryDate() override { }
    void ConfirmEraseYear(int) override { }
    int FrameExtraHeight() override { return 0; }
    // Only the month view prints.
    void PrintDayPlanner(PrintRequester&) override { }
    void PrintToDoList(PrintRequester&) override { }
    void PrintWeekView(PrintRequester&) override { }
    void PrintYearView(PrintRequester&) override { }
    void ForgetPrintRequester(PrintRequester&) override { }

private:
    DayPlannerList m_dayPlanners;
};

StandAloneHost g_standAlone;
PlannerHost* g_host = &g_standAlone;

}  // namespace

void SetPlannerHost(PlannerHost* host) { g_host = host ? host : &g_standAlone; }

PlannerHost& ThePlannerHost() { return *g_host; }

}  // namespace planner

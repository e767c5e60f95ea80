#include "planner/PlannerHost.h"

namespace planner {

namespace {

// The planners without a main window: nothing to repaint, no parent.
class StandAloneHost : public PlannerHost {
public:
    HWND MonthViewWindow() override { return nullptr; }
    HFONT MonthViewFont() override { return nullptr; }
    void RepaintMonthView() override {}
    void RefreshDaySummary() override {}
    void InvalidateWeekView() override {}
    void InvalidateYearView() override {}
};

StandAloneHost g_standAlone;
PlannerHost* g_host = &g_standAlone;

}  // namespace

void SetPlannerHost(PlannerHost* host)
{
    g_host = host ? host : &g_standAlone;
}

PlannerHost& ThePlannerHost()
{
    return *g_host;
}

}  // namespace planner

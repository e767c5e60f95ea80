// Everything the planner windows need from the main window's side passes
// this one interface: the month view's window (the parent of every planner
// window) and its font, the repaints and refreshes that a change in a
// planner asks of the other views. The main window's side implements it and
// installs it while its month view exists; without one, the planners stand
// alone (no parent, the built-in fonts) and ask nothing of anyone.
#pragma once

#include <windows.h>

namespace planner {

class PlannerHost {
public:
    virtual ~PlannerHost() = default;

    // The month view's window, or null.
    virtual HWND MonthViewWindow() = 0;
    // The month font, or null; the planner windows copy it, never keep it.
    virtual HFONT MonthViewFont() = 0;
    // Repaints the whole month view.
    virtual void RepaintMonthView() = 0;
    // Re-shows today's day summary while the summary mode is on.
    virtual void RefreshDaySummary() = 0;
    // The week and year views show marks of the entries: they redraw.
    virtual void InvalidateWeekView() = 0;
    virtual void InvalidateYearView() = 0;
};

// The one host (not owned); null restores the stand-alone host.
void SetPlannerHost(PlannerHost* host);
PlannerHost& ThePlannerHost();

}  // namespace planner

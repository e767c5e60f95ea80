// Everything the planner windows need from the main window's side passes
// this one interface: the month view's window (the parent of every planner
// window) and its font, the repaints and refreshes that a change in a
// planner asks of the other views, and the list of open day planners. The
// main window's side implements it and installs it while its month view
// exists; without one, the planners stand alone (no parent, the built-in
// fonts, a list of their own) and ask nothing of anyone.
#pragma once

#include <windows.h>

#include "planner/DayPlannerList.h"

namespace planner {

class PrintRequester;

class PlannerHost {
public:
    virtual ~PlannerHost() = default;

    // The open day planners; the host owns the list.
    virtual DayPlannerList& DayPlanners() = 0;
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

    // What the week and year views ask of the main window's side.
    // Opens the day planner of a date, or brings the open one forward.
    virtual void OpenDayPlanner(int year, int month, int day) = 0;
    // Opens the week view on the week of a date, or moves the open one there.
    virtual void OpenWeekView(int year, int month, int day) = 0;
    // The day summary beside anchor (screen pixels), on the planner's
    // background colour when plannerColours is 1; hidden again; and the next
    // ShowDaySummaryAt shows its date even when it is the one shown last.
    virtual void ShowDaySummaryAt(int year, int month, int day, const RECT& anchor, int plannerColours) = 0;
    virtual void HideDaySummary() = 0;
    virtual void ResetDaySummaryDate() = 0;
    // The two questions before every entry of a year is erased, and the
    // erasing after two OKs.
    virtual void ConfirmEraseYear(int year) = 0;
    // The height the main window adds around its view; the year view sizes
    // itself with it.
    virtual int FrameExtraHeight() = 0;

    // The month view's print job for a planner window (planner/PrintRequester.h):
    // returns when the job has ended or its print dialog was cancelled.
    virtual void PrintDayPlanner(PrintRequester& planner) = 0;
    virtual void PrintToDoList(PrintRequester& toDo) = 0;
    virtual void PrintWeekView(PrintRequester& week) = 0;
    virtual void PrintYearView(PrintRequester& year) = 0;
    // A requester goes: no job may keep pointing at it.
    virtual void ForgetPrintRequester(PrintRequester& window) = 0;
};

// The planners without a main window: nothing to repaint, no parent, the
// built-in fonts and a list of their own. A host that serves only part of
// the interface (a test's) builds on it.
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

// The one host (not owned); null restores the stand-alone host.
void SetPlannerHost(PlannerHost* host);
PlannerHost& ThePlannerHost();

}  // namespace planner

// The month view's side of the day planners: opening one from the month
// view, and what the planner windows ask of the month view.
#include "planner/PlannerHost.h"
#include "planner/ViewWeek.h"
#include "planner/ViewYear.h"
#include "shell/FastView.h"
#include "shell/LorvoCalView.h"
#include "shell/MainFrame.h"
#include "ui/SoundPlayers.h"

namespace {

// The planner windows reach the month view through this PlannerHost. Each call goes to the view it
// holds, or to the week view, year view or main frame, with a null check wherever that window may
// be absent.
class MonthViewPlannerHost : public planner::PlannerHost {
public:
    explicit MonthViewPlannerHost(CLorvoCalView& view) : m_view(view) { }

    planner::DayPlannerList& DayPlanners() override { return m_view.DayPlanners(); }
    HWND MonthViewWindow() override { return m_view.Handle(); }
    HFONT MonthViewFont() override { return m_view.MonthFontHandle(); }
    void RepaintMonthView() override
    {
        // FALSE leaves the background unerased, and nothing is invalidated while the view has no
        // window.
        if (HWND view = m_view.Handle())
            InvalidateRect(view, nullptr, FALSE);
    }
    void RefreshDaySummary() override { m_view.RefreshDaySummary(); }
    void InvalidateWeekView() override
    {
        if (ViewWeek* week = TheWeekView())
            week->Invalidate();
    }
    void InvalidateYearView() override
    {
        if (ViewYear* year = TheYearView())
            year->Invalidate();
    }
    void OpenDayPlanner(int year, int month, int day) override { m_view.OpenDayPlanner(year, month, day); }
    void OpenWeekView(int year, int month, int day) override
    {
        if (TheMainFrame())
            TheMainFrame()->OpenWeekView(TheWeekView(), year, month, day);
    }
    void ShowDaySummaryAt(int year, int month, int day, const RECT& anchor, int plannerColours) override
    {
        m_view.ShowDaySummaryAt(year, month, day, anchor, plannerColours);
    }
    void HideDaySummary() override { ::HideDaySummary(); }
    void ResetDaySummaryDate() override { m_view.ResetDaySummaryDate(); }
    void ConfirmEraseYear(int year) override { ::ConfirmEraseYear(year); }
    int FrameExtraHeight() override { return TheMainFrame() ? TheMainFrame()->FrameExtraHeight() : 0; }
    // The print calls and ForgetPrintRequester go to the view's print slots. A window forgotten
    // mid-job gets a blank page.
    void PrintDayPlanner(planner::PrintRequester& planner) override { m_view.PrintDayPlanner(planner); }
    void PrintToDoList(planner::PrintRequester& toDo) override { m_view.PrintToDoList(toDo); }
    void PrintWeekView(planner::PrintRequester& week) override { m_view.PrintWeekView(week); }
    void PrintYearView(planner::PrintRequester& year) override { m_view.PrintYearView(year); }
    void ForgetPrintRequester(planner::PrintRequester& window) override { m_view.ForgetPrintRequester(window); }

private:
    // The view owns this host through m_plannerHost, so the reference holds while the host exists.
    CLorvoCalView& m_view;
};

}  // namespace

void CLorvoCalView::InstallPlannerHost()
{
    m_plannerHost = std::make_unique<MonthViewPlannerHost>(*this);
    planner::SetPlannerHost(m_plannerHost.get());
}

void CLorvoCalView::RemovePlannerHost()
{
    // The global is cleared only while it still points at this view's host, so a host installed
    // since then stays. Clearing it before the reset means it never refers to a destroyed host.
    if (m_plannerHost && &planner::ThePlannerHost() == m_plannerHost.get())
        planner::SetPlannerHost(nullptr);
    m_plannerHost.reset();
}

bool CLorvoCalView::OpenDayPlanner(int year, int month, int day)
{
    // The click plays whether or not Open succeeds, and the result is Open's.
    PlayClickSound();
    return m_dayPlanners.Open(year, month, day, Handle(), MonthFontHandle());
}

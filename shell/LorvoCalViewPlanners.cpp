// The month view's side of the day planners: opening one from the month
// view, and what the planner windows ask of the month view.
#include "planner/DayPlannerList.h"
#include "planner/PlannerHost.h"
#include "shell/LorvoCalView.h"
#include "ui/SoundPlayers.h"

namespace {

class MonthViewPlannerHost : public planner::PlannerHost {
public:
    explicit MonthViewPlannerHost(CLorvoCalView& view) : m_view(view) {}

    HWND MonthViewWindow() override { return m_view.Handle(); }
    HFONT MonthViewFont() override { return MonthViewFontObject ? MonthViewFontObject->Get() : nullptr; }
    void RepaintMonthView() override
    {
        if (HWND view = m_view.Handle())
            InvalidateRect(view, nullptr, FALSE);
    }
    void RefreshDaySummary() override { m_view.RefreshDaySummary(); }
    // The week and year views invalidate themselves once they exist.
    void InvalidateWeekView() override {}
    void InvalidateYearView() override {}

private:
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
    if (m_plannerHost && &planner::ThePlannerHost() == m_plannerHost.get())
        planner::SetPlannerHost(nullptr);
    m_plannerHost.reset();
}

bool CLorvoCalView::OpenDayPlanner(int year, int month, int day)
{
    PlayClickSound();
    return OpenDayPlannerFor(year, month, day, Handle(), MonthViewFontObject ? MonthViewFontObject->Get() : nullptr);
}

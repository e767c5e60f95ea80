// The month view's way into the day planners.
#include "planner/DayPlannerLinks.h"
#include "planner/DayPlannerList.h"
#include "shell/LorvoCalView.h"

bool CLorvoCalView::OpenDayPlanner(int year, int month, int day)
{
    plannerlinks::PlayClickSound();
    return OpenDayPlannerFor(year, month, day, Handle(), MonthViewFontObject ? MonthViewFontObject->Get() : nullptr);
}

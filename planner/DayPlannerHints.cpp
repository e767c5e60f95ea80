/*
 * Builds the day planner hints dialog from its resource and gives it the planner icon.
 */
#include "planner/DayPlannerHints.h"

#include "res/resource.h"

EditHelp::EditHelp() : ui::LookDialog(IDD_DAY_PLANNER_HINTS) { }

EditHelp::~EditHelp() = default;

bool EditHelp::OnInitDialog()
{
    bool result = fw::Dialog::OnInitDialog();
    SetSmallIcon(IDI_PLANNER);
    return result;
}

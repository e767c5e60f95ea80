#include "planner/DayPlannerHints.h"

#include "res/resource.h"
#include "ui/DialogLook.h"

EditHelp::EditHelp() : fw::Dialog(IDD_DAY_PLANNER_HINTS) { }

EditHelp::~EditHelp() = default;

bool EditHelp::OnInitDialog()
{
    bool result = fw::Dialog::OnInitDialog();
    SetSmallIcon(IDI_PLANNER);
    return result;
}

HBRUSH EditHelp::OnCtlColor(HDC dc, HWND control, UINT) { return DialogCtlColor(dc, control); }

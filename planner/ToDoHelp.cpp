#include "planner/ToDoHelp.h"

#include "res/resource.h"
#include "ui/DialogLook.h"

ToDoHelp::ToDoHelp() : fw::Dialog(IDD_TODO_HINTS) { }

ToDoHelp::~ToDoHelp() = default;

bool ToDoHelp::OnInitDialog()
{
    fw::Dialog::OnInitDialog();
    SetSmallIcon(IDI_TODO);
    return true;
}

HBRUSH ToDoHelp::OnCtlColor(HDC dc, HWND control, UINT) { return DialogCtlColor(dc, control); }

/*
 * Builds the to-do hints dialog from its resource and gives it the to-do icon.
 */
#include "planner/ToDoHelp.h"

#include "res/resource.h"

ToDoHelp::ToDoHelp() : ui::LookDialog(IDD_TODO_HINTS) { }

ToDoHelp::~ToDoHelp() = default;

bool ToDoHelp::OnInitDialog()
{
    fw::Dialog::OnInitDialog();
    SetSmallIcon(IDI_TODO);
    return true;
}

/*
 * Shows the Find dialog with the planner's small icon and exchanges its two fields.
 */
#include "shell/FindDialog.h"

#include "res/resource.h"

FindDialog::FindDialog() : ui::LookDialog(IDD_FIND) { }

bool FindDialog::OnInitDialog()
{
    fw::Dialog::OnInitDialog();
    SetSmallIcon(IDI_PLANNER);
    return true;
}

void FindDialog::DoDataExchange(fw::DataExchange& dx)
{
    // Longer text is cut to 50 characters.
    dx.Text(IDC_FIND_TEXT, m_findText, kMaxFindText);
    dx.Check(IDC_FIND_IGNORE_CASE, m_ignoreCase);
}

#include "shell/FindDialog.h"

#include "res/resource.h"
#include "ui/DialogLook.h"

FindDialog::FindDialog() : fw::Dialog(IDD_FIND) { }

bool FindDialog::OnInitDialog()
{
    fw::Dialog::OnInitDialog();
    SetSmallIcon(IDI_PLANNER);
    return true;
}

void FindDialog::DoDataExchange(fw::DataExchange& dx)
{
    dx.Text(IDC_FIND_TEXT, m_findText, kMaxFindText);
    dx.Check(IDC_FIND_IGNORE_CASE, m_ignoreCase);
}

HBRUSH FindDialog::OnCtlColor(HDC dc, HWND control, UINT) { return DialogCtlColor(dc, control); }

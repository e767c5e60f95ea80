#include "shell/BeginDialog.h"

#include "res/resource.h"
#include "ui/DialogLook.h"

BeginDialog::BeginDialog() : fw::Dialog(IDD_MONTH_HINTS) { }

bool BeginDialog::OnInitDialog()
{
    fw::Dialog::OnInitDialog();
    SetSmallIcon(IDI_LORVOCAL);
    return true;
}

HBRUSH BeginDialog::OnCtlColor(HDC dc, HWND control, UINT) { return DialogCtlColor(dc, control); }

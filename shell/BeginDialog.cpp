/*
 * Opens the month-view hints dialog and gives it the program's small icon.
 */
#include "shell/BeginDialog.h"

#include "res/resource.h"

BeginDialog::BeginDialog() : ui::LookDialog(IDD_MONTH_HINTS) { }

bool BeginDialog::OnInitDialog()
{
    fw::Dialog::OnInitDialog();
    SetSmallIcon(IDI_LORVOCAL);
    return true;
}

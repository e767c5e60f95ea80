/*
 * Shows the about box with the program's small icon. Its update button asks the shell, through the
 * framework's seams, to open the update page; every other command goes to the base dialog.
 */
#include "shell/AboutDialog.h"

#include "fw/win/Seams.h"
#include "res/resource.h"

const char kUpdatePageAddress[] = "https://www.lorvocal.example/update";

CAboutDlg::CAboutDlg() : ui::LookDialog(IDD_ABOUTBOX) { }

bool CAboutDlg::OnInitDialog()
{
    fw::Dialog::OnInitDialog();
    SetSmallIcon(IDI_LORVOCAL);
    return true;
}

bool CAboutDlg::OnCommand(UINT id, UINT code, HWND control)
{
    if (id == IDC_ABOUT_CHECK_UPDATE && code == BN_CLICKED) {
        OnCheckForUpdate();
        return true;
    }
    return fw::Dialog::OnCommand(id, code, control);
}

void CAboutDlg::OnCheckForUpdate()
{
    // The dialog stays open.
    fw::GetSeams().ShellOpen(Handle(), "", kUpdatePageAddress, "", "", SW_SHOWNORMAL);
}

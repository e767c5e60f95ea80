// The about box: the program's name line and a button that opens the
// update page in the browser.
#pragma once

#include "ui/LookDialog.h"

// The page "Check for update online" opens.
extern const char kUpdatePageAddress[];

class CAboutDlg : public ui::LookDialog {
public:
    CAboutDlg();

protected:
    bool OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;

private:
    void OnCheckForUpdate();
};

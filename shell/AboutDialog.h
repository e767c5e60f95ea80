// The about box: the program's name line and a button that opens the
// update page in the browser.
#pragma once

#include "fw/win/Dialog.h"

// The page "Check for update online" opens.
extern const char kUpdatePageAddress[];

class CAboutDlg : public fw::Dialog {
public:
    CAboutDlg();

protected:
    bool OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT type) override;

private:
    void OnCheckForUpdate();
};

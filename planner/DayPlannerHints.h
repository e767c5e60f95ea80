// "Quick hints on using the Day Planner": six lines of help behind bullets.
#pragma once

#include "fw/win/Dialog.h"

class EditHelp : public fw::Dialog {
public:
    EditHelp();
    ~EditHelp() override;

protected:
    bool OnInitDialog() override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT type) override;
};

// The month-view hints: a fixed page of hints on using the month view. It
// changes nothing; Enter, Esc and the close box close it.
#pragma once

#include <windows.h>

#include "fw/win/Dialog.h"

class BeginDialog : public fw::Dialog {
public:
    BeginDialog();

protected:
    bool OnInitDialog() override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT type) override;
};

// The base of every dialog of the program: it answers WM_CTLCOLOR* with the
// dialog look (blue text on white) for the dialog and each of its controls.
#pragma once

#include <windows.h>

#include "fw/win/Dialog.h"
#include "ui/DialogLook.h"

namespace ui {

class LookDialog : public fw::Dialog {
public:
    using fw::Dialog::Dialog;

protected:
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT) final { return DialogCtlColor(dc, control); }
};

}  // namespace ui

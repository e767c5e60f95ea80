// "Quick hints on using the To-Do List": four lines of help behind bullets,
// no buttons (Esc or the close box end it).
#pragma once

#include "fw/win/Dialog.h"

class ToDoHelp : public fw::Dialog {
public:
    ToDoHelp();
    ~ToDoHelp() override;

protected:
    bool OnInitDialog() override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT type) override;
};

// The month-view hints: a fixed page of hints on using the month view. It
// changes nothing; Enter, Esc and the close box close it.
#pragma once

#include <windows.h>

#include "ui/LookDialog.h"

class BeginDialog : public ui::LookDialog {
public:
    BeginDialog();

protected:
    bool OnInitDialog() override;
};

// "Quick hints on using the Day Planner": six lines of help behind bullets.
#pragma once

#include "ui/LookDialog.h"

class EditHelp : public ui::LookDialog {
public:
    EditHelp();
    ~EditHelp() override;

protected:
    bool OnInitDialog() override;
};

// "Quick hints on using the To-Do List": four lines of help behind bullets,
// no buttons (Esc or the close box end it).
#pragma once

#include "ui/LookDialog.h"

class ToDoHelp : public ui::LookDialog {
public:
    ToDoHelp();
    ~ToDoHelp() override;

protected:
    bool OnInitDialog() override;
};

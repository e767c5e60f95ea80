// The "Countdown Timer" dialog: hours, minutes, seconds and an optional
// text; its OK starts the countdown itself.
#pragma once

#include <string>

#include "ui/LookDialog.h"

class CTimerDialog : public ui::LookDialog {
public:
    CTimerDialog();

protected:
    void DoDataExchange(fw::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;

private:
    std::string m_expiryText;
    int m_minutes = 0;
    int m_hours = 0;
    int m_seconds = 0;
    int m_useForSnooze = 1;
};

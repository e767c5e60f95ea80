// The "Countdown Timer" dialog: hours, minutes, seconds and an optional
// text; its OK starts the countdown itself.
#pragma once

#include <string>

#include "fw/win/Dialog.h"

class CTimerDialog : public fw::Dialog {
public:
    CTimerDialog();

protected:
    void DoDataExchange(fw::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT type) override;

private:
    std::string m_expiryText;
    int m_minutes = 0;
    int m_hours = 0;
    int m_seconds = 0;
    int m_useForSnooze = 1;
};

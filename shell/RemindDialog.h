// The Advanced Settings dialog: the reminder switch and default lead, and
// the display and behaviour options of the settings. OK validates and
// stores every value; Cancel, Esc and the close box store nothing.
#pragma once

#include <windows.h>

#include "ui/LookDialog.h"

class RemindDialog : public ui::LookDialog {
public:
    // Copies the settings of this moment into the members.
    RemindDialog();

    int m_minutesEarly;
    int m_reminderChoice;  // 0 "Enable Reminders", 1 "No Reminders"
    int m_websiteBlocker;
    int m_startMinimized;
    int m_fastPrinting;
    int m_militaryTime;
    int m_europeanCalendar;
    int m_alwaysOnTop;
    int m_closeHides;  // the close-box bit as it stands in the flags: 0 or 2
    int m_summarySeconds;
    int m_europeanCalendarAtOpening;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnOK() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;

private:
    void OnHelpButton();
    void ApplySettings();
};

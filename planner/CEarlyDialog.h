// The "Configure Reminder" dialog: whether the reminder of the slot editor's
// appointment is on, how many minutes early it pops up (0-180), whether an
// extra reminder comes the day before, and whether the entry stays out of
// the calendar views' highlighting. One object per use: the caller sets the
// members, runs DoModal and reads m_reminder back.
#pragma once

#include <string>

#include "store/ReminderSettings.h"
#include "ui/LookDialog.h"

class CEarlyDialog : public ui::LookDialog {
public:
    CEarlyDialog();
    ~CEarlyDialog() override;

    // For the caption; m_hour -1 keeps "Configure Reminder".
    int m_hour = -1;
    int m_minute = 0;
    int m_military = 0;
    std::string m_text;

    // They follow the controls while the dialog runs, not only at OK: after
    // Cancel they hold the last accepted reading.
    // The minutes as shown: a reminder that is off still has its minutes.
    store::ReminderSettings m_reminder{1, 1, 0, 0};

protected:
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;

private:
    void OnEnableReminder();
    void OnEditUpdate();
    void EnableReminderControls();
};

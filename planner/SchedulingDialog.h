// The Scheduling dialog: the date and the time at which a to-do row becomes
// an appointment, and whether the row is emptied afterwards. One object per
// use: the caller sets the members, runs DoModal and reads them back.
#pragma once

#include <string>

#include "fw/core/LocalTime.h"
#include "store/ToDoSchedule.h"
#include "ui/LookDialog.h"

class ScheduleDialog : public ui::LookDialog {
public:
    ScheduleDialog();
    ~ScheduleDialog() override;

    // The caption: "Scheduling " and the row's text.
    void SetCaption(const std::string& text);

    int m_removeFromList = 0;
    // The date picker's value: any date the picker offers, also one that no
    // time can hold, so that the choice can be refused with its message.
    store::CalendarDate m_date;
    // The time picker's value; only its hour and minute are used.
    fw::LocalTime m_time;
    std::string m_caption;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnOK() override;
};

// The Repeat dialog: gives the appointment in a day planner's slot editor
// one of the seven repeat rules (RepeatKind 0..6) and a repeat-until date.
// Each day planner owns one for its whole life and reuses it: SetAppointment
// and SetRule renew everything it shows before each DoModal.
#pragma once

#include <cstdint>
#include <string>

#include "ui/LookDialog.h"

class Repeat : public ui::LookDialog {
public:
    Repeat();
    ~Repeat() override;

    // until is the entry's repeat-until time in seconds since 1970 (0 = none).
    // A non-zero until counts as already chosen: the rule buttons keep it.
    void SetAppointment(int day, int month, int year, int hour, int minute, int64_t until, const std::string& text);
    // rule is the entry's repeat kind; the ordinal text is recomputed from the
    // day, so it only matters for a day below 1.
    void SetRule(int rule, const std::string& ordinalText);

    // Results after OK.
    int Rule() const { return m_rule; }
    int64_t Until() const { return m_until; }                         // seconds since 1970
    const std::string& WeekOrdinal() const { return m_weekOrdinal; }  // "1st".."5th"
    // "every " and the weekday name once the dialog has run.
    const std::string& WeekdayText() const { return m_weekdayText; }
    int Day() const { return m_day; }

    // Shown captions, for the day planner's tests and ours.
    const std::string& DayOrdinal() const { return m_dayOrdinal; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    bool OnNotify(NMHDR* header, LRESULT& result) override;

private:
    void OnHelpButton();
    void OnDailyRule();
    void OnWeeklyRule();
    void OnEveryOtherWeekRule();
    void OnMonthlyDateRule();
    void OnMonthlyWeekdayRule();
    void OnYearlyRule();
    void OnUntilDateChange();
    void ExchangeUntil(bool save);
    // Proposes an until date for a rule counted in years (years > 0) or the
    // daily rule (years == 0), unless one is already chosen.
    void DefaultUntilDate(int years);

    int m_year = 1970;
    int m_month = 1;
    int m_day = 1;
    int m_hour = 0;
    int m_minute = 0;
    std::string m_text;
    int m_untilChosen = 0;
    int32_t m_startTime = 0;
    std::string m_weekdayText;
    std::string m_weekCaptionCopy;
    std::string m_weekOrdinal;
    std::string m_dayOrdinal;
    std::string m_otherWeekCaptionCopy;
    int m_rule = 0;
    int64_t m_until = 0;
    std::string m_captionWeekly;
    std::string m_captionDaily;
    std::string m_captionOtherWeek;
    std::string m_captionMonthDay;
    std::string m_captionMonthWeek;
};

// "1st" for days 1-7 ... "5th" for 29-31; a day below 1 leaves text as it is.
void WeekOrdinal(std::string& text, int day);
// 1 "1st", 2 "2nd", 3 "3rd", 21 "21st", 22 "22nd", 23 "23rd", 31 "31st",
// every other day "<n>th".
std::string DayOrdinal(int day);

/*
 * Runs the repeat dialog of one appointment. SetAppointment and SetRule fill it before it opens,
 * and OnInitDialog builds the rule captions from the start date's weekday and ordinals.
 * DoDataExchange then moves the chosen rule and the until date between members and controls. Each
 * rule click suggests an until date suited to that rule, until the picker reports a date change.
 * The until is kept in seconds: only its date passes through the picker.
 */
#include "planner/Repeat.h"

#include <commctrl.h>

#include "fw/core/Format.h"
#include "fw/core/LocalTime.h"
#include "fw/win/DataExchange.h"
#include "res/resource.h"
#include "store/DateText.h"
#include "store/SettingsRecord.h"
#include "ui/HelpFile.h"

namespace {

// The until suggested for a daily rule: two weeks after the start.
constexpr int64_t kFourteenDays = 14 * 86400;

// The picker offers 1970-01-01 to 2036-12-31.
const SYSTEMTIME kUntilMin = {1970, 1, 0, 1, 0, 0, 0, 0};
const SYSTEMTIME kUntilMax = {2036, 12, 0, 31, 23, 59, 59, 0};

// Packs a date into one comparable number: 2036-12-31 gives 20361231.
long DateKey(int year, int month, int day) { return (year * 100L + month) * 100L + day; }

}  // namespace

void WeekOrdinal(std::string& text, int day)
{
    static const char* const kOrdinals[] = {"1st", "2nd", "3rd", "4th", "5th"};
    if (day < 1)
        return;
    // The week of the month the day falls in, capped at the fifth: day 15 gives 2, which is "3rd",
    // and day 29 or later gives "5th". A day below 1 leaves text as given.
    const int week = (day - 1) / 7;
    text = kOrdinals[week < 4 ? week : 4];
}

std::string DayOrdinal(int day)
{
    // Only 1, 21 and 31 take st; 2 and 22 take nd; 3 and 23 take rd. 11 to 13 fall through to th.
    switch (day) {
    case 1:
    case 21:
    case 31:
        return fw::Format("%dst", day);
    case 2:
    case 22:
        return fw::Format("%dnd", day);
    case 3:
    case 23:
        return fw::Format("%drd", day);
    default:
        return fw::Format("%dth", day);
    }
}

Repeat::Repeat() : ui::LookDialog(IDD_REPEAT) { }

Repeat::~Repeat() = default;

void Repeat::SetAppointment(int day, int month, int year, int hour, int minute, int64_t until, const std::string& text)
{
    m_year = year;
    m_month = month;
    m_day = day;
    m_hour = hour;
    m_minute = minute;
    m_text = text;
    fw::LocalTime start;
    // A date the time type cannot hold leaves no start: its weekday then
    // reads as "Saturday", as for any time that cannot be converted.
    m_startTime = fw::LocalTime::TryFromLocal(year, month, day, hour, minute, 0, start) ? start.Seconds32() : -1;
    // A nonzero until counts as the user's choice, so rule clicks keep it. Zero sets the until to
    // the start time, open to suggestions.
    if (until != 0) {
        m_until = until;
        m_untilChosen = 1;
    } else {
        m_until = m_startTime;
        m_untilChosen = 0;
    }
}

void Repeat::SetRule(int rule, const std::string& ordinalText)
{
    m_rule = rule;
    m_weekOrdinal = ordinalText;
    ::WeekOrdinal(m_weekOrdinal, m_day);
    m_dayOrdinal = ::DayOrdinal(m_day);
}

bool Repeat::OnInitDialog()
{
    int weekday = 7;
    if (m_startTime >= 0)
        weekday = fw::LocalTime(m_startTime).DayOfWeek();
    const std::string weekdayName = store::WeekdayName(weekday);
    m_weekdayText = weekdayName;

    m_captionDaily = "everyday";
    m_captionWeekly = fw::Format("every %s", weekdayName.c_str());
    m_captionOtherWeek = fw::Format("every other %s", weekdayName.c_str());
    m_captionMonthDay = fw::Format("every month on the %s", m_dayOrdinal.c_str());
    m_captionMonthWeek = fw::Format("%s %s of every month", m_weekOrdinal.c_str(), weekdayName.c_str());
    ::SetDlgItemTextA(Handle(), IDC_REPEAT_NONE, "does not repeat");
    ::SetDlgItemTextA(Handle(), IDC_REPEAT_DAILY, m_captionDaily.c_str());
    ::SetDlgItemTextA(Handle(), IDC_REPEAT_WEEKLY, m_captionWeekly.c_str());
    ::SetDlgItemTextA(Handle(), IDC_REPEAT_OTHER_WEEK, m_captionOtherWeek.c_str());
    ::SetDlgItemTextA(Handle(), IDC_REPEAT_MONTH_DAY, m_captionMonthDay.c_str());
    ::SetDlgItemTextA(Handle(), IDC_REPEAT_MONTH_WEEKDAY, m_captionMonthWeek.c_str());
    ::SetDlgItemTextA(Handle(), IDC_REPEAT_YEARLY, "every year on this day");

    std::string time;
    store::FormatTime(m_hour, m_minute, time, store::TheSettings().MilitaryTime);
    SetText(time + ": " + m_text);
    SetSmallIcon(IDI_PLANNER);

    fw::Dialog::OnInitDialog();
    return true;
}

void Repeat::DoDataExchange(fw::DataExchange& dx)
{
    m_otherWeekCaptionCopy = m_captionOtherWeek;
    m_weekdayText = m_captionWeekly;
    m_dayOrdinal = m_captionMonthDay;
    m_weekCaptionCopy = m_captionMonthWeek;

    // The seven rule buttons form one radio group, and m_rule is its index, counted from 0 at
    // IDC_REPEAT_NONE.
    dx.Radio(IDC_REPEAT_NONE, m_rule);

    ExchangeUntil(dx.Saving());

    // A rule outside the seven buttons falls back to 0, which is "does not repeat".
    if (m_rule < 0 || m_rule > 6)
        m_rule = 0;
}

// The picker carries the date only: the time of day of the until stays. An
// until outside the picker's range is shown at the nearer end rather than
// leaving the picker on a date of its own. The range is narrower than the
// time type's, so this is not the framework's date exchange.
void Repeat::ExchangeUntil(bool save)
{
    HWND picker = Item(IDC_REPEAT_UNTIL);
    // Clamped to what LocalTime can hold, so a negative until is read as 0.
    const int64_t held
        = m_until < 0 ? 0 : (m_until > fw::LocalTime::kMaxSeconds ? fw::LocalTime::kMaxSeconds : m_until);
    const fw::LocalTime current(held);
    if (!save) {
        SYSTEMTIME range[2] = {kUntilMin, kUntilMax};
        ::SendMessageA(picker, DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(range));
        SYSTEMTIME shown{};
        shown.wYear = static_cast<WORD>(current.Year());
        shown.wMonth = static_cast<WORD>(current.Month());
        shown.wDay = static_cast<WORD>(current.Day());
        const long key = DateKey(current.Year(), current.Month(), current.Day());
        // Dates outside the picker's range are shown at the nearer end: a 2040 until shows as
        // 2036-12-31.
        const SYSTEMTIME* end = key < DateKey(1970, 1, 1)     ? &kUntilMin
                                : key > DateKey(2036, 12, 31) ? &kUntilMax
                                                              : nullptr;
        if (end) {
            shown.wYear = end->wYear;
            shown.wMonth = end->wMonth;
            shown.wDay = end->wDay;
        }
        // Weekday counts from 1, while SYSTEMTIME's wDayOfWeek counts from 0.
        shown.wDayOfWeek = static_cast<WORD>(fw::civil::Weekday(shown.wYear, shown.wMonth, shown.wDay) - 1);
        shown.wHour = static_cast<WORD>(current.Hour());
        shown.wMinute = static_cast<WORD>(current.Minute());
        shown.wSecond = static_cast<WORD>(current.Second());
        ::SendMessageA(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&shown));
        return;
    }
    SYSTEMTIME picked{};
    // With no valid date in the picker, m_until stays as it was.
    if (::SendMessageA(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&picked)) != GDT_VALID)
        return;
    fw::LocalTime until;
    if (fw::LocalTime::TryFromLocal(picked.wYear, picked.wMonth, picked.wDay, current.Hour(), current.Minute(),
                                    current.Second(), until))
        m_until = until.Seconds();
    else if (picked.wYear <= 1970)
        m_until = 0;  // the first hours of 1970 do not exist east of UTC
}

void Repeat::DefaultUntilDate(int years)
{
    // Reads the controls first, so the rule and until match the screen. An until chosen in the
    // picker is never replaced.
    UpdateData(true);
    if (m_untilChosen)
        return;
    if (years > 0) {
        if (m_startTime < 0)
            return;
        const fw::LocalTime start(m_startTime);
        int year = start.Year() + years;
        if (year > 2036)
            year = 2035;
        int month = start.Month();
        int day = start.Day();
        // A Feb 29 start moves to Mar 1 in a common year: 2024-02-29 with a weekly rule suggests
        // 2025-03-01.
        if (month == 2 && day == 29 && !fw::civil::IsLeapYear(year)) {
            month = 3;
            day = 1;
        }
        fw::LocalTime until;
        // A date that cannot be converted leaves the until and the picker as they were.
        if (!fw::LocalTime::TryFromLocal(year, month, day, start.Hour(), start.Minute(), 0, until))
            return;
        m_until = until.Seconds();
    } else {
        // Daily: the start plus 14 days, keeping the start's time of day.
        m_until = static_cast<int64_t>(m_startTime) + kFourteenDays;
    }
    // Writes the members back to the controls, which shows the suggested until.
    UpdateData(false);
}

// Suggested lengths: daily two weeks; weekly and every other week one year; both monthly rules two
// years; yearly ten years.
void Repeat::OnDailyRule() { DefaultUntilDate(0); }
void Repeat::OnWeeklyRule() { DefaultUntilDate(1); }
void Repeat::OnEveryOtherWeekRule() { DefaultUntilDate(1); }
void Repeat::OnMonthlyDateRule() { DefaultUntilDate(2); }
void Repeat::OnMonthlyWeekdayRule() { DefaultUntilDate(2); }
void Repeat::OnYearlyRule() { DefaultUntilDate(10); }

// From now on, rule clicks keep the until date.
void Repeat::OnUntilDateChange() { m_untilChosen = 1; }

void Repeat::OnHelpButton() { ui::OpenHelpFile(Handle()); }

bool Repeat::OnCommand(UINT id, UINT code, HWND control)
{
    // Only button clicks are handled here. IDC_REPEAT_NONE and every other command go to the
    // dialog base, so choosing no repeat suggests nothing.
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_REPEAT_HELP:
            OnHelpButton();
            return true;
        case IDC_REPEAT_DAILY:
            OnDailyRule();
            return true;
        case IDC_REPEAT_WEEKLY:
            OnWeeklyRule();
            return true;
        case IDC_REPEAT_OTHER_WEEK:
            OnEveryOtherWeekRule();
            return true;
        case IDC_REPEAT_MONTH_DAY:
            OnMonthlyDateRule();
            return true;
        case IDC_REPEAT_MONTH_WEEKDAY:
            OnMonthlyWeekdayRule();
            return true;
        case IDC_REPEAT_YEARLY:
            OnYearlyRule();
            return true;
        default:
            break;
        }
    }
    return fw::Dialog::OnCommand(id, code, control);
}

bool Repeat::OnNotify(NMHDR* header, LRESULT& result)
{
    // A date change reported by the picker marks the until as chosen and is consumed here.
    if (header->idFrom == IDC_REPEAT_UNTIL && header->code == DTN_DATETIMECHANGE) {
        OnUntilDateChange();
        result = 0;
        return true;
    }
    return fw::Dialog::OnNotify(header, result);
}

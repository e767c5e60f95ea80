/*
 * Looks up English weekday and month names by their 1-based numbers, gives a month's length,
 * renders a planner time as 24-hour or am/pm text through fw::Format, and finds the weekday named
 * in a text. DaysToWeekday builds on WeekdayFromText, so both share its Saturday fallback.
 */
#include "store/DateText.h"

#include "fw/core/Format.h"

namespace store {

namespace {
const char* const kWeekdays[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};
const char* const kShortMonths[12]
    = {"Jan", "Feb", "March", "April", "May", "June", "July", "Aug", "Sept", "Oct", "Nov", "Dec"};
}  // namespace

const char* WeekdayName(int n) { return n >= 1 && n <= 7 ? kWeekdays[n - 1] : nullptr; }
const char* MonthName(int n) { return n >= 1 && n <= 12 ? kMonths[n - 1] : nullptr; }
const char* ShortMonthName(int n) { return n >= 1 && n <= 12 ? kShortMonths[n - 1] : nullptr; }

int DaysInMonth(int year, int month)
{
    switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    case 2:
        return year % 4 == 0 ? 29 : 28;
    default:
        return 30;
    }
}

void FormatTime(int hour, int minute, std::string& text, int military)
{
    if (military)
        text = fw::Format("%d:%02d", hour, minute);
    else if (hour == 0)
        text = fw::Format("12:%02dam", minute);
    else if (hour < 12)
        text = fw::Format("%d:%02dam", hour, minute);
    else if (hour == 12)
        text = fw::Format("12:%02dpm", minute);
    else
        text = fw::Format("%d:%02dpm", hour - 12, minute);
}

int WeekdayFromText(const std::string& text)
{
    static const char* const kStems[6] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri"};
    // The stems are tried in table order, not by where they stand in the text: "Monday or Sunday"
    // gives 1, since "Sun" is tried first.
    for (int i = 0; i < 6; ++i)
        if (text.find(kStems[i]) != std::string::npos)
            return i + 1;
    return 7;
}

int DaysToWeekday(int weekday, const std::string& text)
{
    int w = WeekdayFromText(text);
    // Example: from Friday (6) to "Tuesday" (3) gives 3 - 6 = -3, plus 7 = 4 days; the same
    // weekday gives 0.
    int days = w - weekday;
    if (weekday > w)
        days += 7;
    return days;
}

}  // namespace store

/*
 * Formats the tray tip for the next appointment. The day is named as today, tomorrow, a weekday
 * within a week, or a weekday with its date, and times are shown in 12- or 24-hour form.
 */
#include "shell/rules/TrayTip.h"

#include "fw/core/Format.h"
#include "fw/core/LocalTime.h"
#include "store/DateText.h"

namespace shell::tray {

std::string BuildTip(const NextEntry* next, int64_t now, bool military)
{
    if (!next)
        return "Lorvo Calendar: no appointments are scheduled";

    int hour = next->hour;
    const char* suffix = "";
    if (!military) {
        suffix = hour < 12 ? "am" : "pm";
        // Midnight shows as 12am, 13:05 as 1:05pm, and noon keeps 12 with pm.
        if (hour == 0)
            hour = 12;
        else if (hour > 12)
            hour -= 12;
    }

    fw::LocalFields today;
    try {
        today = fw::LocalTime(now).Fields();
    } catch (const fw::DateTimeError&) {
        // Outside the clock's range nothing is "today" or "tomorrow".
        today.year = 0;
    }
    // When today.year is zeroed, todayNumber is still computed, but the year checks below skip the
    // today and tomorrow cases.
    int64_t todayNumber = fw::civil::DaysFromCivil(today.year, today.month, today.day);
    int64_t entryNumber = fw::civil::DaysFromCivil(next->year, next->month, next->day);
    const std::string& text = next->text;

    if (today.year != 0 && entryNumber == todayNumber)
        return fw::Format("%d:%02d%s: %s ", hour, next->minute, suffix, text.c_str());
    if (today.year != 0 && entryNumber == todayNumber + 1)
        return fw::Format("%s at %d:%02d%s: %s ", " Tomorrow", hour, next->minute, suffix, text.c_str());
    const char* weekday = store::WeekdayName(fw::civil::Weekday(next->year, next->month, next->day));
    // An occurrence less than seven days after now shows its weekday alone.
    if (next->occurrence < now + 7 * 86400)
        return fw::Format("%s %d:%02d%s: %s ", weekday, hour, next->minute, suffix, text.c_str());
    return fw::Format("%s, %s %d %d:%02d%s: %s ", weekday, store::MonthName(next->month), next->day, hour, next->minute,
                      suffix, text.c_str());
}

std::string CutTip(const std::string& tip)
{
    // A 63-character tip becomes 60 characters plus "...", still 63 in all; a 62-character tip
    // stays whole.
    if (tip.size() > 62)
        return tip.substr(0, 60) + "...";
    return tip;
}

}  // namespace shell::tray

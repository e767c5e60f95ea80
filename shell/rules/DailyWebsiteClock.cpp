/*
 * Turns the stored daily website time into a time of day, a time the picker can show, and the
 * delay until its next occurrence. The three stored-time functions map time-type failures to false
 * or a zero delay, while RoundUpToHalfHour and SecondsUntilTimeOfDay let fw::DateTimeError escape.
 */
#include "shell/rules/DailyWebsiteClock.h"

#include "store/ToDoSchedule.h"

namespace {

constexpr int64_t kDay = 86400;

}  // namespace

void RoundUpToHalfHour(fw::LocalTime& t)
{
    // The to-do list's scheduling rounds the same way; the date it carries
    // along is of no use here.
    store::CalendarDate date = store::CalendarDateOf(t);
    if (!store::RoundUpToHalfHour(t, date))
        throw fw::DateTimeError("no half hour after the time lies within the time type");
}

int32_t SecondsUntilTimeOfDay(const fw::LocalTime& timeOfDay)
{
    const int64_t now = fw::CurrentTimeSeconds();
    const fw::LocalTime today(now);
    const fw::LocalTime target(today.Year(), today.Month(), today.Day(), timeOfDay.Hour(), timeOfDay.Minute(),
                               timeOfDay.Second());
    // Example: at 10:00 a target of 09:30 gives -1800, and adding a day gives 84600 seconds. A
    // target equal to now also moves to tomorrow.
    int64_t difference = target.Seconds() - now;
    if (difference <= 0)
        difference += kDay;
    return static_cast<int32_t>(difference);
}

bool DailyWebsiteTimeOf(int32_t stored, fw::LocalTime& out)
{
    try {
        out = fw::LocalTime(stored);
        return true;
    } catch (const fw::DateTimeError&) {
        return false;
    }
}

bool DailyWebsitePickerTime(int32_t stored, fw::LocalTime& out)
{
    if (!DailyWebsiteTimeOf(stored, out))
        return false;
    const int64_t day = fw::civil::DaysFromCivil(out.Year(), out.Month(), out.Day());
    // A date outside the picker's range keeps only hour, minute and second, re-formed on 2 January
    // 1970.
    if (day >= fw::civil::DaysFromCivil(1970, 1, 2) && day <= fw::civil::DaysFromCivil(2038, 1, 18))
        return true;
    return fw::LocalTime::TryFromLocal(1970, 1, 2, out.Hour(), out.Minute(), out.Second(), out);
}

int32_t DailyWebsiteDelay(int32_t stored)
{
    fw::LocalTime timeOfDay;
    if (!DailyWebsiteTimeOf(stored, timeOfDay))
        return 0;
    try {
        return SecondsUntilTimeOfDay(timeOfDay);
    } catch (const fw::DateTimeError&) {
        return 0;
    }
}

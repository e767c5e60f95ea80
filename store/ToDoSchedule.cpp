/*
 * Works out the half-hour slot for a to-do row in local time. Dates step by calendar day counts,
 * while rounding and searching move a time in seconds. A time past the time type's end comes back
 * as false instead of an exception.
 */
#include "store/ToDoSchedule.h"

#include "store/All_Appointments.h"
#include "store/An_Appointment.h"
#include "store/KeptRange.h"

namespace store {

const char kScheduleRangeMessage[] = "Please select a date after 1970 and before 2036.";

CalendarDate CalendarDateOf(const fw::LocalTime& time) { return CalendarDate{time.Year(), time.Month(), time.Day()}; }

CalendarDate NextCalendarDay(const CalendarDate& date)
{
    CalendarDate next;
    // Goes through a day count, so month and year ends roll over: 31 December gives 1 January of
    // the next year, with no clock time involved.
    fw::civil::CivilFromDays(fw::civil::DaysFromCivil(date.year, date.month, date.day) + 1, next.year, next.month,
                             next.day);
    return next;
}

bool RoundUpToHalfHour(fw::LocalTime& time, CalendarDate& date)
{
    try {
        const int day0 = time.Day();
        fw::LocalTime t = time;
        if (t.Second() != 0)
            t = t + fw::TimeSpan(60 - t.Second());
        const int m = t.Minute();
        // Seconds are 0 here: minute 15 adds 1800 - 900 = 900 s to reach :30, and minute 45 adds
        // 3600 - 2700 = 900 s to reach the next full hour.
        if (m != 0 && m != 30)
            t = t + fw::TimeSpan((m < 30 ? 1800 : 3600) - 60 * m);
        // A carry over midnight, as from 23:45 to 0:00, shows as a different day of the month.
        if (t.Day() != day0)
            date = NextCalendarDay(date);
        time = t;
        return true;
    } catch (const fw::DateTimeError&) {
        return false;
    }
}

bool FindFreeHalfHour(fw::LocalTime& time, All_Appointments& store)
{
    try {
        fw::LocalTime t = time;
        // Each taken slot moves the time 30 minutes on.
        while (store.FindAt(t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(), nullptr))
            t = t + fw::TimeSpan(1800);
        // A search that ran past the last kept day found no slot the file
        // keeps.
        if (!IsKeptSlot(t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute()))
            return false;
        time = t;
        return true;
    } catch (const fw::DateTimeError&) {
        return false;
    }
}

bool SlotTimeOf(const CalendarDate& date, int hour, int minute, fw::LocalTime& time)
{
    int32_t seconds = 0;
    // The occurrence time alone reaches 19 January 2038; the file keeps
    // nothing of 2038.
    if (!KeptSlotTime(date.year, date.month, date.day, hour, minute, seconds))
        return false;
    try {
        time = fw::LocalTime(seconds);
        return true;
    } catch (const fw::DateTimeError&) {
        return false;
    }
}

}  // namespace store

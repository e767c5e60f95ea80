/*
 * Checks dates and slots against the range the appointment file keeps: a date must be a real
 * calendar date from 1970 to 2037, and a slot must also get an occurrence time from
 * OccurrenceTimeOf.
 */
#include "store/KeptRange.h"

#include "fw/core/LocalTime.h"
#include "store/An_Appointment.h"

namespace store {

const char kNotKeptDateMessage[]
    = "LorvoCal keeps appointments from January 1, 1970 to December 31, 2037 only. Please choose a date in that "
      "range.";

bool IsKeptDate(int year, int month, int day)
{
    return year >= kFirstKeptYear && year <= kLastKeptYear && month >= 1 && month <= 12 && day >= 1
           && day <= fw::civil::DaysInMonth(year, month);
}

bool KeptSlotTime(int year, int month, int day, int hour, int minute, int32_t& seconds)
{
    // The && means OccurrenceTimeOf runs only for a kept date.
    return IsKeptDate(year, month, day) && OccurrenceTimeOf(year, month, day, hour, minute, seconds);
}

bool IsKeptSlot(int year, int month, int day, int hour, int minute)
{
    int32_t seconds = 0;
    return KeptSlotTime(year, month, day, hour, minute, seconds);
}

}  // namespace store

// The rules of scheduling a to-do row: the proposed time is rounded up to a
// half-hour slot and moved on to the first slot of the store that holds no
// entry. Slots are steps of 30 minutes on the occurrence-time count; a slot
// is taken when an entry stands at exactly its date, hour and minute.
#pragma once

#include "fw/core/LocalTime.h"

namespace store {

class All_Appointments;

// What the dialog tells the user when its date or time lies outside the
// time type (a date before 1970). A slot that the time type holds but the
// file does not keep is refused with kNotKeptDateMessage (store/KeptRange.h).
extern const char kScheduleRangeMessage[];

// A calendar date of any year: the date picker's value, which may lie
// outside the range that a time can hold.
struct CalendarDate {
    int year = 1970;
    int month = 1;
    int day = 1;
};
CalendarDate CalendarDateOf(const fw::LocalTime& time);
// The next calendar day (not 24 hours on: a day of a clock change has 23
// or 25).
CalendarDate NextCalendarDay(const CalendarDate& date);

// Rounds time up to the next half hour: seconds carry it to the next full
// minute, then minutes other than 0 and 30 to the next of the two. When the
// rounding carries it into the next local day, date moves one calendar day
// on. False, both unchanged, when the result lies past the time type's end.
bool RoundUpToHalfHour(fw::LocalTime& time, CalendarDate& date);

// Advances time by half hours to the first slot at or after it that holds
// no entry of store. False, time unchanged, when the search would run past
// the last day the file keeps (store/KeptRange.h).
bool FindFreeHalfHour(fw::LocalTime& time, All_Appointments& store);

// The moment of hour:minute on date; false when the file would not keep it
// (before 1970, or after 2037, January 2038 included: store/KeptRange.h).
bool SlotTimeOf(const CalendarDate& date, int hour, int minute, fw::LocalTime& time);

}  // namespace store

// The dates the appointment file keeps. LorvoCal.bin holds the entries of
// 1970 to 2037 whose slot has an occurrence time (a 32-bit count of seconds
// from 1970 UTC); anything else stays in memory only and is gone after the
// next start. Every window that leads to a date asks here, so that nothing
// is accepted that the next save drops.
#pragma once

#include <cstdint>

namespace store {

constexpr int kFirstKeptYear = 1970;
constexpr int kLastKeptYear = 2037;

// A real calendar date from 1 January 1970 to 31 December 2037.
bool IsKeptDate(int year, int month, int day);
// A half hour (or any minute) of a kept date whose moment has an occurrence
// time: east of UTC the first hours of 1 January 1970 have none.
bool IsKeptSlot(int year, int month, int day, int hour, int minute);
// The same, giving the slot's occurrence time when it is kept.
bool KeptSlotTime(int year, int month, int day, int hour, int minute, int32_t& seconds);

// What the user is told when a date outside that range is refused.
extern const char kNotKeptDateMessage[];

}  // namespace store

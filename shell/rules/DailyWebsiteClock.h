// The daily website's clock: the rounding of a time to the next half hour
// and the delay until the next moment of a time of day. The main frame's
// check that arms its timer and offers the page is CMainFrame::CheckDailyWebsite
// (shell/DailyWebsite.cpp).
#pragma once

#include <cstdint>

#include "fw/core/LocalTime.h"

// The longest delay, in seconds, the daily timer is armed for.
constexpr int32_t kMaxDailyWebsiteDelay = 999998;

// Moves t forward, in place, to the next full or half hour of local time;
// a full or half hour stays. Throws fw::DateTimeError past the time type's end.
void RoundUpToHalfHour(fw::LocalTime& t);

// Seconds from now until the next moment whose local time of day is that of
// timeOfDay: today's when it is still ahead, else tomorrow's (86,400 seconds
// after today's, whatever the clocks do that night). The moment itself
// counts as passed. The clock is read once. Throws fw::DateTimeError when
// today at that time of day cannot be formed.
int32_t SecondsUntilTimeOfDay(const fw::LocalTime& timeOfDay);

// The stored daily website time as a time; false when the time type cannot
// hold it (a damaged settings file).
bool DailyWebsiteTimeOf(int32_t stored, fw::LocalTime& out);

// The stored time as the dialog's time picker can show it: only its time of
// day counts, and the picker takes no date before 2 January 1970 or after
// 18 January 2038 (the framework's picker range), so a stored time on such a
// date keeps its time of day on 2 January 1970. False as DailyWebsiteTimeOf.
bool DailyWebsitePickerTime(int32_t stored, fw::LocalTime& out);

// SecondsUntilTimeOfDay of the stored time, or 0 when it cannot be computed.
int32_t DailyWebsiteDelay(int32_t stored);

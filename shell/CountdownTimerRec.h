// One running countdown, from the Countdown Timer dialog's OK until its
// timer fires and shows "Timer expired".
#pragma once

#include <cstdint>
#include <string>

struct CountdownTimerRec {
    std::string expiryText;  // may be empty
    int snoozeHours = 0;
    int snoozeMinutes = 0;
    int snoozeSeconds = 0;
};

// The countdown's delay: minutes and seconds above 59 simply add.
uint32_t CountdownDelayMs(int hours, int minutes, int seconds);

// Arms the countdown; on success the record is owned by its timer until it
// fires, on failure it is freed and false is returned.
bool StartCountdown(const CountdownTimerRec& record, uint32_t delayMs);

// Countdowns armed and not yet fired (tests).
std::size_t RunningCountdowns();

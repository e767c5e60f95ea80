#include "shell/CountdownTimerRec.h"

#include <cstddef>

#include "shell/CountdownTimers.h"
#include "shell/ReminderPopup.h"

namespace {

// Countdowns armed and not yet fired.
std::size_t g_running = 0;

}  // namespace

uint32_t CountdownDelayMs(int hours, int minutes, int seconds)
{
    int64_t total = (static_cast<int64_t>(hours) * 60 + minutes) * 60 + seconds;
    if (total < 0)
        total = 0;
    return static_cast<uint32_t>(total * 1000);
}

bool StartCountdown(const CountdownTimerRec& record, uint32_t delayMs)
{
    UINT_PTR id = ArmOneShotTimer(delayMs, [record] {
        --g_running;
        ShowReminderPopup(0, 0, record.snoozeHours, record.snoozeMinutes, record.snoozeSeconds, record.expiryText,
                          false);
    });
    if (id == 0)
        return false;
    ++g_running;
    return true;
}

std::size_t RunningCountdowns() { return g_running; }

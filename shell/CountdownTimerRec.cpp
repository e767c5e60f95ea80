#include "shell/CountdownTimerRec.h"

#include <cstddef>

#include "fw/win/App.h"
#include "fw/win/Timers.h"
#include "shell/ReminderPopup.h"
#include "store/TimerIds.h"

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
    // On the main window under an id of the store's allocator, as a snooze;
    // the id goes back before the pop-up shows.
    fw::App* app = fw::App::Current();
    const unsigned id = store::TheTimerIds().Allocate();
    auto expired = [record](UINT_PTR fired) {
        store::TheTimerIds().Release(static_cast<unsigned>(fired));
        --g_running;
        ShowReminderPopup(0, 0, record.snoozeHours, record.snoozeMinutes, record.snoozeSeconds, record.expiryText,
                          false);
    };
    const bool armed = app && fw::SetOneShotTimer(app->MainWindow(), id, delayMs, expired);
    if (!armed) {
        store::TheTimerIds().Release(id);
        return false;
    }
    ++g_running;
    return true;
}

std::size_t RunningCountdowns() { return g_running; }

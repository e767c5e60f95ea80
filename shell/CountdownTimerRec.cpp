#include "shell/CountdownTimerRec.h"

#include <map>
#include <memory>

#include "fw/win/Window.h"
#include "shell/CountdownTimers.h"
#include "shell/ReminderPopup.h"

namespace {

// The records of the countdowns still running, by timer id.
std::map<UINT_PTR, std::unique_ptr<CountdownTimerRec>>& Running()
{
    static std::map<UINT_PTR, std::unique_ptr<CountdownTimerRec>> running;
    return running;
}

void CALLBACK CountdownTimerProc(HWND, UINT, UINT_PTR id, DWORD)
{
    try {
        // Taken out before the pop-up opens: the pop-up can ask a question,
        // and other timers fire meanwhile.
        std::unique_ptr<CountdownTimerRec> record;
        if (!TakeFiredTimer(Running(), id, record))
            return;
        ShowReminderPopup(0, 0, record->snoozeHours, record->snoozeMinutes, record->snoozeSeconds,
                          record->expiryText, false);
    } catch (const std::exception& e) {
        fw::ReportException(e.what());
    } catch (...) {
        fw::ReportException("countdown timer");
    }
}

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
    auto owned = std::make_unique<CountdownTimerRec>(record);
    UINT_PTR id = ArmOneShotTimer(delayMs, CountdownTimerProc);
    if (id == 0)
        return false;
    Running()[id] = std::move(owned);
    return true;
}

std::size_t RunningCountdowns() { return Running().size(); }

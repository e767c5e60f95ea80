#include "shell/CountdownTimers.h"

#include "fw/win/App.h"
#include "fw/win/Timers.h"
#include "store/TimerIds.h"

namespace {

std::vector<OneShotArming>& Armings()
{
    static std::vector<OneShotArming> armings;
    return armings;
}

UINT g_periodOverride = 0;

}  // namespace

UINT_PTR ArmOneShotTimer(UINT periodMs, std::function<void()> fired)
{
    HWND window = OneShotTimerWindow();
    if (!window)
        return 0;
    unsigned id = store::TheTimerIds().Allocate();
    // The id goes back before the callback runs: what it shows may ask a
    // question, and other timers fire meanwhile.
    auto once = [fired = std::move(fired)](UINT_PTR timer) {
        store::TheTimerIds().Release(static_cast<unsigned>(timer));
        fired();
    };
    if (!fw::SetOneShotTimer(window, id, g_periodOverride ? g_periodOverride : periodMs, std::move(once))) {
        store::TheTimerIds().Release(id);
        return 0;
    }
    // A short memory, so a long run does not grow it without end.
    if (Armings().size() >= 64)
        Armings().erase(Armings().begin());
    Armings().push_back({id, periodMs});
    return id;
}

HWND OneShotTimerWindow()
{
    fw::App* app = fw::App::Current();
    return app ? app->MainWindow() : nullptr;
}

const std::vector<OneShotArming>& OneShotArmingsForTest() { return Armings(); }
void SetOneShotPeriodOverrideForTest(UINT ms) { g_periodOverride = ms; }

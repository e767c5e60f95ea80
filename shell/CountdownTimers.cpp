#include "shell/CountdownTimers.h"

#include "fw/win/App.h"
#include "store/TimerIds.h"

namespace {

std::vector<OneShotArming>& Armings()
{
    static std::vector<OneShotArming> armings;
    return armings;
}

UINT g_periodOverride = 0;

}  // namespace

UINT_PTR ArmOneShotTimer(UINT periodMs, TIMERPROC proc)
{
    HWND window = OneShotTimerWindow();
    if (!window)
        return 0;
    unsigned id = store::TheTimerIds().Allocate();
    if (::SetTimer(window, id, g_periodOverride ? g_periodOverride : periodMs, proc) == 0) {
        store::TheTimerIds().Release(id);
        return 0;
    }
    // A short memory, so a long run does not grow it without end.
    if (Armings().size() >= 64)
        Armings().erase(Armings().begin());
    Armings().push_back({id, periodMs});
    return id;
}

void EndOneShotTimer(UINT_PTR id)
{
    if (HWND window = OneShotTimerWindow())
        ::KillTimer(window, id);
    store::TheTimerIds().Release(static_cast<unsigned>(id));
}

HWND OneShotTimerWindow()
{
    fw::App* app = fw::App::Current();
    return app ? app->MainWindow() : nullptr;
}

const std::vector<OneShotArming>& OneShotArmingsForTest() { return Armings(); }
void SetOneShotPeriodOverrideForTest(UINT ms) { g_periodOverride = ms; }

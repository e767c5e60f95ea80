/*
 * Drains this thread's queue, through the application's own pump when one exists, and PumpUntil
 * repeats that, testing the condition after each drain, until it holds or the timeout passes.
 */
#include "tests/gui/harness/Pump.h"

#include "fw/win/App.h"

namespace gui {

void PumpPending()
{
    if (fw::App* app = fw::App::Current()) {
        app->PumpPending();
        return;
    }
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    fw::App::RunIdleTasks();
}

bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    for (;;) {
        PumpPending();
        if (condition && condition())
            return true;
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= timeoutMs)
            return false;
        // Sleeps until new input arrives, but never past the deadline and never more than 20 ms:
        // with 7 ms left it waits at most 7.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, timeoutMs - elapsed < 20 ? timeoutMs - elapsed : 20, QS_ALLINPUT);
    }
}

void PumpFor(DWORD ms) { PumpUntil(nullptr, ms); }

}  // namespace gui

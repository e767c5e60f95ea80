// One-shot timers on the main window, as the snoozed pop-ups and the
// countdowns use them: the framework's one-shot timers under ids from the
// store's allocator, so they never replace a reminder or a fixed timer.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

// Arms a timer that calls fired once after periodMs, its id given back to
// the allocator first; 0 when it could not be armed (no id is then held).
UINT_PTR ArmOneShotTimer(UINT periodMs, std::function<void()> fired);

// The window that carries these timers: the main window of the program.
HWND OneShotTimerWindow();

// --- tests
struct OneShotArming {
    UINT_PTR id;
    UINT periodMs;  // the period asked for
};
// The latest armings (up to 64), oldest first.
const std::vector<OneShotArming>& OneShotArmingsForTest();
// From now on every one-shot timer waits ms instead of its own period
// (0 restores the periods asked for).
void SetOneShotPeriodOverrideForTest(UINT ms);

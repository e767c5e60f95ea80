// Window timers: the one timer facility of the program. Plain ones arrive as
// WM_TIMER at the window's OnTimer; callback timers call a function, with
// any state it needs, on the window's thread, behind the same exception
// barrier as the window procedure (fw::ReportException). Both fire inside
// modal loops (dialogs, message boxes), so what they call must be safe to
// re-enter.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>

namespace fw {

UINT_PTR SetWindowTimer(HWND hwnd, UINT_PTR id, UINT ms, TIMERPROC proc = nullptr);
bool KillWindowTimer(HWND hwnd, UINT_PTR id);

// A timer on hwnd that calls callback(id) every ms milliseconds until it is
// killed with KillCallbackTimer (or KillWindowTimer) or the window goes.
// Setting an id again replaces its callback and period.
// owner, when given, marks the timer as one of that object's, which it
// ends all at once with KillOwnedCallbackTimers (its end, a new window).
using TimerCallback = std::function<void(UINT_PTR id)>;
bool SetCallbackTimer(HWND hwnd, UINT_PTR id, UINT ms, TimerCallback callback, const void* owner = nullptr);
bool KillCallbackTimer(HWND hwnd, UINT_PTR id);
// A callback timer that fires once: it is gone before callback(id) runs, so
// the callback may arm the same id again. Armed again before it fires, it
// starts its period anew with the new callback.
bool SetOneShotTimer(HWND hwnd, UINT_PTR id, UINT ms, TimerCallback callback, const void* owner = nullptr);
// Kills every callback timer on hwnd that was armed for owner.
void KillOwnedCallbackTimers(HWND hwnd, const void* owner);
bool HasCallbackTimer(HWND hwnd, UINT_PTR id);
// Forgets the callbacks of a window that is going (the framework calls it
// at WM_NCDESTROY, so a later window with the same handle starts clean).
void ForgetCallbackTimers(HWND hwnd);

// --- tests
// Sees every timer armed through this facility (plain, callback and
// one-shot) before the system does: given the window, the id and the period
// asked for, it gives the period the timer is to wait instead, or nothing to
// refuse it as the system may. Without one, each waits its own period.
using TimerForTesting = std::function<std::optional<UINT>(HWND hwnd, UINT_PTR id, UINT ms)>;
void SetTimerForTesting(TimerForTesting timer);

}  // namespace fw

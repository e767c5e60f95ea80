#include "fw/win/Timers.h"

#include <map>
#include <utility>

#include "fw/win/ExceptionBarrier.h"

namespace fw {

namespace {

using Key = std::pair<HWND, UINT_PTR>;

struct Armed {
    TimerCallback callback;
    const void* owner;
};

std::map<Key, Armed>& Callbacks()
{
    // Never destroyed: objects of static duration that were made before it
    // kill their timers in their destructors, after it would have gone.
    static auto* callbacks = new std::map<Key, Armed>;
    return *callbacks;
}

TimerForTesting& TestTimer()
{
    // Never destroyed, as the map: a timer may be armed at the very end.
    static auto* timer = new TimerForTesting;
    return *timer;
}

UINT_PTR ArmSystemTimer(HWND hwnd, UINT_PTR id, UINT ms, TIMERPROC proc)
{
    if (TestTimer()) {
        const std::optional<UINT> waits = TestTimer()(hwnd, id, ms);
        if (!waits)
            return 0;
        ms = *waits;
    }
    return ::SetTimer(hwnd, id, ms, proc);
}

void CALLBACK CallbackTimerProc(HWND hwnd, UINT, UINT_PTR id, DWORD)
{
    auto it = Callbacks().find(Key(hwnd, id));
    if (it == Callbacks().end()) {
        // The window went away under a timer the map no longer knows.
        ::KillTimer(hwnd, id);
        return;
    }
    // A copy: the callback may kill or replace its own timer.
    TimerCallback callback = it->second.callback;
    // Called straight from the message loop: nothing may escape.
    CallBehindBarrier([&] { callback(id); });
}

}  // namespace

UINT_PTR SetWindowTimer(HWND hwnd, UINT_PTR id, UINT ms, TIMERPROC proc) { return ArmSystemTimer(hwnd, id, ms, proc); }

bool KillWindowTimer(HWND hwnd, UINT_PTR id)
{
    Callbacks().erase(Key(hwnd, id));
    return ::KillTimer(hwnd, id) != FALSE;
}

bool SetOneShotTimer(HWND hwnd, UINT_PTR id, UINT ms, TimerCallback callback, const void* owner)
{
    if (!callback)
        return false;
    return SetCallbackTimer(
        hwnd, id, ms,
        [hwnd, callback = std::move(callback)](UINT_PTR fired) {
            // The callback is kept alive by the caller's copy
            // (CallbackTimerProc) while the map forgets it, so it may arm its
            // own id again.
            KillCallbackTimer(hwnd, fired);
            callback(fired);
        },
        owner);
}

bool SetCallbackTimer(HWND hwnd, UINT_PTR id, UINT ms, TimerCallback callback, const void* owner)
{
    if (hwnd == nullptr || !callback)
        return false;
    if (ArmSystemTimer(hwnd, id, ms, &CallbackTimerProc) == 0)
        return false;
    Callbacks()[Key(hwnd, id)] = Armed{std::move(callback), owner};
    return true;
}

bool KillCallbackTimer(HWND hwnd, UINT_PTR id) { return KillWindowTimer(hwnd, id); }

bool HasCallbackTimer(HWND hwnd, UINT_PTR id) { return Callbacks().count(Key(hwnd, id)) != 0; }

void KillOwnedCallbackTimers(HWND hwnd, const void* owner)
{
    if (owner == nullptr)
        return;
    auto& callbacks = Callbacks();
    auto it = callbacks.lower_bound(Key(hwnd, 0));
    while (it != callbacks.end() && it->first.first == hwnd) {
        if (it->second.owner == owner) {
            ::KillTimer(hwnd, it->first.second);
            it = callbacks.erase(it);
        } else {
            ++it;
        }
    }
}

void ForgetCallbackTimers(HWND hwnd)
{
    auto& callbacks = Callbacks();
    auto it = callbacks.lower_bound(Key(hwnd, 0));
    while (it != callbacks.end() && it->first.first == hwnd)
        it = callbacks.erase(it);
}

void SetTimerForTesting(TimerForTesting timer) { TestTimer() = std::move(timer); }

}  // namespace fw

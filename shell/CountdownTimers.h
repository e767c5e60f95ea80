// One-shot timers with callback procedures on the main window, as the
// snoozed pop-ups and the countdowns use them. Their ids come from the
// store's allocator, so they never replace a reminder or a fixed timer.
#pragma once

#include <windows.h>

#include <map>
#include <utility>
#include <vector>

// Arms a timer that calls proc after periodMs; 0 when it could not be armed
// (no id is then held).
UINT_PTR ArmOneShotTimer(UINT periodMs, TIMERPROC proc);
// Kills the timer and gives its id back; a callback calls it first, so that
// each timer fires once.
void EndOneShotTimer(UINT_PTR id);

// What a timer procedure does first: ends the timer that fired and takes
// what waited for it out of pending. False for an id nothing waits for.
template <class Item>
bool TakeFiredTimer(std::map<UINT_PTR, Item>& pending, UINT_PTR id, Item& item)
{
    EndOneShotTimer(id);
    auto it = pending.find(id);
    if (it == pending.end())
        return false;
    item = std::move(it->second);
    pending.erase(it);
    return true;
}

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

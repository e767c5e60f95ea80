// One allocator for every dynamic timer id on the main frame's window
// (reminders, snoozed pop-ups, countdowns). Arming a timer with an id already
// in use would silently replace that timer, so ids skip the fixed timers with
// their retry ranges and every id still held.
#pragma once

#include <unordered_set>

namespace store {

// The store's save after a pause in the changes (StoreHost::ArmSaveTimer).
constexpr unsigned kSaveTimerId = 3500;
// The pause in the changes after which the appointments and the to-do lists
// are written.
constexpr unsigned kSavePauseMs = 2500;

class TimerIdAllocator {
public:
    // The fixed timers of the main frame and the ids their arming retries,
    // and the store's save timer.
    static bool IsFixedId(unsigned id);

    // A fresh id, held until Release. Ids count upwards from 3 and are not
    // handed out again within a run unless the count wraps.
    unsigned Allocate();
    void Release(unsigned id);
    bool InUse(unsigned id) const { return m_inUse.count(id) != 0; }
    // Starts over (tests).
    void Reset();

private:
    unsigned m_next = 3;
    std::unordered_set<unsigned> m_inUse;
};

// The allocator of this run.
TimerIdAllocator& TheTimerIds();

// Called by the host when a reminder timer armed through StoreHost::ArmTimer
// fires.
void ReminderTimerProc(unsigned id);
// Called by the host when the save timer fires: the store's changes reach
// the data file.
void SaveTimerProc();

}  // namespace store

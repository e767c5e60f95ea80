// One allocator for every dynamic timer id on the main frame's window
// (reminders, snoozed pop-ups, countdowns). Arming a timer with an id already
// in use would silently replace that timer, so ids skip the fixed timers with
// their retry ranges and every id still held.
#pragma once

#include <cstddef>
#include <iterator>
#include <unordered_set>

namespace store {

// The timers armed under fixed ids on the main frame's window.
enum class FixedTimer {
    ArmReminders,  // arms the reminders that are missing, every 23 hours
    Clock,         // the month view's clock, at each minute boundary
    Summary,       // closes the day summary shown at start-up
    PeriodicSave,  // saves the store every 3 hours
    DailyWebsite,  // offers the daily website at its time of day
    Save,          // the store's save after a pause in the changes
    Relayout,      // lays the main window out again after a font rescale
    SyncPoll,      // kept clear of, though nothing arms it
};

struct FixedTimerIds {
    FixedTimer timer;
    unsigned id;
    // How many ids after id its arming tries in turn when the system
    // refuses one; the allocator skips them all.
    unsigned retryIds;
};

// In the order of FixedTimer. The daily website's id is also the second
// retry of the periodic save: the main frame tells them apart by the id
// each is armed under.
inline constexpr FixedTimerIds kFixedTimers[] = {
    {FixedTimer::ArmReminders, 3000, 9}, {FixedTimer::Clock, 3444, 9},        {FixedTimer::Summary, 3488, 0},
    {FixedTimer::PeriodicSave, 3489, 9}, {FixedTimer::DailyWebsite, 3490, 0}, {FixedTimer::Save, 3500, 0},
    {FixedTimer::Relayout, 6969, 0},     {FixedTimer::SyncPoll, 7979, 0},
};

constexpr const FixedTimerIds& FixedTimerEntry(FixedTimer timer)
{
    return kFixedTimers[static_cast<std::size_t>(timer)];
}
constexpr unsigned FixedTimerId(FixedTimer timer) { return FixedTimerEntry(timer).id; }
constexpr std::size_t CountFixedTimers(FixedTimer timer)
{
    std::size_t n = 0;
    for (const FixedTimerIds& fixed : kFixedTimers)
        n += fixed.timer == timer ? 1 : 0;
    return n;
}

constexpr bool FixedTimersInOrder()
{
    for (std::size_t i = 0; i < std::size(kFixedTimers); ++i)
        if (static_cast<std::size_t>(kFixedTimers[i].timer) != i)
            return false;
    return true;
}
static_assert(FixedTimersInOrder(), "kFixedTimers lists the timers in the order of FixedTimer");

// The store's save timer lives on the main frame's window too: a retry of
// the frame's timers under its id would replace it, and so would two timers
// of one id.
constexpr bool FixedTimerIdsApart()
{
    const unsigned save = FixedTimerId(FixedTimer::Save);
    for (const FixedTimerIds& timer : kFixedTimers) {
        if (timer.timer != FixedTimer::Save && save >= timer.id && save <= timer.id + timer.retryIds)
            return false;
        for (const FixedTimerIds& other : kFixedTimers)
            if (&other != &timer && other.id == timer.id)
                return false;
    }
    return true;
}
static_assert(FixedTimerIdsApart(), "each fixed timer has its own id, and no retry takes the save timer's");

// The store's save after a pause in the changes (StoreHost::ArmSaveTimer).
constexpr unsigned kSaveTimerId = FixedTimerId(FixedTimer::Save);

class TimerIdAllocator {
public:
    // An id of kFixedTimers: a fixed timer's own or one of its retry ids.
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

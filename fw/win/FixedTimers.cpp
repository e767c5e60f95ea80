/*
 * Keeps one record per fixed timer, in the order given, with the id it is armed under and its
 * period. Arm, Kill and TakeFired keep these records in step with the system's timers on the
 * window, and BaseOf maps a WM_TIMER id back to its record.
 */
#include "fw/win/FixedTimers.h"

#include <utility>

#include "fw/win/Timers.h"

namespace fw {

FixedTimers::FixedTimers(std::vector<Fixed> timers)
{
    m_timers.reserve(timers.size());
    for (const Fixed& fixed : timers)
        m_timers.push_back(Armed{fixed});
}

FixedTimers::Armed* FixedTimers::Find(UINT_PTR base)
{
    for (Armed& t : m_timers)
        if (t.fixed.base == base)
            return &t;
    return nullptr;
}

const FixedTimers::Armed* FixedTimers::Find(UINT_PTR base) const
{
    return const_cast<FixedTimers*>(this)->Find(base);
}

UINT_PTR FixedTimers::Arm(HWND window, UINT_PTR base, UINT ms)
{
    Armed* timer = Find(base);
    if (!timer)
        return 0;
    // Armed again under the id it holds, the system starts its period anew.
    if (timer->id != 0 && SetWindowTimer(window, timer->id, ms) != 0) {
        timer->period = ms;
        return timer->id;
    }
    // Otherwise an id is taken from the timer's own range, skipping any id another timer is armed
    // under; for base 100 with tries 3, that is 100, then 101, then 102.
    const UINT_PTR id = ArmWithRetry(base, timer->fixed.tries, [&](UINT_PTR candidate) {
        for (const Armed& other : m_timers)
            if (&other != timer && other.id == candidate)
                return false;
        return SetWindowTimer(window, candidate, ms) != 0;
    });
    // An old id left behind, or one left when every id was refused (id 0), is stopped, so the
    // timer never runs under two ids.
    if (timer->id != 0 && timer->id != id)
        KillWindowTimer(window, timer->id);
    timer->id = id;
    timer->period = id ? ms : 0;
    return id;
}

void FixedTimers::Kill(HWND window, UINT_PTR base)
{
    Armed* timer = Find(base);
    if (!timer || timer->id == 0)
        return;
    KillWindowTimer(window, timer->id);
    timer->id = 0;
    timer->period = 0;
}

UINT_PTR FixedTimers::ArmedId(UINT_PTR base) const
{
    const Armed* timer = Find(base);
    return timer ? timer->id : 0;
}

UINT FixedTimers::ArmedPeriod(UINT_PTR base) const
{
    const Armed* timer = Find(base);
    return timer && timer->id ? timer->period : 0;
}

UINT_PTR FixedTimers::BaseOf(UINT_PTR id) const
{
    for (const Armed& t : m_timers)
        if (t.id != 0 && t.id == id)
            return t.fixed.base;
    // Bases are tried before retry ranges: with timers at bases 100 (tries 3) and 101, an id 101
    // that nobody is armed under belongs to the second.
    for (const Armed& t : m_timers)
        if (id == t.fixed.base)
            return t.fixed.base;
    for (const Armed& t : m_timers)
        if (id > t.fixed.base && id < t.fixed.base + static_cast<UINT_PTR>(t.fixed.tries))
            return t.fixed.base;
    return 0;
}

UINT_PTR FixedTimers::TakeFired(HWND window, UINT_PTR id)
{
    const UINT_PTR base = BaseOf(id);
    KillWindowTimer(window, id);
    for (Armed& t : m_timers)
        if (t.id == id) {
            t.id = 0;
            t.period = 0;
        }
    return base;
}

}  // namespace fw

/*
 * Hooks fw's timer arming while the object lives: each arming whose id is not refused is recorded
 * with the period asked and the period the rule grants, and the granted one is what the timer
 * waits. The queries scan that record.
 */
#include "tests/gui/harness/TimerPeriods.h"

#include <optional>
#include <utility>

#include "fw/win/Timers.h"

namespace gui {

TimerPeriods::TimerPeriods() : TimerPeriods(Rule()) { }

TimerPeriods::TimerPeriods(Rule rule) : m_rule(std::move(rule))
{
    // The hook captures this, so the object must outlive every arming it sees; the destructor
    // removes the hook.
    fw::SetTimerForTesting([this](HWND window, UINT_PTR id, UINT ms) -> std::optional<UINT> {
        // nullopt reports the refusal; refused armings are never recorded.
        if (m_refused.count(id) != 0)
            return std::nullopt;
        Arming arming{window, id, ms, ms};
        if (m_rule)
            arming.waitsMs = m_rule(arming);
        m_armings.push_back(arming);
        return arming.waitsMs;
    });
}

TimerPeriods::~TimerPeriods() { fw::SetTimerForTesting(nullptr); }

TimerPeriods::Rule TimerPeriods::Shorten(UINT askedMs, UINT waitsMs)
{
    // Shorten(60000, 50) makes a timer asked for 60000 ms wait 50 ms and leaves one asked for 1000
    // ms at 1000.
    return [askedMs, waitsMs](const Arming& arming) { return arming.askedMs == askedMs ? waitsMs : arming.askedMs; };
}

std::vector<TimerPeriods::Arming> TimerPeriods::ArmingsOf(UINT_PTR id) const
{
    std::vector<Arming> of;
    for (const Arming& arming : m_armings)
        if (arming.id == id)
            of.push_back(arming);
    return of;
}

std::size_t TimerPeriods::CountAsked(UINT askedMs) const
{
    std::size_t n = 0;
    for (const Arming& arming : m_armings)
        n += arming.askedMs == askedMs ? 1 : 0;
    return n;
}

const TimerPeriods::Arming* TimerPeriods::LastOn(HWND window) const
{
    for (auto it = m_armings.rbegin(); it != m_armings.rend(); ++it)
        if (it->window == window)
            return &*it;
    return nullptr;
}

}  // namespace gui

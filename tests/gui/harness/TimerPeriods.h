// The periods of the program's timers as a test sees them: every arming
// through fw's timers is kept with the period asked for, and a rule of the
// test's may let a timer wait less, so a test sees it fire through the real
// message loop without waiting the real time; an id may also be refused, as
// the system may refuse one. Installed for its lifetime.
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace gui {

class TimerPeriods {
public:
    struct Arming {
        HWND window;
        UINT_PTR id;
        UINT askedMs;  // the period asked for
        UINT waitsMs;  // the period waited
    };
    // Given an arming, the period the timer waits instead (its askedMs to
    // leave it as it is).
    using Rule = std::function<UINT(const Arming&)>;

    // Every timer waits its own period.
    TimerPeriods();
    explicit TimerPeriods(Rule rule);
    ~TimerPeriods();
    TimerPeriods(const TimerPeriods&) = delete;
    TimerPeriods& operator=(const TimerPeriods&) = delete;

    // Timers asked for askedMs wait waitsMs; the others their own period.
    static Rule Shorten(UINT askedMs, UINT waitsMs);

    // From now on arming waits as rule says (null: as asked).
    void SetRule(Rule rule) { m_rule = std::move(rule); }
    // From now on the system refuses id (each try of it).
    void Refuse(UINT_PTR id) { m_refused.insert(id); }

    // Every arming, oldest first (refused ones left out).
    const std::vector<Arming>& Armings() const { return m_armings; }
    // The armings of id, oldest first.
    std::vector<Arming> ArmingsOf(UINT_PTR id) const;
    // How many armings asked for askedMs.
    std::size_t CountAsked(UINT askedMs) const;
    // The latest arming on window; null when there was none.
    const Arming* LastOn(HWND window) const;

private:
    Rule m_rule;
    std::set<UINT_PTR> m_refused;
    std::vector<Arming> m_armings;
};

}  // namespace gui

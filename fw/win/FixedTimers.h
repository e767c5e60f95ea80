// The timers of one window that are armed under fixed ids, each with a range
// of retry ids (base .. base + tries - 1) taken in turn when the system
// refuses one. A retry never takes an id that another of them is armed
// under, and a fired id maps back to its timer: first by the id each is armed
// under, since one timer's retry id may be another's own id. The timers are
// plain ones, arriving as WM_TIMER at the window's OnTimer, and each fires
// once: its owner arms it again for the next period.
#pragma once

#include <windows.h>

#include <vector>

namespace fw {

// Tries base, base + 1, ... base + tries - 1 until trySet accepts one;
// returns that id, 0 when all failed.
template <class TrySet>
UINT_PTR ArmWithRetry(UINT_PTR base, int tries, TrySet trySet)
{
    for (int i = 0; i < tries; ++i)
        if (trySet(base + i))
            return base + i;
    return 0;
}

class FixedTimers {
public:
    struct Fixed {
        UINT_PTR base;
        int tries;  // ids base .. base + tries - 1
    };

    explicit FixedTimers(std::vector<Fixed> timers);
    FixedTimers(const FixedTimers&) = delete;
    FixedTimers& operator=(const FixedTimers&) = delete;

    // Arms base on window, ms from now (armed already, it starts anew);
    // the id it was armed under, 0 when every id was refused or base is
    // none of these timers.
    UINT_PTR Arm(HWND window, UINT_PTR base, UINT ms);
    void Kill(HWND window, UINT_PTR base);
    // The id base is armed under and its period; 0 when it is not armed.
    UINT_PTR ArmedId(UINT_PTR base) const;
    UINT ArmedPeriod(UINT_PTR base) const;
    // The timer that id belongs to, 0 for an id none of them holds.
    UINT_PTR BaseOf(UINT_PTR id) const;
    // A WM_TIMER of window: the timer is stopped and forgotten (it fires
    // once); its base, or 0 for a timer that is none of these, which is
    // stopped all the same.
    UINT_PTR TakeFired(HWND window, UINT_PTR id);

private:
    struct Armed {
        Fixed fixed;
        UINT_PTR id = 0;
        UINT period = 0;
    };
    Armed* Find(UINT_PTR base);
    const Armed* Find(UINT_PTR base) const;

    std::vector<Armed> m_timers;
};

}  // namespace fw

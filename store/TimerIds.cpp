#include "store/TimerIds.h"

namespace store {

bool TimerIdAllocator::IsFixedId(unsigned id)
{
    for (const FixedTimerIds& timer : kFixedTimers)
        if (id >= timer.id && id - timer.id <= timer.retryIds)
            return true;
    return false;
}

unsigned TimerIdAllocator::Allocate()
{
    // Id 0 means "no timer" everywhere; 1 and 2 are kept clear of as the
    // first ids the program ever handed out are 3 and up.
    for (;;) {
        unsigned id = m_next;
        m_next = (m_next >= 0x7FFFFFFFu) ? 3u : m_next + 1;
        if (id == 0 || IsFixedId(id) || InUse(id))
            continue;
        m_inUse.insert(id);
        return id;
    }
}

void TimerIdAllocator::Release(unsigned id) { m_inUse.erase(id); }

void TimerIdAllocator::Reset()
{
    m_next = 3;
    m_inUse.clear();
}

TimerIdAllocator& TheTimerIds()
{
    static TimerIdAllocator allocator;
    return allocator;
}

}  // namespace store

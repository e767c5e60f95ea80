#include "store/EntryIndex.h"

#include <algorithm>

namespace store {

EntryIndex::~EntryIndex()
{
    for (An_Appointment* e : m_items)
        delete e;
}

uint64_t EntryIndex::DateKey(int year, int month, int day)
{
    return (static_cast<uint64_t>(static_cast<uint32_t>(year)) << 32)
           ^ (static_cast<uint64_t>(static_cast<uint32_t>(month)) << 8) ^ static_cast<uint32_t>(day)
           ^ (static_cast<uint64_t>(static_cast<uint32_t>(month)) << 40);
}

An_Appointment** EntryIndex::DateHead(uint64_t key, bool create)
{
    if (m_lastDateHead && key == m_lastDateKey)
        return m_lastDateHead;
    An_Appointment** head;
    if (create) {
        head = &m_byDate.emplace(key, nullptr).first->second;
    } else {
        auto it = m_byDate.find(key);
        if (it == m_byDate.end())
            return nullptr;
        head = &it->second;
    }
    m_lastDateKey = key;
    m_lastDateHead = head;
    return head;
}

An_Appointment* EntryIndex::FirstIndexedOn(int year, int month, int day)
{
    An_Appointment** head = DateHead(DateKey(year, month, day), false);
    return head ? *head : nullptr;
}

void EntryIndex::IndexDate(An_Appointment* e)
{
    An_Appointment** head = DateHead(DateKey(e->m_year, e->m_month, e->m_day), true);
    e->m_nextOnDate = *head;
    *head = e;
}

void EntryIndex::UnindexDate(An_Appointment* e)
{
    const uint64_t key = DateKey(e->m_year, e->m_month, e->m_day);
    An_Appointment** head = DateHead(key, false);
    if (head == nullptr)
        return;
    for (An_Appointment** link = head; *link; link = &(*link)->m_nextOnDate)
        if (*link == e) {
            *link = e->m_nextOnDate;
            break;
        }
    e->m_nextOnDate = nullptr;
    if (*head == nullptr) {
        m_byDate.erase(key);
        m_lastDateHead = nullptr;
    }
}

void EntryIndex::IndexTimer(An_Appointment* e)
{
    if (e->m_timerId != 0)
        m_byTimer.emplace(e->m_timerId, e);
}

void EntryIndex::UnindexTimer(An_Appointment* e)
{
    if (e->m_timerId == 0)
        return;
    auto it = m_byTimer.find(e->m_timerId);
    if (it != m_byTimer.end() && it->second == e)
        m_byTimer.erase(it);
}

void EntryIndex::Append(An_Appointment* e)
{
    e->m_serial = m_nextSerial++;
    m_items.push_back(e);
    IndexDate(e);
}

void EntryIndex::Sort()
{
    // A new request sorts by the times of now; keys kept for the previous
    // request no longer count.
    ++m_sortGeneration;
    m_staleKeysKept = false;
    m_sortPending = true;
    m_sortEnd = m_items.size();
    m_serialAtRequest = m_nextSerial;
}

void EntryIndex::NoteTimeChange(An_Appointment* e)
{
    // An entry whose time changes while a sort is pending keeps its place by
    // the time it had when the sort was asked for, as an immediate sort would
    // have placed it.
    if (m_sortPending && e->m_sortGeneration != m_sortGeneration) {
        e->m_sortGeneration = m_sortGeneration;
        e->m_sortKey = e->m_time;
        m_staleKeysKept = true;
    }
    if (InSortedPrefix(e))
        m_prefixDirty = true;
}

void EntryIndex::Materialize()
{
    if (!m_sortPending)
        return;
    const uint32_t gen = m_sortGeneration;
    auto key = [gen](const An_Appointment* e) { return e->m_sortGeneration == gen ? e->m_sortKey : e->m_time; };
    auto less = [&key](const An_Appointment* a, const An_Appointment* b) { return key(a) < key(b); };
    const std::size_t count = std::min(m_sortEnd, m_items.size());
    auto end = m_items.begin() + static_cast<std::ptrdiff_t>(count);
    // Usually only a few entries are out of place at the end: sort those and
    // merge them into the run before, which keeps a sort after an append
    // from touching the whole array.
    const std::size_t known = m_prefixDirty ? 0 : std::min(m_sortedPrefix, count);
    auto scanFrom = m_items.begin() + static_cast<std::ptrdiff_t>(known ? known - 1 : 0);
    auto sortedUntil = std::is_sorted_until(scanFrom, end, less);
    if (sortedUntil != end) {
        std::sort(sortedUntil, end, less);
        // Only the part of the sorted run that lies after the tail's first
        // entry needs merging.
        auto from = std::upper_bound(m_items.begin(), sortedUntil, *sortedUntil, less);
        std::inplace_merge(from, sortedUntil, end, less);
    }
    m_sortPending = false;
    ++m_sortGeneration;  // the kept keys are spent
    // Sorted by kept keys, the array is not known to be in order of the
    // present times.
    m_sortedPrefix = m_staleKeysKept ? 0 : count;
    m_staleKeysKept = false;
    m_prefixSerialLimit = m_serialAtRequest;
    m_prefixDirty = false;
}

An_Appointment* EntryIndex::GetAt(std::size_t i)
{
    Materialize();
    return i < m_items.size() ? m_items[i] : nullptr;
}

const std::vector<An_Appointment*>& EntryIndex::Entries()
{
    Materialize();
    return m_items;
}

std::size_t EntryIndex::IndexOf(const An_Appointment* entry)
{
    Materialize();
    auto begin = m_items.begin();
    if (!m_prefixDirty && InSortedPrefix(entry) && m_sortedPrefix <= m_items.size()) {
        // In the part of the array known to be in order of the present
        // times: found among the entries of its time.
        auto end = begin + static_cast<std::ptrdiff_t>(m_sortedPrefix);
        auto at = std::lower_bound(begin, end, static_cast<int32_t>(entry->m_time),
                                   [](const An_Appointment* e, int32_t t) { return e->m_time < t; });
        for (; at != end && (*at)->m_time == entry->m_time; ++at)
            if (*at == entry)
                return static_cast<std::size_t>(at - begin);
    }
    auto at = std::find(begin, m_items.end(), entry);
    return at == m_items.end() ? npos : static_cast<std::size_t>(at - begin);
}

void EntryIndex::Destroy(An_Appointment* e)
{
    // Removing keeps the order of the rest.
    if (InSortedPrefix(e) && m_sortedPrefix > 0)
        --m_sortedPrefix;
    UnindexDate(e);
    UnindexTimer(e);
    delete e;
}

bool EntryIndex::Remove(An_Appointment* entry, bool killTimer)
{
    auto pos = std::find(m_items.begin(), m_items.end(), entry);
    if (pos == m_items.end())
        return false;
    std::size_t index = static_cast<std::size_t>(pos - m_items.begin());
    m_items.erase(pos);
    if (m_sortPending && index < m_sortEnd)
        --m_sortEnd;
    if (killTimer)
        entry->KillReminderTimer();
    Destroy(entry);
    return true;
}

// --- lookups

An_Appointment* EntryIndex::FindAt(int year, int month, int day, int hour, int minute, const An_Appointment* exclude)
{
    An_Appointment* found = nullptr;
    std::size_t foundAt = npos;
    for (An_Appointment* e = FirstIndexedOn(year, month, day); e; e = e->m_nextOnDate) {
        if (e == exclude || e->m_hour != hour || e->m_minute != minute || !OnDate(e, year, month, day))
            continue;
        if (found == nullptr) {
            found = e;
            continue;
        }
        // Several entries share the slot: the first in array order counts.
        if (foundAt == npos)
            foundAt = IndexOf(found);
        const std::size_t at = IndexOf(e);
        if (at < foundAt) {
            found = e;
            foundAt = at;
        }
    }
    return found;
}

An_Appointment* EntryIndex::FindOnDate(int year, int month, int day, int last)
{
    An_Appointment* found = nullptr;
    std::size_t foundAt = npos;
    for (An_Appointment* e = FirstIndexedOn(year, month, day); e; e = e->m_nextOnDate) {
        if (!OnDate(e, year, month, day))
            continue;
        const std::size_t at = IndexOf(e);
        if (found == nullptr || (last ? at > foundAt : at < foundAt)) {
            found = e;
            foundAt = at;
        }
    }
    return found;
}

An_Appointment* EntryIndex::FindFirstAfter(int32_t time)
{
    Materialize();
    for (An_Appointment* e : m_items)
        if (e->m_time > time)
            return e;
    return nullptr;
}

An_Appointment* EntryIndex::FindPrevious(const An_Appointment* entry)
{
    Sort();
    Materialize();
    std::size_t p = m_items.size();
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->m_time > entry->m_time) {
            p = i;
            break;
        }
    return p >= 2 ? m_items[p - 2] : nullptr;
}

An_Appointment* EntryIndex::FindByTimerId(unsigned id)
{
    if (id == 0)
        return nullptr;
    auto it = m_byTimer.find(id);
    return it == m_byTimer.end() ? nullptr : it->second;
}

bool EntryIndex::HasHighlightedEntryOnDate(int year, int month, int day)
{
    for (const An_Appointment* e = FirstIndexedOn(year, month, day); e; e = e->m_nextOnDate)
        if (e->m_noHighlight == 0 && OnDate(e, year, month, day))
            return true;
    return false;
}

}  // namespace store

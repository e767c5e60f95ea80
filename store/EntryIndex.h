// The entries of the store: an array in order of occurrence time, the
// lookups over it, and the indexes that keep them fast at a hundred
// thousand entries. It owns its entries and destroys what it removes; it
// knows nothing of files, saves or messages (the store, All_Appointments,
// builds on it and counts its changes).
//
// The array is the order every caller sees. Internally the index keeps the
// entries by date and by timer id, and it sorts lazily: a sort request is
// carried out when something next looks at the order. What any caller
// observes is the same as sorting at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "store/An_Appointment.h"
#include "store/EntryText.h"

namespace store {

class EntryIndex {
public:
    EntryIndex(const EntryIndex&) = delete;
    EntryIndex& operator=(const EntryIndex&) = delete;

    // --- the array, in its current order
    std::size_t GetSize() const { return m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }
    An_Appointment* GetAt(std::size_t i);
    const std::vector<An_Appointment*>& Entries();
    // The place of entry in the array; npos when it is not in the index.
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    std::size_t IndexOf(const An_Appointment* entry);

    // --- lookups; each returns an entry of the index or null
    An_Appointment* FindAt(int year, int month, int day, int hour, int minute, const An_Appointment* exclude = nullptr);
    An_Appointment* FindOnDate(int year, int month, int day, int last);
    An_Appointment* FindFirstAfter(int32_t time);
    An_Appointment* FindPrevious(const An_Appointment* entry);
    An_Appointment* FindByTimerId(unsigned id);
    bool HasHighlightedEntryOnDate(int year, int month, int day);
    void Sort();

protected:
    EntryIndex() = default;
    // Destroys the entries still held (their timers die with the window).
    ~EntryIndex();

    static bool OnDate(const An_Appointment* entry, int year, int month, int day)
    {
        return entry->m_year == year && entry->m_month == month && entry->m_day == day;
    }
    // The entries indexed under the date's key (a key may stand for more
    // than one date: callers compare the fields); null when there are none.
    An_Appointment* FirstIndexedOn(int year, int month, int day);
    // Appends; the array grows once for count more entries.
    void Append(An_Appointment* entry);
    void Reserve(std::size_t count) { m_items.reserve(m_items.size() + count); }
    // Takes an entry out of the array and destroys it (killTimer: its timer
    // killed first); false when it was not there.
    bool Remove(An_Appointment* entry, bool killTimer = false);
    // Removes every entry for which remove(entry) is true, keeping the order
    // of the rest; killTimers kills the removed entries' timers first.
    // Returns how many went.
    template <class Pred>
    std::size_t RemoveWhere(Pred remove, bool killTimers);
    // Carries out a pending sort.
    void Materialize();
    // The texts of the entries the loaders made (the entries themselves go
    // in the destructor's body, before the members).
    TextBlocks& LoadedTexts() { return m_loadedTexts; }

private:
    friend class An_Appointment;

    static uint64_t DateKey(int year, int month, int day);
    // The head of the key's list in the date index; null when the key has
    // none and create is false.
    An_Appointment** DateHead(uint64_t key, bool create);
    void IndexDate(An_Appointment* entry);
    void UnindexDate(An_Appointment* entry);
    void IndexTimer(An_Appointment* entry);
    void UnindexTimer(An_Appointment* entry);
    // Called before an entry's time changes.
    void NoteTimeChange(An_Appointment* entry);
    // Destroys an entry already taken out of the array.
    void Destroy(An_Appointment* entry);
    bool InSortedPrefix(const An_Appointment* entry) const { return entry->m_serial < m_prefixSerialLimit; }

    std::vector<An_Appointment*> m_items;
    // A sort was asked for; it covers m_items[0, m_sortEnd) and leaves the
    // entries appended after the request behind them, in their order.
    bool m_sortPending = false;
    std::size_t m_sortEnd = 0;
    uint32_t m_sortGeneration = 1;
    bool m_staleKeysKept = false;
    // Entries that arrived before this serial were there at the last
    // request that has been carried out; the first m_sortedPrefix of the
    // array are known to be in order of their times unless one of those
    // changed its time since (m_prefixDirty).
    uint32_t m_nextSerial = 1;
    uint32_t m_serialAtRequest = 1;
    uint32_t m_prefixSerialLimit = 1;
    std::size_t m_sortedPrefix = 0;
    bool m_prefixDirty = false;

    // Each date's entries are a list through their m_nextOnDate.
    std::unordered_map<uint64_t, An_Appointment*> m_byDate;
    // The last key looked up and its head: a file holds a date's entries
    // one after the other. (An element of the map keeps its place when the
    // map grows.)
    uint64_t m_lastDateKey = 0;
    An_Appointment** m_lastDateHead = nullptr;
    std::unordered_map<unsigned, An_Appointment*> m_byTimer;
    TextBlocks m_loadedTexts;
};

template <class Pred>
std::size_t EntryIndex::RemoveWhere(Pred remove, bool killTimers)
{
    Materialize();
    std::size_t kept = 0, removed = 0;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        An_Appointment* e = m_items[i];
        if (remove(e)) {
            if (killTimers)
                e->KillReminderTimer();
            Destroy(e);
            ++removed;
        } else {
            m_items[kept++] = e;
        }
    }
    m_items.resize(kept);
    return removed;
}

}  // namespace store

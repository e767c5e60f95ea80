#include "store/An_Appointment.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// A freed entry's slot is marked unaddressable for the address sanitizer,
// as a freed heap object would be; elsewhere the marks are no-ops.
#if defined(__has_include)
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(at, size) ((void)(at), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(at, size) ((void)(at), (void)(size))
#endif

#include "fw/core/LocalTime.h"
#include "store/All_Appointments.h"
#include "store/StoreHost.h"
#include "store/TheStore.h"

namespace store {

bool OccurrenceTimeOf(int year, int month, int day, int hour, int minute, int32_t& seconds)
{
    // The conversion accepts years up to 2038; beyond the 32-bit count it
    // fails rather than wraps. Only the moment is wanted, not the fields
    // of the local time, which a loader would compute a hundred thousand
    // times for nothing.
    if (year < 1970 || year > 2038 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23
        || minute < 0 || minute > 59)
        return false;
    const int64_t wall = fw::civil::DaysFromCivil(year, month, 1) * 86400 + static_cast<int64_t>(day - 1) * 86400
                         + hour * 3600 + minute * 60;
    const int64_t utc = fw::CurrentTimeZone().LocalToUtc(wall);
    if (utc < 0 || utc > fw::LocalTime::kMaxSeconds)
        return false;
    seconds = static_cast<int32_t>(utc);
    return true;
}

namespace {
All_Appointments& TheStoreOrDie()
{
    All_Appointments* s = TheStore();
    if (!s) {
        std::fputs("LorvoCal: an appointment was made before the store exists\n", stderr);
        std::abort();
    }
    return *s;
}
}  // namespace

namespace {

// Slots of entry size, cut from blocks and taken back into a free list. The
// blocks are given back when the last entry is gone.
class EntrySlots {
public:
    void* Take()
    {
        ++m_live;
        if (m_freeList) {
            FreeSlot* slot = m_freeList;
            ASAN_UNPOISON_MEMORY_REGION(slot, kSlotBytes);
            m_freeList = slot->next;
            return slot;
        }
        if (m_fresh == m_freshEnd) {
            // From a few slots, for a store of a few entries, to blocks of
            // the full size.
            const std::size_t count = m_blocks.empty() ? kFirstSlots : std::min(2 * m_lastCount, kSlotsPerBlock);
            try {
                m_blocks.push_back(Block{std::unique_ptr<Slot[]>(new Slot[count]), count});  // not zeroed
            } catch (...) {
                --m_live;
                throw;
            }
            m_lastCount = count;
            m_fresh = m_blocks.back().slots.get();
            // A load fills block after block, every page of each.
            BringInPages(m_fresh, count * kSlotBytes);
            m_freshEnd = m_fresh + count;
        }
        return m_fresh++;
    }

    void Give(void* at)
    {
        FreeSlot* slot = static_cast<FreeSlot*>(at);
        slot->next = m_freeList;
        m_freeList = slot;
        ASAN_POISON_MEMORY_REGION(slot, kSlotBytes);
        if (--m_live == 0)
            Clear();
    }

private:
    struct FreeSlot {
        FreeSlot* next;
    };
    struct Slot {
        alignas(An_Appointment) alignas(FreeSlot) unsigned char bytes[sizeof(An_Appointment)];
    };
    struct Block {
        std::unique_ptr<Slot[]> slots;
        std::size_t count;
    };
    static constexpr std::size_t kSlotBytes = sizeof(Slot);
    static constexpr std::size_t kFirstSlots = 8;
    static constexpr std::size_t kSlotsPerBlock = 256;

    void Clear()
    {
        for (const Block& block : m_blocks)
            ASAN_UNPOISON_MEMORY_REGION(block.slots.get(), kSlotBytes * block.count);
        m_blocks.clear();
        m_freeList = nullptr;
        m_fresh = m_freshEnd = nullptr;
        m_lastCount = 0;
    }

    std::vector<Block> m_blocks;
    FreeSlot* m_freeList = nullptr;
    Slot* m_fresh = nullptr;
    Slot* m_freshEnd = nullptr;
    std::size_t m_lastCount = 0;
    std::size_t m_live = 0;
};

EntrySlots& TheEntrySlots()
{
    // Never destroyed: an entry of a store that outlives the statics still
    // finds its slots.
    static EntrySlots* slots = new EntrySlots;
    return *slots;
}

}  // namespace

void* An_Appointment::operator new(std::size_t size)
{
    if (size != sizeof(An_Appointment))
        return ::operator new(size);
    return TheEntrySlots().Take();
}

void An_Appointment::operator delete(void* entry, std::size_t size) noexcept
{
    if (entry == nullptr)
        return;
    if (size != sizeof(An_Appointment)) {
        ::operator delete(entry);
        return;
    }
    TheEntrySlots().Give(entry);
}

An_Appointment::An_Appointment() : An_Appointment(TheStoreOrDie()) { }

An_Appointment::An_Appointment(All_Appointments& store, int year, int month, int day, int hour, int minute)
    : m_remindMinutes(SettingDefaultRemindMinutes()), m_color(SettingColorText())
{
    m_year = year;
    m_month = month;
    m_day = day;
    m_hour = hour;
    m_minute = minute;
    AttachTo(store);
}

An_Appointment::An_Appointment(All_Appointments& store)
    : m_remindMinutes(SettingDefaultRemindMinutes()), m_color(SettingColorText())
{
    AttachTo(store);
}

An_Appointment::An_Appointment(const An_Appointment& source)
    : m_originalDay(source.m_originalDay),
      m_remindMinutes(source.m_remindMinutes),
      m_remindOn(1),
      m_remindDayBefore(source.m_remindDayBefore),
      m_externalMark(source.m_externalMark),
      m_noHighlight(source.m_noHighlight),
      m_ordinal(source.m_ordinal),
      m_weekday(source.m_weekday),
      m_color(source.m_color),
      m_text(source.m_text),
      m_repeatKind(source.m_repeatKind),
      m_time(source.m_time),
      m_repeatUntil(source.m_repeatUntil)
{
    m_year = source.m_year;
    m_month = source.m_month;
    m_day = source.m_day;
    m_hour = source.m_hour;
    m_minute = source.m_minute;
    AttachTo(*source.m_store);
    m_store->Sort();
}

void An_Appointment::AttachTo(All_Appointments& store)
{
    m_store = &store;
    store.Add(this);
}

void An_Appointment::SetDateTime(int year, int month, int day, int hour, int minute)
{
    bool dateChanges = year != m_year || month != m_month || day != m_day;
    if (dateChanges)
        m_store->UnindexDate(this);
    m_year = year;
    m_month = month;
    m_day = day;
    m_hour = hour;
    m_minute = minute;
    if (dateChanges)
        m_store->IndexDate(this);
    m_store->NoteChange();
}

void An_Appointment::SetDateTimeText(int year, int month, int day, int hour, int minute, std::string_view text)
{
    SetDateTime(year, month, day, hour, minute);
    m_text.Keep(text);
}

void An_Appointment::SetText(std::string_view text)
{
    if (m_text == FitEntryText(text))
        return;
    m_text.Keep(text);
    m_store->NoteChange();
}

void An_Appointment::SetTime(int32_t seconds)
{
    if (seconds == m_time)
        return;
    m_store->NoteTimeChange(this);
    m_time = seconds;
}

bool An_Appointment::RecomputeTime()
{
    int32_t t;
    if (!OccurrenceTimeOf(m_year, m_month, m_day, m_hour, m_minute, t))
        return false;
    SetTime(t);
    return true;
}

void An_Appointment::SetTimerId(unsigned id)
{
    if (id == m_timerId)
        return;
    m_store->UnindexTimer(this);
    m_timerId = id;
    m_store->IndexTimer(this);
}

}  // namespace store

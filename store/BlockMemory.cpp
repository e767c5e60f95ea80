#include "store/BlockMemory.h"

#include <algorithm>
#include <new>

#include "store/An_Appointment.h"
#include "store/AppointmentRecord.h"
#include "store/EntryText.h"
#include "store/StoreHost.h"

namespace store {

namespace {
constexpr std::size_t kBlockAlignment = alignof(std::max_align_t);

PrewarmedMemory* g_memory = nullptr;
}  // namespace

PrewarmedMemory::PrewarmedMemory(void* base, std::size_t bytes, std::size_t pageBytes, Pages pages)
    : m_base(static_cast<unsigned char*>(base)), m_bytes(bytes), m_pageBytes(pageBytes), m_pages(pages)
{ }

void PrewarmedMemory::WarmPages()
{
    constexpr std::size_t kPagesPerRun = 64;
    for (std::size_t at = m_warmed.load(std::memory_order_relaxed); at < m_bytes;) {
        const std::size_t runEnd = std::min(at + kPagesPerRun * m_pageBytes, m_bytes);
        if (m_pages.bringIn)
            m_pages.bringIn(m_base + at, runEnd - at);
        for (; at < runEnd;) {
            if (m_stop.load(std::memory_order_relaxed))
                return;
            // No block is cut from here yet, so the byte is this thread's
            // alone.
            static_cast<volatile unsigned char*>(m_base)[at] = 0;
            at = std::min(at + m_pageBytes, runEnd);
            m_warmed.store(at, std::memory_order_release);
        }
    }
}

void PrewarmedMemory::Stop() { m_stop.store(true, std::memory_order_relaxed); }

void* PrewarmedMemory::Take(std::size_t bytes)
{
    if (m_sealed)
        return nullptr;
    const std::size_t at = (m_taken + kBlockAlignment - 1) & ~(kBlockAlignment - 1);
    const std::size_t warmed = m_warmed.load(std::memory_order_acquire);
    if (at > warmed || bytes > warmed - at)
        return nullptr;
    m_taken = at + bytes;
    ++m_live;
    return m_base + at;
}

bool PrewarmedMemory::Holds(const void* at) const
{
    const auto* byte = static_cast<const unsigned char*>(at);
    return !m_released && byte >= m_base && byte < m_base + m_bytes;
}

bool PrewarmedMemory::Give(void* at)
{
    if (!Holds(at))
        return false;
    --m_live;
    ReleaseIfUnused();
    return true;
}

void PrewarmedMemory::Seal()
{
    if (m_sealed)
        return;
    m_sealed = true;
    const std::size_t used = (m_taken + m_pageBytes - 1) / m_pageBytes * m_pageBytes;
    if (m_live > 0 && used < m_bytes && m_pages.giveBackUnused)
        m_pages.giveBackUnused(m_base + used, m_bytes - used);
    ReleaseIfUnused();
}

void PrewarmedMemory::ReleaseIfUnused()
{
    // Before the seal, more blocks may still be cut from the pages.
    if (!m_sealed || m_live > 0 || m_released)
        return;
    m_released = true;
    if (m_pages.release)
        m_pages.release(m_base, m_bytes);
}

void* TakeBlock(std::size_t bytes)
{
    if (g_memory)
        if (void* at = g_memory->Take(bytes))
            return at;
    void* at = ::operator new(bytes);
    // A heap block is filled block after block too: its pages are asked for
    // at once.
    BringInPages(at, bytes);
    return at;
}

void GiveBlock(void* at) noexcept
{
    if (at == nullptr || (g_memory && g_memory->Give(at)))
        return;
    ::operator delete(at);
}

void UsePrewarmedMemory(PrewarmedMemory* memory) { g_memory = memory; }

std::size_t BlockBytesToLoad(std::uint64_t fileBytes)
{
    // The record's fields cut their texts at one less than their size.
    constexpr std::size_t kLongestTexts = EntryText::BytesInBlocks(recordat::kOrdinalSize - 1)
                                          + EntryText::BytesInBlocks(recordat::kWeekdaySize - 1)
                                          + EntryText::BytesInBlocks(recordat::kTextSize - 1);
    constexpr std::size_t kPerEntry = sizeof(An_Appointment) + kLongestTexts;
    // The alignment of every block, and the tail of each text block that a
    // text did not fit, stay well within this.
    constexpr std::size_t kSlack = 64 * 1024;
    const std::uint64_t records = std::min(fileBytes, kMaxWholeFileBytes) / kAppointmentRecordSize;
    return static_cast<std::size_t>(records) * kPerEntry + kSlack;
}

}  // namespace store

// Where the store's blocks of entries and texts get their memory.
//
// A large load fills its blocks page after page, and where the first write
// of a fresh page is dear (on a virtual machine each costs microseconds),
// those writes are most of the load's time. When the program knows at its
// start that a large file is to be loaded, it prepares memory for it: a
// second thread writes each page once while the first one makes the
// windows, and the load's blocks are then cut from pages already written.
// Blocks come from the heap otherwise, and whenever the load has caught up
// with the warming thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace store {

// A region of memory whose pages one thread writes first (WarmPages) while
// another, the store's, cuts blocks from the pages already written. The
// warming thread writes only pages that no block has been cut from, and a
// block is cut only from pages it has finished, so the two threads never
// write to one page at a time. Everything but WarmPages and Stop belongs to
// the store's thread.
class PrewarmedMemory {
public:
    struct Pages {
        // Asks for a run of pages at once before they are written, where
        // that costs less than a fault per page (optional).
        void (*bringIn)(void* at, std::size_t bytes);
        // Gives back pages that no block will use (page-aligned), while the
        // region stays.
        void (*giveBackUnused)(void* at, std::size_t bytes);
        // Gives back the whole region once no block in it is used.
        void (*release)(void* base, std::size_t bytes);
    };

    PrewarmedMemory(void* base, std::size_t bytes, std::size_t pageBytes, Pages pages);
    PrewarmedMemory(const PrewarmedMemory&) = delete;
    PrewarmedMemory& operator=(const PrewarmedMemory&) = delete;

    // The warming thread: writes the pages in order, each becoming room for
    // blocks once written, until the end of the region or Stop.
    void WarmPages();
    // Any thread: the warming thread ends after the page it is writing.
    void Stop();

    // A block from the pages written so far, aligned for any object; null
    // when they have no room for it yet, or no more.
    void* Take(std::size_t bytes);
    // Takes a block back; false when it is not one of this region's.
    bool Give(void* at);
    bool Holds(const void* at) const;

    // Once the warming thread has ended: no more blocks are cut, the pages
    // beyond the last block go, and the region goes with its last block
    // (at once when none is in use).
    void Seal();

    std::size_t BytesTaken() const { return m_taken; }
    std::size_t BytesWarmed() const { return m_warmed.load(std::memory_order_acquire); }
    bool Released() const { return m_released; }

private:
    void ReleaseIfUnused();

    unsigned char* const m_base;
    const std::size_t m_bytes;
    const std::size_t m_pageBytes;
    const Pages m_pages;
    std::atomic<std::size_t> m_warmed{0};
    std::atomic<bool> m_stop{false};
    std::size_t m_taken = 0;
    std::size_t m_live = 0;
    bool m_sealed = false;
    bool m_released = false;
};

// A block for the store's entries or texts: from the prepared memory while
// it has room, from the heap otherwise. GiveBlock takes back any block that
// TakeBlock gave, whichever memory is in use by then.
void* TakeBlock(std::size_t bytes);
void GiveBlock(void* at) noexcept;

// The memory blocks are cut from (not owned; null for the heap alone). It
// must stay until it has been sealed and its last block given back.
void UsePrewarmedMemory(PrewarmedMemory* memory);

// Room for every block that loading a data file of that size can make: the
// entries and their longest texts.
std::size_t BlockBytesToLoad(std::uint64_t fileBytes);

}  // namespace store

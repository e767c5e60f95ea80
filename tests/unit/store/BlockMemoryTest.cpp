#include "store/BlockMemory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "EntryBytes.h"
#include "StoreFixture.h"

namespace store {
namespace {

// Memory for a prepared region, and what its owner was asked to give back.
// Pages are smaller than a system's, so that a few blocks span many.
class PrewarmedMemoryTest : public ::testing::Test {
protected:
    static constexpr std::size_t kPage = 512;

    struct GivenBack {
        std::size_t offset, bytes;
    };
    static inline unsigned char* s_base = nullptr;
    static inline std::vector<GivenBack> s_unused;
    static inline int s_releases = 0;

    static void GiveBackUnused(void* at, std::size_t bytes)
    {
        s_unused.push_back({static_cast<std::size_t>(static_cast<unsigned char*>(at) - s_base), bytes});
    }
    static void Release(void* base, std::size_t)
    {
        EXPECT_EQ(base, s_base);
        ++s_releases;
    }

    std::unique_ptr<PrewarmedMemory> Region(std::size_t bytes, unsigned char fill = 0xFF)
    {
        m_bytes.assign(bytes, fill);
        s_base = m_bytes.data();
        s_unused.clear();
        s_releases = 0;
        return std::make_unique<PrewarmedMemory>(s_base, bytes, kPage,
                                                 PrewarmedMemory::Pages{nullptr, GiveBackUnused, Release});
    }

    std::vector<unsigned char> m_bytes;
};

TEST_F(PrewarmedMemoryTest, BlocksAreCutOnlyFromPagesAlreadyWrittenAndNeverOverlap)
{
    auto memory = Region(6 * kPage);
    EXPECT_EQ(memory->Take(16), nullptr) << "no page is written yet";
    memory->WarmPages();
    EXPECT_EQ(memory->BytesWarmed(), 6 * kPage);

    std::vector<std::pair<unsigned char*, std::size_t>> blocks;
    for (std::size_t bytes : {std::size_t{1}, std::size_t{100}, 3 * kPage, std::size_t{17}, kPage})
        blocks.emplace_back(static_cast<unsigned char*>(memory->Take(bytes)), bytes);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        auto [at, bytes] = blocks[i];
        ASSERT_NE(at, nullptr) << i;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(at) % alignof(std::max_align_t), 0u) << i;
        EXPECT_TRUE(memory->Holds(at) && memory->Holds(at + bytes - 1)) << i;
        if (i > 0) {
            EXPECT_GE(at, blocks[i - 1].first + blocks[i - 1].second) << i;
        }
    }
    EXPECT_EQ(memory->Take(3 * kPage), nullptr) << "more than is left";
    EXPECT_NE(memory->Take(kPage), nullptr) << "what is left still serves a smaller block";
}

// The warming thread and the store's thread at once: every block keeps what
// the store wrote into it, so the warming thread never wrote into a block
// that was already cut. Blocks that found no written room came from the
// heap, as the load's would.
TEST_F(PrewarmedMemoryTest, AWarmingThreadNeverWritesIntoABlockAlreadyCut)
{
    constexpr std::size_t kBlock = 3 * kPage + 40;
    auto memory = Region(4096 * kPage);
    std::thread warming([&] { memory->WarmPages(); });
    std::vector<std::pair<unsigned char*, unsigned char>> blocks;
    std::vector<std::unique_ptr<unsigned char[]>> fromHeap;
    for (int i = 0; blocks.size() < 800 && i < 1000000; ++i) {
        if (auto* at = static_cast<unsigned char*>(memory->Take(kBlock))) {
            const unsigned char mark = static_cast<unsigned char>(1 + blocks.size() % 250);
            std::memset(at, mark, kBlock);
            blocks.emplace_back(at, mark);
        } else {
            fromHeap.emplace_back(new unsigned char[kBlock]);
        }
    }
    warming.join();
    EXPECT_FALSE(blocks.empty());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        auto [at, mark] = blocks[i];
        for (std::size_t b = 0; b < kBlock; ++b)
            ASSERT_EQ(at[b], mark) << "block " << i << ", byte " << b;
    }
}

TEST_F(PrewarmedMemoryTest, StopEndsTheWarmingAndNoBlockIsCutFromPagesNotWritten)
{
    auto memory = Region(16 * kPage);
    memory->Stop();
    memory->WarmPages();
    EXPECT_EQ(memory->BytesWarmed(), 0u);
    EXPECT_EQ(memory->Take(1), nullptr);
    EXPECT_EQ(m_bytes[0], 0xFF) << "no page was written after the stop";
}

// Sealed with blocks in use, the region gives back the pages beyond its
// last block at once and goes itself with the last block; sealed with none,
// it goes at once. After that no block is cut from it, and it claims none.
TEST_F(PrewarmedMemoryTest, TheRegionGoesWithItsLastBlockOnceSealed)
{
    auto memory = Region(8 * kPage);
    memory->WarmPages();
    void* first = memory->Take(kPage + 1);
    void* second = memory->Take(10);
    ASSERT_TRUE(first && second);
    memory->Seal();
    ASSERT_EQ(s_unused.size(), 1u);
    EXPECT_EQ(s_unused[0].offset, 2 * kPage) << "from the page after the last block";
    EXPECT_EQ(s_unused[0].bytes, 6 * kPage);
    EXPECT_EQ(memory->Take(10), nullptr);
    EXPECT_TRUE(memory->Give(first));
    EXPECT_EQ(s_releases, 0) << "a block is still in use";
    EXPECT_TRUE(memory->Give(second));
    EXPECT_EQ(s_releases, 1);
    EXPECT_FALSE(memory->Holds(first)) << "its addresses may be the heap's by now";

    auto unused = Region(8 * kPage);
    unused->WarmPages();
    unused->Seal();
    EXPECT_EQ(s_releases, 1);
    EXPECT_TRUE(s_unused.empty()) << "the whole region went instead";
    EXPECT_TRUE(unused->Released());
}

// A load of records whose texts are all of the longest kind fits in the
// room BlockBytesToLoad gives for its file: every entry and text is in the
// prepared memory, and the memory goes with the store.
TEST_F(StoreTest, ALoadFitsInTheMemoryPreparedForItsFileAndGivesItBack)
{
    AppointmentFields f;
    f.year = 2024;
    f.remindMinutes = -1;
    f.remindOn = 1;
    f.ordinal = std::string(recordat::kOrdinalSize - 1, 'o');
    f.weekday = std::string(recordat::kWeekdaySize - 1, 'w');
    f.text = std::string(recordat::kTextSize - 1, 't');
    std::string file;
    for (int i = 0; i < 3000; ++i) {
        f.month = 1 + i / (28 * 24);
        f.day = 1 + i / 24 % 28;
        f.hour = i % 24;
        AppointmentRecord r;
        EncodeRecord(f, r);
        file.append(reinterpret_cast<const char*>(r.bytes), sizeof r.bytes);
    }
    host.PutFile(kDataFile, file);

    static bool released = false;
    const std::size_t bytes = BlockBytesToLoad(file.size());
    std::unique_ptr<unsigned char[]> region(new unsigned char[bytes]);
    PrewarmedMemory memory(region.get(), bytes, 4096, {nullptr, nullptr, [](void*, std::size_t) { released = true; }});
    memory.WarmPages();
    struct Using {
        explicit Using(PrewarmedMemory* m) { UsePrewarmedMemory(m); }
        ~Using() { UsePrewarmedMemory(nullptr); }
    } use(&memory);
    {
        All_Appointments loaded;
        SetTheStore(&loaded);
        ASSERT_TRUE(loaded.LoadAtStartup());
        memory.Seal();
        ASSERT_EQ(loaded.GetSize(), 3000u);
        for (An_Appointment* e : loaded.Entries()) {
            ASSERT_TRUE(memory.Holds(e));
            ASSERT_EQ(e->m_text.size(), recordat::kTextSize - 1);
            ASSERT_TRUE(memory.Holds(e->m_text.data()) && memory.Holds(e->m_ordinal.data())
                        && memory.Holds(e->m_weekday.data()));
        }
        EXPECT_FALSE(released);
    }
    SetTheStore(&store);
    EXPECT_TRUE(released);
}

}  // namespace
}  // namespace store

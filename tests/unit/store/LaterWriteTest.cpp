// The data file's save after a pause is written off the store's thread: the
// store hands over bytes it keeps unchanged until the write is told, begins
// no second write meanwhile, writes what changed during it afterwards, and
// the exit's save waits for a write in flight.
#include <gtest/gtest.h>

#include <string>

#include "StoreFixture.h"

namespace store {
namespace {

class LaterWriteTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        Make(Date{2024, 3, 1}, At{9, 0}, "First");
        store.Sort();
        ASSERT_TRUE(host.FireSaveTimer());
        host.calls.clear();
        host.holdWrites = true;
    }
    std::size_t RecordsOnDisk() const { return host.FileBytes(kDataFile).size() / kAppointmentRecordSize; }
    std::size_t LaterWrites() const { return host.CountCalls(std::string("WriteFileLater ") + kDataFile); }
};

TEST_F(LaterWriteTest, ChangesDuringAWriteWaitAndAreWrittenAfterIt)
{
    Make(Date{2024, 3, 2}, At{9, 0}, "Second");
    ASSERT_TRUE(host.FireSaveTimer());
    ASSERT_EQ(LaterWrites(), 1u);
    EXPECT_EQ(RecordsOnDisk(), 1u) << "nothing is on disk before the write is made";

    // Changed while the write is in flight: the bytes handed over stay as
    // they were, and no second write begins.
    Make(Date{2024, 3, 3}, At{9, 0}, "Third");
    store.FindAt(2024, 3, 1, 9, 0)->SetText("First, changed");
    store.NoteChange();
    ASSERT_TRUE(host.FireSaveTimer());
    EXPECT_EQ(LaterWrites(), 1u) << "a second write never starts while one is in flight";

    ASSERT_TRUE(host.FinishOneWrite());
    EXPECT_EQ(RecordsOnDisk(), 2u) << "the write holds the store as it was when it began";
    EXPECT_EQ(host.FileBytes(kDataFile).find("First, changed"), std::string::npos);
    EXPECT_TRUE(store.HasUnsavedChanges()) << "the changes made during the write are still to write";

    // They come after the next pause.
    ASSERT_TRUE(host.FireSaveTimer());
    ASSERT_EQ(LaterWrites(), 2u);
    ASSERT_TRUE(host.FinishOneWrite());
    EXPECT_EQ(RecordsOnDisk(), 3u);
    EXPECT_NE(host.FileBytes(kDataFile).find("First, changed"), std::string::npos);
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(LaterWriteTest, TheExitWaitsForAWriteInFlightThenWritesEverything)
{
    Make(Date{2024, 3, 2}, At{9, 0}, "Second");
    ASSERT_TRUE(host.FireSaveTimer());
    Make(Date{2024, 3, 3}, At{9, 0}, "Third");

    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(host.heldWrites.empty());
    EXPECT_EQ(RecordsOnDisk(), 3u);
    EXPECT_FALSE(store.HasUnsavedChanges());
    // The write in flight ends before the exit's own write begins.
    const std::vector<std::string> order{std::string("WriteFileLater ") + kDataFile, "FinishWrites",
                                         std::string("WriteFile ") + kDataFile, std::string("WriteFile ") + kDataFile};
    EXPECT_EQ(host.calls, order);
}

TEST_F(LaterWriteTest, AWriteThatFailsIsToldOnItsReturnAndKeepsTheChanges)
{
    const std::string before = host.FileBytes(kDataFile);
    host.unwritable.insert(FakeStoreHost::NormalKey(kDataFile));
    Make(Date{2024, 3, 2}, At{9, 0}, "Second");
    ASSERT_TRUE(host.FireSaveTimer());
    EXPECT_TRUE(host.messages.empty()) << "nothing is told before the write has ended";

    ASSERT_TRUE(host.FinishOneWrite());
    EXPECT_EQ(host.saveFailuresPosted, 1) << "recorded on its return";
    host.TellSaveFailures();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].text.find(kDataFile), std::string::npos);
    EXPECT_EQ(host.FileBytes(kDataFile), before);
    EXPECT_TRUE(store.HasUnsavedChanges());

    // Writable again: the pending changes are written by the next save.
    host.unwritable.clear();
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(RecordsOnDisk(), 2u);
    EXPECT_FALSE(store.HasUnsavedChanges());
}

}  // namespace
}  // namespace store

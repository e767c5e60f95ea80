// A data file of which the start-up load cannot take every record: every
// byte of it stays on disk, the user hears of it once, and the session's
// saves write what was read.
#include <gtest/gtest.h>

#include <random>

#include "StoreFixture.h"

namespace store {
namespace {

// The per-user folder that the fixture's environment makes the data file's home, so copies written
// beside the data file land here.
const char kFolder[] = "C:\\Users\\Tester\\AppData\\Roaming\\Lorvo Calendar\\";
// Holds "last week" from the constructor: if a damaged load let the weekday copy be written from
// what it read, this text would be gone.
const char kThursdayCopy[] = "C:\\Users\\Tester\\AppData\\Roaming\\Lorvo Calendar\\LorvoCal.Thur.bin";
// The name a damaged file is kept under, stamped with the date and minute that the constructor's
// SetNow gives the clock.
const char kKeptCopy[] = "C:\\Users\\Tester\\AppData\\Roaming\\Lorvo Calendar\\LorvoCal.damaged-20240516-0831.bin";

class DamagedDataFileTest : public StoreTest {
protected:
    // Each test here starts with a weekday copy already on disk and with the clock fixed, so the
    // stamped copy names and the weekday name are known in advance.
    DamagedDataFileTest()
    {
        host.PutFile(kThursdayCopy, "last week");
        SetNow(Date{2024, 5, 16}, At{8, 31});  // a Thursday
    }
    // Records on consecutive days from the first of the month, each with its own date, so none
    // joins another and the whole file reads back as the given number of entries.
    static std::string GoodFile(int records)
    {
        std::string file;
        for (int i = 0; i < records; ++i)
            file += OneRecord(Date{2024, 6, 1 + i}, At{9, 0}, "entry " + std::to_string(i));
        return file;
    }
    // Looks at every fake file, whatever its name, so a test can show the damaged bytes survive
    // after saves without knowing where they are kept.
    bool SomeFileHolds(const std::string& bytes) const
    {
        for (const auto& f : host.files)
            if (f.second == bytes)
                return true;
        return false;
    }
    // The entries a file holds, read by a store of its own.
    std::size_t EntriesIn(const std::string& bytes)
    {
        // The merge runs with the other store installed as the current one, and the fixture's
        // store is put back before returning so later steps act on it again.
        All_Appointments other;
        SetTheStore(&other);
        other.MergeRecords(bytes);
        SetTheStore(&store);
        return other.GetSize();
    }
};

TEST_F(DamagedDataFileTest, EveryByteStaysOnDiskAndTheUserIsToldOnce)
{
    // A fixed seed makes the noise, and so the counts expected below, the same on every run.
    std::mt19937 random(20261215);
    std::string noise(4096, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    // Ten whole records, then the first 1024 bytes zeroed: those bytes cover the first six records
    // (the sixth only in part), so six are unreadable and the last four read.
    std::string zeroed = GoodFile(10);
    std::fill(zeroed.begin(), zeroed.begin() + 1024, '\0');
    struct Case {
        const char* name;
        std::string bytes;
        const char* counts;   // in the message
        std::size_t entries;  // read, and saved after
    };
    // The count names unreadable records out of all of them, and a cut last record counts as one:
    // 300 bytes of three records hold one whole record and a piece of a second, giving "1 of the
    // 2" and one entry read; the 4096 random bytes make 21 records' worth, the last one partial.
    const Case cases[] = {
        {"4 KB of random bytes", noise, "21 of the 21 entries", 0},
        {"a good file cut to 300 bytes", GoodFile(3).substr(0, 300), "1 of the 2 entries", 1},
        {"the first 1 KB zeroed", zeroed, "6 of the 10 entries", 4},
    };
    // Each case gets a fresh session store as the current one, so entries from one case never
    // reach the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        All_Appointments session;
        SetTheStore(&session);
        // All cases run at the same minute: without this erase the earlier case's kept copy would
        // push the next copy to a suffixed name, as the next test shows.
        host.files.erase(FakeStoreHost::NormalKey(kKeptCopy));
        host.messages.clear();
        host.PutFile(kDataFile, c.bytes);

        EXPECT_TRUE(session.File().LoadAtStartup());
        EXPECT_EQ(session.GetSize(), c.entries);
        EXPECT_TRUE(session.File().Damaged());
        // The kept copy could be written, so the file counts as damaged and not unreadable; the
        // test without a copy shows the other side.
        EXPECT_FALSE(session.File().Unreadable());
        EXPECT_EQ(session.File().DamagedCopyPath(), kKeptCopy);
        // The kept copy must hold the file as the load found it, byte for byte.
        EXPECT_EQ(host.FileBytes(kKeptCopy), c.bytes) << "kept as it was before anything could write";
        session.File().WriteWeekdayCopy();
        EXPECT_EQ(host.FileBytes(kThursdayCopy), "last week") << "the weekday copy is not replaced by it";
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_NE(host.messages[0].text.find(c.counts), std::string::npos) << host.messages[0].text;
        EXPECT_NE(host.messages[0].text.find(kKeptCopy), std::string::npos);
        EXPECT_NE(host.messages[0].text.find(kDataFile), std::string::npos);

        // The session's saves (new work included) write what was read; an
        // empty store keeps the file, with no records.
        EXPECT_TRUE(session.Save());
        // In the random case the store is empty, yet the data file stays, where an empty store
        // would otherwise remove it.
        EXPECT_TRUE(host.HasFile(kDataFile)) << "not deleted by the empty-store rule";
        // A second store reads back what was saved and must find exactly the entries this session
        // read.
        EXPECT_EQ(EntriesIn(host.FileBytes(kDataFile)), c.entries);
        // A second save must still leave the original bytes somewhere on disk, and the kept copy
        // unchanged.
        EXPECT_TRUE(session.Save());
        EXPECT_TRUE(SomeFileHolds(c.bytes));
        EXPECT_EQ(host.FileBytes(kKeptCopy), c.bytes);
        EXPECT_EQ(host.messages.size(), 1u) << "told once";
        // Put back before the session goes out of scope, so the current store never points at a
        // destroyed session.
        SetTheStore(&store);
    }
}

// Copies named for this minute already exist, with and without "-2", so the new one takes "-3" and
// neither earlier copy is replaced.
TEST_F(DamagedDataFileTest, AnEarlierCopyOfTheSameMinuteIsNotWrittenOver)
{
    // Two whole records followed by 4 stray bytes: the tail makes a third, unreadable record.
    const std::string bytes = GoodFile(2) + "tail";
    host.PutFile(kDataFile, bytes);
    host.PutFile(kKeptCopy, "earlier");
    host.PutFile(std::string(kFolder) + "LorvoCal.damaged-20240516-0831-2.bin", "earlier too");
    EXPECT_TRUE(store.File().LoadAtStartup());
    const std::string third = std::string(kFolder) + "LorvoCal.damaged-20240516-0831-3.bin";
    EXPECT_EQ(store.File().DamagedCopyPath(), third);
    EXPECT_EQ(host.FileBytes(third), bytes);
    EXPECT_EQ(host.FileBytes(kKeptCopy), "earlier");
}

TEST_F(DamagedDataFileTest, AClockOutsideTheKeptDatesNamesTheCopyWithoutATime)
{
    const std::string bytes = GoodFile(2) + "tail";
    host.PutFile(kDataFile, bytes);
    // A clock reading of 2^31 seconds plus one minute, which the store treats as outside the dates
    // it keeps; the copy then gets the name without a stamp.
    host.now = int64_t{0x80000000LL} + 60;
    EXPECT_TRUE(store.File().LoadAtStartup());
    EXPECT_EQ(store.File().DamagedCopyPath(), std::string(kFolder) + "LorvoCal.damaged.bin");
    EXPECT_EQ(host.FileBytes(store.File().DamagedCopyPath()), bytes);
    // One message is about the clock and one about the damaged file.
    EXPECT_EQ(host.messages.size(), 2u) << "the clock, and the damaged file";
}

// When the damaged file cannot be copied, it counts as unreadable, and no save may replace it.
TEST_F(DamagedDataFileTest, WithoutACopyTheDamagedFileIsNeverSavedOver)
{
    const std::string bytes = GoodFile(2) + "tail";
    host.PutFile(kDataFile, bytes);
    // Writing the kept copy fails, so the only whole copy of the bytes is the data file itself.
    host.unwritable.insert(FakeStoreHost::NormalKey(kKeptCopy));
    EXPECT_TRUE(store.File().LoadAtStartup());
    EXPECT_FALSE(store.File().Damaged());
    EXPECT_TRUE(store.File().Unreadable());
    store.Save();
    EXPECT_EQ(host.FileBytes(kDataFile), bytes);
    // What the session changes goes to its session copy, never over the file.
    Make(Date{2024, 5, 20}, At{9, 0}, "New");
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(host.FileBytes(kDataFile), bytes);
    // The session copy holds three whole records, the two read and the new one; the 4-byte tail is
    // not part of it.
    EXPECT_EQ(host.FileBytes(store.File().SessionCopyPath()).size(), 3 * kAppointmentRecordSize)
        << "the two entries read and the new one";
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].text.find("could not read your appointment file"), std::string::npos);
}

// A file that reads fully gives no message, replaces the weekday copy, and once emptied is removed
// on save as usual.
TEST_F(DamagedDataFileTest, AFileThatReadsWhollyIsSavedAsBefore)
{
    host.PutFile(kDataFile, GoodFile(3));
    EXPECT_TRUE(store.File().LoadAtStartup());
    EXPECT_FALSE(store.File().Damaged());
    store.File().WriteWeekdayCopy();
    EXPECT_EQ(host.FileBytes(kThursdayCopy), GoodFile(3));
    EXPECT_TRUE(host.messages.empty());
    store.DeleteYear(2024);
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(host.HasFile(kDataFile)) << "the empty-store rule as ever";
}

// The program lives on another drive while the data file is found in the working folder; its bytes
// are kept there under the ".old" name, and that name appears in the message.
TEST_F(DamagedDataFileTest, AMigratedFileKeepsItsBytesUnderItsOldName)
{
    host.modulePath = "D:\\Lorvo\\LorvoCal.exe";
    const std::string bytes = GoodFile(2) + "tail";
    host.PutFile("C:\\Work\\LorvoCal.bin", bytes);
    EXPECT_TRUE(store.File().LoadAtStartup());
    EXPECT_EQ(host.FileBytes("C:\\Work\\LorvoCal.old.bin"), bytes);
    ASSERT_EQ(host.messages.size(), 1u);
    // Two good records and a 4-byte tail give one unreadable record out of three.
    EXPECT_NE(host.messages[0].text.find("1 of the 3 entries"), std::string::npos);
    EXPECT_NE(host.messages[0].text.find("C:\\Work\\LorvoCal.old.bin"), std::string::npos);
}

}  // namespace
}  // namespace store

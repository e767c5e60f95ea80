/*
 * Drives the file layer of All_Appointments through start-up on the StoreTest fixture.
 * LoadAtStartup reads the data file. A later WriteWeekdayCopy, or a first Save if that comes
 * sooner, copies the file as loaded to the backup named for the weekday. The tests cover migration
 * from the working folder and an empty file that points the user to the newest copy holding
 * entries. They also cover unreadable, busy, too-large or partly read files that must never be
 * saved over, a clock outside the kept dates, loading across read pieces, and importing old text
 * data. A test that needs a fresh store switches to it with SetTheStore and switches back before
 * it ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "StoreFixture.h"
#include "store/RestoreFile.h"

namespace store {
namespace {

using StartupLoadTest = StoreTest;

// The Thursday backup beside the data file. Tests that set the clock to a Thursday make this the
// copy start-up writes.
const char kThursdayCopy[] = "C:\\Users\\Tester\\AppData\\Roaming\\Lorvo Calendar\\LorvoCal.Thur.bin";

TEST_F(StartupLoadTest, StartUpCopiesToTheWeekdayBackupThenLoads)
{
    host.PutFile(kDataFile, OneRecord(Date{2024, 1, 1}, At{9, 0}, "a"));
    host.PutFile(kThursdayCopy, "last week");
    SetNow(Date{2024, 5, 16}, At{12, 0});  // a Thursday
    EXPECT_TRUE(store.File().LoadAtStartup());
    EXPECT_EQ(store.GetSize(), 1u);
    // The load itself writes no copy; this call replaces last week's contents with the data file.
    store.File().WriteWeekdayCopy();
    EXPECT_EQ(host.FileBytes(kThursdayCopy), host.FileBytes(kDataFile));

    All_Appointments other;
    SetTheStore(&other);
    // The weekday copy's name follows the clock at start-up, so a Sunday start writes the Sun
    // file.
    SetNow(Date{2024, 5, 19}, At{12, 0});  // a Sunday
    other.File().LoadAtStartup();
    other.File().WriteWeekdayCopy();
    EXPECT_TRUE(host.HasFile("C:\\Users\\Tester\\AppData\\Roaming\\Lorvo Calendar\\LorvoCal.Sun.bin"));
    SetTheStore(&store);
}

// The copy is written after the start; a save that comes first (an exit at
// once, a change and its pause) writes it before the data file, so it holds
// the file as the session found it, and only once.
TEST_F(StartupLoadTest, TheWeekdayCopyHoldsTheFileAsTheSessionFoundIt)
{
    const std::string before = OneRecord(Date{2024, 1, 1}, At{9, 0}, "a");
    host.PutFile(kDataFile, before);
    host.PutFile(kThursdayCopy, "last week");
    SetNow(Date{2024, 5, 16}, At{12, 0});
    ASSERT_TRUE(store.File().LoadAtStartup());
    EXPECT_EQ(host.FileBytes(kThursdayCopy), "last week") << "not yet: the start does not wait for it";
    Make(Date{2024, 1, 2}, At{10, 0}, "b");
    // This first save writes the weekday copy before the data file, so the copy holds the
    // one-record file as it was loaded.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(host.FileBytes(kThursdayCopy), before);
    EXPECT_EQ(host.FileBytes(kDataFile).size(), 2 * kAppointmentRecordSize);
    store.File().WriteWeekdayCopy();
    // The copy is written only once per session, so a later WriteWeekdayCopy and save leave it
    // holding the loaded file.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(host.FileBytes(kThursdayCopy), before);
}

// A data file that another program replaced between the load and the copy
// is not the one the session loaded: the copy that is there stays, and no
// temporary file is left.
TEST_F(StartupLoadTest, AFileChangedSinceTheLoadLeavesTheWeekdayCopyAlone)
{
    host.PutFile(kDataFile, OneRecord(Date{2024, 1, 1}, At{9, 0}, "a"));
    host.PutFile(kThursdayCopy, "last week");
    SetNow(Date{2024, 5, 16}, At{12, 0});
    ASSERT_TRUE(store.File().LoadAtStartup());
    // Another program replaces the file after the load and before the copy is made.
    host.PutFile(kDataFile, OneRecord(Date{2024, 1, 1}, At{9, 0}, "a") + OneRecord(Date{2024, 1, 3}, At{9, 0}, "c"));
    store.File().WriteWeekdayCopy();
    EXPECT_EQ(host.FileBytes(kThursdayCopy), "last week");
    for (const auto& file : host.files)
        EXPECT_EQ(file.first.find(".tmp"), std::string::npos) << file.first;
}

TEST_F(StartupLoadTest, AWeekdayCopyThatCannotBeWrittenIsIgnored)
{
    host.PutFile(kDataFile, OneRecord(Date{2024, 1, 1}, At{9, 0}, "a"));
    host.PutFile(kThursdayCopy, "last week");
    // Writes to the copy fail. The load and the store must not notice, and no message may appear.
    host.unwritable.insert(FakeStoreHost::NormalKey(kThursdayCopy));
    SetNow(Date{2024, 5, 16}, At{12, 0});
    EXPECT_TRUE(store.File().LoadAtStartup());
    store.File().WriteWeekdayCopy();
    EXPECT_EQ(store.GetSize(), 1u);
    EXPECT_FALSE(store.File().Unreadable());
    EXPECT_EQ(host.FileBytes(kThursdayCopy), "last week");
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(StartupLoadTest, StartUpMigratesAFileOfTheWorkingFolder)
{
    // The module path puts the data folder in D:\Lorvo, while the old file lies in the working
    // folder C:\Work.
    host.modulePath = "D:\\Lorvo\\LorvoCal.exe";
    host.PutFile("C:\\Work\\LorvoCal.bin", OneRecord(Date{2024, 1, 1}, At{9, 0}, "old"));
    EXPECT_TRUE(store.File().LoadAtStartup());
    EXPECT_EQ(store.GetSize(), 1u);
    EXPECT_FALSE(host.HasFile("C:\\Work\\LorvoCal.bin"));
    // Moved aside with "old" before the extension, not deleted.
    EXPECT_TRUE(host.HasFile("C:\\Work\\LorvoCal.old.bin"));
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(host.HasFile("D:\\Lorvo\\LorvoCal.bin"));
}

// The working folder's file is moved aside only once the data folder holds
// its entries: a failing first save leaves it where the next start finds
// it, and a kill after the start finds them in the data folder.
TEST_F(StartupLoadTest, AMigratedFileIsMovedAsideOnlyOnceTheDataFolderHoldsItsEntries)
{
    const std::string working = "C:\\Work\\LorvoCal.bin";
    const std::string moved = "C:\\Work\\LorvoCal.old.bin";
    const std::string data = "D:\\Lorvo\\LorvoCal.bin";
    const std::string file = OneRecord(Date{2024, 1, 1}, At{9, 0}, "old");
    host.modulePath = "D:\\Lorvo\\LorvoCal.exe";
    host.PutFile(working, file);
    // Writes to the data folder's file fail, so neither start can place the entries there.
    host.unwritable.insert(FakeStoreHost::NormalKey(data));
    // Two failed starts in a row: each loads from the working folder, keeps the entries as
    // unsaved, and moves nothing aside.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        All_Appointments session;
        SetTheStore(&session);
        EXPECT_TRUE(session.File().LoadAtStartup());
        EXPECT_EQ(session.GetSize(), 1u);
        EXPECT_TRUE(session.HasUnsavedChanges()) << "tried again after the pause";
        EXPECT_FALSE(session.Save());
        SetTheStore(&store);
        EXPECT_EQ(host.FileBytes(working), file);
        EXPECT_FALSE(host.HasFile(moved));
        EXPECT_FALSE(host.HasFile(data));
    }

    host.unwritable.clear();
    // Cleared so that the order check below sees only this start's calls.
    host.calls.clear();
    All_Appointments session;
    SetTheStore(&session);
    EXPECT_TRUE(session.File().LoadAtStartup());
    EXPECT_FALSE(session.HasUnsavedChanges()) << "written at the start";
    SetTheStore(&store);
    EXPECT_EQ(host.FileBytes(data).size(), kAppointmentRecordSize);
    EXPECT_NE(host.FileBytes(data).find("old"), std::string::npos);
    EXPECT_EQ(host.FileBytes(moved), file);
    EXPECT_FALSE(host.HasFile(working));
    const auto write = std::find(host.calls.begin(), host.calls.end(), "WriteFile " + data);
    const auto move = std::find(host.calls.begin(), host.calls.end(), "MoveFile " + working + " -> " + moved);
    ASSERT_NE(write, host.calls.end());
    ASSERT_NE(move, host.calls.end());
    EXPECT_LT(write, move) << "the data folder's file first";
}

// An empty data file starts an empty calendar, but a weekday copy may still
// hold the entries: the user hears of the newest that does, to restore it.
TEST_F(StartupLoadTest, AnEmptyDataFileNamesTheNewestWeekdayCopyThatHoldsEntries)
{
    const std::string folder = "C:\\Users\\Tester\\AppData\\Roaming\\Lorvo Calendar\\";
    // Copies given this value get no recorded write time in the fake host.
    const int64_t kNoTime = -1;
    struct Copy {
        const char* day;
        int records;
        int64_t written;
    };
    const struct {
        const char* what;
        std::vector<Copy> copies;
        const char* named;
        const char* count;
    } cases[] = {
        {"the newest that holds entries", {{"Thur", 2, 300}, {"Wed", 3, 200}, {"Fri", 0, 400}}, "Thur", "2 entries"},
        {"by the time written, not the day", {{"Mon", 1, 500}, {"Wed", 4, 100}}, "Mon", "1 entry"},
        {"a known time before none", {{"Tue", 5, kNoTime}, {"Sat", 1, 100}}, "Sat", "1 entry"},
        {"without times, from today back", {{"Tue", 5, kNoTime}, {"Wed", 2, kNoTime}}, "Wed", "2 entries"},
        {"none holds an entry", {{"Thur", 0, 300}}, nullptr, nullptr},
        {"no copy", {}, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host.files.clear();
        host.writeTimes.clear();
        host.messages.clear();
        // An empty data file, which loads as an empty calendar.
        host.PutFile(kDataFile, "");
        std::map<std::string, std::string> before;
        for (const Copy& copy : c.copies) {
            const std::string path = folder + "LorvoCal." + copy.day + ".bin";
            std::string bytes;
            for (int i = 0; i < copy.records; ++i)
                bytes += OneRecord(Date{2024, 2, 1 + i}, At{9, 0}, std::string(copy.day) + " " + std::to_string(i));
            host.PutFile(path, bytes);
            if (copy.written != kNoTime)
                host.writeTimes[host.Resolve(path)] = copy.written;
            before[path] = bytes;
        }
        SetNow(Date{2024, 5, 16}, At{12, 0});  // a Thursday
        All_Appointments session;
        SetTheStore(&session);
        EXPECT_TRUE(session.File().LoadAtStartup());
        EXPECT_TRUE(session.IsEmpty());
        session.File().WriteWeekdayCopy();
        if (c.named) {
            const std::string named = folder + "LorvoCal." + c.named + ".bin";
            ASSERT_EQ(host.messages.size(), 1u);
            EXPECT_EQ(host.messages[0].text, "LorvoCal found your appointment file " + std::string(kDataFile)
                                                 + " empty, so your calendar starts with no entries. The newest copy "
                                                   "of it that holds entries is "
                                                 + named + ", with " + c.count
                                                 + ": to take them back, choose Restore under File > Backup and "
                                                   "pick that file.");
            EXPECT_EQ(host.messages[0].flags, storemb::kOk | storemb::kIconExclamation);
            // Restoring from the named copy must bring back all its records, proving the message
            // names a usable file.
            RestoreFromFile(session, named);
            EXPECT_EQ(session.GetSize() * kAppointmentRecordSize, before[named].size()) << "restored from it";
        } else {
            EXPECT_TRUE(host.messages.empty());
        }
        SetTheStore(&store);
        // Neither the naming nor the restore may change any copy.
        for (const auto& copy : before)
            EXPECT_EQ(host.FileBytes(copy.first), copy.second) << copy.first << " left as it was";
    }
}

TEST_F(StartupLoadTest, AnUnreadableDataFileIsNeverOverwrittenAndTheUserIsToldOnce)
{
    host.PutFile(kDataFile, OneRecord(Date{2024, 1, 1}, At{9, 0}, "precious"));
    // The file exists and holds an entry, but the host refuses every read of it.
    host.unreadable.insert(FakeStoreHost::NormalKey(kDataFile));
    EXPECT_TRUE(store.File().LoadAtStartup());
    EXPECT_TRUE(store.IsEmpty());
    EXPECT_TRUE(store.File().Unreadable());

    store.Save();  // the empty store would have deleted it
    Make(Date{2024, 2, 2}, At{9, 0}, "new");
    // The data file must stay untouched, so this save goes to the session copy instead.
    EXPECT_TRUE(store.Save()) << "a full one would have replaced it: it goes to the session copy";
    host.unreadable.clear();
    EXPECT_EQ(host.FileBytes(kDataFile), OneRecord(Date{2024, 1, 1}, At{9, 0}, "precious"));
    EXPECT_EQ(host.FileBytes(store.File().SessionCopyPath()).size(), kAppointmentRecordSize);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].text.find(kDataFile), std::string::npos);
}

// The loader reads the file in pieces of some hundred records: records on
// either side of a piece's edge, and a slot repeated across pieces, load as
// from one buffer.
TEST_F(StartupLoadTest, ALargeFileLoadsWholeAcrossItsPieces)
{
    std::string file;
    const int kRecords = 1000;
    for (int i = 0; i < kRecords; ++i)
        file += OneRecord(Date{2024, 1 + i / 28 % 12, 1 + i % 28}, At{i / 336, 0}, "entry " + std::to_string(i));
    // Repeats record 0's slot. The expected text shows the two merge, the later text appended
    // after a space, so the count stays 1000.
    file += OneRecord(Date{2024, 1, 1}, At{0, 0}, "same slot, last piece");
    file += std::string(100, 'x');  // a partial record at the end is ignored
    host.PutFile(kDataFile, file);
    EXPECT_TRUE(store.File().LoadAtStartup());
    EXPECT_FALSE(store.File().Unreadable());
    EXPECT_EQ(store.GetSize(), static_cast<size_t>(kRecords));
    const An_Appointment* first = store.FindAt(2024, 1, 1, 0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_text, "entry 0 same slot, last piece");
    EXPECT_NE(store.FindAt(2024, 12, 20, 2, 0), nullptr) << "record 999";
}

TEST_F(StartupLoadTest, AReadErrorPartWayKeepsTheFileFromBeingSavedOver)
{
    std::string file;
    for (int i = 0; i < 700; ++i)
        file += OneRecord(Date{2024, 1 + i / 28 % 12, 1 + i % 28}, At{i / 336, 0}, "precious");
    host.PutFile(kDataFile, file);
    host.PutFile(kThursdayCopy, "last week");
    SetNow(Date{2024, 5, 16}, At{12, 0});
    // Reads fail once 400 records' worth of bytes have been read, partway through the 700-record
    // file.
    host.failReadAfter[FakeStoreHost::NormalKey(kDataFile)] = 400 * kAppointmentRecordSize;
    EXPECT_TRUE(store.File().LoadAtStartup());
    EXPECT_TRUE(store.File().Unreadable());
    // Whatever was loaded before the error must neither replace the data file nor the weekday
    // copy.
    store.Save();
    EXPECT_EQ(host.FileBytes(kDataFile), file);
    EXPECT_EQ(host.FileBytes(kThursdayCopy), "last week") << "a part of the file never replaces the copy";
    ASSERT_EQ(host.messages.size(), 1u);
}

TEST_F(StartupLoadTest, AFileStillBeingWrittenIsTriedAgainForAFewSeconds)
{
    const std::string file = OneRecord(Date{2024, 1, 1}, At{9, 0}, "precious");
    host.PutFile(kDataFile, file);
    // The first three reads report the file as busy. The loader pauses and tries again, and
    // succeeds without telling the user.
    host.busyReads[FakeStoreHost::NormalKey(kDataFile)] = 3;
    EXPECT_TRUE(store.File().LoadAtStartup());
    EXPECT_EQ(store.GetSize(), 1u);
    EXPECT_FALSE(store.File().Unreadable());
    EXPECT_TRUE(host.messages.empty());
    EXPECT_GT(host.pausedMs, 0u);

    All_Appointments other;
    SetTheStore(&other);
    host.pausedMs = 0;
    // A file that stays busy is given up after two to five seconds of pauses, marked Unreadable,
    // and reported once.
    host.busy.insert(FakeStoreHost::NormalKey(kDataFile));
    EXPECT_TRUE(other.File().LoadAtStartup());
    EXPECT_TRUE(other.File().Unreadable());
    EXPECT_GE(host.pausedMs, 2000u);
    EXPECT_LE(host.pausedMs, 5000u);
    ASSERT_EQ(host.messages.size(), 1u) << "told at the start, once";
    EXPECT_NE(host.messages[0].text.find("another program"), std::string::npos) << host.messages[0].text;
    EXPECT_NE(host.messages[0].text.find(kDataFile), std::string::npos);
    host.busy.clear();
    other.Save();
    EXPECT_EQ(host.FileBytes(kDataFile), file);
    // The session made no change, so the save writes neither the data file nor a session copy.
    EXPECT_FALSE(host.HasFile(other.File().SessionCopyPath())) << "nothing of this session to keep";
    EXPECT_EQ(host.messages.size(), 1u);
    SetTheStore(&store);
}

// After 2038-01-19 03:14:07 UTC the clock names no date the store keeps:
// the load neither throws nor names a weekday copy, the user is told once,
// and the entries are saved as they were read.
TEST_F(StartupLoadTest, AClockOutsideTheKeptDatesLoadsSaysSoAndLosesNothing)
{
    const std::string file = OneRecord(Date{2024, 1, 1}, At{9, 0}, "a") + OneRecord(Date{2030, 6, 1}, At{9, 0}, "b");
    // One value lies 60 seconds past 2^31 seconds and the other one second before zero. Both fall
    // outside the dates the store keeps.
    for (int64_t now : {int64_t{0x80000000LL} + 60, int64_t{-1}}) {
        SCOPED_TRACE(now);
        All_Appointments session;
        SetTheStore(&session);
        host.files.clear();
        host.messages.clear();
        host.PutFile(kDataFile, file);
        host.now = now;
        EXPECT_NO_THROW(session.File().LoadAtStartup());
        EXPECT_EQ(session.GetSize(), 2u);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_NE(host.messages[0].text.find("clock"), std::string::npos) << host.messages[0].text;
        // The data file is the only file, so no weekday copy was written.
        EXPECT_EQ(host.files.size(), 1u) << "no weekday copy";
        EXPECT_TRUE(session.Save());
        All_Appointments reread;
        SetTheStore(&reread);
        // Reads the saved bytes back into a fresh store to prove both entries were written.
        reread.MergeRecords(host.FileBytes(kDataFile));
        EXPECT_EQ(reread.GetSize(), 2u);
        EXPECT_EQ(host.messages.size(), 1u);
    }
    SetTheStore(&store);
}

// The weekday copy may be the last one that holds the entries: a data file
// that is empty, or that could not be read whole, never replaces it.
TEST_F(StartupLoadTest, TheWeekdayCopyIsNeverReplacedByAnEmptyOrUnreadableFile)
{
    std::string fifty;
    for (int i = 0; i < 50; ++i)
        fifty += OneRecord(Date{2024, 1 + i % 12, 1 + i % 28}, At{9, 0}, "entry " + std::to_string(i));
    const std::string key = FakeStoreHost::NormalKey(kDataFile);
    struct Case {
        const char* name;
        std::string bytes;
        // Runs after both files are in place, so it can mark the data file in the host.
        std::function<void()> arrange;
    } cases[] = {
        {"empty", "", [] {}},
        {"unreadable", fifty, [&] { host.unreadable.insert(key); }},
        {"held by a writer", fifty, [&] { host.busy.insert(key); }},
        {"too large", fifty, [&] { host.tooLarge.insert(key); }},
        {"read error", fifty, [&] { host.failReadAfter[key] = 20 * kAppointmentRecordSize; }},
        {"no record readable", std::string(10 * kAppointmentRecordSize, '\xff'), [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.files.clear();
        host.unreadable.clear();
        host.busy.clear();
        host.tooLarge.clear();
        host.failReadAfter.clear();
        host.PutFile(kDataFile, c.bytes);
        host.PutFile(kThursdayCopy, fifty);
        c.arrange();
        SetNow(Date{2024, 5, 16}, At{12, 0});
        All_Appointments session;
        SetTheStore(&session);
        session.File().LoadAtStartup();
        session.File().WriteWeekdayCopy();
        SetTheStore(&store);
        EXPECT_EQ(host.FileBytes(kThursdayCopy), fifty);
    }

    // A damaged file is kept apart and the data file then holds what could
    // be read, here nothing; the next start keeps the copy as well.
    host.files.clear();
    // Three records that do not parse. The load keeps the damaged file apart, and the save leaves
    // the data file empty.
    host.PutFile(kDataFile, std::string(3 * kAppointmentRecordSize, '\xff'));
    host.PutFile(kThursdayCopy, fifty);
    // The second start finds the now-empty data file, which must not replace the copy either.
    for (int start = 0; start < 2; ++start) {
        All_Appointments session;
        SetTheStore(&session);
        session.File().LoadAtStartup();
        EXPECT_TRUE(session.Save());
        SetTheStore(&store);
    }
    EXPECT_EQ(host.FileBytes(kDataFile), "");
    EXPECT_EQ(host.FileBytes(kThursdayCopy), fifty);
}

TEST_F(StartupLoadTest, WithoutAnyAppointmentFileTheOldTextDataIsImported)
{
    // No appointment file exists, only the old pipe-separated text file in the program folder. The
    // one line becomes one entry, and the trailing "1234" adds none.
    host.PutFile("C:\\Program Files\\Lorvo Calendar\\LorvoCal.data",
                 std::string("0|2024|5|17|9|30|17|0|0|0|15|||Dentist|0|0|0|255|0|1|0\n1234"));
    EXPECT_TRUE(store.File().LoadAtStartup());
    ASSERT_EQ(store.GetSize(), 1u);
    EXPECT_EQ(store.GetAt(0)->m_text, "Dentist");
    EXPECT_TRUE(host.messages.empty()) << "the start-up import reports nothing";
}

}  // namespace
}  // namespace store

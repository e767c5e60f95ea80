/*
 * Tests the store's binary appointment file through the fixture's fake host, which holds files,
 * messages and events, and its store. A golden fixture must load field by field and save back byte
 * for byte. A save keeps only the years the loader accepts and the first 100 characters of a text.
 * Records of one slot merge their texts, and bad records are skipped one at a time. Failed saves
 * leave the old file and report through the host's message queue. Empty stores delete the data
 * file, backups report what they wrote, and missing or unreadable restore files are handled.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "StoreFixture.h"

namespace store {
namespace {

// Opens the fixture in binary mode so no line-end bytes are translated. A missing file fails the
// EXPECT and yields an empty string, which the size check then rejects.
std::string ReadFixture(const char* name)
{
    std::ifstream in(std::string(LORVO_FIXTURES_DIR) + "/store/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using AppointmentFileTest = StoreTest;

TEST_F(AppointmentFileTest, GoldenFileLoadsFieldByField)
{
    const std::string golden = ReadFixture("LorvoCal.golden.bin");
    // The golden file holds exactly three whole records and nothing after them.
    ASSERT_EQ(golden.size(), 3 * kAppointmentRecordSize);
    host.PutFile("C:\\in.bin", golden);
    int read = 0;
    ASSERT_TRUE(store.LoadBinaryFile("C:\\in.bin", &read));
    EXPECT_EQ(read, 3);
    ASSERT_EQ(store.GetSize(), 3u);

    const An_Appointment* dentist = store.GetAt(0);
    EXPECT_EQ(dentist->m_text, "Dentist");
    // Packs the date into one number so a single check covers it: 2024×10000 + 5×100 + 17 =
    // 20240517.
    EXPECT_EQ(dentist->m_year * 10000 + dentist->m_month * 100 + dentist->m_day, 20240517);
    EXPECT_EQ(dentist->m_hour * 100 + dentist->m_minute, 930);
    EXPECT_EQ(dentist->m_remindMinutes, 15);
    EXPECT_EQ(dentist->m_color, 0xFF0000u) << "blue 255";
    EXPECT_EQ(dentist->m_remindOn, 1);
    EXPECT_EQ(dentist->m_time, TimeOf(Date{2024, 5, 17}, At{9, 30}));

    const An_Appointment* choir = store.GetAt(1);
    // The text is compared as raw bytes, with no character conversion.
    EXPECT_EQ(choir->m_text, "Choir \xe9t\xe9");
    EXPECT_EQ(choir->m_repeatKind, kRepeatMonthlyOnWeekday);
    EXPECT_EQ(choir->m_ordinal, "2nd");
    EXPECT_EQ(choir->m_weekday, "every Tues");
    EXPECT_EQ(choir->m_originalDay, 9);
    EXPECT_EQ(choir->m_remindMinutes, -1);
    EXPECT_EQ(choir->m_remindDayBefore, 1);
    EXPECT_EQ(choir->m_color, 0x563412u);
    EXPECT_EQ(choir->m_repeatUntil, TimeOf(Date{2024, 12, 31}, At{18, 0}));
    EXPECT_EQ(choir->m_externalMark, 1);
    EXPECT_EQ(choir->m_noHighlight, 1);

    EXPECT_EQ(store.GetAt(2)->m_year, 1970) << "every year the loader accepts";
}

TEST_F(AppointmentFileTest, GoldenFileSavesByteForByte)
{
    const std::string golden = ReadFixture("LorvoCal.golden.bin");
    host.PutFile("C:\\in.bin", golden);
    store.LoadBinaryFile("C:\\in.bin");
    ASSERT_TRUE(store.File().SaveToFile("C:\\out.bin"));
    const std::string out = host.FileBytes("C:\\out.bin");
    ASSERT_EQ(out.size(), golden.size());
    // On a mismatch the message names the byte and, by dividing by the record size, the record it
    // lies in.
    for (std::size_t i = 0; i < golden.size(); ++i)
        ASSERT_EQ(out[i], golden[i]) << "byte " << i << " of record " << i / kAppointmentRecordSize;
}

TEST_F(AppointmentFileTest, SavingKeepsTheLoadersYearsAndCutsLongTexts)
{
    Make(Date{1969, 12, 31}, At{23, 0}, "1969");  // not convertible, stays in memory only
    Make(Date{1970, 1, 2}, At{9, 0}, "1970");
    Make(Date{2036, 1, 1}, At{9, 0}, "2036");
    Make(Date{2037, 6, 1}, At{9, 0}, "2037");
    Make(Date{2038, 1, 1}, At{9, 0}, "2038");
    Make(Date{2024, 1, 1}, At{9, 0}, std::string(150, 'x'));
    ASSERT_TRUE(store.Save());
    const std::string bytes = host.FileBytes(kDataFile);
    // Four records are written: the 1969 and 2038 entries are left out. The fourth record holds
    // the long text, with byte 99 of its text field still 'x' and byte 100 zero.
    ASSERT_EQ(bytes.size(), 4 * kAppointmentRecordSize);
    EXPECT_EQ(bytes[recordat::kText + 3 * kAppointmentRecordSize + 99], 'x');
    EXPECT_EQ(bytes[recordat::kText + 3 * kAppointmentRecordSize + 100], '\0');

    All_Appointments again;
    // MergeRecords works on the store set here, so the fixture's store is set again afterwards for
    // the rest of the test and its teardown.
    SetTheStore(&again);
    again.MergeRecords(bytes);
    EXPECT_EQ(again.GetSize(), 4u);
    EXPECT_EQ(again.GetAt(3)->m_text, std::string(100, 'x'));
    SetTheStore(&store);
}

TEST_F(AppointmentFileTest, RecordsOfOneSlotMergeTheirTextsOnce)
{
    const std::string bytes = OneRecord(Date{2024, 2, 1}, At{9, 0}, "A") + OneRecord(Date{2024, 2, 1}, At{9, 0}, "B")
                              + std::string(2, '\x7f');
    // Two records plus 2 stray bytes make 410, that is 2 × 204 + 2.
    EXPECT_EQ(bytes.size(), 410u);
    host.PutFile("C:\\m.bin", bytes);
    int read = 0;
    store.LoadBinaryFile("C:\\m.bin", &read);
    EXPECT_EQ(read, 2) << "the 2 trailing bytes are ignored";
    // A record in an occupied slot joins its text to the held one with a space; an empty text adds
    // nothing, so one entry with "A B" remains.
    store.MergeRecords(OneRecord(Date{2024, 2, 1}, At{9, 0}, ""));
    ASSERT_EQ(store.GetSize(), 1u);
    EXPECT_EQ(store.GetAt(0)->m_text, "A B");
    store.LoadBinaryFile("C:\\m.bin");
    EXPECT_EQ(store.GetAt(0)->m_text, "A B") << "loading twice changes nothing";

    // A merge never grows a text past what the file keeps: it is left out.
    host.PutFile("C:\\long.bin", OneRecord(Date{2024, 2, 1}, At{9, 0}, std::string(98, 'y')));
    store.LoadBinaryFile("C:\\long.bin");
    ASSERT_EQ(store.GetSize(), 1u);
    EXPECT_EQ(store.GetAt(0)->m_text, "A B");
}

TEST_F(AppointmentFileTest, BadRecordsAreSkippedOneByOne)
{
    AppointmentRecord r;
    std::string bytes;
    struct Bad {
        int y, mo, d, h, mi;
    } bad[] = {{2024, 13, 1, 9, 0}, {1969, 5, 1, 9, 0},  {2038, 1, 1, 9, 0}, {2024, 5, 0, 9, 0},
               {2024, 5, 1, 24, 0}, {2024, 5, 1, 9, 60}, {1970, 1, 1, 0, 0}};
    // Each bad record is skipped by itself, so the good one that follows still loads. The cases
    // are month 13, years 1969 and 2038, day 0, hour 24, minute 60 and 1 January 1970 at midnight.
    for (const Bad& b : bad)
        bytes += OneRecord(Date{b.y, b.mo, b.d}, At{b.h, b.mi}, "bad");
    bytes += OneRecord(Date{2024, 5, 1}, At{9, 0}, "good");
    // Colour fields beyond a byte, an unknown repeat kind and texts without
    // any terminator.
    AppointmentFields f;
    f.year = 2024;
    f.month = 5;
    f.day = 2;
    f.hour = 9;
    f.red = 300;
    f.repeatKind = 77;
    EncodeRecord(f, r);
    // The ordinal and weekday fields are filled with no terminator; the loader keeps 5 and 11
    // characters of them.
    std::memset(r.bytes + recordat::kOrdinal, 'o', recordat::kOrdinalSize);
    std::memset(r.bytes + recordat::kWeekday, 'w', recordat::kWeekdaySize);
    std::memset(r.bytes + recordat::kText, 't', recordat::kTextSize + 3);
    bytes.append(reinterpret_cast<const char*>(r.bytes), sizeof r.bytes);
    bytes += std::string(kAppointmentRecordSize, '\0');  // zero-filled: year 0

    store.MergeRecords(bytes);
    ASSERT_EQ(store.GetSize(), 2u);
    EXPECT_EQ(store.GetAt(0)->m_text, "good");
    const An_Appointment* odd = store.GetAt(1);
    // 300 is 256 + 44, so only 44 survives in the colour's low byte.
    EXPECT_EQ(odd->m_color & 0xFF, 44u) << "the low byte of 300";
    // An unknown repeat kind, 77, loads as no repetition.
    EXPECT_EQ(odd->m_repeatKind, kRepeatNone);
    EXPECT_EQ(odd->m_ordinal, std::string(5, 'o'));
    EXPECT_EQ(odd->m_weekday, std::string(11, 'w'));
    EXPECT_EQ(odd->m_text, std::string(100, 't')) << "what the file keeps of an entry's text";
}

TEST_F(AppointmentFileTest, LoadingTellsTheDateOfEachEntry)
{
    store.MergeRecords(OneRecord(Date{2024, 5, 1}, At{9, 0}, "x") + OneRecord(Date{2024, 5, 2}, At{9, 0}, "y"));
    // Loading reports one EntriesOfDateChanged per record, in file order.
    EXPECT_EQ(host.events, (std::vector<std::string>{"EntriesOfDateChanged 2024-5-1", "EntriesOfDateChanged 2024-5-2"}));
}

TEST_F(AppointmentFileTest, AFailedSaveKeepsTheOldFileAndSaysWhatFailed)
{
    const struct {
        // A pointer to a member picks which fault set of the host to fill, so one loop runs both
        // the open failure and the write failure.
        std::set<std::string> FakeStoreHost::*fault;
        const char* says;
    } cases[] = {
        {&FakeStoreHost::unwritable, "LorvoCal had a problem saving your appointment data, unable to open file: "},
        {&FakeStoreHost::writeFails, "LorvoCal had a problem saving your appointment data, writing failed in file: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        host.messages.clear();
        host.PutFile(kDataFile, "previous");
        Make(Date{2024, 1, 1}, At{9, 0}, "new");
        (host.*c.fault).insert(FakeStoreHost::NormalKey(kDataFile));
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(host.FileBytes(kDataFile), "previous");
        // The failure is only queued by the save. The message appears when TellSaveFailures runs,
        // and rfind from 0 checks that it starts with the text, the path and two line breaks.
        EXPECT_TRUE(host.messages.empty()) << "told by the program's loop, not by the save";
        host.TellSaveFailures();
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text.rfind(std::string(c.says) + kDataFile + "\n\n", 0), 0u)
            << host.messages[0].text;
        EXPECT_EQ(host.messages[0].flags, storemb::kOk);
        (host.*c.fault).clear();
    }
}

TEST_F(AppointmentFileTest, AnEmptyStoreDeletesTheDataFileButNotTheBackup)
{
    host.PutFile(kDataFile, "old");
    // Saving an empty store counts as success and removes the data file.
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(host.HasFile(kDataFile));

    // The backup says that it wrote nothing, and whether an older one stays.
    host.PutFile("E:\\Backups\\LorvoCal.bin", "kept");
    // An empty backup returns true and writes nothing. The message says whether an older file at
    // that place was left as it was.
    EXPECT_TRUE(store.File().WriteBackup("E:\\Backups\\"));
    EXPECT_TRUE(store.File().WriteBackup("F:\\"));
    EXPECT_EQ(host.FileBytes("E:\\Backups\\LorvoCal.bin"), "kept");
    EXPECT_FALSE(host.HasFile("F:\\LorvoCal.bin"));
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0].text, "Your calendar has no entries, so nothing was written to the backup file "
                                     "\"E:\\Backups\\LorvoCal.bin\". The backup file that is there is left as it was.");
    EXPECT_EQ(host.messages[0].flags, storemb::kOk | storemb::kIconInformation);
    EXPECT_EQ(host.messages[1].text,
              "Your calendar has no entries, so nothing was written to the backup file \"F:\\LorvoCal.bin\".");
}

TEST_F(AppointmentFileTest, BackupReportsTheRecordsWritten)
{
    Make(Date{2024, 1, 1}, At{9, 0}, "a");
    Make(Date{2024, 1, 2}, At{9, 0}, "b");
    Make(Date{1969, 1, 2}, At{9, 0}, "not written");
    // The 1969 entry cannot be written, so the count and the file size both say 2.
    EXPECT_TRUE(store.File().WriteBackup("c:\\"));
    EXPECT_EQ(host.FileBytes("c:\\LorvoCal.bin").size(), 2 * kAppointmentRecordSize);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Wrote 2 entries to the backup file \"c:\\LorvoCal.bin\"");
}

TEST_F(AppointmentFileTest, AMissingOrUnreadableRestoreFile)
{
    // Starts at 7 to show that a missing file resets the count to 0.
    int read = 7;
    EXPECT_FALSE(store.LoadBinaryFile("C:\\nothing.bin", &read));
    EXPECT_EQ(read, 0);
    host.PutFile("C:\\locked.bin", OneRecord(Date{2024, 1, 1}, At{9, 0}, "x"));
    host.unreadable.insert(FakeStoreHost::NormalKey("C:\\locked.bin"));
    // An unreadable restore file still returns true with 0 records read, and it does not set the
    // store's Unreadable flag.
    EXPECT_TRUE(store.LoadBinaryFile("C:\\locked.bin", &read));
    EXPECT_EQ(read, 0);
    EXPECT_FALSE(store.File().Unreadable()) << "only the data file guards the saves";
}

}  // namespace
}  // namespace store

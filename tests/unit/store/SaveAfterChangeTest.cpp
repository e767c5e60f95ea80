// The store's save after a pause in the changes: every kind of change arms
// the one save timer, its tick writes the data file once, a load of the data
// file is no change, and a failing save keeps the changes and tells once.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "StoreFixture.h"
#include "store/DataFolders.h"
#include "store/RestoreFile.h"
#include "store/SavePause.h"
#include "store/TimerIds.h"

namespace store {
namespace {

class SaveAfterChangeTest : public StoreTest {
protected:
    // A store loaded at start-up from a data file of the given entries
    // (9:00 on consecutive days from 1 March 2024).
    void StartWith(int entries)
    {
        // Entry i is at 9 o'clock plus i/28 hours on day 1+i%28 of March 2024, e.g. i=30 gives 3
        // March at 10:00.
        std::string bytes;
        for (int i = 0; i < entries; ++i)
            bytes += OneRecord(Date{2024, 3, 1 + i % 28}, At{9 + i / 28, 0}, "Entry " + std::to_string(i));
        host.PutFile(kDataFile, bytes);
        // The data file's records are read as the program's store at start-up.
        ASSERT_TRUE(store.File().LoadAtStartup());
        store.Sort();
        // Clears the recorded host calls so that Writes counts only what the test causes.
        host.calls.clear();
    }
    // Counts the host calls that wrote the data file.
    std::size_t Writes() const { return host.CountCalls(std::string("WriteFile ") + kDataFile); }
    // Whole records in the data file, its size divided by the record size.
    std::size_t RecordsOnDisk() const { return host.FileBytes(kDataFile).size() / kAppointmentRecordSize; }
};

TEST_F(SaveAfterChangeTest, EveryKindOfChangeIsWrittenOnceAfterThePause)
{
    const struct {
        const char* change;
        std::function<void()> make;
        std::size_t records;  // on disk after the save
    } cases[] = {
        {"an entry committed into an empty slot",
         [this] {
             Make(Date{2024, 3, 10}, At{14, 30}, "Dentist");
             store.Sort();
         },
         4},
        {"a text changed in place",
         [this] {
             store.FindAt(2024, 3, 1, 9, 0)->SetText("Changed");
         },
         3},
        {"an entry removed", [this] { store.RemoveAppointment(store.FindAt(2024, 3, 2, 9, 0), 0, nullptr); }, 2},
        {"a day cleared", [this] { store.DeleteDate(2024, 3, 3); }, 2},
        {"a year cleared", [this] { store.DeleteYear(2024); }, 0},
        {"a reminder set",
         [this] {
             store.FindAt(2024, 3, 1, 9, 0)->SetReminder(ReminderSettings{30, 1, 1, 0});
         },
         3},
        {"a series expanded",
         [this] {
             An_Appointment* e = store.FindAt(2024, 3, 1, 9, 0);  // a Friday
             // Weekly from Friday 1 March until 15 March: copies on 8 and 15 March are added to
             // the three entries.
             e->SetRepeat(kRepeatWeekly, "", "every Friday", 1);
             e->m_repeatUntil = TimeOf(Date{2024, 3, 15}, At{9, 0});
             e->ExpandRepeats();
         },
         3 + 2},
        {"a backup restored",
         [this] {
             host.PutFile("C:\\Backup\\LorvoCal.bin", OneRecord(Date{2024, 5, 1}, At{8, 0}, "Restored"));
             RestoreFromFile(store, "C:\\Backup\\LorvoCal.bin");
         },
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Walks a copy of the entry list, so that discarding entries does not disturb the loop.
        for (An_Appointment* e : std::vector<An_Appointment*>(store.Entries()))
            store.Discard(e);
        // No files and no armed timer, so each case starts with a fresh data file and a quiet
        // pause.
        host.files.clear();
        host.saveTimerPeriod = 0;
        StartWith(3);
        ASSERT_FALSE(store.HasUnsavedChanges()) << "the entries just read are what the file holds";
        ASSERT_EQ(host.saveTimerPeriod, 0u);

        c.make();
        EXPECT_TRUE(store.HasUnsavedChanges());
        EXPECT_EQ(host.saveTimerPeriod, kSavePauseMs) << "the change asks for the save";
        EXPECT_EQ(Writes(), 0u) << "nothing is written before the pause";

        // The tick writes once and leaves the store marked saved.
        ASSERT_TRUE(host.FireSaveTimer());
        EXPECT_EQ(Writes(), c.records == 0 ? 0u : 1u);
        EXPECT_EQ(RecordsOnDisk(), c.records);
        EXPECT_FALSE(store.HasUnsavedChanges());
        EXPECT_EQ(host.saveTimerPeriod, 0u) << "the save arms nothing again";
    }
}

TEST_F(SaveAfterChangeTest, ManyChangesWithinThePauseGiveOneSave)
{
    StartWith(1);
    for (int i = 0; i < 40; ++i) {
        Make(Date{2024, 4, 1 + i % 28}, At{10 + i / 28, 30}, "Typed " + std::to_string(i));
        store.Sort();
    }
    // Each change arms the timer again, so the pause restarts from the last change.
    EXPECT_GE(host.saveTimerArmings, 40) << "every change starts the pause again";
    ASSERT_TRUE(host.FireSaveTimer());
    EXPECT_FALSE(host.FireSaveTimer()) << "one timer, fired once";
    EXPECT_EQ(Writes(), 1u);
    // The one loaded entry plus the forty typed.
    EXPECT_EQ(RecordsOnDisk(), 41u);
}

TEST_F(SaveAfterChangeTest, ALoadAsksForOneSaveOnlyWhenItChangedTheFileToBe)
{
    // The data file itself: no change, no timer, however many entries.
    StartWith(500);
    EXPECT_EQ(host.saveTimerArmings, 0);
    // Called directly, with no timer armed and no change, it writes nothing.
    SaveTimerProc();  // a tick with nothing to do
    EXPECT_EQ(Writes(), 0u);

    // A file found in the working folder (an older installation's): its
    // entries reach the data folder after the pause, with one arming for the
    // whole file.
    All_Appointments migrated;
    SetTheStore(&migrated);
    // With no data file, the load finds the file in the working folder instead.
    host.files.clear();
    host.saveTimerArmings = 0;
    std::string bytes;
    for (int i = 0; i < 300; ++i)
        bytes += OneRecord(Date{2023, 1 + i % 12, 1 + i / 12}, At{8, 0}, "Old " + std::to_string(i));
    host.PutFile("C:\\Work\\LorvoCal.bin", bytes);
    ASSERT_TRUE(migrated.File().LoadAtStartup());
    // The whole load of 300 entries arms the timer once, not once per entry.
    EXPECT_EQ(host.saveTimerArmings, 1);
    ASSERT_TRUE(host.FireSaveTimer());
    EXPECT_EQ(RecordsOnDisk(), 300u);
    for (An_Appointment* e : std::vector<An_Appointment*>(migrated.Entries()))
        migrated.Discard(e);
    SetTheStore(&store);
}

TEST_F(SaveAfterChangeTest, AFailedSaveKeepsTheChangesAndTellsOnceUntilASaveWorks)
{
    StartWith(2);
    const std::string before = host.FileBytes(kDataFile);
    // Writes to the data file now fail.
    host.unwritable.insert(FakeStoreHost::NormalKey(kDataFile));

    Make(Date{2024, 6, 1}, At{9, 0}, "First");
    // The tick runs although its save fails: the changes stay unsaved.
    ASSERT_TRUE(host.FireSaveTimer());
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(host.FileBytes(kDataFile), before) << "the old file is left whole";
    // Failures are shown only when the host is asked to tell them, and only the first is shown
    // until a save works.
    host.TellSaveFailures();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].text.find(kDataFile), std::string::npos) << "the message names the path";

    for (int i = 0; i < 3; ++i) {
        Make(Date{2024, 6, 2 + i}, At{9, 0}, "More");
        EXPECT_EQ(host.saveTimerPeriod, kSavePauseMs) << "each later change tries again";
        ASSERT_TRUE(host.FireSaveTimer());
    }
    host.TellSaveFailures();
    EXPECT_EQ(host.messages.size(), 1u) << "a failing save after a pause does not tell again";
    EXPECT_TRUE(store.HasUnsavedChanges());

    // Nothing changed since, and the disk is back: the exit's save writes
    // what the failed ones kept.
    host.unwritable.clear();
    // Two loaded entries plus First and the three More entries give six records.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(RecordsOnDisk(), 6u);
    EXPECT_FALSE(store.HasUnsavedChanges());

    // After a save that worked, a new failure is told again.
    host.unwritable.insert(FakeStoreHost::NormalKey(kDataFile));
    Make(Date{2024, 7, 1}, At{9, 0}, "Later");
    ASSERT_TRUE(host.FireSaveTimer());
    host.TellSaveFailures();
    // A failure after a save that worked is told again: a second message.
    EXPECT_EQ(host.messages.size(), 2u);
    EXPECT_TRUE(store.HasUnsavedChanges());
}

TEST_F(SaveAfterChangeTest, OnlyTheProgramsStoreArmsTheSaveTimer)
{
    All_Appointments other;  // not TheStore()
    new An_Appointment(other);
    // Adding to a store that is not the program's store arms no timer.
    EXPECT_EQ(host.saveTimerArmings, 0);
    SaveTimerProc();
    EXPECT_FALSE(host.HasFile(kDataFile));
    for (An_Appointment* e : std::vector<An_Appointment*>(other.Entries()))
        other.Discard(e);
}

TEST_F(SaveAfterChangeTest, AFailedRemovalOfTheEmptiedFileIsAFailedSave)
{
    StartWith(1);
    // Removing the data file now fails.
    host.unremovable.insert(FakeStoreHost::NormalKey(kDataFile));
    // Emptying the store turns the save into a removal of the data file.
    store.DeleteYear(2024);
    ASSERT_TRUE(host.FireSaveTimer());
    EXPECT_TRUE(store.HasUnsavedChanges());
    host.TellSaveFailures();
    ASSERT_EQ(host.messages.size(), 1u);
    // rfind from position 0 returning 0 checks that the message starts with this text.
    EXPECT_EQ(host.messages[0].text.rfind(
                  std::string("LorvoCal had a problem saving your appointment data, unable to remove file: ") + kDataFile, 0),
              0u)
        << host.messages[0].text;
    // After a failed save the timer is armed again with the retry period, not the pause.
    EXPECT_EQ(host.saveTimerPeriod, kSaveRetryMs);
    host.unremovable.clear();
    ASSERT_TRUE(host.FireSaveTimer()) << "the retry";
    EXPECT_FALSE(host.HasFile(kDataFile));
    EXPECT_FALSE(store.HasUnsavedChanges());
}

TEST_F(SaveAfterChangeTest, ThePauseNeverWritesHalfASeriesBehindItsConflictMessage)
{
    StartWith(0);
    Make(Date{2024, 3, 8}, At{8, 0}, "Occupied");  // next Friday
    // The Occupied entry is written before the series is made, so the file holds it alone.
    ASSERT_TRUE(host.FireSaveTimer());
    const std::string before = host.FileBytes(kDataFile);

    An_Appointment* e = Make(Date{2024, 3, 1}, At{8, 0}, "Weekly probe");
    e->SetRepeat(kRepeatWeekly, "", "every Friday", 1);
    // Weekly from 1 March until 22 March: the copy on 8 March meets Occupied and raises the
    // conflict message.
    e->m_repeatUntil = TimeOf(Date{2024, 3, 22}, At{8, 0});
    const std::size_t writesBefore = Writes();
    std::size_t writesInside = 0;
    std::string onDiskInside;
    host.whileMessageUp = [&](const std::string& text) {
        ASSERT_NE(text.find("conflicts with an existing appointment"), std::string::npos) << text;
        // The pause passes twice while the message is up.
        for (int i = 0; i < 2; ++i) {
            // Each tick during the message arms the pause again instead of writing.
            ASSERT_TRUE(host.FireSaveTimer()) << "the tick comes again";
            EXPECT_EQ(host.saveTimerPeriod, kSavePauseMs);
        }
        writesInside = Writes() - writesBefore;
        onDiskInside = host.FileBytes(kDataFile);
    };
    e->ExpandRepeats();
    EXPECT_EQ(writesInside, 0u);
    // Even the new start entry is missing from the file while the operation is under way.
    EXPECT_EQ(onDiskInside, before) << "the file holds the store as before the operation";

    // The pause armed when the operation ended writes the store now.
    ASSERT_TRUE(host.FireSaveTimer()) << "armed at the operation's end";
    All_Appointments reloaded;
    SetTheStore(&reloaded);
    reloaded.MergeRecords(host.FileBytes(kDataFile));
    ASSERT_NE(reloaded.FindAt(2024, 3, 8, 8, 0), nullptr);
    // The conflict left the existing entry's text in place on disk.
    EXPECT_EQ(reloaded.FindAt(2024, 3, 8, 8, 0)->m_text, "Occupied");
    // The file holds as many entries as the store after the operation.
    EXPECT_EQ(reloaded.GetSize(), store.GetSize());
    for (An_Appointment* x : std::vector<An_Appointment*>(reloaded.Entries()))
        reloaded.Discard(x);
    SetTheStore(&store);
}

// The end of the Windows session cannot wait for an operation's box: the
// exit's save written while one is up holds the store whole, never the
// conflicting copy nor the entry the user deleted.
TEST_F(SaveAfterChangeTest, TheExitsSaveBehindAnOperationsBoxWritesAWholeStore)
{
    const struct {
        const char* box;
        std::function<void()> start;
        std::vector<std::string> onDisk;  // texts, in order of time
    } cases[] = {
        {"the repeat conflict",
         [&] {
             An_Appointment* e = Make(Date{2024, 3, 1}, At{8, 0}, "Weekly probe");
             e->SetRepeat(kRepeatWeekly, "", "every Friday", 1);
             e->m_repeatUntil = TimeOf(Date{2024, 3, 22}, At{8, 0});
             e->ExpandRepeats();
         },
         {"Weekly probe", "Occupied"}},
        {"the repeat question",
         [&] {
             An_Appointment* today = Make(Date{2024, 3, 1}, At{8, 0}, "Gym", kRepeatWeekly);
             Make(Date{2024, 3, 15}, At{8, 0}, "Gym", kRepeatWeekly);
             store.Sort();
             host.answers.push_back(storemb::kIdNo);
             // The host answers No to the question raised while the 1 March Gym is removed.
             store.RemoveAppointment(today, 1, nullptr);
         },
         {"Occupied", "Gym"}},
    };
    StartWith(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        Make(Date{2024, 3, 8}, At{8, 0}, "Occupied");
        std::vector<std::string> inside;
        host.whileMessageUp = [&](const std::string&) {
            EXPECT_TRUE(store.OperationUnderWay());
            // Unlike the pause's tick, the exit's save writes while the operation is under way.
            EXPECT_EQ(store.SaveBeforeExit().result, FileSave::Saved);
            All_Appointments reloaded;
            // The bytes just written are read into a store of their own, and the fixture store is
            // then set back.
            SetTheStore(&reloaded);
            reloaded.MergeRecords(host.FileBytes(kDataFile));
            reloaded.Sort();
            for (An_Appointment* x : std::vector<An_Appointment*>(reloaded.Entries())) {
                inside.push_back(x->m_text);
                reloaded.Discard(x);
            }
            SetTheStore(&store);
        };
        c.start();
        // Cleared so that cleanup and the next case run without the hook.
        host.whileMessageUp = nullptr;
        EXPECT_EQ(inside, c.onDisk);
        // Empties the store after each case so that the next starts from Occupied alone.
        for (An_Appointment* x : std::vector<An_Appointment*>(store.Entries()))
            store.Discard(x);
    }
}

TEST_F(SaveAfterChangeTest, AReminderWhoseLeadEndsAtItsPopIsSavedSo)
{
    SetNow(Date{2024, 3, 1}, At{8, 0});
    An_Appointment* e = Make(Date{2024, 3, 1}, At{10, 0}, "Train");
    // A 60-minute lead before a 10:00 entry, with the clock at 8:00, puts the pop at 9:00.
    e->SetReminder(ReminderSettings{60, 1, 0, 0});
    e->ScheduleReminder();
    // Writes the setup first, so any unsaved change found later comes from the pop alone.
    ASSERT_TRUE(host.FireSaveTimer());
    ASSERT_NE(e->m_timerId, 0u);

    SetNow(Date{2024, 3, 1}, At{9, 0});
    // At 9:00 the reminder timer fires, the lead drops to 0 and the store is marked changed.
    ASSERT_TRUE(host.FireTimer(e->m_timerId));
    EXPECT_EQ(e->m_remindMinutes, 0);
    EXPECT_TRUE(store.HasUnsavedChanges());
    ASSERT_TRUE(host.FireSaveTimer());
    AppointmentRecord record;
    // The file holds exactly one record, the Train entry.
    ASSERT_EQ(host.FileBytes(kDataFile).size(), sizeof record.bytes);
    std::memcpy(record.bytes, host.FileBytes(kDataFile).data(), sizeof record.bytes);
    AppointmentFields fields;
    AppointmentTexts texts;
    // The record is decoded in place to read the saved lead back.
    DecodeRecordInPlace(record.bytes, fields, texts);
    EXPECT_EQ(fields.remindMinutes, 0) << "a restart must not bring the passed lead back";
}

}  // namespace
}  // namespace store

// The store's save after a pause in the changes: every kind of change arms
// the one save timer, its tick writes the data file once, a load of the data
// file is no change, and a failing save keeps the changes and tells once.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "StoreFixture.h"
#include "store/DataFolders.h"
#include "store/RegistryImport.h"
#include "store/TimerIds.h"
#include "store/ToDoFiles.h"

namespace store {
namespace {

class SaveAfterChangeTest : public StoreTest {
protected:
    // A store loaded at start-up from a data file of the given entries
    // (9:00 on consecutive days from 1 March 2024).
    void StartWith(int entries)
    {
        std::string bytes;
        for (int i = 0; i < entries; ++i)
            bytes += OneRecord(Date{2024, 3, 1 + i % 28}, At{9 + i / 28, 0}, "Entry " + std::to_string(i));
        host.PutFile(kDataFile, bytes);
        ASSERT_TRUE(store.LoadAtStartup());
        store.Sort();
        host.calls.clear();
    }
    std::size_t Writes() const { return host.CountCalls(std::string("WriteFile ") + kDataFile); }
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
             e->SetRepeat(kRepeatWeekly, "", "every Friday", 1);
             e->m_repeatUntil = TimeOf(Date{2024, 3, 15}, At{9, 0});
             e->ExpandRepeats();
         },
         3 + 2},
        {"a backup restored",
         [this] {
             host.PutFile("C:\\Backup\\LorvoCal.bin", OneRecord(Date{2024, 5, 1}, At{8, 0}, "Restored"));
             store.RestoreFromFile("C:\\Backup\\LorvoCal.bin");
         },
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        for (An_Appointment* e : std::vector<An_Appointment*>(store.Entries()))
            store.Discard(e);
        host.files.clear();
        host.saveTimerPeriod = 0;
        StartWith(3);
        ASSERT_FALSE(store.HasUnsavedChanges()) << "the entries just read are what the file holds";
        ASSERT_EQ(host.saveTimerPeriod, 0u);

        c.make();
        EXPECT_TRUE(store.HasUnsavedChanges());
        EXPECT_EQ(host.saveTimerPeriod, kSavePauseMs) << "the change asks for the save";
        EXPECT_EQ(Writes(), 0u) << "nothing is written before the pause";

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
    EXPECT_GE(host.saveTimerArmings, 40) << "every change starts the pause again";
    ASSERT_TRUE(host.FireSaveTimer());
    EXPECT_FALSE(host.FireSaveTimer()) << "one timer, fired once";
    EXPECT_EQ(Writes(), 1u);
    EXPECT_EQ(RecordsOnDisk(), 41u);
}

TEST_F(SaveAfterChangeTest, ALoadAsksForOneSaveOnlyWhenItChangedTheFileToBe)
{
    // The data file itself: no change, no timer, however many entries.
    StartWith(500);
    EXPECT_EQ(host.saveTimerArmings, 0);
    SaveTimerProc();  // a tick with nothing to do
    EXPECT_EQ(Writes(), 0u);

    // A file found in the working folder (an older installation's): its
    // entries reach the data folder after the pause, with one arming for the
    // whole file.
    All_Appointments migrated;
    SetTheStore(&migrated);
    host.files.clear();
    host.saveTimerArmings = 0;
    std::string bytes;
    for (int i = 0; i < 300; ++i)
        bytes += OneRecord(Date{2023, 1 + i % 12, 1 + i / 12}, At{8, 0}, "Old " + std::to_string(i));
    host.PutFile("C:\\Work\\LorvoCal.bin", bytes);
    ASSERT_TRUE(migrated.LoadAtStartup());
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
    host.unwritable.insert(FakeStoreHost::NormalKey(kDataFile));

    Make(Date{2024, 6, 1}, At{9, 0}, "First");
    ASSERT_TRUE(host.FireSaveTimer());
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(host.FileBytes(kDataFile), before) << "the old file is left whole";
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].text.find(kDataFile), std::string::npos) << "the message names the path";

    for (int i = 0; i < 3; ++i) {
        Make(Date{2024, 6, 2 + i}, At{9, 0}, "More");
        EXPECT_EQ(host.saveTimerPeriod, kSavePauseMs) << "each later change tries again";
        ASSERT_TRUE(host.FireSaveTimer());
    }
    EXPECT_EQ(host.messages.size(), 1u) << "a failing save after a pause does not tell again";
    EXPECT_TRUE(store.HasUnsavedChanges());

    // Nothing changed since, and the disk is back: the exit's save writes
    // what the failed ones kept.
    host.unwritable.clear();
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(RecordsOnDisk(), 6u);
    EXPECT_FALSE(store.HasUnsavedChanges());

    // After a save that worked, a new failure is told again.
    host.unwritable.insert(FakeStoreHost::NormalKey(kDataFile));
    Make(Date{2024, 7, 1}, At{9, 0}, "Later");
    ASSERT_TRUE(host.FireSaveTimer());
    EXPECT_EQ(host.messages.size(), 2u);
    EXPECT_TRUE(store.HasUnsavedChanges());
}

TEST_F(SaveAfterChangeTest, OnlyTheProgramsStoreArmsTheSaveTimer)
{
    All_Appointments other;  // not TheStore()
    new An_Appointment(other);
    EXPECT_EQ(host.saveTimerArmings, 0);
    SaveTimerProc();
    EXPECT_FALSE(host.HasFile(kDataFile));
    for (An_Appointment* e : std::vector<An_Appointment*>(other.Entries()))
        other.Discard(e);
}

TEST(ToDoListsSave, ChangedListsAreWrittenAndAFailureStaysPending)
{
    ScopedFakeHost fake;
    FakeStoreHost& host = fake.host;
    RecordWorkingFolder();
    const std::string folder = "C:\\Users\\Tester\\AppData\\Roaming\\Lorvo Calendar\\";
    for (const char* name : {"per.bin", "wor.bin", "oth.bin"})
        host.PutFile(folder + name, std::string(kToDoFileBytes, '\0'));
    ToDoLists lists;
    File registry(host);
    lists.Load(host, registry);
    host.calls.clear();

    EXPECT_TRUE(lists.SaveChanges(host));
    EXPECT_EQ(host.CountCalls("WriteFile"), 0u) << "nothing changed, nothing written";

    lists[0][3].text = "Call the plumber";
    lists.NoteChange();
    host.failAllWrites = true;
    EXPECT_FALSE(lists.SaveChanges(host));
    EXPECT_TRUE(lists.HasUnsavedChanges());
    host.failAllWrites = false;
    host.calls.clear();
    EXPECT_TRUE(lists.SaveChanges(host));
    EXPECT_EQ(host.CountCalls("WriteFile"), 3u);
    EXPECT_NE(host.FileBytes(folder + "per.bin").find("Call the plumber"), std::string::npos);
    EXPECT_FALSE(lists.HasUnsavedChanges());
}

}  // namespace
}  // namespace store

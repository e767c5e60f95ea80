// A session that started against a data file it could not read: the file is
// never written, and what the session makes goes to its session copy beside
// it after every pause, at the periodic save and at the exit, through the
// data file's one saver; the start's message names the copy.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "StoreFixture.h"
#include "store/DataFolders.h"
#include "store/SettingsRecord.h"

namespace store {
namespace {

const char kFolder[] = "C:\\Users\\Tester\\AppData\\Roaming\\Lorvo Calendar\\";

class UnreadableSessionTest : public StoreTest {
protected:
    std::string Copy(const char* suffix = "") const
    {
        return std::string(kFolder) + "LorvoCal.unsaved-20240516-1200" + suffix + ".bin";
    }
    // An entry of that session, committed as a planner commits one.
    static void MakeIn(All_Appointments& session, Date date, At time, const std::string& text)
    {
        An_Appointment* e = new An_Appointment(session);
        e->SetDateTimeText(date.year, date.month, date.day, time.hour, time.minute, text);
        e->m_remindMinutes = -1;
        e->RecomputeTime();
        session.Sort();
    }
    std::size_t RecordsIn(const std::string& path) const
    {
        return host.FileBytes(path).size() / kAppointmentRecordSize;
    }
};

TEST_F(UnreadableSessionTest, EverySaveOfTheSessionGoesToItsCopyAndNeverToTheFile)
{
    const std::string held = OneRecord(Date{2024, 1, 1}, At{9, 0}, "held") + OneRecord(Date{2024, 1, 2}, At{9, 0}, "x");
    const std::string key = FakeStoreHost::NormalKey(kDataFile);
    const struct {
        const char* why;
        std::function<void()> arrange;
        const char* told;
    } cases[] = {
        {"held by a writer", [&] { host.busy.insert(key); }, ": another program is still writing it"},
        {"unreadable", [&] { host.unreadable.insert(key); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        host.files.clear();
        host.messages.clear();
        host.busy.clear();
        host.unreadable.clear();
        host.PutFile(kDataFile, held);
        SetNow(Date{2024, 5, 16}, At{12, 0});
        c.arrange();
        All_Appointments session;
        SetTheStore(&session);
        ASSERT_TRUE(session.File().LoadAtStartup());
        ASSERT_TRUE(session.File().Unreadable());
        EXPECT_EQ(session.File().SessionCopyPath(), Copy());
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_NE(host.messages[0].text.find(std::string(kDataFile) + c.told + "."), std::string::npos)
            << host.messages[0].text;
        EXPECT_NE(host.messages[0].text.find("saved as you go to " + Copy() + " instead"), std::string::npos)
            << "the first message names the copy: " << host.messages[0].text;

        // Nothing made yet: neither a pause nor the periodic save makes a copy.
        session.Save(SaveKind::Periodic);
        EXPECT_FALSE(host.HasFile(Copy()));

        // An entry committed: the pause writes it to the copy.
        MakeIn(session, Date{2024, 5, 16}, At{14, 0}, "Typed");
        ASSERT_TRUE(host.FireSaveTimer());
        EXPECT_EQ(RecordsIn(Copy()), 1u) << "on disk after the pause, not only at the exit";
        EXPECT_FALSE(session.HasUnsavedChanges());
        EXPECT_TRUE(session.File().SessionCopyWritten());

        MakeIn(session, Date{2024, 5, 17}, At{14, 0}, "Later");
        EXPECT_TRUE(session.Save(SaveKind::Periodic));
        EXPECT_EQ(RecordsIn(Copy()), 2u) << "the periodic save";

        // Every entry deleted: the copy says so, empty, rather than going.
        session.DeleteYear(2024);
        ASSERT_TRUE(host.FireSaveTimer());
        EXPECT_TRUE(host.HasFile(Copy()));
        EXPECT_EQ(RecordsIn(Copy()), 0u);

        MakeIn(session, Date{2024, 5, 18}, At{8, 0}, "At the exit");
        EXPECT_EQ(session.SaveBeforeExit().result, FileSave::Saved);
        EXPECT_EQ(RecordsIn(Copy()), 1u);
        EXPECT_TRUE(session.Save());

        host.busy.clear();
        host.unreadable.clear();
        EXPECT_EQ(host.FileBytes(kDataFile), held) << "the file that could not be read is never written";
        EXPECT_EQ(host.messages.size(), 1u) << "told once";
        SetTheStore(&store);
    }
}

// The copy's name is taken at the start: one that is there already (an
// earlier session of the same minute) is never written over.
TEST_F(UnreadableSessionTest, ACopyOfAnEarlierSessionIsNotWrittenOver)
{
    host.PutFile(kDataFile, OneRecord(Date{2024, 1, 1}, At{9, 0}, "held"));
    host.PutFile(Copy(), "earlier");
    host.busy.insert(FakeStoreHost::NormalKey(kDataFile));
    SetNow(Date{2024, 5, 16}, At{12, 0});
    ASSERT_TRUE(store.File().LoadAtStartup());
    EXPECT_EQ(store.File().SessionCopyPath(), Copy("-2"));
    Make(Date{2024, 5, 16}, At{14, 0}, "Typed");
    ASSERT_TRUE(host.FireSaveTimer());
    EXPECT_EQ(host.FileBytes(Copy()), "earlier");
    EXPECT_EQ(RecordsIn(Copy("-2")), 1u);
}

// A copy that cannot be written keeps the changes pending, as any failed
// save does, and the exit names the copy it could not write.
TEST_F(UnreadableSessionTest, ACopyThatCannotBeWrittenKeepsTheChanges)
{
    host.PutFile(kDataFile, OneRecord(Date{2024, 1, 1}, At{9, 0}, "held"));
    host.busy.insert(FakeStoreHost::NormalKey(kDataFile));
    host.unwritable.insert(FakeStoreHost::NormalKey(Copy()));
    SetNow(Date{2024, 5, 16}, At{12, 0});
    ASSERT_TRUE(store.File().LoadAtStartup());
    Make(Date{2024, 5, 16}, At{14, 0}, "Typed");
    host.FireSaveTimer();
    EXPECT_TRUE(store.HasUnsavedChanges());
    const SaveOutcome exit = store.SaveBeforeExit();
    EXPECT_EQ(exit.result, FileSave::NotOpened);
    EXPECT_EQ(exit.path, Copy());
    EXPECT_FALSE(store.File().SessionCopyWritten());

    host.unwritable.clear();
    EXPECT_EQ(store.SaveBeforeExit().result, FileSave::Saved) << "the exit's try again";
    EXPECT_EQ(RecordsIn(Copy()), 1u);
    host.busy.clear();
    EXPECT_EQ(RecordsIn(kDataFile), 1u);
}

}  // namespace
}  // namespace store

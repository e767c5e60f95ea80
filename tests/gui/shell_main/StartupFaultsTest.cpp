// The program's start meets a damaged data file, a damaged settings file, a
// clock outside the dates it keeps or what a killed save left: the main
// window comes up, the user is told once, and no byte of the data is lost.
#include <string>

#include "res/resource.h"
#include "store/SettingsFile.h"
#include "store/SettingsRecord.h"
#include "tests/gui/shell_main/ShellMainFixture.h"

using gui::ReadFileBytes;
using shelltest::FileExists;
using shelltest::ResetFolder;
using shelltest::WriteFileBytes;

namespace {

class StartupFaults : public shelltest::ShellMainTest {
protected:
    // One entry's file bytes, written by a frame of its own.
    std::string OneEntryFile()
    {
        EXPECT_NE(StartFrame(), nullptr);
        AddEntry(2024, 3, 20, 9, 0, "Dentist");
        CloseFrame();
        return ReadFileBytes(DataPath("LorvoCal.bin"));
    }
};

// Sets when a file was last written, in seconds since 1970 UTC.
bool SetWriteTime(const std::string& path, int64_t seconds)
{
    HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const uint64_t steps = static_cast<uint64_t>(seconds + 11644473600LL) * 10000000u;
    FILETIME t;
    t.dwLowDateTime = static_cast<DWORD>(steps);
    t.dwHighDateTime = static_cast<DWORD>(steps >> 32);
    const bool set = SetFileTime(file, nullptr, nullptr, &t) != 0;
    CloseHandle(file);
    return set;
}

TEST_F(StartupFaults, ADamagedDataFileIsKeptBesideItAndWhatWasReadIsSaved)
{
    const std::string good = OneEntryFile();
    ASSERT_EQ(good.size(), 204u);
    const std::string damaged = good + std::string(96, '\x7f');  // cut in its second record
    ASSERT_TRUE(WriteFileBytes(DataPath("LorvoCal.bin"), damaged));
    const std::string kept = DataPath("LorvoCal.damaged-20240315-1015.bin");
    {
        gui::MessageScript script{{"LorvoCal could not read 1 of the 2 entries in your appointment file "
                                   + DataPath("LorvoCal.bin") + ". The file as it was is kept as " + kept
                                   + ". The entries that could be read are in your calendar and are saved as usual."}};
        ASSERT_NE(StartFrame(), nullptr);
        EXPECT_TRUE(IsWindowVisible(m_frame->Handle()));
        EXPECT_EQ(m_frame->Store().GetSize(), 1u);
        CloseFrame();
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(ReadFileBytes(kept), damaged);
    EXPECT_EQ(ReadFileBytes(DataPath("LorvoCal.bin")), good) << "the session saved what was read";
    EXPECT_NE(ReadFileBytes(DataPath("LorvoCal.Fri.bin")), damaged) << "the weekday copy is not the damaged file";
}

TEST_F(StartupFaults, ACutSettingsFileIsKeptBesideItAndTheUserIsToldOnce)
{
    store::SettingsRecord mine;
    store::SetDefaultSettings(mine, Now());
    mine.MilitaryTime = 1;
    mine.EuropeanCalendar = 1;
    mine.DefaultRemindMinutes = 15;
    const std::string cut = store::SettingsToFileBytes(mine).substr(0, 1100);
    ASSERT_TRUE(WriteFileBytes(DataPath("settings.bin"), cut));
    const std::string kept = DataPath("settings.damaged-20240315-1015.bin");
    {
        gui::MessageScript script{{"LorvoCal could not read its settings file " + DataPath("settings.bin")
                                   + ". The default settings are used. The file as it was is kept as " + kept + "."}};
        ASSERT_NE(StartFrame(), nullptr);
        EXPECT_TRUE(IsWindowVisible(m_frame->Handle()));
        EXPECT_EQ(store::TheSettings().MilitaryTime, 0);
        CloseFrame();
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(ReadFileBytes(kept), cut);
    EXPECT_EQ(ReadFileBytes(DataPath("settings.bin")).size(), 1648u) << "the exit wrote the defaults beside the copy";
    // Told once: the next start reads the defaults without a word.
    ASSERT_NE(StartFrame(), nullptr);
    CloseFrame();
    EXPECT_EQ(ReadFileBytes(kept), cut);
}

// An empty data file starts an empty calendar, but the weekday copies may
// hold the entries: the start names the newest that does, and File >
// Backup > Restore gives them back from it.
TEST_F(StartupFaults, AnEmptyDataFileNamesTheNewestWeekdayCopyThatHoldsEntries)
{
    const std::string one = OneEntryFile();
    ASSERT_EQ(one.size(), 204u);
    ASSERT_NE(StartFrame(), nullptr);
    AddEntry(2024, 3, 21, 10, 0, "Haircut");
    CloseFrame();
    const std::string two = ReadFileBytes(DataPath("LorvoCal.bin"));
    ASSERT_EQ(two.size(), 408u);
    const std::string thursday = DataPath("LorvoCal.Thur.bin");
    const std::string copies[][2] = {
        {DataPath("LorvoCal.Wed.bin"), two},  // more entries, but older
        {thursday, one},
        {DataPath("LorvoCal.Fri.bin"), ""},  // newest, and empty
    };
    int64_t written = Now() - 3 * 86400;
    for (const auto& copy : copies) {
        ASSERT_TRUE(WriteFileBytes(copy[0], copy[1]));
        ASSERT_TRUE(SetWriteTime(copy[0], written += 86400));
    }
    ASSERT_TRUE(WriteFileBytes(DataPath("LorvoCal.bin"), ""));
    {
        gui::MessageScript script{{"LorvoCal found your appointment file " + DataPath("LorvoCal.bin")
                                   + " empty, so your calendar starts with no entries. The newest copy of it that "
                                     "holds entries is "
                                   + thursday
                                   + ", with 1 entry: to take them back, choose Restore under File > Backup and pick "
                                     "that file."}};
        ASSERT_NE(StartFrame(), nullptr);
        EXPECT_TRUE(IsWindowVisible(m_frame->Handle()));
        EXPECT_EQ(m_frame->Store().GetSize(), 0u);
        EXPECT_EQ(script.Pending(), 0u);
        EXPECT_EQ(script.Shown()[0].flags, UINT(MB_OK | MB_ICONEXCLAMATION));
    }
    {
        gui::MessageScript script{{"Restored 1 entries from backup."}};
        gui::DialogScript dialogs;
        dialogs.Expect(IDD_BACKUP, [&](fw::Dialog& d) {
            m_seams.openFiles.push_back({true, thursday});
            gui::Click(d.Handle(), IDC_BACKUP_RESTORE);
            gui::Click(d.Handle(), IDCANCEL);
        });
        SendMessageA(m_frame->Handle(), WM_COMMAND, ID_FILE_BACKUP, 0);
        EXPECT_EQ(dialogs.Pending(), 0u);
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(m_frame->Store().GetSize(), 1u);
    CloseFrame();
    EXPECT_EQ(ReadFileBytes(DataPath("LorvoCal.bin")).size(), 204u);
    EXPECT_TRUE(gui::FileHolds(DataPath("LorvoCal.bin"), "Dentist"));
    for (const auto& copy : copies)
        EXPECT_EQ(ReadFileBytes(copy[0]), copy[1]) << copy[0] << " left as it was";
}

TEST_F(StartupFaults, AClockOutsideTheKeptDatesStartsSaysSoAndKeepsTheEntries)
{
    const std::string good = OneEntryFile();
    const std::string weekday = ReadFileBytes(DataPath("LorvoCal.Fri.bin"));
    SetNowSeconds(int64_t{0x80000000LL} + 3600);  // 2038-01-19 04:14 UTC
    {
        gui::MessageScript script{
            {"The computer's clock is set outside the dates LorvoCal can keep (1 January 1970 to 19 January 2038). "
             "Your appointments are shown as they were saved, but dates and reminders will be wrong: please set the "
             "clock right and start LorvoCal again."}};
        ASSERT_NE(StartFrame(), nullptr);
        EXPECT_TRUE(IsWindowVisible(m_frame->Handle()));
        EXPECT_EQ(m_frame->Store().GetSize(), 1u);
        CloseFrame();
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(ReadFileBytes(DataPath("LorvoCal.bin")), good);
    EXPECT_EQ(ReadFileBytes(DataPath("LorvoCal.Fri.bin")), weekday);
}

// A save killed part-way leaves its temporary file beside the file it was
// to replace; the next start clears those of the data folder, the notes
// folder and the temporary folder, and nothing else there.
TEST_F(StartupFaults, TheStartClearsWhatKilledSavesLeftInTheFoldersItWritesTo)
{
    const std::string good = OneEntryFile();
    const std::string notes = DataPath("notes");
    ResetFolder(notes);
    m_env.UseNotesFolder(notes + "\\");
    // The temporary folder takes the rescue copies at the end of a session.
    char temporary[MAX_PATH + 1] = {};
    ASSERT_GT(GetTempPathA(sizeof temporary, temporary), 0u);
    const std::string leftByKills[] = {DataPath("~LorvoCal-1A2B.tmp"), notes + "\\~LorvoCal-00ff.tmp",
                                       std::string(temporary) + "~LorvoCal-7E7E.tmp"};
    const std::string others[] = {DataPath("~LorvoCal-12345.tmp"), notes + "\\20240315.txt",
                                  std::string(temporary) + "~LorvoCal-7E7E.txt"};
    for (const std::string& path : leftByKills)
        ASSERT_TRUE(WriteFileBytes(path, "half a save"));
    for (const std::string& path : others)
        ASSERT_TRUE(WriteFileBytes(path, "someone's"));

    ASSERT_NE(StartFrame(), nullptr);
    EXPECT_EQ(m_frame->Store().GetSize(), 1u);
    for (const std::string& path : leftByKills)
        EXPECT_FALSE(FileExists(path)) << path;
    for (const std::string& path : others)
        EXPECT_EQ(ReadFileBytes(path), "someone's") << path;
    EXPECT_GE(gui::WaitForFileBytes(DataPath("LorvoCal.Fri.bin"), good, 3000), 0)
        << "the start's own copy is written after";
    CloseFrame();
    EXPECT_EQ(ReadFileBytes(DataPath("LorvoCal.bin")), good);
    ResetFolder(notes);
    DeleteFileA((std::string(temporary) + "~LorvoCal-7E7E.txt").c_str());
}

}  // namespace

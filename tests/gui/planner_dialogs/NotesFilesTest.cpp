// The notes files: names, the text-mode bytes on disk, and when a save
// deletes the file instead.
#include <string>
#include <vector>

#include "PlannerDialogsFixture.h"
#include "planner/NotesFiles.h"
#include "tests/gui/harness/Harness.h"

namespace planner_test {
namespace {

using NotesFiles = PlannerDialogsTest;

TEST_F(NotesFiles, FileNameIsTheDateInTheNotesFolder)
{
    EXPECT_EQ(DayNotesFile(2024, 3, 5), Folder() + "20240305.txt");
    EXPECT_EQ(DayNotesFile(1999, 12, 25), Folder() + "19991225.txt");
    EXPECT_FALSE(NotesFileExists(2024, 3, 5));
    WriteBytes(Folder() + "20240305.txt", "x");
    EXPECT_TRUE(NotesFileExists(2024, 3, 5));
    EXPECT_FALSE(NotesFileExists(2024, 3, 6));
}

// The editor's line break CR LF goes through text mode: CR CR LF on disk,
// CR LF again when read, and the same file when saved once more.
TEST_F(NotesFiles, EditorLineBreaksSurviveTheTextModeRoundTrip)
{
    const std::string path = DayNotesFile(2024, 3, 5);
    std::string text = "a\r\nb";
    ASSERT_EQ(TrimAndSaveNotesFile(path, text), store::FileSave::Saved);
    EXPECT_EQ(gui::ReadFileBytes(path), std::string("a\r\r\nb"));

    std::string read;
    ASSERT_EQ(ReadNotesFile(path, read), NotesRead::Read);
    EXPECT_EQ(read, "a\r\nb");

    ASSERT_EQ(TrimAndSaveNotesFile(path, read), store::FileSave::Saved);
    EXPECT_EQ(gui::ReadFileBytes(path), std::string("a\r\r\nb"));
}

TEST_F(NotesFiles, ReadingFollowsTextMode)
{
    struct Case {
        std::string onDisk;
        std::string read;
    } cases[] = {
        {"one\r\ntwo", "one\ntwo"},
        {"lone\rcr", "lone\rcr"},
        {"cr at end\r", "cr at end\r"},
        {std::string("before\x1A"
                     "after",
                     12),
         "before"},
        {"", ""},
    };
    const std::string path = Folder() + "case.txt";
    for (const Case& c : cases) {
        WriteBytes(path, c.onDisk);
        std::string read = "stale";
        ASSERT_EQ(ReadNotesFile(path, read), NotesRead::Read);
        EXPECT_EQ(read, c.read) << c.onDisk;
    }
    std::string untouched = "kept";
    EXPECT_EQ(ReadNotesFile(Folder() + "missing.txt", untouched), NotesRead::Missing);
    EXPECT_EQ(untouched, "kept");

    // A file that is there but cannot be read is told apart from a missing one.
    HANDLE held = ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(ReadNotesFile(path, untouched), NotesRead::Unreadable);
    ::CloseHandle(held);
    ::CreateDirectoryA((Folder() + "folder.txt").c_str(), nullptr);
    EXPECT_EQ(ReadNotesFile(Folder() + "folder.txt", untouched), NotesRead::Folder);
    EXPECT_EQ(untouched, "kept");
}

TEST_F(NotesFiles, EmptyNotesDeleteTheFile)
{
    const char* empties[] = {
        "",
        "   \r\n \t \r\n  ",
        "[Click here to enter notes for the day]",
        "  [Click here to enter notes for the day] and more text behind it",
    };
    const std::string path = DayNotesFile(2025, 1, 2);
    for (const char* empty : empties) {
        WriteBytes(path, "old notes");
        std::string text = empty;
        EXPECT_EQ(TrimAndSaveNotesFile(path, text), store::FileSave::Saved) << empty;
        EXPECT_FALSE(FileExists(path)) << empty;
    }
    // Nothing to delete is no failure either.
    std::string text = " ";
    EXPECT_EQ(TrimAndSaveNotesFile(path, text), store::FileSave::Saved);
    EXPECT_FALSE(FileExists(path));
}

TEST_F(NotesFiles, SaveTrimsTheTextInMemoryToo)
{
    const std::string path = DayNotesFile(2025, 1, 2);
    std::string text = " \r\n\tcall Anna\r\n  ";
    ASSERT_EQ(TrimAndSaveNotesFile(path, text), store::FileSave::Saved);
    EXPECT_EQ(text, "call Anna");
    EXPECT_EQ(gui::ReadFileBytes(path), "call Anna");
}

TEST_F(NotesFiles, PercentSignsAreStoredAsTyped)
{
    const std::string path = DayNotesFile(2025, 1, 2);
    std::string text = "100% sure: %d %s %n %%";
    ASSERT_EQ(TrimAndSaveNotesFile(path, text), store::FileSave::Saved);
    EXPECT_EQ(gui::ReadFileBytes(path), "100% sure: %d %s %n %%");
}

// A save that cannot be written says why; the notes that were there stay
// as they were.
TEST_F(NotesFiles, AFailedSaveSaysWhatFailedAndKeepsTheOldFile)
{
    const std::string missingFolder = Folder() + "no such folder\\20250102.txt";
    {
        gui::MessageScript noBoxes;
        std::string text = "lost?";
        EXPECT_EQ(TrimAndSaveNotesFile(missingFolder, text), store::FileSave::NotOpened);
    }

    const std::string path = DayNotesFile(2025, 1, 2);
    WriteBytes(path, "old notes");
    // Held open by someone else: the old file cannot be replaced.
    HANDLE held = ::CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    {
        std::string text = "new notes";
        EXPECT_EQ(TrimAndSaveNotesFile(path, text), store::FileSave::NotOpened);
        text.clear();
        EXPECT_EQ(TrimAndSaveNotesFile(path, text), store::FileSave::NotRemoved) << "emptied, it cannot go";
    }
    ::CloseHandle(held);
    EXPECT_EQ(gui::ReadFileBytes(path), "old notes");
    EXPECT_FALSE(FileExists(path + ".tmp"));
    EXPECT_EQ(FilesIn(Folder()), std::vector<std::string>{"20250102.txt"}) << "no temporary left";
}

}  // namespace
}  // namespace planner_test

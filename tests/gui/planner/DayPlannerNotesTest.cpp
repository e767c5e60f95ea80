// A day planner's notes whose file cannot be read: the file is never written
// over nor deleted when the planner closes, and the user is told once.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlannerFixture.h"
#include "planner/EditView.h"
#include "planner/NotesFiles.h"
#include "store/DataFolders.h"
#include "tests/gui/harness/Files.h"

namespace {

const char kHeldText[] = "\ncould not be read: another program may be holding it open. It is left as it is, and "
                         "these notes cannot be changed until LorvoCal can read them.";
const char kFolderText[] = "\nIt is left as it is, and notes cannot be entered for this date while it is there.";

void WriteAll(const std::string& path, const std::string& bytes)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name != "." && name != "..")
                names.push_back(name);
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class DayPlannerNotes : public plannertest::PlannerTest {
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        m_folder = std::string(temp) + "lorvo_planner_notes\\";
        Clear();
        CreateDirectoryA(m_folder.c_str(), nullptr);
        m_oldNotesFolder = store::NotesFolderPath();
        store::RecordNotesFolder(m_folder);
    }
    void TearDown() override
    {
        PlannerTest::TearDown();  // closes the planners, and with them the notes
        store::RecordNotesFolder(m_oldNotesFolder);
        Clear();
    }
    void Clear()
    {
        for (const std::string& name : NamesIn(m_folder)) {
            DeleteFileA((m_folder + name).c_str());
            RemoveDirectoryA((m_folder + name).c_str());
        }
        RemoveDirectoryA(m_folder.c_str());
    }
    void ClosePlanner(AppointBook2* p)
    {
        SendMessageA(p->Handle(), WM_CLOSE, 0, 0);
        gui::PumpPending();
    }
    static void ClickPage()
    {
        SendMessageA(TheNotesWindow()->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 40));
        SendMessageA(TheNotesWindow()->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(40, 40));
    }

    std::string m_folder;
    std::string m_oldNotesFolder;
};

TEST_F(DayPlannerNotes, ANotesFileHeldOpenByAnotherProgramSurvivesItsPlannersClose)
{
    const std::string path = DayNotesFile(2024, 3, 5);
    const std::string notes = "Precious\r\r\nnotes";
    WriteAll(path, notes);
    // Another program holds the file open and shares it with nobody.
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    {
        gui::MessageScript boxes{{"The notes file\n" + path + kHeldText}};
        AppointBook2* p = Open(2024, 3, 5);
        ASSERT_NE(p, nullptr);
        ASSERT_NE(TheNotesWindow(), nullptr) << "the date has a notes file";
        EXPECT_TRUE(TheNotesWindow()->FileKeptUnread());
        EXPECT_EQ(TheNotesWindow()->Text(), "");
        EXPECT_EQ(boxes.Pending(), 0u);
        // Nothing typed on the page could be kept: no editor opens on it.
        ClickPage();
        EXPECT_FALSE(TheNotesWindow()->IsEditing());
        ClosePlanner(p);
        EXPECT_EQ(TheNotesWindow(), nullptr);
        EXPECT_EQ(boxes.Shown().size(), 1u) << "told once";
    }
    CloseHandle(held);
    EXPECT_EQ(gui::ReadFileBytes(path), notes);
    EXPECT_EQ(NamesIn(m_folder), std::vector<std::string>{"20240305.txt"});

    // Once the other program lets go, the notes show and are edited as ever.
    gui::MessageScript none;
    AppointBook2* p = Open(2024, 3, 5);
    ASSERT_NE(TheNotesWindow(), nullptr);
    EXPECT_FALSE(TheNotesWindow()->FileKeptUnread());
    EXPECT_EQ(TheNotesWindow()->Text(), "Precious\r\nnotes");
    ClosePlanner(p);
    EXPECT_EQ(gui::ReadFileBytes(path), notes);
    EXPECT_TRUE(none.Shown().empty());
}

// The file may be let go of while its planner is open: a click on the page
// reads it then, and the notes are edited and saved as ever.
TEST_F(DayPlannerNotes, AClickReadsANotesFileThatHasBeenLetGoOf)
{
    const std::string path = DayNotesFile(2024, 3, 5);
    WriteAll(path, "first");
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    gui::MessageScript boxes{{"The notes file\n" + path + kHeldText}};
    AppointBook2* p = Open(2024, 3, 5);
    ASSERT_NE(TheNotesWindow(), nullptr);
    CloseHandle(held);
    ClickPage();
    ASSERT_TRUE(TheNotesWindow()->IsEditing());
    EXPECT_EQ(TheNotesWindow()->Text(), "first");
    SetWindowTextA(TheNotesWindow()->Editor(), "first and second");
    ClosePlanner(p);
    EXPECT_EQ(gui::ReadFileBytes(path), "first and second");
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

// A folder where the notes file would be: one message that says so, also
// when the planner closes while it is up, and the folder stays.
TEST_F(DayPlannerNotes, AFolderWhereTheNotesBelongIsToldOnce)
{
    const std::string path = DayNotesFile(2024, 3, 5);
    ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
    AppointBook2* planner = nullptr;
    gui::MessageScript boxes{{"A folder stands where the notes of this date belong:\n" + path + kFolderText, IDOK,
                              [&] { SendMessageA(planner->Handle(), WM_CLOSE, 0, 0); }}};
    planner::ThePlannerHost().DayPlanners().Open(2024, 3, 5, m_view.Handle(), m_monthFont.Get());
    planner = planner::ThePlannerHost().DayPlanners().Find(2024, 3, 5);
    ASSERT_NE(planner, nullptr);
    ASSERT_NE(TheNotesWindow(), nullptr);
    gui::PumpPending();  // the message, and the planner's close while it is up
    EXPECT_EQ(boxes.Pending(), 0u);
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(planner::ThePlannerHost().DayPlanners().Find(2024, 3, 5), nullptr);
    EXPECT_EQ(TheNotesWindow(), nullptr);
    const DWORD attributes = GetFileAttributesA(path.c_str());
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_EQ(NamesIn(m_folder), std::vector<std::string>{"20240305.txt"});
}

}  // namespace

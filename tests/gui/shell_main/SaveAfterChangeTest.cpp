// What is typed reaches the disk a few seconds after the typing pauses (a
// shorter pause here, the real one asked for), with
// the program still running: an entry committed with Enter in today's day
// planner, a to-do row committed with Enter. The end of the session writes
// the to-do lists and the notes shown, without a pause.
#include <string>

#include "planner/AppointBook2.h"
#include "planner/EditBox.h"
#include "planner/EditView.h"
#include "planner/NotesFiles.h"
#include "planner/PlannerHost.h"
#include "planner/ToDo.h"
#include "res/resource.h"
#include "shell/LorvoCalView.h"
#include "store/SavePause.h"
#include "tests/gui/harness/Harness.h"
#include "tests/gui/shell_main/ShellMainFixture.h"

namespace {

class SaveAfterChange : public shelltest::ShellMainTest {
protected:
    gui::TimerPeriods m_periods{gui::TimerPeriods::Shorten(store::kSavePauseMs, shelltest::kTestSavePauseMs)};
};

TEST_F(SaveAfterChange, AnEntryCommittedWithEnterIsOnDiskAfterThePause)
{
    ASSERT_NE(StartFrame(), nullptr);
    AppointBook2* planner = OpenTodaysPlanner();
    ASSERT_NE(planner, nullptr);
    const int hour = planner->TopHour() + planner->EditRow();
    gui::Type("Check the tyres", planner->Editor()->Handle());
    EXPECT_FALSE(gui::FileHolds(DataPath("LorvoCal.bin"), "Check the tyres")) << "no save while typing";
    gui::PressEnter(planner->Editor()->Handle());
    ASSERT_NE(m_frame->Store().FindAt(2024, 3, 15, hour, 0), nullptr) << "Enter committed the slot";
    EXPECT_FALSE(gui::FileHolds(DataPath("LorvoCal.bin"), "Check the tyres")) << "the save waits for the pause";
    EXPECT_GT(m_periods.CountAsked(store::kSavePauseMs), 0u) << "the save asks for the real pause";

    const long waited
        = gui::WaitForFileHolding(DataPath("LorvoCal.bin"), "Check the tyres", shelltest::kTestSaveWaitMs);
    ASSERT_GE(waited, 0) << "LorvoCal.bin did not get the entry while the program ran";
    EXPECT_GE(waited, static_cast<long>(shelltest::kTestSavePauseMs) - 300);
    EXPECT_EQ(gui::ReadFileBytes(DataPath("LorvoCal.bin")).size(), 204u);
    // The file is in place a moment before the writer's answer reaches the
    // window, which then counts the changes saved.
    EXPECT_TRUE(gui::PumpUntil([&] { return !m_frame->Store().HasUnsavedChanges(); }, 2000));
    EXPECT_TRUE(IsWindow(planner->Handle())) << "the planner stays open";
    EXPECT_TRUE(IsWindowVisible(m_frame->Handle()));
}

TEST_F(SaveAfterChange, AToDoRowCommittedWithEnterIsOnDiskAfterThePause)
{
    ASSERT_NE(StartFrame(), nullptr);
    ToDo* toDo = OpenToDoList();
    ASSERT_NE(toDo, nullptr);
    ASSERT_TRUE(shelltest::FileExists(DataPath("per.bin"))) << "made at the first opening";
    gui::Type("Buy stamps", toDo->Editor()->Handle());
    gui::PressEnter(toDo->Editor()->Handle());
    EXPECT_EQ(toDo->SelectedRow(), 1) << "Enter moved on to the next row";
    EXPECT_FALSE(gui::FileHolds(DataPath("per.bin"), "Buy stamps")) << "the save waits for the pause";
    EXPECT_GT(m_periods.CountAsked(store::kSavePauseMs), 0u) << "the save asks for the real pause";

    const long waited = gui::WaitForFileHolding(DataPath("per.bin"), "Buy stamps", shelltest::kTestSaveWaitMs);
    ASSERT_GE(waited, 0) << "per.bin did not get the row while the list stayed open";
    EXPECT_GE(waited, static_cast<long>(shelltest::kTestSavePauseMs) - 300);
    EXPECT_EQ(gui::ReadFileBytes(DataPath("per.bin")).size(), 2640u);
    EXPECT_EQ(TheToDoWindow(), toDo) << "the list stays open";
}

TEST_F(SaveAfterChange, TheEndOfTheSessionWritesTheToDoListsAndTheNotesShown)
{
    ASSERT_NE(StartFrame(), nullptr);
    ToDo* toDo = OpenToDoList();
    ASSERT_NE(toDo, nullptr);
    gui::Type("Pay the rent", toDo->Editor()->Handle());

    AppointBook2* planner = OpenTodaysPlanner();
    ASSERT_NE(planner, nullptr);
    SendMessageA(planner->Handle(), WM_COMMAND, IDM_DP_NOTES, 0);
    gui::PumpPending();
    EditView* notes = TheNotesWindow();
    ASSERT_NE(notes, nullptr);
    ASSERT_NE(shelltest::ClickIntoNotes(*notes), nullptr) << "a click edits the notes";
    gui::Type("Bring the charger", notes->Editor());
    const std::string notesPath = notes->Path();
    ASSERT_FALSE(notesPath.empty());

    // No pause: the session ends at once.
    gui::MessageScript noBoxes;
    HWND frame = m_frame->Handle();
    SendMessageA(frame, WM_QUERYENDSESSION, 0, 0);
    SendMessageA(frame, WM_ENDSESSION, TRUE, 0);

    EXPECT_TRUE(gui::FileHolds(DataPath("per.bin"), "Pay the rent"));
    EXPECT_EQ(gui::ReadFileBytes(DataPath("per.bin")).size(), 2640u);
    EXPECT_NE(gui::ReadFileBytes(notesPath).find("Bring the charger"), std::string::npos) << notesPath;
    EXPECT_TRUE(IsWindow(frame)) << "the system ends the process; the windows stay until then";
}

}  // namespace

namespace {

// Typing that never pauses for the save's pause: a key a second for 30
// seconds, through the message loop, into a to-do row and today's notes,
// with the real pause. Both files hold the text typed so far before the
// typing stops, at the latest 10 seconds after its first key.
class TypingWithoutAPause : public shelltest::ShellMainTest { };

TEST_F(TypingWithoutAPause, ReachesTheDiskBeforeTheTypingStops)
{
    ASSERT_NE(StartFrame(), nullptr);
    const std::string notesPath = DayNotesFile(2024, 3, 15);
    ASSERT_TRUE(shelltest::WriteFileBytes(notesPath, "Notes"));
    ASSERT_NE(OpenTodaysPlanner(), nullptr);
    EditView* notes = TheNotesWindow();
    ASSERT_NE(notes, nullptr);
    const HWND notesEditor = shelltest::ClickIntoNotes(*notes);
    ASSERT_NE(notesEditor, nullptr);
    SendMessageA(notesEditor, EM_SETSEL, 5, 5);
    ToDo* toDo = OpenToDoList();
    ASSERT_NE(toDo, nullptr);
    const HWND rowEditor = toDo->Editor()->Handle();
    const std::string per = DataPath("per.bin");

    const DWORD start = GetTickCount();
    DWORD rowOnDisk = 0, notesOnDisk = 0;
    for (int key = 0; key < 30; ++key) {
        gui::Type("a", rowEditor);
        gui::Type("b", notesEditor);
        const DWORD next = start + 1000 * static_cast<DWORD>(key + 1);
        gui::PumpUntil([&] {
            const DWORD now = GetTickCount();
            if (!rowOnDisk && gui::FileHolds(per, "aa"))
                rowOnDisk = now - start;
            if (!notesOnDisk && gui::ReadFileBytes(notesPath).rfind("Notesbb", 0) == 0)
                notesOnDisk = now - start;
            return static_cast<int>(now - next) >= 0;
        }, 2000);
    }
    EXPECT_NE(rowOnDisk, 0u) << "the row reached per.bin while it was typed";
    EXPECT_NE(notesOnDisk, 0u) << "the notes reached their file while they were typed";
    EXPECT_LE(rowOnDisk, store::kSaveCapMs + 2500);
    EXPECT_LE(notesOnDisk, store::kSaveCapMs + 2500);
}

}  // namespace

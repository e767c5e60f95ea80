// The notes window: what it shows, when its text reaches the file, and how
// it switches between dates.
#include <string>

#include "PlannerDialogsFixture.h"
#include "fw/win/Gdi.h"
#include "planner/EditView.h"
#include "planner/NotesFiles.h"
#include "res/resource.h"
#include "store/SettingsRecord.h"
#include "tests/gui/harness/Harness.h"

namespace planner_test {
namespace {

// Stands for the day planner that opened the notes window.
class FakePlanner : public NotesPlanner {
public:
    void CommitSlotEditor() override { ++commits; }
    int commits = 0;
};

class NotesWindow : public PlannerDialogsTest {
protected:
    void TearDown() override
    {
        CloseNotesWindow();
        gui::PumpPending();
        PlannerDialogsTest::TearDown();
    }

    EditView* Open(int year, int month, int day)
    {
        EditView* view = OpenNotesWindow(year, month, day, kBand, nullptr);
        EXPECT_NE(view, nullptr);
        EXPECT_EQ(TheNotesWindow(), view);
        return view;
    }

    static std::string WindowText(HWND window)
    {
        char text[512] = {};
        ::GetWindowTextA(window, text, sizeof text);
        return text;
    }

    const RECT kBand = {100, 60, 420, 200};
};

TEST_F(NotesWindow, ShowsTheDatesNotesWithItsTitle)
{
    WriteBytes(DayNotesFile(2024, 3, 5), "Buy flowers\r\r\nCall the florist");
    LOGFONTA plannerLook{};
    plannerLook.lfHeight = -15;
    lstrcpyA(plannerLook.lfFaceName, "Palatino Linotype");
    fw::Font plannerFont(plannerLook);
    EditView* view = OpenNotesWindow(2024, 3, 5, kBand, plannerFont);
    ASSERT_EQ(TheNotesWindow(), view);
    EXPECT_EQ(view->NotesWidth, 315);
    EXPECT_EQ(view->NotesHeight, 110);
    EXPECT_EQ(WindowText(view->Handle()), "Notes for  March 5, 2024");
    EXPECT_EQ(view->Text(), "Buy flowers\r\nCall the florist");
    const LONG style = ::GetWindowLongA(view->Handle(), GWL_STYLE);
    EXPECT_EQ(style & (WS_SYSMENU | WS_THICKFRAME), 0);
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
    RECT placed;
    ::GetWindowRect(view->Handle(), &placed);
    EXPECT_EQ(placed.left, kBand.left);
    EXPECT_EQ(placed.top, kBand.top);
    gui::SaveWindowPng(view->Handle(), "notes_window_page");

    view->BeginEdit();
    ASSERT_TRUE(view->IsEditing());
    EXPECT_EQ(::GetDlgCtrlID(view->Editor()), IDC_NOTES_EDITOR);
    EXPECT_EQ(WindowText(view->Editor()), "Buy flowers\r\nCall the florist");
    EXPECT_EQ(::GetFocus(), view->Editor());
    EXPECT_EQ(::SendMessageA(view->Editor(), EM_GETLIMITTEXT, 0, 0), 320);
    gui::SaveWindowPng(view->Handle(), "notes_window_editing");
    CloseNotesWindow();  // before the font it was given goes
}

TEST_F(NotesWindow, EuropeanTitleNamesTheDayFirst)
{
    store::TheSettings().EuropeanCalendar = 1;
    EditView* view = Open(2024, 3, 5);
    EXPECT_EQ(WindowText(view->Handle()), "Notes for  5 March, 2024");
}

TEST_F(NotesWindow, DateWithoutNotesShowsAnEmptyPageAndWritesNothing)
{
    EditView* view = Open(2024, 9, 1);
    EXPECT_EQ(view->Text(), "");
    EXPECT_EQ(WindowText(view->Handle()), "Notes for  Sept 1, 2024");
    CloseNotesWindow();
    EXPECT_EQ(TheNotesWindow(), nullptr);
    EXPECT_FALSE(NotesFileExists(2024, 9, 1));
}

TEST_F(NotesWindow, TypedNotesReachTheFileWhenTheWindowCloses)
{
    EditView* view = Open(2024, 3, 5);
    FakePlanner planner;
    view->SetPlanner(&planner);
    view->BeginEdit();
    EXPECT_EQ(planner.commits, 1);  // the planner's slot editor ended first
    ::SetWindowTextA(view->Editor(), "a\r\nb");
    CloseNotesWindow();
    EXPECT_EQ(TheNotesWindow(), nullptr);
    EXPECT_EQ(ReadBytes(DayNotesFile(2024, 3, 5)), "a\r\r\nb");

    view = Open(2024, 3, 5);
    EXPECT_EQ(view->Text(), "a\r\nb");
}

TEST_F(NotesWindow, AClickWhileEditingKeepsTheTextTypedSoFar)
{
    EditView* view = Open(2024, 3, 5);
    view->BeginEdit();
    ::SetWindowTextA(view->Editor(), "half a thought");
    ::SendMessageA(view->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50));
    ASSERT_TRUE(view->IsEditing());
    EXPECT_EQ(WindowText(view->Editor()), "half a thought");
    EXPECT_EQ(view->Text(), "half a thought");
}

TEST_F(NotesWindow, EndEditTakesTheTextAndClosesTheEditor)
{
    EditView* view = Open(2024, 3, 5);
    view->BeginEdit();
    HWND editor = view->Editor();
    ::SetWindowTextA(editor, "taken over by the planner");
    view->EndEdit();
    EXPECT_FALSE(view->IsEditing());
    EXPECT_FALSE(::IsWindow(editor));
    EXPECT_EQ(view->Text(), "taken over by the planner");
}

// A planner of another date takes the window over: the old date's notes are
// saved first, and the window stays where it was.
TEST_F(NotesWindow, SwitchingDateSavesTheOldNotes)
{
    WriteBytes(DayNotesFile(2024, 3, 6), "the sixth");
    EditView* view = Open(2024, 3, 5);
    view->BeginEdit();
    ::SetWindowTextA(view->Editor(), "the fifth");
    RECT before;
    ::GetWindowRect(view->Handle(), &before);

    const RECT elsewhere = {500, 500, 700, 700};
    ShowNotesForDate(2024, 3, 6, elsewhere, nullptr);
    EXPECT_EQ(TheNotesWindow(), view);
    EXPECT_EQ(ReadBytes(DayNotesFile(2024, 3, 5)), "the fifth");
    EXPECT_FALSE(view->IsEditing());
    EXPECT_EQ(view->Text(), "the sixth");
    EXPECT_EQ(WindowText(view->Handle()), "Notes for  March 6, 2024");
    RECT after;
    ::GetWindowRect(view->Handle(), &after);
    EXPECT_TRUE(::EqualRect(&before, &after));
    EXPECT_EQ(view->NotesWidth, 315);

    // A date without notes still takes the window, with an empty page.
    ShowNotesForDate(2024, 3, 7, elsewhere, nullptr);
    EXPECT_EQ(view->Text(), "");
    EXPECT_EQ(ReadBytes(DayNotesFile(2024, 3, 6)), "the sixth");
    EXPECT_FALSE(NotesFileExists(2024, 3, 7));
}

TEST_F(NotesWindow, OpeningAgainLeavesOneWindowAndSavesTheFirst)
{
    EditView* first = Open(2024, 3, 5);
    HWND firstWindow = first->Handle();
    first->BeginEdit();
    ::SetWindowTextA(first->Editor(), "first date");
    EditView* second = Open(2024, 3, 6);
    EXPECT_FALSE(::IsWindow(firstWindow));
    EXPECT_EQ(TheNotesWindow(), second);
    EXPECT_EQ(ReadBytes(DayNotesFile(2024, 3, 5)), "first date");
}

TEST_F(NotesWindow, ClosedWindowOpensOnlyForADateWithNotes)
{
    ShowNotesForDate(2024, 3, 5, kBand, nullptr);
    EXPECT_EQ(TheNotesWindow(), nullptr);

    WriteBytes(DayNotesFile(2024, 3, 5), "kept");
    ShowNotesForDate(2024, 3, 5, kBand, nullptr);
    ASSERT_NE(TheNotesWindow(), nullptr);
    EXPECT_EQ(TheNotesWindow()->Text(), "kept");
}

// The system destroys the notes window on its own at the program's end,
// before any planner closes it: the text typed since still reaches the file.
TEST_F(NotesWindow, DestroyedWindowStillSavesItsNotes)
{
    EditView* view = Open(2024, 3, 5);
    view->BeginEdit();
    ::SetWindowTextA(view->Editor(), "typed just before the end");
    ::DestroyWindow(view->Handle());
    EXPECT_EQ(TheNotesWindow(), nullptr);
    EXPECT_EQ(ReadBytes(DayNotesFile(2024, 3, 5)), "typed just before the end");
}

TEST_F(NotesWindow, EscapeWritesTheNotesAndClosesTheWindow)
{
    EditView* view = Open(2024, 3, 5);
    view->BeginEdit();
    ::SetWindowTextA(view->Editor(), "  escape  ");
    HWND window = view->Handle();
    ::SendMessageA(window, WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_EQ(ReadBytes(DayNotesFile(2024, 3, 5)), "escape");
    gui::PumpPending();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(TheNotesWindow(), nullptr);

    view = Open(2024, 3, 5);
    EXPECT_EQ(view->Text(), "escape");
}

TEST_F(NotesWindow, EmptiedNotesDeleteTheFile)
{
    WriteBytes(DayNotesFile(2024, 3, 5), "old");
    EditView* view = Open(2024, 3, 5);
    view->BeginEdit();
    ::SetWindowTextA(view->Editor(), " \r\n ");
    CloseNotesWindow();
    EXPECT_FALSE(NotesFileExists(2024, 3, 5));
}

TEST_F(NotesWindow, FailedSaveOnCloseNamesThePath)
{
    EditView* view = Open(2024, 3, 5);
    const std::string path = view->Path();
    view->BeginEdit();
    ::SetWindowTextA(view->Editor(), "cannot be written");
    ASSERT_TRUE(::RemoveDirectoryA(Folder().c_str()));  // the notes folder has gone
    gui::MessageScript boxes{{"Your notes could not be saved to\n" + path}};
    CloseNotesWindow();
    EXPECT_EQ(boxes.Pending(), 0u);
    EXPECT_FALSE(NotesFileExists(2024, 3, 5));
    ::CreateDirectoryA(Folder().c_str(), nullptr);
}

}  // namespace
}  // namespace planner_test

// The notes window: what it shows, when its text reaches the file, and how
// it switches between dates.
#include <string>
#include <vector>

#include "PlannerDialogsFixture.h"
#include "fw/win/Gdi.h"
#include "planner/EditView.h"
#include "planner/NotesFiles.h"
#include "res/resource.h"
#include "store/ChangeSaver.h"
#include "store/SaveFailures.h"
#include "store/SavePause.h"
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

    // A click on the page, through the message loop; the editor it opened.
    static HWND ClickPage(EditView* view)
    {
        ::PostMessageA(view->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 40));
        ::PostMessageA(view->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(40, 40));
        gui::PumpPending();
        return view->Editor();
    }

    // Dates a file back to 2020, so that any later write shows in its time.
    static void MakeOld(const std::string& path)
    {
        HANDLE file = ::CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
        SYSTEMTIME old = {2020, 1, 3, 1, 12, 0, 0, 0};
        FILETIME time;
        ::SystemTimeToFileTime(&old, &time);
        EXPECT_TRUE(::SetFileTime(file, nullptr, nullptr, &time));
        ::CloseHandle(file);
    }
    static ULONGLONG WriteTime(const std::string& path)
    {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
            return 0;
        return (static_cast<ULONGLONG>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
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

    ClickPage(view);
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
    ClickPage(view);
    EXPECT_EQ(planner.commits, 1);  // the planner's slot editor ended first
    ::SetWindowTextA(view->Editor(), "a\r\nb");
    CloseNotesWindow();
    EXPECT_EQ(TheNotesWindow(), nullptr);
    EXPECT_EQ(gui::ReadFileBytes(DayNotesFile(2024, 3, 5)), "a\r\r\nb");

    view = Open(2024, 3, 5);
    EXPECT_EQ(view->Text(), "a\r\nb");
}

// The program may be killed while the window is open: what was typed is on
// disk once the typing pauses, and the user types on in the same editor.
TEST_F(NotesWindow, TypedNotesReachTheFileAfterAPauseWhileTheEditorStaysOpen)
{
    // A shorter pause waited, the real one asked for.
    const UINT pause = 800;
    gui::TimerPeriods periods(gui::TimerPeriods::Shorten(store::kSavePauseMs, pause));
    EditView* view = Open(2024, 3, 5);
    const HWND editor = ClickPage(view);
    ASSERT_NE(editor, nullptr) << "a click edits the notes";
    const std::string path = DayNotesFile(2024, 3, 5);
    gui::Type("Buy milk ", editor);
    EXPECT_FALSE(FileExists(path)) << "no save while typing";
    ::SendMessageA(editor, EM_SETSEL, 4, 8);  // "milk" selected

    EXPECT_GT(periods.CountAsked(store::kSavePauseMs), 0u) << "the save asks for the real pause";
    const long waited = gui::WaitForFileBytes(path, "Buy milk", 3 * pause + 2000);
    ASSERT_GE(waited, 0) << "the notes did not reach the file while the window stayed open";
    EXPECT_GE(waited, static_cast<long>(pause) - 300) << "the save waits for the pause";
    ASSERT_EQ(TheNotesWindow(), view);
    EXPECT_EQ(view->Editor(), editor) << "the editing goes on";
    EXPECT_TRUE(::IsWindowVisible(editor));
    EXPECT_EQ(WindowText(editor), "Buy milk ") << "the editor keeps the text as typed";
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageA(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 4u);
    EXPECT_EQ(end, 8u);
    EXPECT_EQ(::GetFocus(), editor);
    gui::SaveWindowPng(view->Handle(), "notes_window_saved_while_editing");

    // Typing on replaces the selection; the next pause writes that too.
    gui::Type("bread", editor);
    EXPECT_EQ(gui::ReadFileBytes(path), "Buy milk");
    EXPECT_GE(gui::WaitForFileBytes(path, "Buy bread", 3 * pause + 2000), 0);
    EXPECT_EQ(WindowText(editor), "Buy bread ");
    EXPECT_EQ(FilesIn(Folder()), std::vector<std::string>{"20240305.txt"}) << "no temporary file is left";
}

// A pause writes only notes that changed from what the file holds: the file
// keeps its bytes and its time, and a date without notes gets no file.
TEST_F(NotesWindow, APauseWithoutAChangeWritesNothing)
{
    const char kHeldText[] = "\ncould not be read: another program may be holding it open. It is left as it is, "
                             "and these notes cannot be changed until LorvoCal can read them.";
    struct Case {
        const char* name;
        const char* bytes;  // the date's file, null for none
        bool held;          // another program holds it without sharing it
        const char* typed;
        bool typedOnAnotherDate;  // then the window switches to this date
    };
    const Case cases[] = {
        {"a change undone", "Old notes", false, "x\b", false},
        {"blanks on a date without notes", nullptr, false, "  ", false},
        {"padded notes of the date switched to", "  padded  \r\r\n", false, "elsewhere", true},
        {"kept notes of the date switched to", "held notes", true, "elsewhere", true},
    };
    int day = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++day;
        const std::string path = DayNotesFile(2024, 3, day);
        HANDLE held = INVALID_HANDLE_VALUE;
        if (c.bytes) {
            WriteBytes(path, c.bytes);
            MakeOld(path);
        }
        if (c.held)
            held = ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        const ULONGLONG time = WriteTime(path);
        {
            gui::MessageScript boxes;
            if (c.held)
                boxes.Expect("The notes file\n" + path + kHeldText);
            EditView* view = Open(2024, c.typedOnAnotherDate ? 4 : 3, day);
            ASSERT_NE(view, nullptr);
            const HWND editor = ClickPage(view);
            ASSERT_NE(editor, nullptr);
            gui::Type(c.typed, editor);
            if (c.typedOnAnotherDate) {
                ShowNotesForDate(2024, 3, day, kBand, nullptr);
                EXPECT_EQ(gui::ReadFileBytes(DayNotesFile(2024, 4, day)), c.typed) << "saved at the switch";
            }
            gui::PumpFor(store::kSavePauseMs + 700);

            EXPECT_EQ(WriteTime(path), time);
            EXPECT_EQ(FileExists(path), c.bytes != nullptr);
            EXPECT_EQ(boxes.Pending(), 0u);
            EXPECT_EQ(boxes.Shown().size(), c.held ? 1u : 0u);
            CloseNotesWindow();
        }
        if (held != INVALID_HANDLE_VALUE)
            ::CloseHandle(held);
        if (c.held) {
            EXPECT_EQ(gui::ReadFileBytes(path), c.bytes) << "a file that could not be read is never written";
        }
    }
}

TEST_F(NotesWindow, AClickWhileEditingKeepsTheTextTypedSoFar)
{
    EditView* view = Open(2024, 3, 5);
    ClickPage(view);
    ::SetWindowTextA(view->Editor(), "half a thought");
    ::SendMessageA(view->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50));
    ASSERT_TRUE(view->IsEditing());
    EXPECT_EQ(WindowText(view->Editor()), "half a thought");
    EXPECT_EQ(view->Text(), "half a thought");
}

TEST_F(NotesWindow, EndEditTakesTheTextAndClosesTheEditor)
{
    EditView* view = Open(2024, 3, 5);
    ClickPage(view);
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
    ClickPage(view);
    ::SetWindowTextA(view->Editor(), "the fifth");
    RECT before;
    ::GetWindowRect(view->Handle(), &before);

    const RECT elsewhere = {500, 500, 700, 700};
    ShowNotesForDate(2024, 3, 6, elsewhere, nullptr);
    EXPECT_EQ(TheNotesWindow(), view);
    EXPECT_EQ(gui::ReadFileBytes(DayNotesFile(2024, 3, 5)), "the fifth");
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
    EXPECT_EQ(gui::ReadFileBytes(DayNotesFile(2024, 3, 6)), "the sixth");
    EXPECT_FALSE(NotesFileExists(2024, 3, 7));
}

TEST_F(NotesWindow, OpeningAgainLeavesOneWindowAndSavesTheFirst)
{
    EditView* first = Open(2024, 3, 5);
    HWND firstWindow = first->Handle();
    ClickPage(first);
    ::SetWindowTextA(first->Editor(), "first date");
    EditView* second = Open(2024, 3, 6);
    EXPECT_FALSE(::IsWindow(firstWindow));
    EXPECT_EQ(TheNotesWindow(), second);
    EXPECT_EQ(gui::ReadFileBytes(DayNotesFile(2024, 3, 5)), "first date");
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
    ClickPage(view);
    ::SetWindowTextA(view->Editor(), "typed just before the end");
    ::DestroyWindow(view->Handle());
    EXPECT_EQ(TheNotesWindow(), nullptr);
    EXPECT_EQ(gui::ReadFileBytes(DayNotesFile(2024, 3, 5)), "typed just before the end");
}

TEST_F(NotesWindow, EscapeWritesTheNotesAndClosesTheWindow)
{
    EditView* view = Open(2024, 3, 5);
    ClickPage(view);
    ::SetWindowTextA(view->Editor(), "  escape  ");
    HWND window = view->Handle();
    gui::SendKey(window, VK_ESCAPE);
    EXPECT_EQ(gui::ReadFileBytes(DayNotesFile(2024, 3, 5)), "escape");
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
    ClickPage(view);
    ::SetWindowTextA(view->Editor(), " \r\n ");
    CloseNotesWindow();
    EXPECT_FALSE(NotesFileExists(2024, 3, 5));
}

TEST_F(NotesWindow, FailedSaveOnCloseNamesThePath)
{
    EditView* view = Open(2024, 3, 5);
    const std::string path = view->Path();
    ClickPage(view);
    ::SetWindowTextA(view->Editor(), "cannot be written");
    ASSERT_TRUE(::CreateDirectoryA(path.c_str(), nullptr));  // a folder stands where the file belongs
    // The window goes, the text stays, to be tried again; the failure is
    // recorded for the main frame to tell, and no box comes from the close.
    gui::MessageScript noBox;
    CloseNotesWindow();
    gui::PumpPending();
    EXPECT_EQ(store::TakeSaveFailuresToTell(),
              std::vector<std::string>{store::SaveFailureMessage(
                  "notes", store::SaveOutcome{store::FileSave::NotOpened, path}, store::SaveAdvice::Retry)});
    ASSERT_TRUE(::RemoveDirectoryA(path.c_str()));
    EXPECT_FALSE(NotesFileExists(2024, 3, 5));

    // The date opened again shows what could not be written, and its close
    // writes it.
    view = Open(2024, 3, 5);
    EXPECT_EQ(view->Text(), "cannot be written");
    CloseNotesWindow();
    EXPECT_EQ(gui::ReadFileBytes(path), "cannot be written");
}

// A notes folder deleted after the start (or a moved profile) is made
// again by the next save: the notes reach their file, and nothing is told.
TEST_F(NotesWindow, ANotesFolderThatHasGoneIsMadeAgainByTheSave)
{
    EditView* view = Open(2024, 3, 5);
    const std::string path = view->Path();
    view->BeginEdit();
    ::SetWindowTextA(view->Editor(), "written all the same");
    ASSERT_TRUE(::RemoveDirectoryA(Folder().c_str()));
    gui::MessageScript none;
    CloseNotesWindow();
    EXPECT_TRUE(none.Shown().empty());
    EXPECT_EQ(gui::ReadFileBytes(path), "written all the same");
}

}  // namespace
}  // namespace planner_test

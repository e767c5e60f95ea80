// The to-do window driven as a user drives it: menu commands, keys through
// the message loop, clicks on the rows; the files it leaves behind.
#include <algorithm>
#include <cstring>

#include "planner/EditBox.h"
#include "planner/ToDoHelp.h"
#include "res/resource.h"
#include "store/SettingsRecord.h"
#include "tests/gui/harness/Clipboard.h"
#include "tests/gui/todo/ToDoFixture.h"

namespace todotest {
namespace {

using gui::ClipboardText;
using gui::PutClipboardText;

// Enabled state of a menu item after its pop-up was prepared, as when the
// user opens it.
bool ItemEnabled(HWND window, int popupIndex, UINT id)
{
    HMENU popup = GetSubMenu(GetMenu(window), popupIndex);
    // The pop-up's own index is passed, so the window updates the items' states first; an item
    // counts as not enabled if it is either MF_GRAYED or MF_DISABLED.
    SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), popupIndex);
    return !(GetMenuState(popup, id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED));
}

using ToDoWindow = ToDoTest;

TEST_F(ToDoWindow, FirstOpeningWritesThreeEmptyFilesAndShowsPersonalWithRowZeroInTheEditor)
{
    ToDo* toDo = Open();
    ASSERT_NE(toDo, nullptr);
    for (int list = 0; list < 3; ++list)
        EXPECT_EQ(FileOf(list), std::string(store::kToDoFileBytes, '\0')) << list;
    EXPECT_EQ(Title(), "Things to do...   (Personal)");
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(GetFocus(), Editor());
    EXPECT_EQ(toDo->SelectedRow(), 0);
    EXPECT_NE(GetMenu(toDo->Handle()), nullptr) << "the menu came with the first paint";
    EXPECT_EQ(GetWindow(toDo->Handle(), GW_OWNER), m_view.Handle());
    // 22 rows fit the client area below the caption and the menu bar.
    RECT client;
    GetClientRect(toDo->Handle(), &client);
    // Rows start at multiples of RowHeight, so 22 rows need 22 row heights: with a row height of
    // 20 the client area must be at least 440 pixels tall.
    EXPECT_GE(client.bottom, 22 * toDo->RowHeight());
    EXPECT_FALSE(gui::SaveWindowPng(toDo->Handle(), "todo_personal_empty").empty());
}

TEST_F(ToDoWindow, TypedRowsReachTheirFilesAtCloseAndComeBackAtTheNextOpening)
{
    Open();
    gui::Type("Buy milk");
    EXPECT_EQ(Window()->Lists()[0][0].text, "Buy milk") << "every keystroke is kept in the row";
    // Return moves the editor from row 0 to row 1, Tab to row 2 and Down to row 3; the file checks
    // below find the texts in rows 0, 1 and 3.
    gui::PressKey(VK_RETURN);
    gui::Type("Call Anna");
    gui::PressKey(VK_TAB);
    gui::PressKey(VK_DOWN);
    gui::Type("Third");
    // The switch keeps the editor on row 3, so Report lands in row 3 of Work and Bike in row 3 of
    // Other.
    Command(IDM_TODO_WORK);
    gui::Type("Report");
    EXPECT_EQ(Window()->SelectedRow(), 3) << "the editor keeps its row number in the new list";
    Command(IDM_TODO_OTHER);
    gui::Type("Bike");
    EXPECT_EQ(Title(), "Things to do...   (Other)");
    EXPECT_FALSE(gui::SaveWindowPng(Window()->Handle(), "todo_other_typed").empty());
    Command(IDM_TODO_PERSONAL);
    // Back in Personal, the editor is on row 3 and shows that row's text.
    EXPECT_EQ(EditorText(), "Third");
    EXPECT_FALSE(gui::SaveWindowPng(Window()->Handle(), "todo_personal_typed").empty());

    EXPECT_EQ(RowsInFile(0)[0].text, "") << "nothing is written before the window closes";
    // Both values are read before closing, because after the close the window is gone.
    const int repaints = m_plannerHost.monthRepaints;
    const int rowHeight = Window()->RowHeight();
    CloseWindow();
    EXPECT_EQ(Window(), nullptr);
    // Closing asks the month view to repaint at least once.
    EXPECT_GT(m_plannerHost.monthRepaints, repaints);
    for (int list = 0; list < 3; ++list)
        EXPECT_EQ(FileOf(list).size(), store::kToDoFileBytes);
    EXPECT_EQ(RowsInFile(0)[0].text, "Buy milk");
    EXPECT_EQ(RowsInFile(0)[1].text, "Call Anna");
    EXPECT_EQ(RowsInFile(0)[3].text, "Third");
    EXPECT_EQ(RowsInFile(1)[3].text, "Report");
    EXPECT_EQ(RowsInFile(2)[3].text, "Bike");
    // A row's top is its index times the row height; with a height of 20, row 1's record keeps a
    // top of 20.
    EXPECT_EQ(RowsInFile(0)[1].top, rowHeight) << "each record keeps its row's last place";

    ToDo* again = Open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Title(), "Things to do...   (Personal)");
    // A new opening starts on Personal row 0, not on row 3 where the editor was at the close.
    EXPECT_EQ(again->SelectedRow(), 0);
    EXPECT_EQ(EditorText(), "Buy milk");
    EXPECT_EQ(again->Lists()[1][3].text, "Report");
}

TEST_F(ToDoWindow, MovesStopAtTheLastAndTheFirstRow)
{
    ToDo* toDo = Open();
    gui::PressKey(VK_UP);
    EXPECT_EQ(toDo->SelectedRow(), 0);
    // The 25 presses are more than the 22 rows, and the selection stops at row 21, the last one.
    for (int i = 0; i < 25; ++i)
        gui::PressKey(VK_DOWN);
    EXPECT_EQ(toDo->SelectedRow(), 21);
    // On the last row, Tab, Return and Down neither wrap to the top nor add a row.
    for (UINT key : {VK_TAB, VK_RETURN, VK_DOWN})
        gui::PressKey(key);
    EXPECT_EQ(toDo->SelectedRow(), 21);
    RECT editor;
    GetWindowRect(Editor(), &editor);
    MapWindowPoints(nullptr, toDo->Handle(), reinterpret_cast<POINT*>(&editor), 2);
    // The screen rectangle is mapped into the list's client area; the editor sits 2 pixels below
    // its row's top, so with a row height of 20, row 21 gives 422.
    EXPECT_EQ(editor.top, 21 * toDo->RowHeight() + 2);
    gui::PressKey(VK_PRIOR);
    gui::PressKey(VK_NEXT);
    // The wheel message goes straight to the editor, so only the editor's own handling of it is
    // tested.
    SendMessageA(Editor(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(toDo->SelectedRow(), 21) << "Page keys and the wheel do nothing here";
    gui::PressKey(VK_UP);
    EXPECT_EQ(toDo->SelectedRow(), 20);
}

TEST_F(ToDoWindow, ClicksOnTheRowsSelectTheUpperRowOnTheirSharedLine)
{
    ToDo* toDo = Open();
    const int h = toDo->RowHeight();
    // Row 3 spans 3h to 4h inclusive and row 4 starts at 4h, so y = 4h lies on both, and the upper
    // row wins; one pixel lower lies on row 4 alone.
    ClickAt(1, 4 * h);  // the line between rows 3 and 4
    EXPECT_EQ(toDo->SelectedRow(), 3);
    ClickAt(1, 4 * h + 1);
    EXPECT_EQ(toDo->SelectedRow(), 4);
    ClickAt(1, RowPoint(10).y);
    EXPECT_EQ(toDo->SelectedRow(), 10);
    HWND editor = Editor();
    RECT client;
    GetClientRect(toDo->Handle(), &client);
    // This is checked only when the client area reaches below row 21's bottom line at 22h;
    // otherwise no point below every row exists to click.
    if (client.bottom > 22 * h + 1) {
        ClickAt(1, 22 * h + 1);  // below row 21
        EXPECT_EQ(toDo->SelectedRow(), 10);
        EXPECT_EQ(Editor(), editor) << "a click outside every row changes nothing";
    }
    gui::Type("clicked");
    EXPECT_EQ(toDo->Lists()[0][10].text, "clicked");
}

TEST_F(ToDoWindow, TheEditorTakesNinetyNineCharacters)
{
    ToDo* toDo = Open();
    // 105 characters are typed and only the first 99 are kept; the other 6 never reach the row.
    gui::Type(std::string(105, 'x'));
    EXPECT_EQ(toDo->Lists()[0][0].text, std::string(99, 'x'));
}

TEST_F(ToDoWindow, CopyToClipboardGivesTheTitleTheFilledRowsAndAnEmptyLine)
{
    ToDo* toDo = Open();
    Command(IDM_TODO_WORK);
    gui::Type("a");
    // Five Downs put b on row 5. Rows 1 to 4 stay empty and are left out of the copy, which holds
    // the title, each filled row and then an empty line, each ending in CR LF.
    for (int i = 0; i < 5; ++i)
        gui::PressKey(VK_DOWN);
    gui::Type("b");
    Command(IDM_TODO_COPY_TO_CLIPBOARD);
    EXPECT_EQ(ClipboardText(), "Things to do...   (Work)\r\na\r\nb\r\n\r\n");
    // The window's own ClipboardText builds the same string without going through the clipboard.
    EXPECT_EQ(toDo->ClipboardText(), "Things to do...   (Work)\r\na\r\nb\r\n\r\n");
    Command(IDM_TODO_OTHER);
    Command(IDM_TODO_COPY_TO_CLIPBOARD);
    // A list with no filled row gives only the title and the empty line.
    EXPECT_EQ(ClipboardText(), "Things to do...   (Other)\r\n\r\n");
}

TEST_F(ToDoWindow, DeleteCutsTheRowAndAnEmptyRowLeavesTheClipboardAlone)
{
    ToDo* toDo = Open();
    gui::Type("Old news");
    Command(IDM_TODO_DELETE);
    EXPECT_EQ(toDo->Lists()[0][0].text, "");
    EXPECT_EQ(ClipboardText(), "Old news");
    // Row 0 is now empty, so a second Delete must leave alone the text put on the clipboard
    // beforehand.
    ASSERT_TRUE(PutClipboardText(toDo->Handle(), "kept"));
    Command(IDM_TODO_DELETE);
    EXPECT_EQ(ClipboardText(), "kept");
    Command(IDM_TODO_PASTE);
    EXPECT_EQ(toDo->Lists()[0][0].text, "kept");
}

TEST_F(ToDoWindow, TheEditMenuFollowsTheEditor)
{
    ToDo* toDo = Open();
    HWND w = toDo->Handle();
    const int edit = 4;  // Commands, Personal, Work, Other, Edit
    // With an empty editor, Paste is the only one of these five items that is enabled.
    EXPECT_FALSE(ItemEnabled(w, edit, IDM_TODO_UNDO));
    EXPECT_FALSE(ItemEnabled(w, edit, IDM_TODO_CUT));
    EXPECT_FALSE(ItemEnabled(w, edit, IDM_TODO_COPY));
    EXPECT_TRUE(ItemEnabled(w, edit, IDM_TODO_PASTE));
    EXPECT_FALSE(ItemEnabled(w, edit, IDM_TODO_SELECT_ALL));
    gui::Type("word");
    // Typing enables Undo and Select All, but Cut and Copy wait until there is a selection.
    EXPECT_TRUE(ItemEnabled(w, edit, IDM_TODO_UNDO));
    EXPECT_TRUE(ItemEnabled(w, edit, IDM_TODO_SELECT_ALL));
    Command(IDM_TODO_SELECT_ALL);
    EXPECT_TRUE(ItemEnabled(w, edit, IDM_TODO_CUT));
    EXPECT_TRUE(ItemEnabled(w, edit, IDM_TODO_COPY));
    Command(IDM_TODO_CUT);
    EXPECT_EQ(toDo->Lists()[0][0].text, "");
    Command(IDM_TODO_UNDO);
    EXPECT_EQ(toDo->Lists()[0][0].text, "word");
    // Pop-up 0 is Commands; its items stay enabled with text in the editor.
    EXPECT_TRUE(ItemEnabled(w, 0, IDM_TODO_COPY_TO_CLIPBOARD));
    EXPECT_TRUE(ItemEnabled(w, 0, IDM_TODO_SCHEDULE));
    EXPECT_TRUE(ItemEnabled(w, 0, IDM_TODO_CLOSE));
}

TEST_F(ToDoWindow, EscInTheEditorAndTheCloseCommandCloseTheWindowAndWriteTheFiles)
{
    Open();
    gui::Type("by Esc");
    // Esc in the editor closes the window, and the Personal file is written on the way out.
    gui::PressKey(VK_ESCAPE);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(RowsInFile(0)[0].text, "by Esc");
    Open();
    Command(IDM_TODO_WORK);
    gui::Type("by Close");
    Command(IDM_TODO_CLOSE);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(RowsInFile(1)[0].text, "by Close");
}

TEST_F(ToDoWindow, OpeningAgainBringsTheSameWindowForward)
{
    ToDo* first = Open();
    HWND hwnd = first->Handle();
    // The view is made active first, so the second Open has to bring the existing list forward
    // again.
    SetActiveWindow(m_view.Handle());
    ToDo* second = Open();
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->Handle(), hwnd);
    EXPECT_EQ(GetActiveWindow(), hwnd);
}

TEST_F(ToDoWindow, ThePositionIsKeptAndAnUnsetPositionOpensNearTheBottomLeftCorner)
{
    ToDo* toDo = Open();
    RECT r = toDo->WindowRect();
    // With the fixture's default settings the list opens at (60, 40).
    EXPECT_EQ(r.left, 60);
    EXPECT_EQ(r.top, 40);
    SetWindowPos(toDo->Handle(), nullptr, 120, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(store::TheSettings().ToDoPos.left, 120);
    EXPECT_EQ(store::TheSettings().ToDoPos.top, 90);
    CloseWindow();

    // {0, 0} counts as unset: the window opens at the left edge with its bottom 50 pixels above
    // the screen's bottom, and the top is kept at 0 or more. For example, a screen 768 high and a
    // window 500 high give a top of 218.
    store::TheSettings().ToDoPos = {0, 0};
    toDo = Open();
    r = toDo->WindowRect();
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, std::max<long>(0, GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top) - 50));
    CloseWindow();

    // A window opens wholly on the screen, whatever was stored.
    store::TheSettings().ToDoPos = {-20, -20};
    // A stored {-20, -20} is pulled in to (0, 0), so no part of the window is off the screen.
    toDo = Open();
    r = toDo->WindowRect();
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
}

TEST_F(ToDoWindow, AStoredPositionOffTheScreenOpensWhollyOnIt)
{
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const struct {
        const char* what;
        int x, y;
    } cases[] = {
        {"left of the screen", -300, 100},
        {"below and right of it", 5000, 3000},
        {"the parked spot of a minimised window", -32000, -32000},
        {"half past the right edge", static_cast<int>(work.right) - 50, 100},
    };
    // Each stored position is tried on a fresh opening and then closed, so each case depends only
    // on its own stored value.
    for (const auto& c : cases) {
        store::TheSettings().ToDoPos = {c.x, c.y};
        ToDo* toDo = Open();
        EXPECT_TRUE(gui::WhollyOnScreen(toDo->Handle())) << c.what;
        CloseWindow();
    }
}

TEST_F(ToDoWindow, AMinimisedListKeepsThePositionItHadBefore)
{
    ToDo* toDo = Open();
    SetWindowPos(toDo->Handle(), nullptr, 150, 70, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(toDo->Handle(), SW_MINIMIZE);
    gui::PumpPending();
    ASSERT_TRUE(IsIconic(toDo->Handle()));
    EXPECT_EQ(store::TheSettings().ToDoPos.left, 150);
    EXPECT_EQ(store::TheSettings().ToDoPos.top, 70);
    CloseWindow();
    EXPECT_EQ(store::TheSettings().ToDoPos.left, 150) << "not the parked spot (-32000, -32000)";
    EXPECT_EQ(store::TheSettings().ToDoPos.top, 70);

    toDo = Open();
    const RECT r = toDo->WindowRect();
    // The reopened window stands where it was before it was minimised.
    EXPECT_EQ(r.left, 150);
    EXPECT_EQ(r.top, 70);
}

TEST_F(ToDoWindow, QuickHintsRunWithTheWindowDisabled)
{
    ToDo* toDo = Open();
    gui::DialogScript dialogs;
    bool disabled = false;
    std::string caption;
    std::string picture;
    // The callback runs while the hints dialog is up, so it sees whether the list is disabled at
    // that moment; SC_CLOSE is posted so the dialog can end through its own loop.
    dialogs.Expect(IDD_TODO_HINTS, [&](fw::Dialog& d) {
        disabled = !IsWindowEnabled(toDo->Handle());
        caption = d.GetText();
        picture = gui::SaveWindowPng(d.Handle(), "todo_quick_hints");
        d.Post(WM_SYSCOMMAND, SC_CLOSE);
    });
    Command(IDM_TODO_QUICK_HINTS);
    EXPECT_EQ(dialogs.Pending(), 0u);
    EXPECT_TRUE(disabled);
    EXPECT_EQ(caption, "Quick hints on using the To-Do List");
    EXPECT_FALSE(picture.empty());
    // Once the dialog is gone, the list is enabled again.
    EXPECT_TRUE(IsWindowEnabled(toDo->Handle()));
}

// A list whose file could not be read starts empty and leaves the file as
// it is; once the other program has let go, the first row typed into it
// replaces the file only after a copy of it as it was is kept beside it.
TEST_F(ToDoWindow, AFileThatCannotBeReadIsToldOnceAndKept)
{
    std::string old(store::kToDoFileBytes, '\0');
    // Both the Personal and the Work files get old! at offset 16, the first row's text; only
    // Work's file is made unreadable, so Personal reads normally.
    old.replace(16, 4, "old!");
    m_host.PutFile(ListPath(1), old);
    m_host.PutFile(ListPath(0), old);
    m_host.unreadable.insert(store::FakeStoreHost::NormalKey(ListPath(1)));
    {
        // Exactly one box is expected, naming only Work's file.
        gui::MessageScript boxes{
            {"The to-do list file could not be read:\n" + ListPath(1)
             + "\n\nIts list starts empty, and the file is kept as it is unless you fill the list; then a copy of "
               "it as it was is kept beside it first."}};
        Open();
        EXPECT_EQ(boxes.Pending(), 0u);
        EXPECT_EQ(boxes.Shown()[0].flags, UINT(MB_OK | MB_ICONEXCLAMATION));
    }
    EXPECT_EQ(Window()->Lists()[0][0].text, "old!");
    // End puts the caret after the text already there, so " more" is added after old! rather than
    // before it.
    gui::PressKey(VK_END);
    gui::Type(" more");
    // The other program lets go; "Work" is filled.
    m_host.unreadable.clear();
    Command(IDM_TODO_WORK);
    gui::Type("New row");
    CloseWindow();
    EXPECT_EQ(RowsInFile(0)[0].text, "old! more");
    // The path loses its last 7 characters, "wor.bin", and gets the damaged name stamped with the
    // fixture's clock.
    const std::string kept = ListPath(1).substr(0, ListPath(1).size() - 7) + "wor.damaged-20260512-0947.bin";
    EXPECT_EQ(m_host.FileBytes(kept), old) << "the unread file is kept as it was";
    EXPECT_EQ(RowsInFile(1)[0].text, "New row");
}

TEST_F(ToDoWindow, APlannerFontOfTheSettingsDrawsTheRows)
{
    store::SettingsFont& font = store::TheSettings().PlannerFont;
    font = store::SettingsFont{};
    // A negative lfHeight asks for a character height of 30, larger than the default height 0
    // chosen for the second opening below.
    font.lfHeight = -30;
    std::strcpy(font.lfFaceName, "Arial");
    ToDo* toDo = Open();
    const int big = toDo->RowHeight();
    CloseWindow();
    font.lfHeight = 0;
    toDo = Open();
    // The row height follows the settings' font, so the 30-high Arial gives taller rows than the
    // default font.
    EXPECT_GT(big, toDo->RowHeight());
    EXPECT_FALSE(gui::SaveWindowPng(toDo->Handle(), "todo_month_font").empty());
}

}  // namespace
}  // namespace todotest

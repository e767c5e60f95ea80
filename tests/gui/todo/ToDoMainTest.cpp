// The to-do list in the whole program: the real main window opens it from
// its menu, its key, the tray menu and a click on the month view; its files
// are real files of the data folder; the main frame's editing keys reach it.
#include <string>

#include "fw/win/App.h"
#include "planner/EditBox.h"
#include "planner/ToDo.h"
#include "res/resource.h"
#include "shell/LorvoCalView.h"
#include "shell/MainFrame.h"
#include "store/All_Appointments.h"
#include "store/ToDoFiles.h"
#include "tests/gui/harness/Harness.h"
#include "tests/gui/shell_main/ShellMainFixture.h"
#include "tests/gui/todo/ToDoFixture.h"

namespace {

class ToDoInTheProgram : public shelltest::ShellMainTest {
protected:
    // The main window with the program's keys, as the application sets
    // them up.
    CMainFrame* Start()
    {
        CMainFrame* frame = StartFrame();
        // Accelerators are installed only when the frame started; with a null frame Start returns
        // null and each test's ASSERT stops there.
        if (frame)
            fw::App::Current()->SetAccelerators(LoadAcceleratorsA(fw::App::Instance(), MAKEINTRESOURCEA(IDR_MAINFRAME)),
                                                frame->Handle());
        return frame;
    }
    void TearDown() override
    {
        // The keys are cleared before the base TearDown takes down the main window, so no later
        // test begins with a table bound to this run's frame handle.
        fw::App::Current()->SetAccelerators(nullptr, nullptr);
        // Any list still open is destroyed, and its pending messages are handled, while the main
        // window still exists.
        if (ToDo* toDo = TheToDoWindow())
            DestroyWindow(toDo->Handle());
        gui::PumpPending();
        shelltest::ShellMainTest::TearDown();
    }
    ToDo* Opened()
    {
        // First the command's queued messages are handled, then the list's pending paint is forced
        // at once with UpdateWindow and what that queues is handled too; the result is the current
        // list, or null if none opened.
        gui::PumpPending();
        if (ToDo* toDo = TheToDoWindow()) {
            UpdateWindow(toDo->Handle());
            gui::PumpPending();
        }
        return TheToDoWindow();
    }
    void CloseToDo()
    {
        // The close goes through SC_CLOSE, as the close box does, rather than DestroyWindow, so
        // the list's own closing path runs; the close test below shows that this path writes the
        // file whole.
        if (ToDo* toDo = TheToDoWindow())
            SendMessageA(toDo->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
        gui::PumpPending();
    }
};

TEST_F(ToDoInTheProgram, ViewMenuItemOpensTheListAndItIsOfferedEnabled)
{
    ASSERT_NE(Start(), nullptr);
    // Pop-up 1 of the main menu holds the to-do item; WM_INITMENUPOPUP lets the frame set each
    // item's state, as when the user opens that pop-up.
    HMENU view = GetSubMenu(GetMenu(m_frame->Handle()), 1);
    SendMessageA(m_frame->Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(view), 1);
    EXPECT_EQ(GetMenuState(view, ID_VIEW_TODOLIST, MF_BYCOMMAND) & MF_GRAYED, 0u);
    SendMessageA(m_frame->Handle(), WM_COMMAND, ID_VIEW_TODOLIST, 0);
    ToDo* toDo = Opened();
    ASSERT_NE(toDo, nullptr);
    // The month view is its parent: the main window owns it.
    EXPECT_EQ(GetWindow(toDo->Handle(), GW_OWNER), m_frame->Handle());
    EXPECT_FALSE(gui::SaveWindowPng(toDo->Handle(), "todo_in_program").empty());
}

TEST_F(ToDoInTheProgram, CtrlDOpensTheListAndBringsItForwardAgain)
{
    ASSERT_NE(Start(), nullptr);
    SetActiveWindow(m_frame->Handle());
    // The focus is put on the month view, as when the user works in it, so Ctrl+D must pass
    // through the accelerators that Start installed.
    SetFocus(TheMonthView()->Handle());
    gui::PressWithCtrl('D');
    ToDo* toDo = Opened();
    ASSERT_NE(toDo, nullptr);
    SetActiveWindow(m_frame->Handle());
    SetFocus(TheMonthView()->Handle());
    // The second press comes with the frame active again, so it must reuse the open list: the same
    // pointer comes back, and the list becomes the active window.
    gui::PressWithCtrl('D');
    EXPECT_EQ(Opened(), toDo) << "never created twice";
    EXPECT_EQ(GetActiveWindow(), toDo->Handle());
}

TEST_F(ToDoInTheProgram, TheTrayMenusItemOpensTheList)
{
    ASSERT_NE(Start(), nullptr);
    // "To &Do List" is chosen by its mnemonic, as with the keyboard.
    EXPECT_TRUE(gui::WhileMenuOpen(
        [this] { SendMessageA(m_frame->Handle(), kTrayCallbackMessage, kTrayIconId, WM_RBUTTONDOWN); },
        [](HWND window, HMENU) { gui::PressMenuMnemonic(window, 'd'); }));
    // The item chosen in the tray menu reaches the frame as a queued command, so only after Opened
    // has pumped the messages does the list exist.
    EXPECT_NE(Opened(), nullptr);
}

TEST_F(ToDoInTheProgram, AClickOnTheWeekdayRowOpensTheList)
{
    ASSERT_NE(Start(), nullptr);
    HWND view = TheMonthView()->Handle();
    // x is half a cell into the first column, and y is three pixels below one cell height, which
    // this test takes to be on the weekday row.
    const LPARAM point = MAKELPARAM(TheMonthView()->CellWidth() / 2, TheMonthView()->CellHeight() + 3);
    // The messages are posted rather than sent, so press and release arrive through the message
    // loop in order, as a real click does; Opened pumps them.
    PostMessageA(view, WM_LBUTTONDOWN, MK_LBUTTON, point);
    PostMessageA(view, WM_LBUTTONUP, 0, point);
    EXPECT_NE(Opened(), nullptr);
}

TEST_F(ToDoInTheProgram, TheMainFramesKeysReachTheActiveList)
{
    ASSERT_NE(Start(), nullptr);  // the clock stands at 2024-03-15 10:15:45
    SendMessageA(m_frame->Handle(), WM_COMMAND, ID_VIEW_TODOLIST, 0);
    ToDo* toDo = Opened();
    ASSERT_NE(toDo, nullptr);
    SetActiveWindow(toDo->Handle());
    gui::PumpPending();
    gui::Type("Keys");
    // Ctrl+A selects the typed word, Ctrl+X cuts it out of row 0, and Ctrl+Z brings it back: each
    // key must go from the frame's accelerators to the active list's editor.
    gui::PressWithCtrl('A');
    gui::PressWithCtrl('X');
    EXPECT_EQ(toDo->Lists()[0][0].text, "");
    gui::PressWithCtrl('Z');
    EXPECT_EQ(toDo->Lists()[0][0].text, "Keys");

    gui::DialogScript dialogs;
    // OK is taken as offered; with the clock at 10:15:45 the next half hour is 10:30, and that is
    // where the entry is looked for.
    dialogs.Expect(IDD_SCHEDULE, [](fw::Dialog& d) { gui::Click(d, IDOK); });
    gui::PressWithCtrl('S');
    EXPECT_EQ(dialogs.Pending(), 0u);
    ASSERT_NE(m_frame->Store().FindAt(2024, 3, 15, 10, 30, nullptr), nullptr);

    gui::PressWithCtrl(VK_DELETE);
    EXPECT_EQ(toDo->Lists()[0][0].text, "") << "Ctrl+Del empties the row";

    // With the main window active the list's keys do nothing.
    SetFocus(toDo->Editor()->Handle());
    // The text is typed while the list is still active, so row 0 holds it before the main window
    // takes over.
    gui::Type("Stays");
    SetActiveWindow(m_frame->Handle());
    SetFocus(TheMonthView()->Handle());
    // An empty script: the key pressed below is expected to show no message box at all.
    gui::MessageScript noBoxes;
    gui::PressWithCtrl(VK_DELETE);
    // The row is unchanged, so Ctrl+Del did not reach the list while the main window was active.
    EXPECT_EQ(toDo->Lists()[0][0].text, "Stays");
}

TEST_F(ToDoInTheProgram, RowsAreInTheThreeFilesAfterCloseAndBackAtTheNextStart)
{
    ASSERT_NE(Start(), nullptr);
    SendMessageA(m_frame->Handle(), WM_COMMAND, ID_VIEW_TODOLIST, 0);
    ToDo* toDo = Opened();
    ASSERT_NE(toDo, nullptr);
    // The three list files, per.bin, wor.bin and oth.bin, must already exist in the data folder as
    // kToDoFileBytes zero bytes right after the first opening.
    for (int list = 0; list < 3; ++list)
        EXPECT_EQ(gui::ReadFileBytes(DataPath(std::string(list == 0   ? "per"
                                                                : list == 1 ? "wor"
                                                                            : "oth")
                                                    + ".bin")),
                  std::string(store::kToDoFileBytes, '\0'))
            << "written at the first opening";
    gui::Type("Personal first");
    // Each list gets its own text in row 0, so the checks after exit can tell the three files
    // apart.
    SendMessageA(toDo->Handle(), WM_COMMAND, IDM_TODO_WORK, 0);
    gui::PumpPending();  // the editor takes the focus
    gui::Type("Work first");
    SendMessageA(toDo->Handle(), WM_COMMAND, IDM_TODO_OTHER, 0);
    gui::PumpPending();  // the editor takes the focus
    gui::Type("Other first");

    // The program's exit closes the list with the main window.
    SendMessageA(m_frame->Handle(), WM_COMMAND, ID_APP_EXIT, 0);
    gui::PumpPending();
    // The exit destroyed the frame, so the pointer is cleared; Start sets it again for the second
    // run below.
    m_frame = nullptr;
    EXPECT_EQ(TheToDoWindow(), nullptr);
    const char* const names[3] = {"per.bin", "wor.bin", "oth.bin"};
    const char* const texts[3] = {"Personal first", "Work first", "Other first"};
    for (int list = 0; list < 3; ++list) {
        const std::string bytes = gui::ReadFileBytes(DataPath(names[list]));
        // Each file must be whole, exactly kToDoFileBytes long, and its first decoded row must
        // hold the text typed into that list.
        ASSERT_EQ(bytes.size(), store::kToDoFileBytes) << names[list];
        store::ToDoRows rows{};
        store::ToDoRowsFromFileBytes(bytes, rows);
        EXPECT_EQ(rows[0].text, texts[list]);
    }

    // A second start inside the same test plays the next program start: the list must read the
    // three files back.
    ASSERT_NE(Start(), nullptr);
    SendMessageA(m_frame->Handle(), WM_COMMAND, ID_VIEW_TODOLIST, 0);
    toDo = Opened();
    ASSERT_NE(toDo, nullptr);
    EXPECT_EQ(toDo->Lists()[0][0].text, "Personal first");
    EXPECT_EQ(toDo->Lists()[1][0].text, "Work first");
    EXPECT_EQ(toDo->Lists()[2][0].text, "Other first");
}

// A to-do list file cut inside a row: the rows before the cut are read, the
// file as it was is kept beside it before the list is written whole, and
// the user is told once, with both names.
TEST_F(ToDoInTheProgram, AListFileCutInsideARowIsKeptBesideItAndTheUserIsToldOnce)
{
    store::ToDoRows rows;
    rows[0].text = "Buy stamps";
    rows[1].text = "Call the plumber";
    // The file is cut at 120 + 60 bytes. The expected message says this ends inside row 2,
    // counting from 1, so only the first row, Buy stamps, is read and Call the plumber is lost.
    const std::string cut = store::ToDoRowsToFileBytes(rows).substr(0, 120 + 60);
    ASSERT_TRUE(shelltest::WriteFileBytes(DataPath("per.bin"), cut));
    // The kept copy's name carries the minute of the fixture's fixed clock, so the test can name
    // it in advance.
    const std::string kept = DataPath("per.damaged-20240315-1015.bin");
    ASSERT_NE(Start(), nullptr);
    {
        // The script expects exactly this one box, word for word, naming both the damaged file and
        // its kept copy.
        gui::MessageScript script{{"LorvoCal could not read the whole of its to-do list file " + DataPath("per.bin")
                                   + ": it ends inside row 2. The file as it was is kept as " + kept
                                   + ". The rows before it are in the list and are saved as usual."}};
        SendMessageA(m_frame->Handle(), WM_COMMAND, ID_VIEW_TODOLIST, 0);
        ToDo* toDo = Opened();
        ASSERT_NE(toDo, nullptr);
        EXPECT_EQ(script.Pending(), 0u);
        EXPECT_EQ(script.Shown()[0].flags, UINT(MB_OK | MB_ICONEXCLAMATION));
        EXPECT_EQ(toDo->Lists()[0][0].text, "Buy stamps");
        EXPECT_EQ(toDo->Lists()[0][1].text, "");
        CloseToDo();
    }
    // The kept copy holds the cut bytes unchanged, while per.bin has been rewritten at full
    // length; the first row's text sits at offset 16, followed by its terminating zero.
    EXPECT_EQ(gui::ReadFileBytes(kept), cut);
    const std::string whole = gui::ReadFileBytes(DataPath("per.bin"));
    EXPECT_EQ(whole.size(), store::kToDoFileBytes) << "written whole at the close";
    EXPECT_EQ(whole.substr(16, 11), std::string("Buy stamps\0", 11));

    // Told once: the next opening reads the whole file without a word.
    SendMessageA(m_frame->Handle(), WM_COMMAND, ID_VIEW_TODOLIST, 0);
    ASSERT_NE(Opened(), nullptr);
    CloseToDo();
    // Closing the frame as well must leave the kept copy untouched.
    CloseFrame();
    EXPECT_EQ(gui::ReadFileBytes(kept), cut);
    // No copy under the -2 name exists, so neither the second opening nor the close made another
    // copy.
    EXPECT_FALSE(shelltest::FileExists(DataPath("per.damaged-20240315-1015-2.bin")));
}

TEST_F(ToDoInTheProgram, ScheduleTurnsARowIntoAnEntryOfTheDataFileAtAFreeHalfHour)
{
    ASSERT_NE(Start(), nullptr);  // the clock stands at 2024-03-15 10:15:45
    // 10:30 is the first half hour after the clock's 10:15:45; with it taken, scheduling has to
    // move to 11:00.
    AddEntry(2024, 3, 15, 10, 30, "Taken");
    SendMessageA(m_frame->Handle(), WM_COMMAND, ID_VIEW_TODOLIST, 0);
    ToDo* toDo = Opened();
    ASSERT_NE(toDo, nullptr);
    gui::Type("Pay the rent");
    gui::DialogScript dialogs;
    dialogs.Expect(IDD_SCHEDULE, [](fw::Dialog& d) { gui::Click(d, IDOK); });
    SendMessageA(toDo->Handle(), WM_COMMAND, IDM_TODO_SCHEDULE, 0);
    gui::PumpPending();
    EXPECT_EQ(dialogs.Pending(), 0u);
    store::An_Appointment* entry = m_frame->Store().FindAt(2024, 3, 15, 11, 0, nullptr);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->m_text, "Pay the rent");

    SendMessageA(m_frame->Handle(), WM_COMMAND, ID_APP_EXIT, 0);
    gui::PumpPending();
    m_frame = nullptr;
    const std::string data = gui::ReadFileBytes(DataPath("LorvoCal.bin"));
    // The expected size is 2 * 204 bytes while the store holds two entries: Taken and the
    // scheduled row.
    EXPECT_EQ(data.size(), 2 * 204u);
    EXPECT_NE(data.find("Pay the rent"), std::string::npos);
}

}  // namespace

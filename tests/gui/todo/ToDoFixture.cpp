/*
 * Sets up a fixed test world for the to-do list tests and gives them helpers to drive its window.
 * SetUp installs, in order, a time zone, a clock fixed at 2026-05-12 09:47:00, default settings, a
 * store host, an empty appointment store, a 200×200 month view window with its font, and a planner
 * host pointing at that view. TearDown takes these down in roughly the reverse order. Helpers send
 * commands or clicks to the open list window and then pump pending messages, so that a test's
 * assertions see every follow-up the window posted. Other helpers read back the editor, the title
 * and the rows saved in a list file.
 */
#include "tests/gui/todo/ToDoFixture.h"

#include <cstring>

#include "planner/AppointBook2.h"
#include "planner/DayPlannerList.h"
#include "planner/EditBox.h"
#include "store/DataFolders.h"
#include "store/SettingsRecord.h"
#include "store/TimerIds.h"

namespace todotest {

int64_t ToDoTest::s_now = 0;

void ToDoTest::SetNow(int year, int month, int day, int hour, int minute, int second)
{
    // Only s_now changes here. m_host.now is copied from it once, in SetUp, so calling SetNow
    // later in a test leaves the host's time as it was.
    s_now = fw::LocalTime(year, month, day, hour, minute, second).Seconds();
}

void ToDoTest::SetUp()
{
    // The zone is installed before SetNow turns the local date into seconds.
    m_env.UseTimeZone(&m_zone);
    SetNow(2026, 5, 12, 9, 47, 0);
    m_env.UseClock(&ToDoTest::Clock);
    m_host.now = s_now;
    // Defaults are taken from the host time just set, so every test starts from the same settings.
    store::SetDefaultSettings(store::TheSettings(), m_host.now);
    // Where the screen is, so that pictures and clicks find the window.
    store::TheSettings().ToDoPos = {60, 40};
    m_env.UseStoreHost(&m_host);
    store::RecordWorkingFolder();
    m_store = std::make_unique<store::All_Appointments>();
    m_env.UseStore(m_store.get());
    ASSERT_TRUE(m_view.CreateEx(0, nullptr, "month view", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr));
    LOGFONTA lf{};
    lf.lfHeight = -15;
    std::strcpy(lf.lfFaceName, "Palatino Linotype");
    m_monthFont = fw::Font(lf);
    m_plannerHost.view = m_view.Handle();
    m_plannerHost.font = m_monthFont.Get();
    planner::SetPlannerHost(&m_plannerHost);
}

void ToDoTest::TearDown()
{
    // The list window goes first, while the view, planners and store it uses still exist.
    if (ToDo* toDo = Window())
        toDo->DestroyWindow();
    // As the month view's destruction closes them.
    m_plannerHost.DayPlanners().CloseAll();
    // Lets the destruction and close messages run before the view they belong to is destroyed.
    gui::PumpPending();
    m_view.DestroyWindow();
    planner::SetPlannerHost(nullptr);
    m_env.Restore();
    // The store is freed only after the environment no longer points at it.
    m_store.reset();
}

ToDo* ToDoTest::Open()
{
    OpenToDoList(m_view.Handle(), m_monthFont.Get());
    ToDo* toDo = Window();
    if (toDo) {
        // Paints the window and drains its messages, so a returned window is drawn and idle. A
        // null result means no window opened.
        UpdateWindow(toDo->Handle());
        gui::PumpPending();
    }
    return toDo;
}

void ToDoTest::CloseWindow()
{
    if (ToDo* toDo = Window())
        SendMessageA(toDo->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    gui::PumpPending();
}

HWND ToDoTest::Editor() const
{
    ToDo* toDo = Window();
    return toDo && toDo->Editor() ? toDo->Editor()->Handle() : nullptr;
}

std::string ToDoTest::EditorText() const
{
    // The zeroed buffer makes the result empty when no editor exists. Longer text is cut at 255
    // characters.
    char buffer[256] = {};
    if (HWND editor = Editor())
        GetWindowTextA(editor, buffer, sizeof buffer);
    return buffer;
}

std::string ToDoTest::Title() const
{
    char buffer[256] = {};
    if (ToDo* toDo = Window())
        GetWindowTextA(toDo->Handle(), buffer, sizeof buffer);
    return buffer;
}

void ToDoTest::Command(UINT id)
{
    // The list window must be open. SendMessage runs the command synchronously, including any
    // modal dialog it opens; the pump then handles what the command posted.
    SendMessageA(Window()->Handle(), WM_COMMAND, id, 0);
    gui::PumpPending();
}

void ToDoTest::ClickAt(int x, int y)
{
    HWND hwnd = Window()->Handle();
    // Both button messages are posted and handled in order by the pump, as a real click would be.
    PostMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    gui::PumpPending();
}

POINT ToDoTest::RowPoint(int k) const
{
    const int h = Window()->RowHeight();
    // Left of the editor, so the click reaches the window and not the
    // editor standing over the selected row.
    return POINT{1, k * h + h / 2};
}

std::string ToDoTest::ListPath(int list) const
{
    // list must be 0, 1 or 2. Index 0 is the Personal list the scheduling tests type into.
    static const char* const kNames[3] = {"per.bin", "wor.bin", "oth.bin"};
    return "C:\\Users\\Tester\\AppData\\Roaming\\Lorvo Calendar\\" + std::string(kNames[list]);
}

store::ToDoRows ToDoTest::RowsInFile(int list) const
{
    store::ToDoRows rows{};
    // rows starts value-initialized before the file bytes are parsed into it.
    store::ToDoRowsFromFileBytes(FileOf(list), rows);
    return rows;
}

}  // namespace todotest

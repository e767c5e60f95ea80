// The main frame's keys typed into each kind of window of the running
// program: every key passes the main window's accelerators, and the editing
// and navigation commands reach the active window only when it is exactly a
// day planner, the to-do list, the week view or the year view. What each key
// did is read from what the user sees: the dates shown, the editor's text and
// selection, the clipboard and the dialogs that open.
#include <windows.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "fw/win/App.h"
#include "planner/AppointBook2.h"
#include "planner/EditBox.h"
#include "planner/PlannerHost.h"
#include "planner/ToDo.h"
#include "planner/ViewWeek.h"
#include "planner/ViewYear.h"
#include "res/resource.h"
#include "shell/LorvoCalView.h"
#include "shell/MainFrame.h"
#include "store/An_Appointment.h"
#include "tests/gui/harness/Clipboard.h"
#include "tests/gui/harness/Harness.h"
#include "tests/gui/shell_main/ShellMainFixture.h"

namespace {

// A planner of the program's own kind in all but its class: the keys must
// not take it for a day planner.
class MarkedPlanner : public AppointBook2 {
    FW_DECLARE_RUNTIME_CLASS(MarkedPlanner)
};
FW_IMPLEMENT_RUNTIME_CLASS(MarkedPlanner)

std::string TextOf(HWND hwnd)
{
    char buffer[256] = {};
    if (IsWindow(hwnd))
        GetWindowTextA(hwnd, buffer, sizeof buffer);
    return buffer;
}

void PostLeftClick(HWND target, POINT pt)
{
    PostMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    PostMessageA(target, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    gui::PumpPending();
}

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Ctrl and a key pressed on the keyboard: the key goes to the window with
// the focus and through the message loop, as the program's own loop runs
// it. The pointer rests away from the calendar: a window holding the mouse
// takes no accelerator.
void PressWithCtrl(UINT vk)
{
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    ReleaseCapture();
    gui::PressWithCtrl(vk);
}

// The window made active before the keys are typed.
enum class Active { DayPlanner, ToDoList, WeekView, YearView, DerivedPlanner, MainWindow };

const char* NameOf(Active a)
{
    switch (a) {
    case Active::DayPlanner:
        return "DayPlanner";
    case Active::ToDoList:
        return "ToDoList";
    case Active::WeekView:
        return "WeekView";
    case Active::YearView:
        return "YearView";
    case Active::DerivedPlanner:
        return "DerivedPlanner";
    case Active::MainWindow:
        return "MainWindow";
    }
    return "?";
}

// What a key did, as the user sees it.
enum class Reached {
    Nothing,
    ColourPicker,    // the colour dialog opens for the entry
    ReminderDialog,  // Configure Reminder
    RepeatDialog,    // Repeat
    ScheduleDialog,  // the to-do row's Scheduling dialog
    DeleteText,      // the whole text is cut to the clipboard
    Undo,            // the typing is undone
    Cut,             // the selection goes to the clipboard
    Copy,            // the selection is copied
    Paste,           // the clipboard replaces the selection
    SelectAll,       // the whole text is selected
    PlannerNextDay,
    PlannerPreviousDay,
    WeekNext,
    WeekPrevious,
    YearNext,
    YearPrevious,
    MonthNext,
    MonthPrevious,
};

// The keys in the order of the table below.
constexpr UINT kKeys[12] = {'O', VK_DELETE, 'M', 'R', 'Z', 'X', 'C', 'V', 'A', 'S', 'N', 'P'};
constexpr const char* kKeyNames[12] = {"Ctrl+O", "Ctrl+Delete", "Ctrl+M", "Ctrl+R", "Ctrl+Z", "Ctrl+X",
                                       "Ctrl+C", "Ctrl+V",      "Ctrl+A", "Ctrl+S", "Ctrl+N", "Ctrl+P"};

struct Row {
    Active active;
    Reached reached[12];
};

void PrintTo(const Row& row, std::ostream* os) { *os << NameOf(row.active); }

using R = Reached;
// Color, Delete, Reminder, Repeats, Undo, Cut, Copy, Paste, Select All,
// Schedule, Next, Previous. The derived planner is not a day planner to the
// keys: the editing keys that its slot editor serves itself stay with the
// editor, and the others do nothing but move the month.
const Row kRows[] = {
    {Active::DayPlanner,
     {R::ColourPicker, R::DeleteText, R::ReminderDialog, R::RepeatDialog, R::Undo, R::Cut, R::Copy, R::Paste,
      R::SelectAll, R::Nothing, R::PlannerNextDay, R::PlannerPreviousDay}},
    {Active::ToDoList,
     {R::Nothing, R::DeleteText, R::Nothing, R::Nothing, R::Undo, R::Cut, R::Copy, R::Paste, R::SelectAll,
      R::ScheduleDialog, R::MonthNext, R::MonthPrevious}},
    {Active::WeekView,
     {R::Nothing, R::Nothing, R::Nothing, R::Nothing, R::Nothing, R::Nothing, R::Nothing, R::Nothing, R::Nothing,
      R::Nothing, R::WeekNext, R::WeekPrevious}},
    {Active::YearView,
     {R::Nothing, R::Nothing, R::Nothing, R::Nothing, R::Nothing, R::Nothing, R::Nothing, R::Nothing, R::Nothing,
      R::Nothing, R::YearNext, R::YearPrevious}},
    {Active::DerivedPlanner,
     {R::Nothing, R::Nothing, R::Nothing, R::Nothing, R::Undo, R::Cut, R::Copy, R::Paste, R::SelectAll, R::Nothing,
      R::MonthNext, R::MonthPrevious}},
    {Active::MainWindow,
     {R::Nothing, R::Nothing, R::Nothing, R::Nothing, R::Nothing, R::Nothing, R::Nothing, R::Nothing, R::Nothing,
      R::Nothing, R::MonthNext, R::MonthPrevious}},
};

// Everything a key could change that the user would notice.
struct Seen {
    int plannerDate = 0;  // yyyymmdd of the planner under test
    int month = 0;        // yyyymm of the month view
    int64_t weekStart = 0;
    int year = 0;
    std::string editorText;
    std::pair<int, int> selection{0, 0};
    std::string clipboard;
    size_t colourPicks = 0;

    bool operator==(const Seen& o) const
    {
        return plannerDate == o.plannerDate && month == o.month && weekStart == o.weekStart && year == o.year
               && editorText == o.editorText && selection == o.selection && clipboard == o.clipboard
               && colourPicks == o.colourPicks;
    }
};

std::ostream& operator<<(std::ostream& os, const Seen& s)
{
    return os << "{planner " << s.plannerDate << ", month " << s.month << ", week " << s.weekStart << ", year "
              << s.year << ", editor \"" << s.editorText << "\" [" << s.selection.first << "," << s.selection.second
              << "], clipboard \"" << s.clipboard << "\", colour picks " << s.colourPicks << "}";
}

// The editor's text before each key: "Lunch" typed into an empty editor,
// "Lun" selected, "Clip" on the clipboard.
constexpr char kTyped[] = "Lunch";
constexpr char kClipboard[] = "Clip";

// What the user should see after the key, from what was seen before it.
Seen Expected(Seen s, Reached reached)
{
    switch (reached) {
    case R::Nothing:
    case R::ReminderDialog:
    case R::RepeatDialog:
    case R::ScheduleDialog:
        break;
    case R::ColourPicker:
        ++s.colourPicks;
        break;
    case R::DeleteText:
        s.clipboard = s.editorText;
        s.editorText.clear();
        s.selection = {0, 0};
        break;
    case R::Undo:
        s.editorText.clear();
        s.selection = {0, 0};
        break;
    case R::Cut:
        s.clipboard = s.editorText.substr(0, 3);
        s.editorText.erase(0, 3);
        s.selection = {0, 0};
        break;
    case R::Copy:
        s.clipboard = s.editorText.substr(0, 3);
        break;
    case R::Paste:
        s.editorText = s.clipboard + s.editorText.substr(3);
        s.selection = {4, 4};
        break;
    case R::SelectAll:
        s.selection = {0, static_cast<int>(s.editorText.size())};
        break;
    case R::PlannerNextDay:
    case R::PlannerPreviousDay:
        // The planner's move to another day closes its slot editor.
        s.plannerDate += reached == R::PlannerNextDay ? 1 : -1;
        s.editorText.clear();
        s.selection = {0, 0};
        break;
    case R::WeekNext:
        s.weekStart += 7;
        break;
    case R::WeekPrevious:
        s.weekStart -= 7;
        break;
    case R::YearNext:
        ++s.year;
        break;
    case R::YearPrevious:
        --s.year;
        break;
    case R::MonthNext:
        ++s.month;
        break;
    case R::MonthPrevious:
        --s.month;
        break;
    }
    return s;
}

// The running main window with the program's keys.
class RoutingTest : public shelltest::ShellMainTest {
protected:
    void SetUp() override
    {
        shelltest::ShellMainTest::SetUp();
        ASSERT_NE(StartFrame(), nullptr);
        // The application hands the main window's keys to it at start-up.
        fw::App::Current()->SetAccelerators(LoadAcceleratorsA(fw::App::Instance(), MAKEINTRESOURCEA(IDR_MAINFRAME)),
                                            m_frame->Handle());
    }
    void TearDown() override
    {
        fw::App::Current()->SetAccelerators(nullptr, nullptr);
        shelltest::ShellMainTest::TearDown();
    }
    void Command(UINT id)
    {
        SendMessageA(m_frame->Handle(), WM_COMMAND, id, 0);
        gui::PumpPending();
    }
    static HWND Painted(HWND hwnd)
    {
        UpdateWindow(hwnd);  // the first paint attaches the menu (and opens a planner's editor)
        gui::PumpPending();
        return hwnd;
    }
    static RECT ToRect(const planner::SlotRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }
    AppointBook2* OpenPlannerByClick(int day)
    {
        PostLeftClick(TheMonthView()->Handle(), Centre(TheMonthView()->DayCell(day)));
        AppointBook2* planner = planner::ThePlannerHost().DayPlanners().Find(2024, 3, day);
        if (planner)
            Painted(planner->Handle());
        return planner;
    }
};

class ActiveWindowKeys : public RoutingTest, public ::testing::WithParamInterface<Row> {
protected:
    // Opens the window of the row as the user does and makes it active;
    // the window the keys are typed into.
    HWND Open(Active active)
    {
        switch (active) {
        case Active::DayPlanner:
            m_planner = OpenPlannerByClick(20);
            return m_planner ? m_planner->Handle() : nullptr;
        case Active::DerivedPlanner: {
            m_planner = new MarkedPlanner;
            if (!planner::ThePlannerHost().DayPlanners().Register(m_planner))
                return nullptr;
            HDC dc = GetDC(TheMonthView()->Handle());
            const bool made = m_planner->Create(2024, 3, 20, MonthViewFontObject()->Get(), dc);
            ReleaseDC(TheMonthView()->Handle(), dc);
            return made ? Painted(m_planner->Handle()) : nullptr;
        }
        case Active::ToDoList:
            Command(ID_VIEW_TODOLIST);
            return TheToDoWindow() ? Painted(TheToDoWindow()->Handle()) : nullptr;
        case Active::WeekView:
            Command(ID_VIEW_WEEK);
            return TheWeekView() ? Painted(TheWeekView()->Handle()) : nullptr;
        case Active::YearView:
            Command(ID_VIEW_YEAR);
            return TheYearView() ? Painted(TheYearView()->Handle()) : nullptr;
        case Active::MainWindow:
            return m_frame->Handle();
        }
        return nullptr;
    }

    // The editor of the window under test, opened over a slot when the
    // planner has none (after it moved to another day).
    HWND Editor(Active active)
    {
        if (m_planner && !m_planner->Editor()) {
            PostLeftClick(m_planner->Handle(), Centre(ToRect(m_planner->SlotRects().hour[2])));
        }
        if (m_planner)
            return m_planner->Editor() ? m_planner->Editor()->Handle() : nullptr;
        if (active == Active::ToDoList && TheToDoWindow() && TheToDoWindow()->Editor())
            return TheToDoWindow()->Editor()->Handle();
        return nullptr;
    }

    // Makes the window active with the focus where the user would type,
    // and the editor's text, selection and the clipboard as every key of
    // the table finds them.
    void Prepare(Active active, HWND window)
    {
        SetActiveWindow(window);
        gui::PumpPending();
        HWND editor = Editor(active);
        m_editor = editor;
        if (editor) {
            SetFocus(editor);
            SendMessageA(editor, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
            gui::SendTyping(editor, kTyped);
            SendMessageA(editor, EM_SETSEL, 0, 3);
        } else if (active == Active::MainWindow) {
            SetFocus(TheMonthView()->Handle());
        }
        ASSERT_TRUE(gui::PutClipboardText(window, kClipboard));
        gui::PumpPending();
    }

    Seen Look() const
    {
        Seen s;
        if (m_planner)
            s.plannerDate = m_planner->Date().year * 10000 + m_planner->Date().month * 100 + m_planner->Date().day;
        s.month = TheMonthView()->ShownYear() * 100 + TheMonthView()->ShownMonth();
        s.weekStart = TheWeekView() ? TheWeekView()->FirstDay() : 0;
        s.year = TheYearView() ? TheYearView()->Year() : 0;
        if (IsWindow(m_editor)) {
            s.editorText = TextOf(m_editor);
            DWORD start = 0, end = 0;
            SendMessageA(m_editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
            s.selection = {static_cast<int>(start), static_cast<int>(end)};
        }
        s.clipboard = gui::ClipboardText();
        s.colourPicks = m_seams.CallsOf("PickColor").size();
        return s;
    }

    AppointBook2* m_planner = nullptr;
    HWND m_editor = nullptr;
};

TEST_P(ActiveWindowKeys, EachKeyReachesWhatTheActiveWindowsClassServes)
{
    const Row& row = GetParam();
    HWND window = Open(row.active);
    ASSERT_NE(window, nullptr);
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(kKeyNames[k]);
        const Reached reached = row.reached[k];
        Prepare(row.active, window);
        ASSERT_EQ(GetActiveWindow(), window);
        if (reached == R::ColourPicker)
            m_seams.colors.push_back({false, 0});
        gui::DialogScript dialogs;
        const UINT dialog = reached == R::ReminderDialog   ? IDD_EARLY
                            : reached == R::RepeatDialog   ? IDD_REPEAT
                            : reached == R::ScheduleDialog ? IDD_SCHEDULE
                                                           : 0;
        if (dialog)
            dialogs.Expect(dialog, [](fw::Dialog& d) { d.EndDialog(IDCANCEL); });
        const Seen before = Look();

        PressWithCtrl(kKeys[k]);

        EXPECT_EQ(dialogs.Pending(), 0u);
        EXPECT_EQ(Look(), Expected(before, reached));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ActiveWindowKeys, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return NameOf(info.param.active); });

// Typed into a slot editor, Ctrl+A and Ctrl+C copy its text, and Ctrl+V
// in the editor of another slot pastes it: both slots keep the text.
TEST_F(RoutingTest, CopyAndPasteBetweenTwoSlotsWithTheKeys)
{
    AppointBook2* planner = OpenPlannerByClick(20);
    ASSERT_NE(planner, nullptr);
    SetActiveWindow(planner->Handle());
    PostLeftClick(planner->Handle(), Centre(ToRect(planner->SlotRects().hour[2])));
    ASSERT_NE(planner->Editor(), nullptr);
    HWND first = planner->Editor()->Handle();
    SetFocus(first);
    ASSERT_TRUE(gui::PutClipboardText(planner->Handle(), ""));
    gui::Type("Lunch at noon", first);
    PressWithCtrl('A');
    PressWithCtrl('C');
    EXPECT_EQ(gui::ClipboardText(), "Lunch at noon");

    PostLeftClick(planner->Handle(), Centre(ToRect(planner->SlotRects().hour[3])));
    ASSERT_NE(planner->Editor(), nullptr);
    SetFocus(planner->Editor()->Handle());
    PressWithCtrl('V');
    EXPECT_EQ(TextOf(planner->Editor()->Handle()), "Lunch at noon");
    PostLeftClick(planner->Handle(), Centre(ToRect(planner->SlotRects().hour[5])));  // commits the slot

    const int hour = planner->TopHour() + 2;
    for (int h : {hour, hour + 1}) {
        store::An_Appointment* entry = m_frame->Store().FindAt(2024, 3, 20, h, 0, nullptr);
        ASSERT_NE(entry, nullptr) << h << ":00";
        EXPECT_EQ(std::string(entry->m_text), "Lunch at noon") << h << ":00";
    }
}

TEST_F(RoutingTest, CtrlSWithTheToDoListActiveSchedulesItsRow)
{
    Command(ID_VIEW_TODOLIST);  // the clock stands at 2024-03-15 10:15:45
    ASSERT_NE(TheToDoWindow(), nullptr);
    HWND list = Painted(TheToDoWindow()->Handle());
    SetActiveWindow(list);
    SetFocus(TheToDoWindow()->Editor()->Handle());
    gui::Type("Dentist");

    gui::DialogScript dialogs;
    dialogs.Expect(IDD_SCHEDULE, [](fw::Dialog& d) { gui::Click(d, IDOK); });
    PressWithCtrl('S');
    EXPECT_EQ(dialogs.Pending(), 0u);
    store::An_Appointment* entry = m_frame->Store().FindAt(2024, 3, 15, 10, 30, nullptr);
    ASSERT_NE(entry, nullptr) << "the first free half hour from now";
    EXPECT_EQ(std::string(entry->m_text), "Dentist");
    EXPECT_EQ(GetActiveWindow(), list);
}

TEST_F(RoutingTest, WeekWhileTheWeekViewIsOpenGoesBackToTodaysWeekAndBringsItForward)
{
    Command(ID_VIEW_WEEK);
    ASSERT_NE(TheWeekView(), nullptr);
    HWND week = Painted(TheWeekView()->Handle());
    const planner::DayNumber thisWeek = TheWeekView()->FirstDay();
    SetActiveWindow(week);
    PressWithCtrl('N');
    PressWithCtrl('N');
    ASSERT_EQ(TheWeekView()->FirstDay(), thisWeek + 14);

    SetActiveWindow(m_frame->Handle());
    SetFocus(TheMonthView()->Handle());
    PressWithCtrl('W');
    ASSERT_NE(TheWeekView(), nullptr);
    EXPECT_EQ(TheWeekView()->Handle(), week) << "never a second week view";
    EXPECT_EQ(TheWeekView()->FirstDay(), thisWeek);
    EXPECT_EQ(TextOf(week), "Appointments starting Sunday March 10, 2024");
    EXPECT_EQ(GetActiveWindow(), week);
}

// The working folder is another one than the program's.
TEST_F(RoutingTest, HelpTopicsOpensTheHelpFileInTheProgramsFolder)
{
    SetCurrentDirectoryA(shelltest::ExeFolder().c_str());
    Command(ID_HELP_TOPICS);
    const std::vector<gui::SeamCall> opened = m_seams.CallsOf("ShellOpen");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].text, DataPath("LorvoCal.chm"));
    EXPECT_EQ(opened[0].detail, "|");  // the default verb, no parameters
    EXPECT_EQ(opened[0].flags, static_cast<DWORD>(SW_SHOW));
}

TEST_F(RoutingTest, HomePageOpensInTheBrowser)
{
    Command(ID_HELP_VISITWEBSITE);
    const std::vector<gui::SeamCall> opened = m_seams.CallsOf("ShellOpen");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].text, "https://www.lorvocal.example/");
    EXPECT_EQ(opened[0].detail, "|");
    EXPECT_EQ(opened[0].flags, static_cast<DWORD>(SW_SHOWNORMAL));
}

}  // namespace

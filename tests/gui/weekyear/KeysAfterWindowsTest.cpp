// Where the keys go after a dialog closes over the window the user types in,
// and after a window opens for the user: the running program, a command
// sent as its menu sends it, the dialog answered by the harness, then keys
// typed through the message loop to whatever window has the focus.
#include <windows.h>

#include <ostream>
#include <string>

#include "planner/AppointBook2.h"
#include "planner/EditBox.h"
#include "planner/PlannerHost.h"
#include "planner/ToDo.h"
#include "res/resource.h"
#include "shell/LorvoCalView.h"
#include "tests/gui/harness/Harness.h"
#include "tests/gui/weekyear/WeekYearFixture.h"

namespace {

enum class Typing { Planner, ToDo };
// Where the keys must go afterwards.
enum class Keys { BackToTheEditor, ToDoEditor, WeekView, YearView };

struct Case {
    const char* name;
    Typing typing;
    bool toMainFrame;  // the command goes to the main window, else to the typing window
    UINT command;
    UINT dialog;  // the dialog it opens, cancelled; 0: none
    Keys keys;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"PlannerReminderDialog", Typing::Planner, false, IDM_DP_REMINDER, IDD_EARLY, Keys::BackToTheEditor},
    {"PlannerRepeatDialog", Typing::Planner, false, IDM_DP_REPEATS, IDD_REPEAT, Keys::BackToTheEditor},
    {"PlannerQuickHints", Typing::Planner, false, IDM_DP_QUICK_HINTS, IDD_DAY_PLANNER_HINTS, Keys::BackToTheEditor},
    {"CountdownDialogOverThePlanner", Typing::Planner, true, ID_FILE_TIMER, IDD_COUNTDOWN_TIMER, Keys::BackToTheEditor},
    {"FindDialogOverThePlanner", Typing::Planner, true, ID_FILE_FIND, IDD_FIND, Keys::BackToTheEditor},
    {"ToDoScheduleDialog", Typing::ToDo, false, IDM_TODO_SCHEDULE, IDD_SCHEDULE, Keys::BackToTheEditor},
    {"ToDoQuickHints", Typing::ToDo, false, IDM_TODO_QUICK_HINTS, IDD_TODO_HINTS, Keys::BackToTheEditor},
    {"ToDoListOpened", Typing::Planner, true, ID_VIEW_TODOLIST, 0, Keys::ToDoEditor},
    {"ToDoListBroughtForward", Typing::ToDo, true, ID_VIEW_TODOLIST, 0, Keys::ToDoEditor},
    {"WeekViewOpened", Typing::Planner, true, ID_VIEW_WEEK, 0, Keys::WeekView},
    {"YearViewOpened", Typing::Planner, true, ID_VIEW_YEAR, 0, Keys::YearView},
};

class TypingTest : public weekyeartest::WeekYearTest {
protected:
    // Starts the program and opens the window the user types in as the
    // user does; its editor, focused, with "Abc" typed, or null.
    HWND StartAndType(Typing typing)
    {
        if (StartFrame() == nullptr)
            return nullptr;
        if (typing == Typing::Planner ? OpenTodaysPlanner() == nullptr : OpenToDoList() == nullptr)
            return nullptr;
        gui::Type("Abc");
        return WindowText(GetFocus()) == "Abc" ? GetFocus() : nullptr;
    }
};

class KeysAfterWindows : public TypingTest, public ::testing::WithParamInterface<Case> { };

TEST_P(KeysAfterWindows, GoWhereTheUserIs)
{
    const Case& c = GetParam();
    const HWND editor = StartAndType(c.typing);
    ASSERT_NE(editor, nullptr);
    const HWND typingWindow = GetAncestor(editor, GA_ROOT);
    if (c.typing == Typing::ToDo && c.command == ID_VIEW_TODOLIST) {
        // The user went to the main window meanwhile.
        SetActiveWindow(Frame());
        gui::PumpPending();
    }

    {
        gui::DialogScript script;
        if (c.dialog != 0)
            script.Expect(c.dialog, [](fw::Dialog& d) { gui::SendCommand(d.Handle(), IDCANCEL); });
        Command(c.toMainFrame ? Frame() : typingWindow, c.command);
    }
    gui::PumpPending();

    HWND expected = nullptr;
    switch (c.keys) {
    case Keys::BackToTheEditor:
        expected = editor;
        break;
    case Keys::ToDoEditor:
        ASSERT_NE(TheToDoWindow(), nullptr);
        Paint(TheToDoWindow()->Handle());
        ASSERT_NE(TheToDoWindow()->Editor(), nullptr);
        expected = TheToDoWindow()->Editor()->Handle();
        break;
    case Keys::WeekView:
        expected = Week();
        break;
    case Keys::YearView:
        expected = Year();
        break;
    }
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(GetActiveWindow(), GetAncestor(expected, GA_ROOT))
        << "active: \"" << WindowText(GetActiveWindow()) << "\"";
    EXPECT_EQ(GetFocus(), expected) << "the keys go to \"" << WindowText(GetFocus()) << "\"";
    if (c.keys == Keys::BackToTheEditor || c.keys == Keys::ToDoEditor) {
        const std::string before = WindowText(expected);
        gui::Type("xyz");
        EXPECT_EQ(WindowText(expected), before + "xyz");
    }
}

INSTANTIATE_TEST_SUITE_P(DialogsAndOpenedWindows, KeysAfterWindows, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A window the user opened from the one they type in, then closed again.
enum class Opened { WeekView, YearView, ToDoList, OtherPlanner };

struct ClosingCase {
    const char* name;
    Typing typing;
    Opened opened;
};

void PrintTo(const ClosingCase& c, std::ostream* os) { *os << c.name; }

const ClosingCase kClosingCases[] = {
    {"WeekViewOverThePlanner", Typing::Planner, Opened::WeekView},
    {"YearViewOverThePlanner", Typing::Planner, Opened::YearView},
    {"ToDoListOverThePlanner", Typing::Planner, Opened::ToDoList},
    {"OtherPlannerOverThePlanner", Typing::Planner, Opened::OtherPlanner},
    {"WeekViewOverTheToDoList", Typing::ToDo, Opened::WeekView},
};

class KeysAfterClosing : public TypingTest, public ::testing::WithParamInterface<ClosingCase> { };

// The user types in a planner or the to-do list, opens another window with
// its key and closes it with Esc: the keys go on in the editor they left.
TEST_P(KeysAfterClosing, GoBackToTheEditorTheUserLeft)
{
    const ClosingCase& c = GetParam();
    const HWND editor = StartAndType(c.typing);
    ASSERT_NE(editor, nullptr);

    HWND opened = nullptr;
    switch (c.opened) {
    case Opened::WeekView:
        Command(Frame(), ID_VIEW_WEEK);
        opened = Week();
        break;
    case Opened::YearView:
        Command(Frame(), ID_VIEW_YEAR);
        opened = Year();
        break;
    case Opened::ToDoList:
        Command(Frame(), ID_VIEW_TODOLIST);
        opened = TheToDoWindow() ? TheToDoWindow()->Handle() : nullptr;
        break;
    case Opened::OtherPlanner: {
        LeftClick(TheMonthView()->Handle(), Centre(TheMonthView()->DayCell(20)));
        AppointBook2* other = planner::ThePlannerHost().DayPlanners().Find(2024, 3, 20);
        opened = other ? other->Handle() : nullptr;
        break;
    }
    }
    ASSERT_NE(opened, nullptr);
    Paint(opened);
    ASSERT_EQ(GetActiveWindow(), opened);
    gui::PressKey(VK_ESCAPE);
    ASSERT_FALSE(IsWindow(opened)) << "Esc did not close it";

    EXPECT_EQ(GetActiveWindow(), GetAncestor(editor, GA_ROOT)) << "active: \"" << WindowText(GetActiveWindow()) << "\"";
    EXPECT_EQ(GetFocus(), editor) << "the keys go to \"" << WindowText(GetFocus()) << "\"";
    gui::Type("xyz");
    EXPECT_EQ(WindowText(editor), "Abcxyz");
}

INSTANTIATE_TEST_SUITE_P(OpenedAndClosedWithEsc, KeysAfterClosing, ::testing::ValuesIn(kClosingCases),
                         [](const ::testing::TestParamInfo<ClosingCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

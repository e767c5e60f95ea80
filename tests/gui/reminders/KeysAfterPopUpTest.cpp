// Where the keys go once a reminder's or a countdown's pop-up has gone: the
// running program with a day planner or the to-do list the user types in,
// the pop-up raised by its real timer and closed as the user closes it, then
// keys typed through the message loop to whatever window has the focus.
#include <windows.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "ReminderTestSupport.h"
#include "fw/win/App.h"
#include "planner/AppointBook2.h"
#include "planner/EditBox.h"
#include "planner/PlannerHost.h"
#include "planner/ToDo.h"
#include "res/resource.h"
#include "shell/LorvoCalView.h"
#include "shell/ReminderPopup.h"
#include "store/All_Appointments.h"
#include "store/An_Appointment.h"
#include "store/SavePause.h"
#include "tests/gui/harness/Harness.h"
#include "tests/gui/harness/Pointer.h"
#include "tests/gui/shell_main/ShellMainFixture.h"

namespace {

enum class Source { Countdown, Reminder };
// CloseIcon and Snooze: the clicks the icons get; MouseOnCloseIcon: the
// mouse's own press there, which activates the pop-up first.
enum class Way { CloseIcon, Snooze, Esc, MouseOnCloseIcon };
enum class Typing { Planner, ToDo };

struct Case {
    Source source;
    Way way;
    Typing typing;
};

const char* NameOf(Source s) { return s == Source::Countdown ? "Countdown" : "Reminder"; }
const char* NameOf(Way w)
{
    switch (w) {
    case Way::CloseIcon:
        return "CloseIcon";
    case Way::Snooze:
        return "Snooze";
    case Way::Esc:
        return "Esc";
    case Way::MouseOnCloseIcon:
        return "MouseOnCloseIcon";
    }
    return "?";
}
const char* NameOf(Typing t) { return t == Typing::Planner ? "Planner" : "ToDo"; }

void PrintTo(const Case& c, std::ostream* os)
{
    *os << NameOf(c.source) << "/" << NameOf(c.way) << "/" << NameOf(c.typing);
}

// The countdown the user sets: 8 seconds, which the test lets pass at once.
constexpr UINT kCountdownMs = 8000;
// Today 15 March 2024, 10:15:45 by the fixture's clock; the entries'
// reminders are due at 10:20.
constexpr UINT kReminderMs = (4 * 60 + 15) * 1000;
// A snoozed pop-up comes back after this, once the keys have been typed.
constexpr UINT kSnoozeComesBackMs = 2500;

std::string TextOf(HWND hwnd)
{
    char text[512] = {};
    if (IsWindow(hwnd))
        GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

class PopUpKeys : public shelltest::ShellMainTest {
protected:
    void SetUp() override
    {
        shelltest::ShellMainTest::SetUp();
        // The saves wait a short pause; the countdown and the reminder come
        // at once; a snooze brings its pop-up back only once the keys are in
        // (a countdown's snooze asks for its own 8 seconds again).
        m_periods.SetRule([this](const gui::TimerPeriods::Arming& a) -> UINT {
            if (a.askedMs == store::kSavePauseMs)
                return shelltest::kTestSavePauseMs;
            if (a.askedMs == kReminderMs)
                return 50;
            if (a.askedMs == kCountdownMs && m_countdownsArmed++ == 0)
                return 300;
            if (a.askedMs == kCountdownMs || a.askedMs == 300000)
                return kSnoozeComesBackMs;
            return a.askedMs;
        });
    }
    void TearDown() override
    {
        // A snoozed pop-up shows again before the next test starts.
        gui::PumpUntil([] { return PendingSnoozes() == 0; }, kSnoozeComesBackMs + 2000);
        remtest::CloseAllPopups();
        fw::App::Current()->SetMainWindow(nullptr);
        shelltest::ShellMainTest::TearDown();
    }

    // Starts the program; false when its main window did not come.
    bool StartProgram()
    {
        if (StartFrame() == nullptr)
            return false;
        // The application's main window, as the program's start makes it:
        // the countdowns and snoozes run on it.
        fw::App::Current()->SetMainWindow(m_frame->Handle());
        return true;
    }

    // Opens the window the user types in as the user does; its editor,
    // focused, or null.
    HWND OpenTypingWindow(Typing typing)
    {
        if (typing == Typing::Planner) {
            AppointBook2* planner = OpenTodaysPlanner();
            return planner ? planner->Editor()->Handle() : nullptr;
        }
        ToDo* toDo = OpenToDoList();
        return toDo ? toDo->Editor()->Handle() : nullptr;
    }

    // The pop-up comes as it comes to the user: File > Timer with 8 seconds,
    // or the reminder of an entry falling due. Null when none came.
    ReminderPopup* RaisePopUp(Source source)
    {
        if (source == Source::Countdown) {
            gui::DialogScript script;
            script.Expect(IDD_COUNTDOWN_TIMER, [](fw::Dialog& d) {
                gui::SetItemText(d.Handle(), IDC_TIMER_SECONDS, "8");
                gui::SetItemText(d.Handle(), IDC_TIMER_TEXT, "Tea");
                gui::Click(d.Handle(), IDOK);
            });
            const HWND focus = GetFocus();
            SendMessageA(m_frame->Handle(), WM_COMMAND, ID_FILE_TIMER, 0);
            EXPECT_EQ(GetFocus(), focus) << "the keys left the editor with the dialog";
        } else {
            ArmReminders({"Reminder test"});
        }
        gui::PumpUntil([] { return !remtest::OpenPopups().empty(); }, 3000);
        std::vector<ReminderPopup*> popups = remtest::OpenPopups();
        return popups.size() == 1 ? popups[0] : nullptr;
    }

    // Entries from 10:30 today, half an hour apart, each reminding at
    // 10:20, which comes when their timers fire.
    void ArmReminders(const std::vector<std::string>& texts)
    {
        int lead = 10;
        for (const std::string& text : texts) {
            auto* entry = new store::An_Appointment(m_frame->Store());
            entry->SetDateTimeText(2024, 3, 15, 10 + (20 + lead) / 60, (20 + lead) % 60, text);
            entry->SetReminder(store::ReminderSettings{lead, 1, 0, 0});
            entry->ScheduleReminder();
            lead += 30;
        }
        m_frame->Store().Sort();
        SetNow(2024, 3, 15, 10, 20, 0);
    }

    // Closes the pop-up as the user does: a click on its close or snooze
    // icon (the click the icon gets), or Esc typed while it has the keys.
    static void ClosePopUp(ReminderPopup& popup, Way way)
    {
        const HWND hwnd = popup.Handle();
        const int x = popup.PopupWidth() - 10;
        const int y = way == Way::Snooze ? 2 * popup.LineHeight() - 10 : 10;
        if (way == Way::Esc) {
            gui::PressKey(VK_ESCAPE, GetFocus());
        } else if (way == Way::MouseOnCloseIcon) {
            POINT at{x, y};
            ClientToScreen(hwnd, &at);
            EXPECT_TRUE(gui::MovePointerTo(at));
            INPUT in[2] = {};
            in[0].type = in[1].type = INPUT_MOUSE;
            in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
            in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
            SendInput(2, in, sizeof(INPUT));
        } else {
            PostMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
            PostMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        }
        gui::PumpUntil([hwnd] { return !IsWindow(hwnd); }, 2000);
        gui::PumpPending();
    }

    gui::TimerPeriods m_periods;
    int m_countdownsArmed = 0;
};

class KeysAfterPopUp : public PopUpKeys, public ::testing::WithParamInterface<Case> { };

const Case kCases[] = {
    {Source::Countdown, Way::CloseIcon, Typing::Planner},
    {Source::Countdown, Way::CloseIcon, Typing::ToDo},
    {Source::Countdown, Way::Snooze, Typing::Planner},
    {Source::Countdown, Way::Snooze, Typing::ToDo},
    {Source::Countdown, Way::Esc, Typing::Planner},
    {Source::Reminder, Way::CloseIcon, Typing::Planner},
    {Source::Reminder, Way::CloseIcon, Typing::ToDo},
    {Source::Reminder, Way::Snooze, Typing::Planner},
    {Source::Reminder, Way::Snooze, Typing::ToDo},
    {Source::Reminder, Way::Esc, Typing::ToDo},
    {Source::Countdown, Way::MouseOnCloseIcon, Typing::Planner},
    {Source::Reminder, Way::MouseOnCloseIcon, Typing::ToDo},
};

// The user types into a slot or a to-do row without Enter; a pop-up comes
// and is closed; what the user types next goes on in the same editor, and
// Enter commits it: into the calendar, or into per.bin after the pause.
TEST_P(KeysAfterPopUp, TheKeysGoOnWhereTheUserWas)
{
    const Case c = GetParam();
    ASSERT_TRUE(StartProgram());
    const HWND editor = OpenTypingWindow(c.typing);
    ASSERT_NE(editor, nullptr);
    const HWND window = GetAncestor(editor, GA_ROOT);
    ASSERT_EQ(GetFocus(), editor) << "the editor has the keys before";
    gui::Type("Before");

    ReminderPopup* popup = RaisePopUp(c.source);
    ASSERT_NE(popup, nullptr) << "no pop-up came";
    EXPECT_EQ(popup->Lines()[0], c.source == Source::Countdown ? "Timer expired" : " Friday March 15, 2024");
    EXPECT_EQ(GetActiveWindow(), popup->Handle()) << "the pop-up takes the activation as it shows";
    ClosePopUp(*popup, c.way);
    ASSERT_TRUE(remtest::OpenPopups().empty()) << "the pop-up did not close";
    EXPECT_EQ(PendingSnoozes(), c.way == Way::Snooze ? 1u : 0u);

    EXPECT_EQ(GetActiveWindow(), window) << "the window the user was in is not active again";
    EXPECT_EQ(GetFocus(), editor) << "the keys go to \"" << TextOf(GetFocus()) << "\"";
    gui::Type(" after");
    EXPECT_EQ(TextOf(editor), "Before after");
    gui::PressEnter();

    if (c.typing == Typing::Planner) {
        const store::An_Appointment* entry = m_frame->Store().FindAt(2024, 3, 15, 8, 0);
        ASSERT_NE(entry, nullptr) << "Enter did not commit the slot";
        EXPECT_EQ(std::string(entry->m_text), "Before after");
    } else {
        EXPECT_GE(gui::WaitForFileHolding(DataPath("per.bin"), "Before after", shelltest::kTestSaveWaitMs), 0)
            << "the row did not reach per.bin";
    }
}

INSTANTIATE_TEST_SUITE_P(EachPopUpEachWayOut, KeysAfterPopUp, ::testing::ValuesIn(kCases));

// The planner the user typed in was closed while the pop-up stood: its
// close gives the keys to the main window, not to nowhere.
TEST_F(PopUpKeys, TheWindowClosedMeanwhileLeavesTheKeysWithTheMainWindow)
{
    ASSERT_TRUE(StartProgram());
    const HWND editor = OpenTypingWindow(Typing::Planner);
    ASSERT_NE(editor, nullptr);
    const HWND planner = GetAncestor(editor, GA_ROOT);
    ReminderPopup* popup = RaisePopUp(Source::Countdown);
    ASSERT_NE(popup, nullptr);
    SendMessageA(planner, WM_CLOSE, 0, 0);
    gui::PumpPending();
    ASSERT_FALSE(IsWindow(planner));
    SetActiveWindow(popup->Handle());  // as the press on its icon does
    ClosePopUp(*popup, Way::CloseIcon);

    EXPECT_EQ(GetActiveWindow(), m_frame->Handle());
    EXPECT_EQ(GetFocus(), TheMonthView()->Handle());
}

// Two entries remind at the same time: two pop-ups, the second coming up
// over the first. Whichever the user closes first, the keys go back to the
// planner once both are gone, not to the main window.
class TwoPopUps : public PopUpKeys, public ::testing::WithParamInterface<bool> { };

TEST_P(TwoPopUps, ClosedInEitherOrderTheyGiveTheKeysBack)
{
    const bool olderFirst = GetParam();
    ASSERT_TRUE(StartProgram());
    const HWND editor = OpenTypingWindow(Typing::Planner);
    ASSERT_NE(editor, nullptr);
    const HWND planner = GetAncestor(editor, GA_ROOT);
    ArmReminders({"First", "Second"});
    ASSERT_TRUE(gui::PumpUntil([] { return remtest::OpenPopups().size() == 2; }, 3000));
    std::vector<ReminderPopup*> popups = remtest::OpenPopups();
    std::sort(popups.begin(), popups.end(), [](ReminderPopup* a, ReminderPopup* b) {
        return a->Content().text < b->Content().text;  // "First", "Second"
    });
    if (!olderFirst)
        std::swap(popups[0], popups[1]);
    for (ReminderPopup* popup : popups) {
        SetActiveWindow(popup->Handle());  // as the press on its icon does
        gui::PumpPending();
        ClosePopUp(*popup, Way::CloseIcon);
    }
    EXPECT_EQ(GetActiveWindow(), planner);
    EXPECT_EQ(GetFocus(), editor);
    gui::Type(" typed");
    EXPECT_EQ(TextOf(editor), " typed");
}

INSTANTIATE_TEST_SUITE_P(OlderFirstOrNewerFirst, TwoPopUps, ::testing::Bool());

}  // namespace

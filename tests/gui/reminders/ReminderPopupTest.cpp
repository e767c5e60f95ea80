// The pop-up as a real window: its look and place, its sound, close, drag,
// snooze and the offer to open an address.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "ReminderTestSupport.h"
#include "shell/FastView.h"
#include "shell/LorvoCalView.h"
#include "shell/ReminderPopup.h"
#include "store/SettingsRecord.h"
#include "store/TimerIds.h"
#include "tests/gui/harness/Harness.h"

using namespace remtest;

namespace {

class ReminderPopupTest : public ::testing::Test {
protected:
    void SetUp() override { ResetSettings(); }
    void TearDown() override { CloseAllPopups(); }

    ReminderPopup* ShowOne(const std::string& text = "Dentist")
    {
        ShowReminderPopup(2024, 3, 5, 13, 5, text, false);
        std::vector<ReminderPopup*> popups = OpenPopups();
        return popups.size() == 1 ? popups[0] : nullptr;
    }

    static void Click(HWND hwnd, int x, int y)
    {
        SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        SendMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }

    gui::ScriptedSeams seams;
    TimerHost host;
};

TEST_F(ReminderPopupTest, TopMostToolPopUpWithItsLinesSizeAndBeep)
{
    // European and 24-hour apply only with the month view shown, which this
    // test has not.
    store::TheSettings().EuropeanCalendar = 1;
    store::TheSettings().MilitaryTime = 1;
    ReminderPopup* popup = ShowOne();
    ASSERT_NE(popup, nullptr);
    HWND hwnd = popup->Handle();

    EXPECT_EQ(popup->GetText(), "Dentist");
    ASSERT_EQ(popup->Lines().size(), 2u);
    EXPECT_EQ(popup->Lines()[0], " Tuesday March 5, 2024");
    EXPECT_EQ(popup->Lines()[1], " 1:05pm  Dentist  ");

    LONG_PTR style = GetWindowLongPtrA(hwnd, GWL_STYLE);
    LONG_PTR exStyle = GetWindowLongPtrA(hwnd, GWL_EXSTYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & WS_CHILD);
    EXPECT_TRUE(style & WS_VISIBLE);
    EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
    EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
    // Owned by the main window, so no task bar shows a button for it.
    EXPECT_EQ(GetWindow(hwnd, GW_OWNER), host.Handle());

    RECT r = popup->WindowRect();
    EXPECT_GE(popup->LineHeight(), 32);
    EXPECT_GT(popup->PopupWidth(), 64);
    EXPECT_EQ(r.right - r.left, popup->PopupWidth() + 3);
    EXPECT_EQ(r.bottom - r.top, 2 * popup->LineHeight());

    // No reminder sound named: the default beep.
    ASSERT_EQ(seams.calls.size(), 1u);
    EXPECT_EQ(seams.calls[0].kind, "Beep");
    EXPECT_EQ(seams.calls[0].flags, static_cast<DWORD>(MB_OK));

    EXPECT_FALSE(gui::SaveWindowPng(hwnd, "reminder_popup").empty());
}

TEST_F(ReminderPopupTest, ShortTextStillLeavesRoomForTheIcons)
{
    ShowReminderPopup(0, 0, 0, 5, 0, "", false);
    std::vector<ReminderPopup*> popups = OpenPopups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->Lines()[0], "Timer expired");
    EXPECT_EQ(popups[0]->Lines()[1], "   ");
    EXPECT_GE(popups[0]->PopupWidth(), 64);
    EXPECT_GE(popups[0]->LineHeight(), 32);
    gui::SaveWindowPng(popups[0]->Handle(), "countdown_popup");
}

TEST_F(ReminderPopupTest, NamedReminderSoundPlaysAsyncWithoutDefault)
{
    store::SetSettingsText(store::TheSettings().SoundFiles[store::kSoundReminder], "Ring.wav");
    ASSERT_NE(ShowOne(), nullptr);
    ASSERT_EQ(seams.calls.size(), 1u);
    EXPECT_EQ(seams.calls[0].kind, "PlayWave");
    EXPECT_EQ(seams.calls[0].text, "Ring.wav");
    EXPECT_EQ(seams.calls[0].flags, 3u);
}

TEST_F(ReminderPopupTest, PlacedBesideARandomPointFromTheSeededGenerator)
{
    for (unsigned seed : {1u, 7u, 2024u}) {
        std::srand(seed);
        int y = 70 + std::rand() % 400;  // y is drawn first
        int x = 70 + std::rand() % 600;
        std::srand(seed);
        ReminderPopup* popup = ShowOne();
        ASSERT_NE(popup, nullptr);
        HDC screen = GetDC(nullptr);
        ReminderPlacement expected
            = PlaceReminderBeside(x, y, x, y, GetDeviceCaps(screen, HORZRES), GetDeviceCaps(screen, VERTRES),
                                  popup->PopupWidth(), 2 * popup->LineHeight());
        ReleaseDC(nullptr, screen);
        RECT r = popup->WindowRect();
        EXPECT_EQ(r.left, expected.left) << seed;
        EXPECT_EQ(r.top, expected.top) << seed;
        CloseAllPopups();
    }
}

TEST_F(ReminderPopupTest, CloseIconAndEscCloseWithoutSnooze)
{
    ReminderPopup* popup = ShowOne();
    ASSERT_NE(popup, nullptr);
    HWND hwnd = popup->Handle();
    Click(hwnd, popup->PopupWidth() - 10, 5);
    EXPECT_TRUE(gui::PumpUntil([hwnd] { return !IsWindow(hwnd); })) << "the close icon left the pop-up open";

    popup = ShowOne();
    ASSERT_NE(popup, nullptr);
    hwnd = popup->Handle();
    gui::SendKey(hwnd, VK_ESCAPE);
    EXPECT_TRUE(gui::PumpUntil([hwnd] { return !IsWindow(hwnd); })) << "Esc left the pop-up open";
    EXPECT_EQ(PendingSnoozes(), 0u);
}

TEST_F(ReminderPopupTest, DragMovesTheWindowWithTheLeftButtonOnly)
{
    ReminderPopup* popup = ShowOne();
    ASSERT_NE(popup, nullptr);
    HWND hwnd = popup->Handle();
    RECT before = popup->WindowRect();

    SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    EXPECT_EQ(GetCapture(), hwnd);
    SendMessageA(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(25, 18));
    RECT moved = popup->WindowRect();
    EXPECT_EQ(moved.left, before.left + 15);
    EXPECT_EQ(moved.top, before.top + 8);

    // Another key or button held, or no move at all: the window stays.
    SendMessageA(hwnd, WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, MAKELPARAM(40, 40));
    SendMessageA(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 10));
    RECT still = popup->WindowRect();
    EXPECT_EQ(still.left, moved.left);
    EXPECT_EQ(still.top, moved.top);

    SendMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_NE(GetCapture(), hwnd);
    EXPECT_TRUE(IsWindow(hwnd));
}

TEST_F(ReminderPopupTest, SnoozingTwiceShowsItAThirdTimeAndEachTimerFiresOnce)
{
    // A month font taller than the icons, in a month view (without its
    // window) of the test's own: the pop-up copies it, and keeps the size it
    // gave at the first showing.
    LOGFONTA lf{};
    lf.lfHeight = -40;
    std::strcpy(lf.lfFaceName, "Palatino Linotype");
    SaveMonthFontInSettings(lf);
    CLorvoCalView monthView;
    ASSERT_EQ(FontDescription(MonthViewFontObject()->Get()).lfHeight, -40);

    // The snooze's five minutes pass in a tenth of a second.
    gui::TimerPeriods periods(gui::TimerPeriods::Shorten(300000, 100));
    ReminderPopup* popup = ShowOne();
    ASSERT_NE(popup, nullptr);
    EXPECT_GT(popup->LineHeight(), 40);

    for (int showing = 1; showing <= 2; ++showing) {
        HWND hwnd = popup->Handle();
        int width = popup->PopupWidth();
        int lineHeight = popup->LineHeight();
        Click(hwnd, width - 10, 2 * popup->LineHeight() - 5);
        // Armed at once; the window goes with the posted close.
        EXPECT_EQ(PendingSnoozes(), 1u);
        ASSERT_FALSE(periods.Armings().empty());
        const gui::TimerPeriods::Arming arming = periods.Armings().back();
        EXPECT_EQ(arming.window, host.Handle());
        EXPECT_EQ(arming.askedMs, 300000u);
        EXPECT_TRUE(store::TheTimerIds().InUse(static_cast<unsigned>(arming.id)));

        ASSERT_TRUE(gui::PumpUntil([&] { return !IsWindow(hwnd) && OpenPopups().size() == 1; }, 3000)) << showing;
        popup = OpenPopups()[0];
        EXPECT_EQ(popup->Lines()[1], " 1:05pm  Dentist  ");
        EXPECT_EQ(popup->PopupWidth(), width);
        EXPECT_EQ(popup->LineHeight(), lineHeight);
        EXPECT_EQ(PendingSnoozes(), 0u);
        // The timer is gone and its id given back.
        EXPECT_FALSE(KillTimer(host.Handle(), arming.id));
        EXPECT_FALSE(store::TheTimerIds().InUse(static_cast<unsigned>(arming.id)));
    }
    // Three showings, each with its sound.
    EXPECT_EQ(seams.CallsOf("Beep").size(), 3u);
    gui::PumpFor(100);  // no other pop-up is to come: time for one to show
    EXPECT_EQ(OpenPopups().size(), 1u);
    EXPECT_FALSE(gui::SaveWindowPng(popup->Handle(), "reminder_popup_month_font").empty());
    CloseAllPopups();
}

TEST_F(ReminderPopupTest, CountdownSnoozeWaitsItsOwnTime)
{
    gui::TimerPeriods periods(gui::TimerPeriods::Shorten(30000, 30));
    ShowReminderPopup(0, 0, 0, 0, 30, "Tea", false);
    std::vector<ReminderPopup*> popups = OpenPopups();
    ASSERT_EQ(popups.size(), 1u);
    Click(popups[0]->Handle(), popups[0]->PopupWidth() - 10, 2 * popups[0]->LineHeight() - 5);
    ASSERT_FALSE(periods.Armings().empty());
    EXPECT_EQ(periods.Armings().back().askedMs, 30000u);
    ASSERT_TRUE(gui::PumpUntil([] { return OpenPopups().size() == 1; }, 2000));
    EXPECT_EQ(OpenPopups()[0]->Lines()[0], "Timer expired");
    EXPECT_EQ(OpenPopups()[0]->Lines()[1], " Tea  ");
}

TEST_F(ReminderPopupTest, AddressAtTheStartIsOfferedAndOpenedOnlyOnYes)
{
    {
        gui::MessageScript script{{"Would you like LorvoCal to open a web browser for: http://a?", IDNO}};
        ReminderPopup* popup = ShowOne("http://a b");
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(script.Pending(), 0u);
        ASSERT_EQ(script.Shown().size(), 1u);
        EXPECT_EQ(script.Shown()[0].flags, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
        gui::PumpFor(30);  // No keeps the pop-up and opens nothing: time for a wrong close
        EXPECT_TRUE(IsWindow(popup->Handle()));
        EXPECT_TRUE(seams.CallsOf("ShellOpen").empty());
        CloseAllPopups();
    }
    {
        gui::MessageScript script{{"Would you like LorvoCal to open a web browser for: http://a?", IDYES}};
        ShowReminderPopup(2024, 3, 5, 13, 5, "http://a b", false);
        std::vector<gui::SeamCall> shell = seams.CallsOf("ShellOpen");
        ASSERT_EQ(shell.size(), 1u);
        EXPECT_EQ(shell[0].text, "http://a");
        EXPECT_EQ(shell[0].detail, "|");  // default verb, no parameters
        EXPECT_EQ(shell[0].flags, static_cast<DWORD>(SW_SHOW));
        EXPECT_TRUE(gui::PumpUntil([] { return OpenPopups().empty(); })) << "the pop-up stayed after the page opened";
    }
    // No offer at all for these (any box would fail the test).
    for (const char* text : {"HTTP://a", "see http://a"}) {
        ASSERT_NE(ShowOne(text), nullptr) << text;
        CloseAllPopups();
    }
    EXPECT_EQ(seams.CallsOf("ShellOpen").size(), 1u);
}

int g_activations = 0;

LRESULT CALLBACK CountActivations(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && message->message == WM_ACTIVATE && LOWORD(message->wParam) != WA_INACTIVE)
        ++g_activations;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(ReminderPopupTest, TwoPopUpsActivatedInTurnSettle)
{
    ShowReminderPopup(2024, 3, 5, 13, 5, "one", false);
    ShowReminderPopup(2024, 3, 5, 13, 5, "two", false);
    std::vector<ReminderPopup*> popups = OpenPopups();
    ASSERT_EQ(popups.size(), 2u);
    g_activations = 0;
    HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, CountActivations, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    for (int round = 0; round < 3; ++round) {
        SetActiveWindow(popups[0]->Handle());
        SetActiveWindow(popups[1]->Handle());
        gui::PumpFor(20);  // no ping-pong of activations is to follow: time for one
    }
    UnhookWindowsHookEx(hook);
    // Each activation brings one pop-up forward once; they never hand
    // activation back and forth.
    EXPECT_LE(g_activations, 6 * 3);
    EXPECT_EQ(GetActiveWindow(), popups[1]->Handle());
    EXPECT_TRUE(IsWindowVisible(popups[0]->Handle()));
    EXPECT_TRUE(IsWindowVisible(popups[1]->Handle()));
    EXPECT_FALSE(ActivationShuffleGuard::Active());
}

TEST_F(ReminderPopupTest, PopUpAndDaySummaryActivatedInTurnSettle)
{
    ReminderPopup* popup = ShowOne("Dentist");
    ASSERT_NE(popup, nullptr);
    const RECT anchor{600, 300, 800, 500};
    ShowDaySummary(nullptr, 2024, 3, 5, anchor, 0);
    ASSERT_NE(TheDaySummary(), nullptr);
    HWND summary = TheDaySummary()->Handle();
    EXPECT_EQ(GetWindow(summary, GW_OWNER), host.Handle());
    g_activations = 0;
    HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, CountActivations, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    for (int round = 0; round < 3; ++round) {
        SetActiveWindow(popup->Handle());
        SetActiveWindow(summary);
        gui::PumpFor(20);  // no ping-pong of activations is to follow: time for one
    }
    UnhookWindowsHookEx(hook);
    const int activations = g_activations;
    const HWND active = GetActiveWindow();
    const bool bothShown = IsWindowVisible(popup->Handle()) && IsWindowVisible(summary);
    HideDaySummary();
    // Each window brings itself forward once per activation, which comes
    // to five activations a round here; when the two answer each other's
    // bringing forward there are more.
    EXPECT_LE(activations, 5 * 3);
    EXPECT_EQ(active, summary);
    EXPECT_TRUE(bothShown);
    EXPECT_FALSE(ActivationShuffleGuard::Active());
}

}  // namespace

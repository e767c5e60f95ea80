// The Countdown Timer dialog and its countdowns, run for real: the dialog
// is driven inside its own modal loop, the countdowns fire as real timers.
#include <gtest/gtest.h>

#include "ReminderTestSupport.h"
#include "fw/win/App.h"
#include "res/resource.h"
#include "shell/CTimerDialog.h"
#include "shell/CountdownTimerRec.h"
#include "tests/gui/harness/Harness.h"

using namespace remtest;

namespace {

// The delay is h*3600000 + m*60000 + s*1000 with no carrying: 8:999:999 gives 28800000 + 59940000
// + 999000 = 89739000.
TEST(CountdownDelay, MinutesAndSecondsAboveFiftyNineSimplyAdd)
{
    struct {
        int h, m, s;
        uint32_t ms;
    } cases[] = {
        {0, 0, 1, 1000},     {0, 0, 30, 30000},   {0, 90, 0, 5400000},     {1, 0, 0, 3600000},
        {0, 0, 999, 999000}, {8, 0, 0, 28800000}, {8, 999, 999, 89739000},  // the longest the dialog takes
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountdownDelayMs(c.h, c.m, c.s), c.ms) << c.h << ":" << c.m << ":" << c.s;
}

class CountdownTimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSettings();
        // Main-window timers wait 20 ms, so countdowns set in a test fire almost at once.
        WaitOnTheMainWindow(20);
    }
    void TearDown() override
    {
        // Whatever is still counting fires now, so nothing is left over.
        gui::PumpUntil([] { return RunningCountdowns() == 0; }, 2000);
        CloseAllPopups();
    }

    // The countdowns' timers on the main window wait ms instead of their
    // own period (0: their own).
    void WaitOnTheMainWindow(UINT ms)
    {
        HWND main = host.Handle();
        periods.SetRule(
            [main, ms](const gui::TimerPeriods::Arming& a) { return a.window == main && ms != 0 ? ms : a.askedMs; });
    }
    const gui::TimerPeriods::Arming& LastArming() const
    {
        // Returned when nothing was armed on the host, so callers read zero fields instead of a
        // null pointer.
        static const gui::TimerPeriods::Arming none{};
        const gui::TimerPeriods::Arming* last = periods.LastOn(host.Handle());
        return last ? *last : none;
    }

    // Sets the fields in an order that never leaves a refused value behind
    // the minutes field (each change of it checks them all), then OK.
    static void Fill(HWND dialog, const char* hours, const char* minutes, const char* seconds, const char* text)
    {
        gui::SetItemText(dialog, IDC_TIMER_HOURS, hours);
        gui::SetItemText(dialog, IDC_TIMER_SECONDS, seconds);
        gui::SetItemText(dialog, IDC_TIMER_TEXT, text);
        // Minutes go last, once hours and seconds already hold their new values.
        gui::SetItemText(dialog, IDC_TIMER_MINUTES, minutes);
    }

    // Runs the dialog once with the driver; returns DoModal's result.
    INT_PTR Run(gui::DialogDriver driver)
    {
        gui::DialogScript script;
        // Registered before DoModal so the driver runs when this dialog opens inside its modal
        // loop.
        script.Expect(IDD_COUNTDOWN_TIMER, std::move(driver));
        return CTimerDialog().DoModal();
    }

    gui::ScriptedSeams seams;
    // The host's window serves as the main window the countdown timers are set on; the last test
    // restores it with SetMainWindow.
    TimerHost host;
    gui::TimerPeriods periods;
};

TEST_F(CountdownTimerTest, OpensEmptyWithSnoozeCheckedAndLooksRight)
{
    INT_PTR result = Run([](fw::Dialog& d) {
        EXPECT_EQ(gui::ItemText(d.Handle(), IDC_TIMER_HOURS), "0");
        EXPECT_EQ(gui::ItemText(d.Handle(), IDC_TIMER_MINUTES), "0");
        EXPECT_EQ(gui::ItemText(d.Handle(), IDC_TIMER_SECONDS), "0");
        EXPECT_EQ(gui::ItemText(d.Handle(), IDC_TIMER_TEXT), "");
        EXPECT_TRUE(gui::IsChecked(d.Handle(), IDC_TIMER_USE_FOR_SNOOZE));
        // The text field takes at most 60 characters.
        EXPECT_EQ(SendMessageA(d.Item(IDC_TIMER_TEXT), EM_GETLIMITTEXT, 0, 0), 60);
        EXPECT_FALSE(gui::SaveWindowPng(d.Handle(), "countdown_timer_dialog").empty());
        gui::Click(d.Handle(), IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(RunningCountdowns(), 0u);
}

TEST_F(CountdownTimerTest, LongestCountdownIsArmedWithItsFullDelay)
{
    // A 500 ms wait keeps the countdown running when DoModal returns, so it can be counted.
    WaitOnTheMainWindow(500);  // still running when DoModal returns
    const size_t before = periods.Armings().size();
    INT_PTR result = Run([](fw::Dialog& d) {
        Fill(d.Handle(), "8", "999", "999", "Long");
        gui::Click(d.Handle(), IDOK);
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(periods.Armings().size(), before + 1);
    EXPECT_EQ(periods.Armings().back().window, host.Handle());
    // The arming asks for the full delay even though the rule makes it wait 500 ms.
    EXPECT_EQ(periods.Armings().back().askedMs, 89739000u);
    EXPECT_EQ(RunningCountdowns(), 1u);
}

TEST_F(CountdownTimerTest, ZeroTimeIsRefusedAndTheDialogStaysOpen)
{
    gui::MessageScript boxes{{"I can't set a timer to go off in 0 seconds.", IDOK}};
    INT_PTR result = Run([&](fw::Dialog& d) {
        gui::Click(d.Handle(), IDOK);
        EXPECT_TRUE(IsWindow(d.Handle()));
        EXPECT_EQ(RunningCountdowns(), 0u);
        gui::Click(d.Handle(), IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // Only MB_OK is set, with no icon flag.
    EXPECT_EQ(boxes.Shown()[0].flags, static_cast<UINT>(MB_OK));  // no icon
    EXPECT_EQ(RunningCountdowns(), 0u);
}

TEST_F(CountdownTimerTest, NineHoursAreRefusedWithTheBounds)
{
    gui::MessageScript boxes{{"Enter an integer between 0 and 8.", IDOK}};
    INT_PTR result = Run([&](fw::Dialog& d) {
        gui::SetItemText(d.Handle(), IDC_TIMER_HOURS, "9");
        gui::Click(d.Handle(), IDOK);
        EXPECT_TRUE(IsWindow(d.Handle()));
        // After the refusal, focus returns to the hours field holding the bad value.
        EXPECT_EQ(gui::FocusedId(), IDC_TIMER_HOURS);
        gui::Click(d.Handle(), IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(boxes.Pending(), 0u);
    EXPECT_EQ(RunningCountdowns(), 0u);
}

TEST_F(CountdownTimerTest, EmptyingTheMinutesIsReportedAtOnce)
{
    gui::MessageScript boxes{{"Enter an integer.", IDOK}};
    Run([&](fw::Dialog& d) {
        gui::SetItemText(d.Handle(), IDC_TIMER_MINUTES, "");
        // The box is already shown on the change itself, before any OK.
        EXPECT_EQ(boxes.Pending(), 0u);
        EXPECT_EQ(gui::FocusedId(), IDC_TIMER_MINUTES);
        gui::Click(d.Handle(), IDCANCEL);
    });
    EXPECT_EQ(boxes.Pending(), 0u);
}

TEST_F(CountdownTimerTest, SnoozeTimeIsTheCountdownsOwnOrFiveMinutes)
{
    struct {
        bool useForSnooze;
        int day, hour, minute;  // the pop-up's snooze hours, minutes, seconds
    } cases[] = {{true, 0, 0, 30}, {false, 0, 5, 0}};
    for (const auto& c : cases) {
        Run([&](fw::Dialog& d) {
            Fill(d.Handle(), "0", "0", "30", "Tea");
            if (!c.useForSnooze)
                gui::Click(d.Handle(), IDC_TIMER_USE_FOR_SNOOZE);
            gui::Click(d.Handle(), IDOK);
        });
        ASSERT_TRUE(gui::PumpUntil([] { return OpenPopups().size() == 1; }, 2000));
        const ReminderContent& content = OpenPopups()[0]->Content();
        EXPECT_TRUE(content.IsCountdown());
        EXPECT_EQ(content.day, c.day);
        EXPECT_EQ(content.hour, c.hour);
        EXPECT_EQ(content.minute, c.minute);
        EXPECT_EQ(content.text, "Tea");
        EXPECT_EQ(OpenPopups()[0]->Lines()[0], "Timer expired");
        EXPECT_EQ(SnoozePeriodMs(content), c.useForSnooze ? 30000u : 300000u);
        CloseAllPopups();
    }
}

TEST_F(CountdownTimerTest, TwoCountdownsFireIndependentlyOnceEach)
{
    // Timers wait their own periods, so the countdowns really take 2 s and 3 s.
    WaitOnTheMainWindow(0);
    Run([](fw::Dialog& d) {
        Fill(d.Handle(), "0", "0", "2", "first");
        gui::Click(d.Handle(), IDOK);
    });
    Run([](fw::Dialog& d) {
        Fill(d.Handle(), "0", "0", "3", "");  // an empty text is allowed
        gui::Click(d.Handle(), IDOK);
    });
    EXPECT_EQ(RunningCountdowns(), 2u);

    // The 2 s countdown must fire first while the 3 s one keeps running.
    ASSERT_TRUE(gui::PumpUntil([] { return OpenPopups().size() == 1; }, 4000));
    EXPECT_EQ(OpenPopups()[0]->Content().text, "first");
    EXPECT_EQ(RunningCountdowns(), 1u);
    ASSERT_TRUE(gui::PumpUntil([] { return OpenPopups().size() == 2; }, 4000));
    EXPECT_EQ(RunningCountdowns(), 0u);
    gui::PumpFor(1200);  // no third pop-up is to come: time for a wrong firing
    std::vector<ReminderPopup*> popups = OpenPopups();
    ASSERT_EQ(popups.size(), 2u);
    int first = 0, empty = 0;
    for (ReminderPopup* p : popups) {
        first += p->Content().text == "first";
        // Counts by text, since the order of the pop-ups is not relied on.
        empty += p->Content().text.empty();
    }
    EXPECT_EQ(first, 1);
    EXPECT_EQ(empty, 1);
}

TEST_F(CountdownTimerTest, RealOneSecondCountdownRaisesThePopUp)
{
    WaitOnTheMainWindow(0);
    DWORD start = 0;
    Run([&](fw::Dialog& d) {
        Fill(d.Handle(), "0", "0", "1", "Eggs");
        // Taken just before OK, which arms the timer.
        start = GetTickCount();
        gui::Click(d.Handle(), IDOK);
    });
    EXPECT_EQ(LastArming().askedMs, 1000u);
    // With rule 0 the wait equals the asked delay.
    EXPECT_EQ(LastArming().waitsMs, 1000u);
    ASSERT_TRUE(gui::PumpUntil([] { return OpenPopups().size() == 1; }, 3000));
    DWORD elapsed = GetTickCount() - start;
    // At least 900 ms, leaving room for tick resolution.
    EXPECT_GE(elapsed, 900u);
    ReminderPopup* popup = OpenPopups()[0];
    EXPECT_EQ(popup->Lines()[0], "Timer expired");
    // The countdown's text line, with the spaces the pop-up puts around it.
    EXPECT_EQ(popup->Lines()[1], " Eggs  ");
    EXPECT_EQ(seams.CallsOf("Beep").size(), 1u);
    // The timer fired once and is gone.
    EXPECT_FALSE(KillTimer(host.Handle(), LastArming().id));
}

TEST_F(CountdownTimerTest, TimerThatCannotBeSetFreesTheRecordAndKeepsTheDialog)
{
    // A main window that is gone: SetTimer fails on it.
    HWND gone = CreateWindowA("STATIC", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(gone);
    // The app's main window becomes the destroyed handle, so the dialog's SetTimer fails.
    fw::App::Current()->SetMainWindow(gone);

    gui::MessageScript boxes{{"The timer could not be set. Please try again.", IDOK}};
    INT_PTR result = Run([&](fw::Dialog& d) {
        Fill(d.Handle(), "0", "1", "0", "x");
        gui::Click(d.Handle(), IDOK);
        EXPECT_TRUE(IsWindow(d.Handle()));
        gui::Click(d.Handle(), IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(boxes.Pending(), 0u);
    EXPECT_EQ(RunningCountdowns(), 0u);
    // Puts the host back as main window for the teardown and the later tests.
    fw::App::Current()->SetMainWindow(host.Handle());
}

}  // namespace

// The tray icon shows the local day: it turns at local midnight, by the
// real clock in the system's zone, and follows the clock when it is set or
// the computer wakes.
#include <cstdlib>
#include <ctime>
#include <string>

#include "fw/win/App.h"
#include "shell/TrayIcon.h"
#include "tests/gui/harness/Pump.h"
#include "tests/gui/shell_main/ShellMainFixture.h"

namespace {

HICON DayIcon(int day)
{
    return static_cast<HICON>(LoadImageA(fw::App::Instance(), MAKEINTRESOURCEA(shell::tray::IconResourceForDay(day)),
                                         IMAGE_ICON, 16, 16, LR_SHARED));
}

class TrayAtMidnight : public shelltest::ShellMainTest {
protected:
    void SendTray(UINT mouseMessage)
    {
        SendMessageA(m_frame->Handle(), kTrayCallbackMessage, kTrayIconId, mouseMessage);
    }
    std::string Tip() const { return m_frame->TrayRecord().szTip; }
};

// ctest's tray_at_midnight runs this in a zone whose midnight is less than
// a minute and a half away (tests/scripts/tray-midnight-test); at any
// other time of day there is nothing to wait for.
TEST_F(TrayAtMidnight, TheIconAndItsTipTurnToTheNewDayAtLocalMidnight)
{
    // Wine gives the system's zone from TZ on the Linux side. The C
    // library would read a TZ of the program's own environment in Windows'
    // form, which knows no POSIX rule: without it, it asks the system.
    _putenv("TZ=");
    _tzset();
    m_env.UseTimeZone(nullptr);
    m_env.UseClock(nullptr);
    const int64_t start = fw::CurrentTimeSeconds();
    const fw::LocalTime local(start);
    const int64_t midnight = start + 86400 - (local.Hour() * 3600 + local.Minute() * 60 + local.Second());
    if (midnight - start > 90)
        GTEST_SKIP() << "local midnight is " << midnight - start << " s away";
    const fw::LocalTime tomorrow(midnight + 60);
    ASSERT_NE(tomorrow.Day(), local.Day());

    ASSERT_NE(StartFrame(), nullptr);
    AddEntry(tomorrow.Year(), tomorrow.Month(), tomorrow.Day(), 9, 0, "Dentist");
    EXPECT_EQ(m_frame->TrayRecord().hIcon, DayIcon(local.Day()));
    // The tip is built at most once a second, and the start may have built
    // it in this one, before the entry: hover in the next.
    const int64_t added = fw::CurrentTimeSeconds();
    gui::PumpUntil([&] { return fw::CurrentTimeSeconds() > added; }, 3000);
    SendTray(WM_MOUSEMOVE);
    EXPECT_EQ(Tip(), " Tomorrow at 9:00am: Dentist ");

    // Ten seconds after midnight, not at the first 3-hour tick.
    gui::PumpUntil([&] { return fw::CurrentTimeSeconds() >= midnight + 10; }, 120000);
    ASSERT_GE(fw::CurrentTimeSeconds(), midnight + 10);
    EXPECT_EQ(m_frame->TrayRecord().hIcon, DayIcon(tomorrow.Day())) << "day " << tomorrow.Day();
    SendTray(WM_MOUSEMOVE);
    EXPECT_EQ(Tip(), "9:00am: Dentist ");
    // The clock keeps turning at the minute boundaries.
    EXPECT_EQ(m_frame->ArmedTimerId(ClockTimer), ClockTimer);
    EXPECT_LE(m_frame->ArmedTimerPeriod(ClockTimer), 60000u);
}

// The system tells every top-level window when the clock was set and when
// the computer wakes; the icon and the clock's next tick follow at once.
TEST_F(TrayAtMidnight, TheClockSetOrAWakeRenewsTheIconAtOnce)
{
    const struct {
        const char* what;
        UINT msg;
        WPARAM wParam;
    } cases[] = {
        {"the clock set", WM_TIMECHANGE, 0},
        {"a wake after sleep", WM_POWERBROADCAST, PBT_APMRESUMESUSPEND},
        {"a wake with nobody at the keys", WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetNow(2024, 3, 15, 10, 15, 45);
        ASSERT_NE(StartFrame(), nullptr);
        ASSERT_EQ(m_frame->TrayRecord().hIcon, DayIcon(15));
        SetNow(2024, 3, 17, 6, 20, 12);
        SendMessageA(m_frame->Handle(), c.msg, c.wParam, 0);
        EXPECT_EQ(m_frame->TrayRecord().hIcon, DayIcon(17));
        EXPECT_EQ(m_frame->ArmedTimerId(ClockTimer), ClockTimer);
        EXPECT_EQ(m_frame->ArmedTimerPeriod(ClockTimer), 48000u);
        CloseFrame();
    }
}

}  // namespace

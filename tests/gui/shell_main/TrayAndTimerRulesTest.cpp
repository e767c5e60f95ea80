// The rules of the tray icon's picture and the timer periods, apart from the
// window. The tip's text is tested natively (tests/unit/shell_rules).
#include <climits>
#include <string>

#include "fw/core/LocalTime.h"
#include "menukit/MenuKit.h"
#include "shell/MainFrame.h"
#include "shell/TrayIcon.h"
#include "tests/gui/harness/Harness.h"
#include "tests/unit/core/UtcZoneTest.h"

namespace {

// Pins the picture resource chosen for each day of the month, plus a day of 0, so any change to
// the table in IconResourceForDay shows up here as the day that moved.
TEST(TrayIconTable, EachDayOfTheMonthHasItsPicture)
{
    struct Case {
        int day;
        int icon;
    } cases[] = {{1, 199}, {9, 207}, {15, 213}, {16, 229}, {17, 214}, {30, 227}, {31, 228}, {0, 115}};
    for (const Case& c : cases)
        EXPECT_EQ(shell::tray::IconResourceForDay(c.day), c.icon) << "day " << c.day;
}

using TimerRules = UtcZoneTest;

// The period is the time left to the next whole minute. At 10:15:45 that is 60 − 45 = 15 s, so
// 15000 ms. On the boundary itself it is a full 60000, and at :59 it is 1000.
TEST_F(TimerRules, ClockTicksOnTheMinuteBoundary)
{
    EXPECT_EQ(ClockTimerPeriod(At(2024, 3, 15, 10, 15, 45)), 15000u);
    EXPECT_EQ(ClockTimerPeriod(At(2024, 3, 15, 10, 15, 0)), 60000u);
    EXPECT_EQ(ClockTimerPeriod(At(2024, 3, 15, 10, 15, 59)), 1000u);
    // No local time: a little over a minute.
    EXPECT_EQ(ClockTimerPeriod(-5), 61000u);
}

// Only 1 to 300 seconds become milliseconds; zero, negative and larger values give the automatic
// period. 4294968 × 1000 is past the 32-bit UINT range, so this case catches a product that wraps
// before the range check.
TEST(SummaryTimerRules, SecondsAreCheckedBeforeTheyAreMultiplied)
{
    const UINT automatic = 7000;
    struct Case {
        int32_t seconds;
        UINT ms;
    } cases[] = {{0, automatic},       {1, 1000},           {300, 300000},
                 {301, automatic},     {-1, automatic},     {INT_MAX, automatic},
                 {INT_MIN, automatic}, {4294968, automatic}};
    for (const Case& c : cases)
        EXPECT_EQ(SummaryTimerPeriod(c.seconds, automatic), c.ms) << c.seconds;
}

// The generation rises with the version: the older platform family takes 1 to 3 and the NT family
// takes 4 to 12. WindowsGenerationOf must keep this order for any comparison on the scale to hold.
TEST(WindowsGeneration, ScaleOrdersTheSystems)
{
    struct Case {
        DWORD platform, major, minor;
        int generation;
    } cases[] = {
        {VER_PLATFORM_WIN32_WINDOWS, 4, 0, 1},  {VER_PLATFORM_WIN32_WINDOWS, 4, 10, 2},
        {VER_PLATFORM_WIN32_WINDOWS, 4, 90, 3}, {VER_PLATFORM_WIN32_NT, 4, 0, 4},
        {VER_PLATFORM_WIN32_NT, 5, 0, 5},       {VER_PLATFORM_WIN32_NT, 5, 1, 6},
        {VER_PLATFORM_WIN32_NT, 5, 2, 7},       {VER_PLATFORM_WIN32_NT, 6, 0, 8},
        {VER_PLATFORM_WIN32_NT, 6, 1, 9},       {VER_PLATFORM_WIN32_NT, 6, 2, 10},
        {VER_PLATFORM_WIN32_NT, 6, 3, 11},      {VER_PLATFORM_WIN32_NT, 10, 0, 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(menukit::WindowsGenerationOf(c.platform, c.major, c.minor), c.generation)
            << c.major << "." << c.minor;
    // The system this runs on is a real one of the scale.
    EXPECT_GE(menukit::QueryWindowsGeneration(), 1);
}

}  // namespace

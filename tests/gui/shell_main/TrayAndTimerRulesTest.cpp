// The rules of the tray icon, its tip and the timer periods, apart from the
// window.
#include <climits>
#include <string>

#include "fw/core/LocalTime.h"
#include "menukit/MenuKit.h"
#include "shell/MainFrame.h"
#include "shell/TrayIcon.h"
#include "tests/gui/harness/Harness.h"

namespace {

class UtcZone : public ::testing::Test {
protected:
    void SetUp() override { fw::SetTimeZone(&m_zone); }
    void TearDown() override { fw::SetTimeZone(nullptr); }
    static int64_t At(int y, int mo, int d, int h, int mi, int s = 0)
    {
        return fw::LocalTime(y, mo, d, h, mi, s).Seconds();
    }
    static traytip::NextEntry Entry(int y, int mo, int d, int h, int mi, const std::string& text)
    {
        traytip::NextEntry e;
        e.year = y;
        e.month = mo;
        e.day = d;
        e.hour = h;
        e.minute = mi;
        e.occurrence = At(y, mo, d, h, mi);
        e.text = text;
        return e;
    }
    fw::FixedOffsetZone m_zone{0};
};

TEST(TrayIconTable, EachDayOfTheMonthHasItsPicture)
{
    struct Case {
        int day;
        int icon;
    } cases[] = {{1, 199}, {9, 207}, {15, 213}, {16, 229}, {17, 214}, {30, 227}, {31, 228}, {0, 115}};
    for (const Case& c : cases)
        EXPECT_EQ(traytip::IconResourceForDay(c.day), c.icon) << "day " << c.day;
}

using TrayTip = UtcZone;

TEST_F(TrayTip, TableOfForms)
{
    // Friday 15 March 2024, 10:15.
    int64_t now = At(2024, 3, 15, 10, 15);
    struct Case {
        traytip::NextEntry entry;
        bool military;
        const char* tip;
    } cases[] = {
        {Entry(2024, 3, 15, 14, 30, "Dentist"), false, "2:30pm: Dentist "},
        {Entry(2024, 3, 15, 14, 30, "Dentist"), true, "14:30: Dentist "},
        {Entry(2024, 3, 16, 0, 30, "Train"), false, " Tomorrow at 12:30am: Train "},
        {Entry(2024, 3, 16, 0, 30, "Train"), true, " Tomorrow at 0:30: Train "},
        {Entry(2024, 3, 16, 12, 15, "Lunch"), false, " Tomorrow at 12:15pm: Lunch "},
        {Entry(2024, 3, 19, 9, 0, "Gym"), false, "Tuesday 9:00am: Gym "},
        {Entry(2024, 3, 30, 18, 5, "Party"), true, "Saturday, March 30 18:05: Party "},
        // Today's date a year on is neither today nor this week.
        {Entry(2025, 3, 15, 11, 0, "Anniversary"), false, "Saturday, March 15 11:00am: Anniversary "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(traytip::BuildTip(&c.entry, now, c.military), c.tip) << c.tip;
    EXPECT_EQ(traytip::BuildTip(nullptr, now, false), "Lorvo Calendar: no appointments are scheduled");
}

TEST_F(TrayTip, TomorrowIsTheNextCalendarDate)
{
    // Late on the last day of February: the 1st of March is tomorrow even
    // though it is less than an hour away, and all of the 1st is tomorrow.
    int64_t now = At(2024, 2, 29, 23, 40);
    traytip::NextEntry soon = Entry(2024, 3, 1, 0, 0, "Early");
    traytip::NextEntry late = Entry(2024, 3, 1, 23, 30, "Late");
    EXPECT_EQ(traytip::BuildTip(&soon, now, true), " Tomorrow at 0:00: Early ");
    EXPECT_EQ(traytip::BuildTip(&late, now, true), " Tomorrow at 23:30: Late ");
    // Just after midnight the next day is the day after, not 24 hours on.
    now = At(2024, 3, 1, 0, 5);
    traytip::NextEntry dayAfter = Entry(2024, 3, 2, 0, 0, "Sat");
    EXPECT_EQ(traytip::BuildTip(&dayAfter, now, true), " Tomorrow at 0:00: Sat ");
}

TEST(TrayTipCut, LongTipsKeepSixtyCharactersAndAnEllipsis)
{
    std::string s62(62, 'x');
    std::string s63(63, 'y');
    EXPECT_EQ(traytip::CutTip(s62), s62);
    EXPECT_EQ(traytip::CutTip(s63), std::string(60, 'y') + "...");
    std::string huge(5000, 'z');
    EXPECT_EQ(traytip::CutTip(huge).size(), 63u);
    EXPECT_EQ(traytip::CutTip(""), "");
}

using TimerRules = UtcZone;

TEST_F(TimerRules, ClockTicksOnTheMinuteBoundary)
{
    EXPECT_EQ(ClockTimerPeriod(At(2024, 3, 15, 10, 15, 45)), 15000u);
    EXPECT_EQ(ClockTimerPeriod(At(2024, 3, 15, 10, 15, 0)), 60000u);
    EXPECT_EQ(ClockTimerPeriod(At(2024, 3, 15, 10, 15, 59)), 1000u);
    // No local time: a little over a minute.
    EXPECT_EQ(ClockTimerPeriod(-5), 61000u);
}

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

TEST(TimerRetry, TheNextIdIsTriedUntilOneIsAccepted)
{
    int calls = 0;
    UINT_PTR id = ArmWithRetry(3000, 10, [&](UINT_PTR candidate) {
        ++calls;
        return candidate == 3003;
    });
    EXPECT_EQ(id, 3003u);
    EXPECT_EQ(calls, 4);
    calls = 0;
    EXPECT_EQ(ArmWithRetry(3444, 10, [&](UINT_PTR) { return ++calls, false; }), 0u);
    EXPECT_EQ(calls, 10);
    calls = 0;
    EXPECT_EQ(ArmWithRetry(3488, 1, [&](UINT_PTR) { return ++calls, false; }), 0u);
    EXPECT_EQ(calls, 1);
}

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

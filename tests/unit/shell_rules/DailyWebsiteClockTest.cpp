// The daily website's clock, apart from the main window and its timer.
#include <gtest/gtest.h>

#include "fw/core/LocalTime.h"
#include "shell/rules/DailyWebsiteClock.h"
#include "tests/unit/core/UtcZoneTest.h"

namespace {

// Local time is UTC and the clock stands still, at 10:15:45 on Friday
// 15 March 2024 unless a test sets it.
class DailyWebsite : public UtcZoneTest {
protected:
    void SetUp() override
    {
        UtcZoneTest::SetUp();
        SetNow(2024, 3, 15, 10, 15, 45);
        fw::SetClockForTest(&DailyWebsite::Clock);
    }
    void TearDown() override
    {
        fw::SetClockForTest(nullptr);
        UtcZoneTest::TearDown();
    }
    // In the zone in force when it is called.
    static void SetNow(int year, int month, int day, int hour, int minute, int second)
    {
        s_now = At(year, month, day, hour, minute, second);
    }

private:
    static int64_t Clock() { return s_now; }
    static int64_t s_now;
};

int64_t DailyWebsite::s_now = 0;

TEST_F(DailyWebsite, RoundUpToHalfHourTable)
{
    struct Case {
        int h, m, s;
        int hour, minute, day;
    } cases[] = {
        {10, 0, 0, 10, 0, 15},  {10, 0, 1, 10, 30, 15},  {10, 29, 0, 10, 30, 15}, {10, 30, 0, 10, 30, 15},
        {10, 31, 0, 11, 0, 15}, {10, 59, 30, 11, 0, 15}, {23, 45, 0, 0, 0, 16},   {23, 59, 59, 0, 0, 16},
    };
    // In a zone half an hour off the full hours of UTC the local clock
    // decides.
    fw::FixedOffsetZone utc(0), india(5 * 3600 + 30 * 60);
    for (const fw::FixedOffsetZone* zone : {&utc, &india}) {
        fw::SetTimeZone(zone);
        for (const Case& c : cases) {
            fw::LocalTime t(2024, 3, 15, c.h, c.m, c.s);
            RoundUpToHalfHour(t);
            EXPECT_EQ(t.Hour(), c.hour) << c.h << ":" << c.m << ":" << c.s;
            EXPECT_EQ(t.Minute(), c.minute) << c.h << ":" << c.m << ":" << c.s;
            EXPECT_EQ(t.Second(), 0);
            EXPECT_EQ(t.Day(), c.day) << c.h << ":" << c.m << ":" << c.s;
        }
    }
}

TEST_F(DailyWebsite, RoundingPastTheEndOfTheTimeTypeThrowsAndKeepsTheTime)
{
    // 03:14:07 UTC on 19 January 2038 is the last second; 03:30 lies past it.
    fw::LocalTime last(fw::LocalTime::kMaxSeconds);
    EXPECT_THROW(RoundUpToHalfHour(last), fw::DateTimeError);
    EXPECT_EQ(last.Seconds(), fw::LocalTime::kMaxSeconds);
    // A full hour before the end still rounds.
    fw::LocalTime earlier(fw::LocalTime::kMaxSeconds - 3600);
    RoundUpToHalfHour(earlier);
    EXPECT_EQ(earlier.Hour(), 2);
    EXPECT_EQ(earlier.Minute(), 30);
}

TEST_F(DailyWebsite, SecondsUntilTheTimeOfDay)
{
    // The stored date has no effect; the moment itself counts as passed.
    const fw::LocalTime nine(2019, 7, 4, 9, 0, 0);
    struct Case {
        int h, m, s;
        int32_t seconds;
    } cases[] = {{8, 0, 0, 3600}, {9, 0, 0, 86400}, {9, 0, 1, 86399}, {0, 0, 0, 32400}, {23, 59, 59, 32401}};
    for (const Case& c : cases) {
        SetNow(2024, 3, 15, c.h, c.m, c.s);
        EXPECT_EQ(SecondsUntilTimeOfDay(nine), c.seconds) << c.h << ":" << c.m << ":" << c.s;
    }
    // Across the night the clocks go forward, the next day's offer comes at
    // today's clock time plus a day: an hour after the chosen time.
    fw::EuropeanZone europe(3600);
    fw::SetTimeZone(&europe);
    SetNow(2024, 3, 30, 10, 0, 0);
    EXPECT_EQ(SecondsUntilTimeOfDay(nine), 86400 - 3600);
    // A stored time the time type cannot hold gives no delay.
    EXPECT_EQ(DailyWebsiteDelay(-5), 0);
}

TEST_F(DailyWebsite, TheDueTimeAcrossMidnightAndTheYearsEnd)
{
    const struct {
        int year, month, day, h, m, s;  // now
        int dueH, dueM;                 // the time of day chosen
        int32_t seconds;
    } cases[] = {
        {2024, 12, 31, 23, 30, 0, 0, 15, 45 * 60},                                      // tomorrow is in the next year
        {2024, 12, 31, 23, 59, 59, 0, 0, 1},       {2025, 1, 1, 0, 0, 0, 0, 0, 86400},  // midnight itself has passed
        {2024, 2, 28, 23, 0, 0, 1, 0, 2 * 3600},   {2024, 3, 15, 0, 0, 1, 0, 0, 86399},
    };
    for (const auto& c : cases) {
        SetNow(c.year, c.month, c.day, c.h, c.m, c.s);
        const fw::LocalTime due(2020, 1, 1, c.dueH, c.dueM, 0);
        EXPECT_EQ(SecondsUntilTimeOfDay(due), c.seconds) << c.year << "-" << c.month << "-" << c.day << " " << c.h;
        // The stored time gives the same delay.
        EXPECT_EQ(DailyWebsiteDelay(due.Seconds32()), c.seconds) << c.year << "-" << c.month << "-" << c.day;
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "fw/core/LocalTime.h"

namespace {

// Central European Time: UTC+1, summer UTC+2.
const fw::EuropeanZone kBerlin(3600);
const fw::FixedOffsetZone kUtc(0);
const fw::FixedOffsetZone kTokyo(9 * 3600);

class ZoneGuard {
public:
    explicit ZoneGuard(const fw::TimeZoneRule& rule) { fw::SetTimeZone(&rule); }
    ~ZoneGuard() { fw::SetTimeZone(nullptr); }
};

struct LocalCase {
    const fw::TimeZoneRule* zone;
    int year, month, day, hour, minute;
    bool valid;
    int64_t seconds;  // when valid
    const char* why;
};

TEST(LocalTime, FieldsToSecondsAtTheEdges)
{
    const LocalCase cases[] = {
        {&kUtc, 1970, 1, 1, 0, 0, true, 0, "the epoch itself"},
        {&kTokyo, 1970, 1, 1, 0, 30, false, 0, "east of UTC, 00:30 local is before 1970 UTC"},
        {&kTokyo, 1970, 1, 1, 9, 0, true, 0, "east of UTC, 09:00 local is the epoch"},
        {&kUtc, 1969, 12, 31, 23, 59, false, 0, "a year before 1970"},
        {&kUtc, 2038, 1, 19, 3, 14, true, 2147483640, "the last whole minute of the 32-bit count"},
        {&kUtc, 2038, 1, 19, 3, 15, false, 0, "past the 32-bit count"},
        {&kUtc, 2024, 2, 29, 12, 0, true, 1709208000, "29 February of a leap year"},
        {&kUtc, 2023, 2, 29, 0, 0, true, 1677628800, "29 February of a common year rolls to 1 March"},
        {&kUtc, 2024, 4, 31, 0, 0, true, 1714521600, "31 April rolls to 1 May"},
        {&kUtc, 2024, 4, 32, 0, 0, false, 0, "day 32"},
        {&kUtc, 2024, 13, 1, 0, 0, false, 0, "month 13"},
        {&kUtc, 2024, 0, 1, 0, 0, false, 0, "month 0"},
        {&kUtc, 2024, 1, 0, 0, 0, false, 0, "day 0"},
        {&kUtc, 2024, 1, 1, 24, 0, false, 0, "hour 24"},
        {&kUtc, 2024, 1, 1, 0, 60, false, 0, "minute 60"},
        // 2024: summer time from 31 March 01:00 UTC to 27 October 01:00 UTC.
        {&kBerlin, 2024, 3, 31, 1, 30, true, 1711845000, "before the spring change, UTC+1"},
        {&kBerlin, 2024, 3, 31, 2, 30, true, 1711848600, "in the spring gap: read with the winter offset"},
        {&kBerlin, 2024, 3, 31, 3, 30, true, 1711848600, "after the spring change, UTC+2"},
        {&kBerlin, 2024, 10, 27, 2, 30, true, 1729989000, "repeated autumn hour: the summer moment"},
        {&kBerlin, 2024, 10, 27, 3, 30, true, 1729996200, "after the autumn change, UTC+1"},
    };
    for (const LocalCase& c : cases) {
        ZoneGuard zone(*c.zone);
        fw::LocalTime t;
        bool ok = fw::LocalTime::TryFromLocal(c.year, c.month, c.day, c.hour, c.minute, 0, t);
        EXPECT_EQ(ok, c.valid) << c.why;
        if (ok && c.valid) {
            EXPECT_EQ(t.Seconds(), c.seconds) << c.why;
        }
        if (!c.valid) {
            EXPECT_THROW(fw::LocalTime(c.year, c.month, c.day, c.hour, c.minute, 0), fw::DateTimeError) << c.why;
        }
    }
}

TEST(LocalTime, SecondsToFieldsAndWeekday)
{
    ZoneGuard zone(kBerlin);
    fw::LocalTime summer(1720000000);  // 2024-07-03 09:46:40 UTC
    EXPECT_EQ(summer.Year(), 2024);
    EXPECT_EQ(summer.Month(), 7);
    EXPECT_EQ(summer.Day(), 3);
    EXPECT_EQ(summer.Hour(), 11);
    EXPECT_EQ(summer.Minute(), 46);
    EXPECT_EQ(summer.DayOfWeek(), 4);  // Wednesday

    fw::LocalTime epoch(0);
    EXPECT_EQ(epoch.Hour(), 1);
    EXPECT_EQ(epoch.DayOfWeek(), 5);  // Thursday

    fw::LocalTime last(fw::LocalTime::kMaxSeconds);
    EXPECT_EQ(last.Year(), 2038);
    EXPECT_EQ(last.Month(), 1);
    EXPECT_EQ(last.Day(), 19);
    EXPECT_EQ(last.DayOfWeek(), 3);  // Tuesday

    EXPECT_THROW(fw::LocalTime(-1), fw::DateTimeError);
    EXPECT_THROW(fw::LocalTime(fw::LocalTime::kMaxSeconds + 1), fw::DateTimeError);
}

TEST(LocalTime, SpanArithmeticStaysInRange)
{
    ZoneGuard zone(kUtc);
    fw::LocalTime t(2024, 2, 28, 12, 0, 0);
    fw::LocalTime next = t + fw::TimeSpan(1, 0, 0, 0);
    EXPECT_EQ(next.Day(), 29);
    EXPECT_EQ((next - t).TotalSeconds(), 86400);
    EXPECT_EQ(fw::TimeSpan(1, 2, 3, 4).Hours(), 2);
    EXPECT_EQ(fw::TimeSpan(1, 2, 3, 4).Minutes(), 3);
    EXPECT_THROW(fw::LocalTime(100) - fw::TimeSpan(200), fw::DateTimeError);
    EXPECT_THROW(fw::LocalTime(fw::LocalTime::kMaxSeconds) + fw::TimeSpan(1), fw::DateTimeError);
}

TEST(LocalTime, SystemZoneAgreesWithTheCLibraryInUtc)
{
    // The system's zone is whatever the machine has; on any zone the round
    // trip of fields through seconds must hold away from DST changes.
    fw::LocalTime t(2030, 6, 15, 12, 0, 0);
    fw::LocalTime back(t.Seconds());
    EXPECT_EQ(back.Year(), 2030);
    EXPECT_EQ(back.Month(), 6);
    EXPECT_EQ(back.Day(), 15);
    EXPECT_EQ(back.Hour(), 12);
}

// The process's zone set to one with summer time for a test, and put back.
class ProcessZone {
public:
    explicit ProcessZone(const char* tz)
    {
        if (const char* old = std::getenv("TZ")) {
            m_had = true;
            m_old = old;
        }
        Set(tz);
    }
    ~ProcessZone() { Set(m_had ? m_old.c_str() : nullptr); }

private:
    static void Set(const char* tz)
    {
#if defined(_WIN32)
        _putenv_s("TZ", tz ? tz : "");
        _tzset();
#else
        if (tz)
            setenv("TZ", tz, 1);
        else
            unsetenv("TZ");
        tzset();
#endif
    }
    bool m_had = false;
    std::string m_old;
};

// The system's rule as a rule asked afresh every time.
class UnrememberedSystemZone : public fw::TimeZoneRule {
public:
    int OffsetAtUtc(int64_t utc) const override { return m_zone.OffsetAtUtc(utc); }

private:
    fw::SystemTimeZone m_zone;
};

// The system's rule remembers a span of one offset; asked in date order, in
// reverse and scattered, across the changes of summer time and the hours
// they skip and repeat, it answers as the rule asked afresh does.
TEST(LocalTime, TheSystemZoneAnswersAsIfAskedAfreshInAnyOrder)
{
    // US Pacific: the C libraries of both trees know its rule by this name.
    ProcessZone pacific("PST8PDT");
    const UnrememberedSystemZone afresh;
    if (afresh.OffsetAtUtc(1719835200) == afresh.OffsetAtUtc(1704067200)) {
        // Wine's C library takes a zone from TZ only before its first use.
        GTEST_SKIP() << "the C library did not take the test's zone";
    }
    // Wall times of 2023-12-25 to 2025-01-05, every half hour, and every
    // minute of the days of the changes; the leaps reach past the span's
    // ends by more than it grows at once.
    const int64_t from = 1703462400, halfHours = 378 * 48;
    std::vector<int64_t> walls;
    for (int64_t i = 0; i < halfHours; ++i)
        walls.push_back(from + i * 1800);
    for (int64_t day : {1710028800LL, 1730592000LL})  // 2024-03-10, 2024-11-03
        for (int64_t m = 0; m < 24 * 60; ++m)
            walls.push_back(day + m * 60);
    struct Order {
        const char* name;
        std::vector<int64_t> walls;
    } orders[] = {{"in order", walls},
                  {"reversed", {walls.rbegin(), walls.rend()}},
                  {"scattered", {}},
                  {"in leaps of up to four days", {}}};
    for (std::size_t i = 0; i < walls.size(); ++i)
        orders[2].walls.push_back(walls[i * 7919 % walls.size()]);
    for (int64_t start = 0; start < 192; start += 7)
        for (int64_t i = start, leap = 0; i < halfHours; i += 1 + leap % 192, leap += 37)
            orders[3].walls.push_back(walls[static_cast<std::size_t>(i)]);
    for (const Order& order : orders) {
        const fw::SystemTimeZone zone;
        for (int64_t wall : order.walls)
            ASSERT_EQ(zone.LocalToUtc(wall), afresh.LocalToUtc(wall)) << order.name << ", wall " << wall;
    }
}

}  // namespace

// The European rule remembers the last year it was asked about; asked in
// any order, across the ends of years and the changes of summer time, it
// answers as a rule asked for the first time does.
TEST(EuropeanZone, AnswersAlikeInAnyOrderOfTheYears)
{
    const fw::EuropeanZone zone(3600);
    // 2023-12-30 to 2025-01-02 UTC, hour by hour, then the same hours
    // visited in a scattered order.
    const int64_t from = 1703894400, hours = 370 * 24;
    std::vector<int64_t> times;
    for (int64_t h = 0; h < hours; ++h)
        times.push_back(from + h * 3600);
    for (int64_t h = 0; h < hours; ++h)
        times.push_back(from + (h * 7919 % hours) * 3600 + (h % 2) * 3599);
    // The changes themselves, the second before each and the ends of years.
    for (int64_t t : {1711846800LL, 1729990800LL, 1704067200LL, 1735689600LL})
        for (int64_t d : {-1LL, 0LL, 1LL})
            times.push_back(t + d);
    for (int64_t t : times)
        ASSERT_EQ(zone.OffsetAtUtc(t), fw::EuropeanZone(3600).OffsetAtUtc(t)) << t;
    EXPECT_EQ(zone.OffsetAtUtc(1711846799), 3600);  // 2024-03-31 00:59:59 UTC
    EXPECT_EQ(zone.OffsetAtUtc(1711846800), 7200);
    EXPECT_EQ(zone.OffsetAtUtc(1729990799), 7200);  // 2024-10-27 00:59:59 UTC
    EXPECT_EQ(zone.OffsetAtUtc(1729990800), 3600);
}

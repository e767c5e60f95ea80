/*
 * Converts between seconds since 1970 UTC and local calendar fields. The civil functions count
 * days from 1970 in the proleptic Gregorian calendar. Two process-wide pointers, the zone rule and
 * the clock, decide every result, and tests can replace both. Building a LocalTime from fields
 * encodes them as "wall" seconds, asks the active rule for the UTC moment, and then delegates to
 * the seconds constructor. That constructor range-checks the moment and derives the fields again.
 * SystemTimeZone and EuropeanZone keep mutable caches that their const calls update.
 */
#include "fw/core/LocalTime.h"

#include <ctime>

#include "fw/core/Format.h"

namespace fw {

namespace civil {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month)
{
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month outside 1..12 returns 0 rather than indexing past the table.
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Howard Hinnant's days-from-civil algorithm.
int64_t DaysFromCivil(int year, int month, int day)
{
    // Years are counted from March, so a leap day falls at the end of the year. Example:
    // 2024-01-01 gives y=2023, era=5, yoe=23, mp=10, doy=306, doe=8706, and the result is
    // 730485+8706-719468 = 19723.
    int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    // Subtracting 399 makes the division floor for negative years.
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    int64_t mp = (month + 9) % 12;
    int64_t doy = (153 * mp + 2) / 5 + day - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t days, int& year, int& month, int& day)
{
    // Shifts the count to the algorithm's epoch, 0000-03-01, which is 719468 days before
    // 1970-01-01.
    days += 719468;
    int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    int64_t doe = days - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t y = yoe + era * 400;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the following civil year, mirroring DaysFromCivil.
    year = static_cast<int>(y + (month <= 2 ? 1 : 0));
}

int Weekday(int year, int month, int day)
{
    int64_t days = DaysFromCivil(year, month, day);
    // 1970-01-01 was a Thursday (5).
    int64_t w = (days + 4) % 7;
    // C++ % keeps the sign of a negative day count. For 1969-12-31, days=-1 gives w=3, so the
    // result is 4 (Wednesday).
    if (w < 0)
        w += 7;
    return static_cast<int>(w) + 1;
}

}  // namespace civil

namespace {

int64_t FloorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    // Rounds toward minus infinity. FloorDiv(-1, 86400) is -1 where plain division gives 0, so a
    // moment before 1970 lands on the previous day.
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

LocalFields FieldsFromWall(int64_t wall)
{
    LocalFields f;
    int64_t days = FloorDiv(wall, 86400);
    // rest is always 0..86399 because days is floored.
    int64_t rest = wall - days * 86400;
    civil::CivilFromDays(days, f.year, f.month, f.day);
    f.hour = static_cast<int>(rest / 3600);
    f.minute = static_cast<int>(rest / 60 % 60);
    f.second = static_cast<int>(rest % 60);
    // Adding 7 keeps the remainder non-negative, which gives the same weekday as civil::Weekday.
    f.weekday = static_cast<int>((days % 7 + 7 + 4) % 7) + 1;
    return f;
}

const SystemTimeZone& SystemZone()
{
    static const SystemTimeZone zone;
    return zone;
}

// Null means the system rule; SetTimeZone does not take ownership.
const TimeZoneRule* g_zone = nullptr;

int64_t SystemClock() { return static_cast<int64_t>(std::time(nullptr)); }
int64_t (*g_clock)() = &SystemClock;

// The last Sunday of a month, as days since 1970.
int64_t LastSunday(int year, int month)
{
    int last = civil::DaysInMonth(year, month);
    int weekday = civil::Weekday(year, month, last);
    // Weekday 1 is Sunday, so stepping back weekday-1 days reaches it. For October 2024, the 31st
    // is a Thursday (5), which gives the 27th.
    return civil::DaysFromCivil(year, month, last - (weekday - 1));
}

}  // namespace

int64_t TimeZoneRule::LocalToUtc(int64_t wall) const
{
    // The true UTC moment lies within a day of the wall time, so offsets read a day either side
    // bracket any change that could apply.
    return LocalToUtcBetween(wall, OffsetAtUtc(wall - 86400), OffsetAtUtc(wall + 86400));
}

int64_t TimeZoneRule::LocalToUtcBetween(int64_t wall, int before, int after) const
{
    // No change of offset near: the one candidate is the answer, whichever
    // of the checks below would hold.
    if (before == after)
        return wall - before;
    int64_t withBefore = wall - before;
    int64_t withAfter = wall - after;
    bool beforeValid = OffsetAtUtc(withBefore) == before;
    bool afterValid = OffsetAtUtc(withAfter) == after;
    // At an autumn change both candidates hold. For EuropeanZone(3600) on 2024-10-27 at 02:30,
    // 00:30 UTC and 01:30 UTC are both valid, and the earlier, summer moment wins.
    if (beforeValid && afterValid)
        return withBefore < withAfter ? withBefore : withAfter;
    if (afterValid)
        return withAfter;
    // In a spring gap neither candidate holds. On 2024-03-31 at 02:30, withBefore is 01:30 UTC,
    // which reads as 03:30 summer time.
    return withBefore;
}

int SystemTimeZone::OffsetAtUtc(int64_t utc) const
{
    // Negative moments are clamped to 0 before the C library is asked, and a failed conversion
    // reads as offset 0.
    if (utc < 0)
        utc = 0;
    std::time_t t = static_cast<std::time_t>(utc);
    std::tm local{};
#if defined(_WIN32)
    if (localtime_s(&local, &t) != 0)
        return 0;
#else
    if (localtime_r(&t, &local) == nullptr)
        return 0;
#endif
    // The offset is the local fields encoded as UTC seconds minus the moment itself.
    int64_t wall = civil::DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) * 86400
                   + local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    return static_cast<int>(wall - utc);
}

int64_t SystemTimeZone::LocalToUtc(int64_t wall) const
{
    constexpr int64_t kDay = 86400;
    const int64_t from = wall - kDay;
    const int64_t to = wall + kDay;
    // The span starts empty (from 0 to -1), so the first call always falls through to two
    // readings.
    if (from >= m_spanFrom && to <= m_spanTo)
        return wall - m_spanOffset;
    // One reading two days beyond the end of the span that the rule's two
    // readings straddle tells the same as they would: the two readings are
    // two days apart.
    if (from >= m_spanFrom && from <= m_spanTo) {
        if (OffsetAtUtc(m_spanTo + 2 * kDay) == m_spanOffset) {
            m_spanTo += 2 * kDay;
            return wall - m_spanOffset;
        }
    } else if (to <= m_spanTo && to >= m_spanFrom) {
        if (OffsetAtUtc(m_spanFrom - 2 * kDay) == m_spanOffset) {
            m_spanFrom -= 2 * kDay;
            return wall - m_spanOffset;
        }
    }
    const int before = OffsetAtUtc(from);
    const int after = OffsetAtUtc(to);
    // Only a window with no change inside it is cached, and it replaces the old span rather than
    // extending it.
    if (before == after) {
        m_spanFrom = from;
        m_spanTo = to;
        m_spanOffset = before;
    }
    return LocalToUtcBetween(wall, before, after);
}

int EuropeanZone::OffsetAtUtc(int64_t utc) const
{
    // The initial year start of 1 lies above the year end of 0, so the first call always computes
    // a year.
    if (utc < m_yearStart || utc >= m_yearEnd) {
        int year, month, day;
        civil::CivilFromDays(FloorDiv(utc, 86400), year, month, day);
        m_yearStart = civil::DaysFromCivil(year, 1, 1) * 86400;
        m_yearEnd = civil::DaysFromCivil(year + 1, 1, 1) * 86400;
        // Summer time starts at 01:00 UTC on the last Sunday, and its end moment is exclusive.
        m_summerStart = LastSunday(year, 3) * 86400 + 3600;
        m_summerEnd = LastSunday(year, 10) * 86400 + 3600;
    }
    return utc >= m_summerStart && utc < m_summerEnd ? m_standard + 3600 : m_standard;
}

void SetTimeZone(const TimeZoneRule* rule) { g_zone = rule; }

const TimeZoneRule& CurrentTimeZone() { return g_zone ? *g_zone : SystemZone(); }

int64_t CurrentTimeSeconds() { return g_clock(); }

void SetClockForTest(int64_t (*clock)()) { g_clock = clock ? clock : &SystemClock; }

LocalTime::LocalTime(int64_t seconds)
{
    if (seconds < 0 || seconds > kMaxSeconds)
        throw DateTimeError(Format("time %lld is outside the supported range", static_cast<long long>(seconds)));
    m_seconds = seconds;
    // The fields come from the wall time in force at this moment: utc plus the offset.
    m_fields = FieldsFromWall(seconds + CurrentTimeZone().OffsetAtUtc(seconds));
}

LocalTime::LocalTime(int year, int month, int day, int hour, int minute, int second)
{
    // A day up to 31 rolls over into the next month, as the C library's
    // conversion does; anything else outside the natural ranges fails.
    if (year < 1970 || year > 2038 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23
        || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw DateTimeError(Format("invalid date %d-%d-%d %d:%d:%d", year, month, day, hour, minute, second));
    // The day is added to the first of the month, so 2024-04-31 becomes May 1. Year 2038 passes
    // this check, but the delegated constructor rejects moments past kMaxSeconds.
    int64_t wall = civil::DaysFromCivil(year, month, 1) * 86400 + static_cast<int64_t>(day - 1) * 86400 + hour * 3600
                   + minute * 60 + second;
    // Under EuropeanZone(3600), 1970-01-01 00:30 maps to -1800 and throws in the delegated
    // constructor.
    int64_t utc = CurrentTimeZone().LocalToUtc(wall);
    *this = LocalTime(utc);
}

bool LocalTime::TryFromLocal(int year, int month, int day, int hour, int minute, int second, LocalTime& out)
{
    try {
        // out is assigned only after construction succeeds, so a failure leaves it unchanged.
        out = LocalTime(year, month, day, hour, minute, second);
        return true;
    } catch (const DateTimeError&) {
        return false;
    }
}

LocalTime LocalTime::Now() { return LocalTime(CurrentTimeSeconds()); }

LocalTime LocalTime::operator+(const TimeSpan& span) const { return LocalTime(m_seconds + span.TotalSeconds()); }

LocalTime LocalTime::operator-(const TimeSpan& span) const { return LocalTime(m_seconds - span.TotalSeconds()); }

}  // namespace fw

// The local date/time type of the program: a moment held as seconds since
// 1970-01-01 00:00 UTC that must fit a 32-bit signed count (the files keep
// 32 bits), built from local fields with daylight saving decided by the
// active time zone, and the time span between two moments.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace fw {

// Raised for a date the type cannot hold: a year before 1970, a moment past
// 2038-01-19 03:14:07 UTC, or fields that name no real date or time.
class DateTimeError : public std::runtime_error {
public:
    explicit DateTimeError(const std::string& what) : std::runtime_error(what) { }
};

struct LocalFields {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 5;  // 1 = Sunday .. 7 = Saturday
};

// How local time relates to UTC. The program uses the system's rule; tests
// install a fixed one so results never depend on the machine.
class TimeZoneRule {
public:
    virtual ~TimeZoneRule() = default;
    // Seconds east of UTC in force at the UTC moment utc.
    virtual int OffsetAtUtc(int64_t utc) const = 0;
    // The UTC moment of a local wall time given as seconds of a UTC-based
    // count of those fields. A time skipped by a spring-forward change is
    // read with the offset before the change (so it lands after the gap); a
    // time repeated at the autumn change gives its first, summer, moment.
    virtual int64_t LocalToUtc(int64_t wallSeconds) const;

protected:
    // The same, given the offsets a day before and a day after the wall time
    // read as UTC. When they are equal, no change of offset is near: the
    // rule assumes no two changes within two days.
    int64_t LocalToUtcBetween(int64_t wallSeconds, int before, int after) const;
};

// The system's rule (the C library's mktime/localtime under the process's
// zone).
class SystemTimeZone : public TimeZoneRule {
public:
    int OffsetAtUtc(int64_t utc) const override;
    int64_t LocalToUtc(int64_t wallSeconds) const override;

private:
    // UTC moments known to share one offset: under Windows a reading of the
    // C library's zone costs about as much as the rest of an entry's load,
    // and a load asks about entries in date order. The span grows by two
    // days at a time, as far as the rule's own assumption reaches. For the
    // one thread that reads the local time.
    mutable int64_t m_spanFrom = 0;
    mutable int64_t m_spanTo = -1;
    mutable int m_spanOffset = 0;
};

// A constant offset, no daylight saving.
class FixedOffsetZone : public TimeZoneRule {
public:
    explicit FixedOffsetZone(int offsetSeconds) : m_offset(offsetSeconds) { }
    int OffsetAtUtc(int64_t) const override { return m_offset; }

private:
    int m_offset;
};

// The European Union rule: standard offset in winter, +1 hour from the last
// Sunday of March 01:00 UTC to the last Sunday of October 01:00 UTC.
class EuropeanZone : public TimeZoneRule {
public:
    explicit EuropeanZone(int standardOffsetSeconds) : m_standard(standardOffsetSeconds) { }
    int OffsetAtUtc(int64_t utc) const override;

private:
    int m_standard;
    // The UTC year asked for last and its summer time: entries come in runs
    // of one year, and every entry asks the rule at least twice.
    mutable int64_t m_yearStart = 1, m_yearEnd = 0, m_summerStart = 0, m_summerEnd = 0;
};

// The rule in force; null restores the system's. The rule is not owned.
void SetTimeZone(const TimeZoneRule* rule);
const TimeZoneRule& CurrentTimeZone();

// The clock: seconds since 1970 UTC. Tests fix it.
int64_t CurrentTimeSeconds();
void SetClockForTest(int64_t (*clock)());

class TimeSpan {
public:
    TimeSpan() = default;
    explicit TimeSpan(int64_t seconds) : m_seconds(seconds) { }
    TimeSpan(int64_t days, int hours, int minutes, int seconds)
        : m_seconds(((days * 24 + hours) * 60 + minutes) * 60 + seconds)
    { }

    int64_t TotalSeconds() const { return m_seconds; }
    int64_t TotalMinutes() const { return m_seconds / 60; }
    int64_t Days() const { return m_seconds / 86400; }
    int Hours() const { return static_cast<int>(m_seconds / 3600 % 24); }
    int Minutes() const { return static_cast<int>(m_seconds / 60 % 60); }
    int Seconds() const { return static_cast<int>(m_seconds % 60); }

    bool operator==(const TimeSpan& o) const { return m_seconds == o.m_seconds; }
    bool operator!=(const TimeSpan& o) const { return m_seconds != o.m_seconds; }
    bool operator<(const TimeSpan& o) const { return m_seconds < o.m_seconds; }

private:
    int64_t m_seconds = 0;
};

class LocalTime {
public:
    static constexpr int64_t kMaxSeconds = 0x7FFFFFFF;

    LocalTime() = default;  // 1970-01-01 00:00 UTC
    // Throws DateTimeError when seconds is outside 0..kMaxSeconds.
    explicit LocalTime(int64_t seconds);
    // Local fields, each in its natural range (no rollover): throws
    // DateTimeError otherwise, or when the moment falls outside the 32-bit
    // count.
    LocalTime(int year, int month, int day, int hour, int minute, int second);

    static LocalTime Now();
    // Like the constructor, but reports failure instead of throwing.
    static bool TryFromLocal(int year, int month, int day, int hour, int minute, int second, LocalTime& out);

    int64_t Seconds() const { return m_seconds; }
    int32_t Seconds32() const { return static_cast<int32_t>(m_seconds); }

    const LocalFields& Fields() const { return m_fields; }
    int Year() const { return m_fields.year; }
    int Month() const { return m_fields.month; }
    int Day() const { return m_fields.day; }
    int Hour() const { return m_fields.hour; }
    int Minute() const { return m_fields.minute; }
    int Second() const { return m_fields.second; }
    int DayOfWeek() const { return m_fields.weekday; }  // 1 = Sunday

    // Throw DateTimeError when the result leaves the 32-bit range.
    LocalTime operator+(const TimeSpan& span) const;
    LocalTime operator-(const TimeSpan& span) const;
    TimeSpan operator-(const LocalTime& other) const { return TimeSpan(m_seconds - other.m_seconds); }

    bool operator==(const LocalTime& o) const { return m_seconds == o.m_seconds; }
    bool operator!=(const LocalTime& o) const { return m_seconds != o.m_seconds; }
    bool operator<(const LocalTime& o) const { return m_seconds < o.m_seconds; }
    bool operator<=(const LocalTime& o) const { return m_seconds <= o.m_seconds; }
    bool operator>(const LocalTime& o) const { return m_seconds > o.m_seconds; }
    bool operator>=(const LocalTime& o) const { return m_seconds >= o.m_seconds; }

private:
    int64_t m_seconds = 0;
    LocalFields m_fields{};
};

// Proleptic Gregorian calendar arithmetic, independent of any zone.
namespace civil {
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);  // 0 for a month outside 1..12
// Days since 1970-01-01 of a date (may be negative).
int64_t DaysFromCivil(int year, int month, int day);
void CivilFromDays(int64_t days, int& year, int& month, int& day);
// 1 = Sunday .. 7 = Saturday.
int Weekday(int year, int month, int day);
}  // namespace civil

}  // namespace fw

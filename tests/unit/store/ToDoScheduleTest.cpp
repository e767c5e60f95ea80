/*
 * Tests the half-hour scheduling helpers. RoundUpToHalfHour pushes a time to the next half hour
 * and moves its calendar date at midnight. FindFreeHalfHour steps from a time past slots taken in
 * the store. SlotTimeOf refuses times the time type or the file cannot hold. The rounding and the
 * search both leave the time unchanged when they fail.
 */
#include "store/ToDoSchedule.h"

#include <gtest/gtest.h>

#include "StoreFixture.h"

namespace store {
namespace {

class ToDoScheduleTest : public StoreTest {
protected:
    static fw::LocalTime Local(Date date, At time)
    {
        return fw::LocalTime(date.year, date.month, date.day, time.hour, time.minute, time.second);
    }
    // Formats a time as year-month-day hour:minute:second, so a failing check prints a readable
    // value.
    static std::string Text(const fw::LocalTime& t)
    {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.Year(), t.Month(), t.Day(), t.Hour(),
                      t.Minute(), t.Second());
        return buf;
    }
    static std::string Text(const CalendarDate& d)
    {
        char buf[20];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
        return buf;
    }
};

TEST_F(ToDoScheduleTest, RoundingGoesUpToTheNextHalfHourAndMovesTheDateAtMidnight)
{
    const struct {
        int h, mi, s;
        const char* rounded;
        const char* date;
    } cases[] = {
        {10, 0, 0, "2026-05-12 10:00:00", "2026-05-12"},   {10, 0, 1, "2026-05-12 10:30:00", "2026-05-12"},
        {10, 29, 30, "2026-05-12 10:30:00", "2026-05-12"},  // the seconds carry it to 10:30, which stays
        {10, 30, 0, "2026-05-12 10:30:00", "2026-05-12"},  {10, 31, 0, "2026-05-12 11:00:00", "2026-05-12"},
        {10, 59, 30, "2026-05-12 11:00:00", "2026-05-12"}, {23, 30, 0, "2026-05-12 23:30:00", "2026-05-12"},
        {23, 45, 0, "2026-05-13 00:00:00", "2026-05-13"},  {23, 59, 59, "2026-05-13 00:00:00", "2026-05-13"},
    };
    for (const auto& c : cases) {
        fw::LocalTime t = Local(Date{2026, 5, 12}, At{c.h, c.mi, c.s});
        CalendarDate date = CalendarDateOf(t);
        ASSERT_TRUE(RoundUpToHalfHour(t, date));
        EXPECT_EQ(Text(t), c.rounded) << c.h << ":" << c.mi << ":" << c.s;
        EXPECT_EQ(Text(date), c.date) << c.h << ":" << c.mi << ":" << c.s;
    }
}

TEST_F(ToDoScheduleTest, TheDateMovesOneCalendarDayAlsoOverAClockChange)
{
    // The date is held at a late hour the evening before the spring change:
    // 24 hours on from it would be two calendar days on.
    CalendarDate date{2026, 3, 28};
    fw::LocalTime t = Local(Date{2026, 3, 28}, At{23, 50});
    ASSERT_TRUE(RoundUpToHalfHour(t, date));
    EXPECT_EQ(Text(date), "2026-03-29");
    // NextCalendarDay rolls the year over and knows the leap day.
    EXPECT_EQ(Text(NextCalendarDay({2026, 12, 31})), "2027-01-01");
    EXPECT_EQ(Text(NextCalendarDay({2040, 2, 28})), "2040-02-29");
    EXPECT_EQ(Text(NextCalendarDay({1969, 12, 31})), "1970-01-01");
}

TEST_F(ToDoScheduleTest, TheFreeSlotSearchPassesTakenHalfHoursOnly)
{
    Make(Date{2026, 5, 12}, At{10, 0}, "a");
    Make(Date{2026, 5, 12}, At{10, 30}, "b");
    // An entry at 11:15 does not take the 11:00 or 11:30 slot.
    Make(Date{2026, 5, 12}, At{11, 15}, "quarter past");  // occupies neither 11:00 nor 11:30
    Make(Date{2026, 5, 12}, At{23, 30}, "late");
    Make(Date{2026, 5, 13}, At{0, 0}, "midnight");
    Make(Date{2026, 5, 14}, At{11, 0}, "other day");
    store.Sort();
    const struct {
        fw::LocalTime from;
        const char* found;
    } cases[] = {
        {Local(Date{2026, 5, 12}, At{10, 0}), "2026-05-12 11:00:00"},
        {Local(Date{2026, 5, 12}, At{9, 30}), "2026-05-12 09:30:00"},
        {Local(Date{2026, 5, 12}, At{11, 0}), "2026-05-12 11:00:00"},
        {Local(Date{2026, 5, 12}, At{23, 30}), "2026-05-13 00:30:00"},  // on into the next day
        {Local(Date{2026, 5, 13}, At{11, 0}), "2026-05-13 11:00:00"},
    };
    for (const auto& c : cases) {
        fw::LocalTime t = c.from;
        ASSERT_TRUE(FindFreeHalfHour(t, store));
        EXPECT_EQ(Text(t), c.found) << Text(c.from);
    }
}

TEST_F(ToDoScheduleTest, ProposalAtNineFortySevenPassesTheTakenSlots)
{
    Make(Date{2026, 5, 12}, At{10, 0}, "a");
    Make(Date{2026, 5, 12}, At{10, 30}, "b");
    store.Sort();
    // 9:47:12 rounds up to 10:00. The search then passes the taken 10:00 and 10:30 and lands on
    // 11:00.
    fw::LocalTime now = Local(Date{2026, 5, 12}, At{9, 47, 12});
    CalendarDate date = CalendarDateOf(now);
    ASSERT_TRUE(RoundUpToHalfHour(now, date));
    ASSERT_TRUE(FindFreeHalfHour(now, store));
    EXPECT_EQ(Text(now), "2026-05-12 11:00:00");
}

TEST_F(ToDoScheduleTest, SlotsOutsideTheTimeTypeAreRefused)
{
    fw::LocalTime t;
    // A slot before 1970, or in 2038 or later, is refused.
    EXPECT_FALSE(SlotTimeOf({2040, 6, 1}, 10, 0, t));
    EXPECT_FALSE(SlotTimeOf({1969, 12, 31}, 23, 30, t));
    EXPECT_FALSE(SlotTimeOf({1965, 6, 1}, 10, 0, t));
    EXPECT_FALSE(SlotTimeOf({2038, 1, 20}, 0, 0, t));
    ASSERT_TRUE(SlotTimeOf({2036, 12, 31}, 14, 30, t));
    EXPECT_EQ(Text(t), "2036-12-31 14:30:00");
    ASSERT_TRUE(SlotTimeOf({1970, 1, 2}, 0, 0, t));
    // The count reaches 19 January 2038, the file keeps nothing of 2038.
    EXPECT_FALSE(SlotTimeOf({2038, 1, 1}, 0, 0, t));
    EXPECT_FALSE(SlotTimeOf({2038, 1, 19}, 2, 0, t));
    ASSERT_TRUE(SlotTimeOf({2037, 12, 31}, 23, 30, t));
    Make(Date{2037, 12, 31}, At{23, 30}, "the last kept slot");
    fw::LocalTime lastKept = t;
    // The only slot after the last one of 2037 would fall in 2038, so the search fails and leaves
    // lastKept unchanged.
    EXPECT_FALSE(FindFreeHalfHour(lastKept, store)) << "the next slot would be in 2038";
    EXPECT_EQ(lastKept, t);

    // The search and the rounding stop at the end of the count, leaving the
    // time as it was.
    fw::LocalTime last = fw::LocalTime(fw::LocalTime::kMaxSeconds);
    // The last time the type can hold is floored to its half hour, so minute 47 gives 30 and
    // minute 14 gives 0. That slot is then taken, so neither the search nor the rounding has
    // anywhere to go.
    fw::LocalTime end = Local(Date{last.Year(), last.Month(), last.Day()}, At{last.Hour(), last.Minute() / 30 * 30});
    Make(Date{end.Year(), end.Month(), end.Day()}, At{end.Hour(), end.Minute()}, "the last slot");
    fw::LocalTime search = end;
    EXPECT_FALSE(FindFreeHalfHour(search, store));
    EXPECT_EQ(search, end);
    fw::LocalTime late = last;
    CalendarDate date = CalendarDateOf(late);
    EXPECT_FALSE(RoundUpToHalfHour(late, date));
    EXPECT_EQ(late, last);
}

}  // namespace
}  // namespace store

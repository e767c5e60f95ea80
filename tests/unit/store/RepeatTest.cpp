/*
 * Tests how a repeating appointment expands into dated copies. Series builds the first entry in
 * the fixture's store with its rule, its own day and its repeat-until time, and ExpandRepeats then
 * adds the copies. Dates reads the store in its own order, so every expected list is in order of
 * time. The host's messages and events show whether a series ended quietly or with the conflict
 * message. Cases that share the fixture store empty it with DeleteYear before building the next
 * series.
 */
#include <gtest/gtest.h>

#include "StoreFixture.h"

namespace store {
namespace {

class RepeatTest : public StoreTest {
protected:
    // The end of a series, kept as its own type so that a call names its start and its end apart.
    struct Until {
        Date date;
        At time;
    };
    // A series start with its rule and repeat-until date at the same time.
    An_Appointment* Series(Date date, At time, int kind, Until until)
    {
        An_Appointment* e = Make(date, time, "Series", kind);
        // The day a monthly or yearly series returns to after a short month or a non-leap
        // February, as ASeriesComesBackToItsOwnDay shows.
        e->m_originalDay = date.day;
        e->m_repeatUntil = TimeOf(until.date, until.time);
        return e;
    }
    // Keys of every entry as year-month-day without zero padding, e.g. "2024-3-1", in the store's
    // order.
    std::vector<std::string> Dates()
    {
        std::vector<std::string> r;
        for (An_Appointment* e : store.Entries())
            r.push_back(FakeStoreHost::DateKey(e->m_year, e->m_month, e->m_day));
        return r;
    }
};

TEST_F(RepeatTest, DailyUpToAndIncludingTheRepeatUntilTime)
{
    // The until time equals the third day's start, so that day is included: the bound is
    // inclusive.
    Series(Date{2024, 3, 1}, At{9, 0}, kRepeatDaily, Until{Date{2024, 3, 3}, At{9, 0}})->ExpandRepeats();
    EXPECT_EQ(Dates(), (std::vector<std::string>{"2024-3-1", "2024-3-2", "2024-3-3"}));
    // Three entries in March give one month-changed event, not one per copy.
    EXPECT_EQ(host.CountEvents("EntriesOfMonthChanged 2024-3"), 1u);

    store.DeleteYear(2024);
    // One minute earlier than the third copy's time drops that copy, and ending by the until time
    // gives no message.
    Series(Date{2024, 3, 1}, At{9, 0}, kRepeatDaily, Until{Date{2024, 3, 3}, At{8, 59}})->ExpandRepeats();
    EXPECT_EQ(Dates(), (std::vector<std::string>{"2024-3-1", "2024-3-2"}));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(RepeatTest, CopiesCarryTheSeriesButTheirReminderIsOnAgain)
{
    An_Appointment* e = Series(Date{2024, 3, 1}, At{9, 0}, kRepeatWeekly, Until{Date{2024, 3, 15}, At{9, 0}});
    e->m_weekday = "every Friday";
    e->m_color = 0x00FF00;
    // The series has its reminder off and highlight off; only the reminder is expected to differ
    // on the copies.
    e->m_remindOn = 0;
    e->m_noHighlight = 1;
    e->ExpandRepeats();
    ASSERT_EQ(Dates(), (std::vector<std::string>{"2024-3-1", "2024-3-8", "2024-3-15"}));
    // Index 2 is the third entry, the copy on 15 March.
    An_Appointment* copy = store.GetAt(2);
    EXPECT_EQ(copy->m_text, "Series");
    EXPECT_EQ(copy->m_weekday, "every Friday");
    EXPECT_EQ(copy->m_color, 0x00FF00u);
    EXPECT_EQ(copy->m_remindOn, 1);
    EXPECT_EQ(copy->m_noHighlight, 1);
    EXPECT_EQ(copy->m_repeatUntil, e->m_repeatUntil);
    EXPECT_EQ(copy->m_time, TimeOf(Date{2024, 3, 15}, At{9, 0}));
}

TEST_F(RepeatTest, AtMostAThousandCopies)
{
    Series(Date{2024, 1, 1}, At{9, 0}, kRepeatDaily, Until{Date{2030, 1, 1}, At{9, 0}})->ExpandRepeats();
    // The start plus at most 1000 copies; the until date in 2030 is never reached.
    EXPECT_EQ(store.GetSize(), 1001u);
    // 1000 days from 1 January 2024: 366 days to 1 January 2025, 365 more to 1 January 2026, then
    // 269 days to 27 September 2026.
    EXPECT_EQ(store.GetAt(1000)->m_time, TimeOf(Date{2026, 9, 27}, At{9, 0}));
}

TEST_F(RepeatTest, MonthlyOnTheThirtyFirstKeepsItsDay)
{
    Series(Date{2024, 1, 31}, At{9, 0}, kRepeatMonthlyOnDate, Until{Date{2024, 5, 31}, At{9, 0}})->ExpandRepeats();
    // February falls back to its last day, 29 in 2024, and March returns to the 31st because the
    // series keeps its own day.
    EXPECT_EQ(Dates(), (std::vector<std::string>{"2024-1-31", "2024-2-29", "2024-3-31", "2024-4-30", "2024-5-31"}));
    store.DeleteYear(2024);
    Series(Date{2023, 1, 31}, At{9, 0}, kRepeatMonthlyOnDate, Until{Date{2023, 3, 31}, At{9, 0}})->ExpandRepeats();
    EXPECT_EQ(Dates(), (std::vector<std::string>{"2023-1-31", "2023-2-28", "2023-3-31"}));
}

TEST_F(RepeatTest, MonthlyOnAnOrdinalWeekday)
{
    // 9 January 2024 is the 2nd Tuesday.
    An_Appointment* e = Series(Date{2024, 1, 9}, At{9, 0}, kRepeatMonthlyOnWeekday, Until{Date{2024, 4, 30}, At{9, 0}});
    e->m_ordinal = "2nd";
    e->m_weekday = "Tuesday";
    e->ExpandRepeats();
    // Each month's second Tuesday: 6 February is the first, so 13 February is the second; likewise
    // 12 March and 9 April.
    EXPECT_EQ(Dates(), (std::vector<std::string>{"2024-1-9", "2024-2-13", "2024-3-12", "2024-4-9"}));
}

TEST_F(RepeatTest, FifthWeekdaySkipsMonthsWithoutOne)
{
    // 29 January 2024 is the 5th Monday; February and March 2024 have four,
    // April and July have a fifth on the 29th.
    An_Appointment* e
        = Series(Date{2024, 1, 29}, At{9, 0}, kRepeatMonthlyOnWeekday, Until{Date{2024, 8, 31}, At{9, 0}});
    e->m_ordinal = "5th";
    // The weekday has an "every " prefix here, and the expected dates show it is still read as
    // Monday.
    e->m_weekday = "every Monday";
    e->ExpandRepeats();
    EXPECT_EQ(Dates(), (std::vector<std::string>{"2024-1-29", "2024-4-29", "2024-7-29"}));
    // Months without a fifth Monday are skipped with no message.
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(RepeatTest, AnUnknownOrdinalEndsTheSeriesWithTheConflictMessage)
{
    An_Appointment* e = Series(Date{2024, 1, 9}, At{9, 0}, kRepeatMonthlyOnWeekday, Until{Date{2024, 4, 30}, At{9, 0}});
    // "6th" is not an ordinal the expansion accepts, so no copy is made at all.
    e->m_ordinal = "6th";
    e->m_weekday = "Tuesday";
    e->ExpandRepeats();
    EXPECT_EQ(store.GetSize(), 1u);
    ASSERT_EQ(host.messages.size(), 1u);
    // The message names the series' own start time even though no entry stands there.
    EXPECT_EQ(host.messages[0].text,
              "Unable to (further) schedule the repeating appointment [Series]; it conflicts with an existing "
              "appointment at 2024/1/9 9:00am");
    EXPECT_EQ(host.messages[0].flags, storemb::kOk);
}

TEST_F(RepeatTest, YearlyOnTheTwentyNinthOfFebruary)
{
    Series(Date{2024, 2, 29}, At{9, 0}, kRepeatYearly, Until{Date{2026, 12, 31}, At{9, 0}})->ExpandRepeats();
    // A 29 February start falls on 1 March in the non-leap years.
    EXPECT_EQ(Dates(), (std::vector<std::string>{"2024-2-29", "2025-3-1", "2026-3-1"}));
}

// A series keeps the day it was made on: the yearly copies count their
// years from the first date, so 29 February comes back in every leap year,
// and a monthly series on the 29th to 31st returns to its day after every
// short month. The repeat-until time is compared with the restored date.
TEST_F(RepeatTest, ASeriesComesBackToItsOwnDay)
{
    struct Case {
        int kind;
        Date start;
        Date until;
        std::vector<std::string> dates;
    } cases[] = {
        {kRepeatYearly, Date{2028, 2, 29}, Date{2035, 12, 31},
         {"2028-2-29", "2029-3-1", "2030-3-1", "2031-3-1", "2032-2-29", "2033-3-1", "2034-3-1", "2035-3-1"}},
        // The leap day itself as the repeat-until date.
        {kRepeatYearly, Date{2028, 2, 29}, Date{2032, 2, 29},
         {"2028-2-29", "2029-3-1", "2030-3-1", "2031-3-1", "2032-2-29"}},
        {kRepeatYearly, Date{2027, 3, 1}, Date{2029, 3, 1}, {"2027-3-1", "2028-3-1", "2029-3-1"}},
        {kRepeatYearly, Date{2027, 2, 28}, Date{2029, 3, 1}, {"2027-2-28", "2028-2-28", "2029-2-28"}},
        {kRepeatMonthlyOnDate, Date{2027, 12, 29}, Date{2028, 4, 29},
         {"2027-12-29", "2028-1-29", "2028-2-29", "2028-3-29", "2028-4-29"}},
        {kRepeatMonthlyOnDate, Date{2029, 1, 29}, Date{2029, 3, 29}, {"2029-1-29", "2029-2-28", "2029-3-29"}},
        {kRepeatMonthlyOnDate, Date{2029, 1, 30}, Date{2029, 4, 30},
         {"2029-1-30", "2029-2-28", "2029-3-30", "2029-4-30"}},
        {kRepeatMonthlyOnDate, Date{2028, 1, 31}, Date{2028, 7, 31},
         {"2028-1-31", "2028-2-29", "2028-3-31", "2028-4-30", "2028-5-31", "2028-6-30", "2028-7-31"}},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty store, left so by the deletion at the end of the previous
        // one.
        Series(c.start, At{9, 0}, c.kind, Until{c.until, At{9, 0}})->ExpandRepeats();
        EXPECT_EQ(Dates(), c.dates) << c.start.year << "-" << c.start.month << "-" << c.start.day;
        for (An_Appointment* e : store.Entries())
            EXPECT_EQ(e->m_hour * 100 + e->m_minute, 900);
        // Every year from start to until is deleted so that the next case starts empty, which the
        // next line checks.
        for (int year = c.start.year; year <= c.until.year; ++year)
            store.DeleteYear(year);
        ASSERT_EQ(store.GetSize(), 0u);
    }
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(RepeatTest, AnOccupiedSlotEndsTheSeriesAndKeepsTheExistingEntry)
{
    Make(Date{2024, 3, 3}, At{9, 0}, "Dentist");
    Series(Date{2024, 3, 1}, At{9, 0}, kRepeatDaily, Until{Date{2024, 3, 10}, At{9, 0}})->ExpandRepeats();
    // Copies stop at the first occupied slot: the two before it are kept, the existing Dentist
    // keeps its text, and no copy is made after 3 March although those days are free.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Series", "Series", "Dentist"}));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text,
              "Unable to (further) schedule the repeating appointment [Series]; it conflicts with an existing "
              "appointment at 2024/3/3 9:00am");
}

TEST_F(RepeatTest, DaysAreCountedOnTheCalendarAcrossDaylightSavingChanges)
{
    // Summer time starts on 31 March 2024 and ends on 27 October 2024.
    Series(Date{2024, 3, 29}, At{23, 30}, kRepeatDaily, Until{Date{2024, 4, 2}, At{23, 30}})->ExpandRepeats();
    // At 23:30 across the spring change each copy lands on the next calendar day, not one day plus
    // or minus an hour.
    EXPECT_EQ(Dates(), (std::vector<std::string>{"2024-3-29", "2024-3-30", "2024-3-31", "2024-4-1", "2024-4-2"}));
    for (An_Appointment* e : store.Entries())
        EXPECT_EQ(e->m_hour * 100 + e->m_minute, 2330);
    store.DeleteYear(2024);
    Series(Date{2024, 10, 26}, At{0, 0}, kRepeatDaily, Until{Date{2024, 10, 29}, At{0, 0}})->ExpandRepeats();
    // Midnight starts across the autumn change: no day is doubled or skipped.
    EXPECT_EQ(Dates(), (std::vector<std::string>{"2024-10-26", "2024-10-27", "2024-10-28", "2024-10-29"}));
}

// The count reaches into January 2038, the file only to the end of 2037: a
// copy in 2038 would be gone after the next start, so none is made, by any
// rule, and the series ends without a message.
TEST_F(RepeatTest, TheSeriesEndsCleanlyAtTheEndOfTheDatesTheFileKeeps)
{
    struct Case {
        int kind;
        Date start;
        const char* lastCopy;
    } cases[] = {
        {kRepeatMonthlyOnDate, Date{2037, 12, 1}, "2037-12-1"},
        {kRepeatDaily, Date{2037, 12, 29}, "2037-12-31"},
        {kRepeatYearly, Date{2036, 1, 1}, "2037-1-1"},
        {kRepeatYearly, Date{2036, 2, 29}, "2037-3-1"},
    };
    for (const Case& c : cases) {
        All_Appointments series;
        // Each case uses a store of its own as the program's store until the fixture store is set
        // back at the end.
        SetTheStore(&series);
        // The start entry is built here rather than through Make, which adds to the fixture store.
        An_Appointment* e = new An_Appointment(series);
        e->SetDateTimeText(c.start.year, c.start.month, c.start.day, 9, 0, "Series");
        e->m_repeatKind = c.kind;
        e->m_remindMinutes = -1;
        e->m_originalDay = c.start.day;
        e->RecomputeTime();
        // The largest signed 32-bit value, so only the end of the dates the file keeps can stop
        // the series.
        e->m_repeatUntil = 0x7FFFFFFF;
        e->ExpandRepeats();
        // Sorted so that the back entry is the latest copy.
        series.Sort();
        ASSERT_FALSE(series.Entries().empty());
        const An_Appointment* last = series.Entries().back();
        // A yearly 29 February start gives 1 March 2037 as its last copy, as in the non-leap years
        // above.
        EXPECT_EQ(FakeStoreHost::DateKey(last->m_year, last->m_month, last->m_day), c.lastCopy) << c.kind;
        SetTheStore(&store);
    }
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(RepeatTest, NothingForNoRuleAnUnknownRuleOrNoRepeatUntil)
{
    Series(Date{2024, 3, 1}, At{9, 0}, kRepeatNone, Until{Date{2024, 3, 5}, At{9, 0}})->ExpandRepeats();
    An_Appointment* noUntil = Series(Date{2024, 4, 1}, At{9, 0}, kRepeatDaily, Until{Date{2024, 4, 5}, At{9, 0}});
    noUntil->m_repeatUntil = 0;
    noUntil->ExpandRepeats();
    An_Appointment* unknown = Series(Date{2024, 5, 1}, At{9, 0}, 9, Until{Date{2024, 5, 5}, At{9, 0}});
    // An unknown rule kind has no next occurrence.
    EXPECT_EQ(unknown->NextOccurrence(), 0);
    unknown->ExpandRepeats();
    // Only the three starts: no rule, a zero until time and an unknown rule each add no copy.
    EXPECT_EQ(store.GetSize(), 3u);
    // None of the three ends with a message, unlike an unknown ordinal.
    EXPECT_TRUE(host.messages.empty());
}

}  // namespace
}  // namespace store

/*
 * Checks the week view's helpers and its layout over a store. WeekStartOf turns a calendar date
 * into the first day of its week: a Sunday, or a Monday in european mode. When it refuses a date
 * it leaves its output alone. Captions, headings and the print heading all come from that day
 * number. WeekLayoutTest fills a store through Make and lays out weeks with LayOutWeek; their
 * lines go through WrapPrintedLines and LineCounts, and PaginateWeek takes such counts. Further
 * tables cover scrolling, window placement and the range of weeks that hold a kept day.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "StoreFixture.h"
#include "planner/layout/WeekLayout.h"

namespace planner {
namespace {

// Writes year-month-day without zero padding, so 5 January 2025 reads "2025-1-5", the form the
// tables below compare with.
std::string DateText(DayNumber day)
{
    CalendarDate d = DateOfDay(day);
    return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
}

TEST(WeekStart, StartsAndCaptions)
{
    // Each row gives a date, the week mode, the expected first day in DateText form and the
    // expected caption; the default mode writes "Sunday January 5, 2025", european mode "Monday, 6
    // January 2025".
    struct Case {
        int y, m, d;
        bool european;
        const char* first;
        const char* caption;
    } cases[] = {
        {2025, 1, 8, false, "2025-1-5", "Appointments starting Sunday January 5, 2025"},
        {2025, 1, 8, true, "2025-1-6", "Appointments starting Monday, 6 January 2025"},
        {2025, 1, 5, false, "2025-1-5", "Appointments starting Sunday January 5, 2025"},
        {2025, 1, 5, true, "2024-12-30", "Appointments starting Monday, 30 December 2024"},
        {2024, 2, 29, false, "2024-2-25", "Appointments starting Sunday February 25, 2024"},
        {2024, 2, 29, true, "2024-2-26", "Appointments starting Monday, 26 February 2024"},
        // The first days of 1970 belong to weeks that start in 1969.
        {1970, 1, 1, false, "1969-12-28", "Appointments starting Sunday December 28, 1969"},
        {1970, 1, 4, false, "1970-1-4", "Appointments starting Sunday January 4, 1970"},
        {1970, 1, 4, true, "1969-12-29", "Appointments starting Monday, 29 December 1969"},
        {2036, 12, 31, false, "2036-12-28", "Appointments starting Sunday December 28, 2036"},
        // A day past a short month's end rolls over: 31 June is 1 July.
        {2025, 6, 31, false, "2025-6-29", "Appointments starting Sunday June 29, 2025"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d << (c.european ? " european" : ""));
        DayNumber first = 0;
        // ASSERT returns from the whole test at the first refused date, since the checks after it
        // would read a first day that was never set.
        ASSERT_TRUE(WeekStartOf(c.y, c.m, c.d, c.european, first));
        EXPECT_EQ(DateText(first), c.first);
        EXPECT_EQ(WeekCaption(first, c.european), c.caption);
    }
}

TEST(WeekStart, RefusedDates)
{
    const int refused[][3] = {{2025, 4, 31}, {2024, 2, 30}, {2025, 1, 32}, {2025, 1, 0}, {2025, 13, 1}, {2025, 0, 5}};
    for (const auto& r : refused) {
        // The odd starting value shows that a refused date leaves the output exactly as it was.
        DayNumber first = 12345;
        EXPECT_FALSE(WeekStartOf(r[0], r[1], r[2], false, first)) << r[0] << "-" << r[1] << "-" << r[2];
        EXPECT_EQ(first, 12345);
    }
}

// In european mode the week of 8 January 2025 starts Monday 6 January; first + 6 is its last day,
// Sunday 12 January, and both headings give weekday, month, day.
TEST(WeekStart, HeadingsPutTheMonthFirstInEveryMode)
{
    DayNumber first = 0;
    ASSERT_TRUE(WeekStartOf(2025, 1, 8, true, first));
    EXPECT_EQ(DayHeading(first), "Monday, January 6");
    EXPECT_EQ(DayHeading(first + 6), "Sunday, January 12");
}

// StoreTest supplies the store member and Make. Week uses EXPECT rather than ASSERT because
// gtest's ASSERT cannot be used in a function that returns a value.
class WeekLayoutTest : public store::StoreTest {
protected:
    WeekLayout Week(int y, int m, int d, int days = 7, bool european = false, bool military = false)
    {
        DayNumber first = 0;
        EXPECT_TRUE(WeekStartOf(y, m, d, european, first));
        return LayOutWeek(store, first, days, european, military);
    }
    // Month/day per shown day, so a day that is skipped or repeated across a clock change would
    // show in the list.
    static std::vector<std::string> Dates(const WeekLayout& w)
    {
        std::vector<std::string> out;
        for (const WeekDay& day : w.days)
            out.push_back(std::to_string(day.date.month) + "/" + std::to_string(day.date.day));
        return out;
    }
    // Joins each line's time text and entry text with one blank; a line with an empty time
    // therefore starts with a blank.
    static std::vector<std::string> Lines(const WeekDay& day)
    {
        std::vector<std::string> out;
        for (const WeekLine& line : day.lines)
            out.push_back(line.time + " " + line.text);
        return out;
    }
};

TEST_F(WeekLayoutTest, WeeksAcrossDaylightSavingChangesListSevenConsecutiveDates)
{
    // The zone moves its clocks on 30 March and 26 October 2025.
    EXPECT_EQ(Dates(Week(2025, 3, 30)), (std::vector<std::string>{"3/30", "3/31", "4/1", "4/2", "4/3", "4/4", "4/5"}));
    // 27 March 2025 is a Thursday, so its Sunday week starts on 23 March and ends the day before
    // the change.
    EXPECT_EQ(Dates(Week(2025, 3, 27)),
              (std::vector<std::string>{"3/23", "3/24", "3/25", "3/26", "3/27", "3/28", "3/29"}));
    // Fourteen days in european mode from Wednesday 22 October start on Monday 20 October and run
    // through Sunday 2 November, across the 26 October change.
    EXPECT_EQ(Dates(Week(2025, 10, 22, 14, true)),
              (std::vector<std::string>{"10/20", "10/21", "10/22", "10/23", "10/24", "10/25", "10/26", "10/27", "10/28",
                                        "10/29", "10/30", "10/31", "11/1", "11/2"}));
}

TEST_F(WeekLayoutTest, EntriesArePlacedByTheLocalDateOfTheirTime)
{
    // Entries at 23:30 the day before and at midnight the day after bound the week of 30 March and
    // must both stay out of it.
    Make(2025, 3, 29, 23, 30, "day before");
    Make(2025, 3, 30, 1, 0, "first day, one o'clock");
    Make(2025, 3, 30, 0, 0, "first day, midnight");
    Make(2025, 3, 31, 23, 30, "Monday late");
    Make(2025, 4, 5, 23, 30, "last day late");
    Make(2025, 4, 6, 0, 0, "day after");
    // A day past the month's end is the next month's first day.
    Make(2025, 4, 31, 9, 0, "thirty-first of April");
    WeekLayout w = Week(2025, 3, 30);
    ASSERT_EQ(w.days.size(), 7u);
    // Within a day lines come in time order: midnight comes before one o'clock although it was
    // made after it.
    EXPECT_EQ(Lines(w.days[0]),
              (std::vector<std::string>{"12:00am first day, midnight", "1:00am first day, one o'clock"}));
    EXPECT_EQ(Lines(w.days[1]), (std::vector<std::string>{"11:30pm Monday late"}));
    EXPECT_EQ(Lines(w.days[6]), (std::vector<std::string>{"11:30pm last day late"}));
    for (int i = 2; i < 6; ++i)
        EXPECT_TRUE(w.days[i].lines.empty()) << i;

    // 1 May 2025 is a Thursday, so its week starts on Sunday 27 April and index 4 is 1 May, where
    // the 31 April entry lands.
    WeekLayout may = Week(2025, 5, 1);
    EXPECT_EQ(Lines(may.days[4]), (std::vector<std::string>{"9:00am thirty-first of April"}));
}

TEST_F(WeekLayoutTest, TimeTextsInBothModes)
{
    Make(2025, 1, 6, 0, 30, "a");
    Make(2025, 1, 6, 12, 0, "b");
    Make(2025, 1, 6, 13, 30, "c");
    Make(2025, 1, 6, 0, 0, "d");
    // All four entries fall on Monday 6 January, index 1 of the week that starts Sunday 5 January.
    // Midnight reads 12:00am and noon 12:00pm, while military mode gives the hour unpadded, as in
    // "0:00".
    EXPECT_EQ(Lines(Week(2025, 1, 6).days[1]),
              (std::vector<std::string>{"12:00am d", "12:30am a", "12:00pm b", "1:30pm c"}));
    EXPECT_EQ(Lines(Week(2025, 1, 6, 7, false, true).days[1]),
              (std::vector<std::string>{"0:00 d", "0:30 a", "12:00 b", "13:30 c"}));
    // An entry in the hour that spring skips shows when it really falls.
    Make(2025, 3, 30, 2, 30, "in the gap");
    EXPECT_EQ(Lines(Week(2025, 3, 30, 7, false, true).days[0]), (std::vector<std::string>{"3:30 in the gap"}));
}

TEST_F(WeekLayoutTest, ClipboardTextIsTheCaptionAndEveryDayWithItsLines)
{
    // Make returns the entry, so its colour can be set; days[2] is Tuesday 7 January and its first
    // line carries that colour.
    Make(2025, 1, 7, 9, 30, "Dentist")->m_color = 0x0000FF;
    Make(2025, 1, 7, 14, 0, "Call Anna");
    Make(2025, 1, 11, 21, 30, "Concert");
    WeekLayout w = Week(2025, 1, 8);
    EXPECT_EQ(w.days[2].lines[0].color, 0x0000FFu);
    // The caption comes first, then every day's heading, even a day with no entries. Each entry
    // line is tab, time, tab, text, and every line ends in CR LF.
    EXPECT_EQ(WeekClipboardText(w), "Appointments starting Sunday January 5, 2025\r\n"
                                    "Sunday, January 5\r\n"
                                    "Monday, January 6\r\n"
                                    "Tuesday, January 7\r\n"
                                    "\t9:30am\tDentist\r\n"
                                    "\t2:00pm\tCall Anna\r\n"
                                    "Wednesday, January 8\r\n"
                                    "Thursday, January 9\r\n"
                                    "Friday, January 10\r\n"
                                    "Saturday, January 11\r\n"
                                    "\t9:30pm\tConcert\r\n");
}

// On paper a long entry goes on below its time in its own colour, and the
// lines it takes count for the paging; what fits stays one line.
TEST_F(WeekLayoutTest, PrintedEntriesWrapWithinTheirColumnAndCountForThePaging)
{
    Make(2025, 1, 7, 9, 30, "Dentist at the new practice in the high street")->m_color = 0x0000FF;
    Make(2025, 1, 7, 14, 0, "Call Anna");
    Make(2025, 1, 11, 21, 30, std::string(45, 'x'));
    const WeekLayout w = Week(2025, 1, 8);
    // At ten units a character a column of 200 holds 20 characters. Only the entry text is
    // wrapped: "Dentist at the new" (18) fits and adding "practice" would make 27. Continuation
    // lines have an empty time and so show a leading blank.
    const TextWidth tenEach = [](std::string_view t) { return static_cast<int>(t.size()) * 10; };
    const WeekLayout printed = WrapPrintedLines(w, 200, tenEach);
    EXPECT_EQ(Lines(printed.days[2]), (std::vector<std::string>{"9:30am Dentist at the new", " practice in the high",
                                                                " street", "2:00pm Call Anna"}));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(printed.days[2].lines[static_cast<std::size_t>(k)].color, 0x0000FFu) << k;
    // 45 characters with no blank are cut inside the word into 20, 20 and 5.
    EXPECT_EQ(Lines(printed.days[6]), (std::vector<std::string>{"9:30pm " + std::string(20, 'x'),
                                                                " " + std::string(20, 'x'), " xxxxx"}));
    // Tuesday has three wrapped lines plus "Call Anna", making 4; Saturday has 3.
    EXPECT_EQ(LineCounts(printed), (std::vector<int>{0, 0, 4, 0, 0, 0, 3}));
    EXPECT_EQ(printed.caption, w.caption);
    // A column wide enough changes nothing.
    EXPECT_EQ(LineCounts(WrapPrintedLines(w, 1000, tenEach)), LineCounts(w));
}

TEST_F(WeekLayoutTest, FourWeeksOverAFullStoreAndTheWeekOf1970)
{
    // 2 February 2025 is a Sunday; 28 days of ten entries, 8:00 to 17:00, fill four weeks.
    DayNumber first = DayOfDate(2025, 2, 2);
    for (int i = 0; i < 28; ++i) {
        CalendarDate d = DateOfDay(first + i);
        for (int h = 0; h < 10; ++h)
            Make(d.year, d.month, d.day, 8 + h, 0, "x");
    }
    // 2 March is the first day after the span, so this entry must not raise the last day's count
    // above 10.
    Make(2025, 3, 2, 8, 0, "the day after");
    WeekLayout w = Week(2025, 2, 2, 28);
    ASSERT_EQ(w.days.size(), 28u);
    EXPECT_EQ(LineCounts(w), std::vector<int>(28, 10));

    Make(1970, 1, 2, 12, 0, "early");
    // The week of 1 January 1970 starts on 28 December 1969; index 5 is Friday 2 January.
    WeekLayout early = Week(1970, 1, 1);
    EXPECT_EQ(DateText(early.days[0].number), "1969-12-28");
    EXPECT_EQ(Lines(early.days[5]), (std::vector<std::string>{"12:00pm early"}));
}

// Every day's lines appear exactly once, in order, with one heading, and no
// page holds more than a page's lines.
void ExpectSoundPaging(const std::vector<int>& counts, const std::vector<PrintPage>& pages)
{
    ASSERT_FALSE(pages.empty());
    std::vector<int> next(counts.size(), 0), headings(counts.size(), 0);
    int lastDay = 0;
    for (const PrintPage& page : pages) {
        // Each page starts with kPrintHeadingLines taken by its page heading, and a slice with a
        // day heading costs one line more.
        int used = kPrintHeadingLines;
        ASSERT_FALSE(page.empty());
        for (const PrintSlice& s : page) {
            ASSERT_GE(s.day, lastDay);
            lastDay = s.day;
            // A day must resume exactly where its previous slice ended, and the day index never
            // goes back.
            EXPECT_EQ(s.firstLine, next[s.day]);
            next[s.day] += s.lineCount;
            headings[s.day] += s.heading ? 1 : 0;
            // A day heading belongs only to the slice that starts at the day's first line.
            EXPECT_EQ(s.heading, s.firstLine == 0);
            used += s.lineCount + (s.heading ? 1 : 0);
        }
        EXPECT_LE(used, kPrintPageLines);
    }
    EXPECT_EQ(next, counts);
    EXPECT_EQ(headings, std::vector<int>(counts.size(), 1));
}

// The {53} and {54} cases below show that a page has room for 54 lines under its heading. Four
// days of 10 lines and a heading each take 44, and a fifth would need 55.
TEST(WeekPaging, TwentyEightDaysOfTenEntriesMakeSevenPagesOfFourDays)
{
    std::vector<int> counts(28, 10);
    std::vector<PrintPage> pages = PaginateWeek(counts);
    ASSERT_EQ(pages.size(), 7u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        ASSERT_EQ(pages[p].size(), 4u);
        EXPECT_EQ(pages[p][0].day, static_cast<int>(p * 4));
    }
    ExpectSoundPaging(counts, pages);
}

TEST(WeekPaging, ADayTooLongForAPageStartsAFreshPageAndRunsOn)
{
    // 3 + 4 + 1 + 60 lines: the long day gets a page of its own from its
    // heading on and ends on the next, where the last day joins it.
    std::vector<int> counts{3, 60, 2};
    std::vector<PrintPage> pages = PaginateWeek(counts);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].size(), 1u);
    EXPECT_EQ(pages[1][0].day, 1);
    // The long day opens page 1: its heading plus 53 lines fill the 54 lines of room; the other 7
    // of its 60 lines go on page 2 without a heading.
    EXPECT_EQ(pages[1][0].lineCount, 53);
    ASSERT_EQ(pages[2].size(), 2u);
    EXPECT_EQ(pages[2][0].lineCount, 7);
    EXPECT_FALSE(pages[2][0].heading);
    EXPECT_EQ(pages[2][1].day, 2);
    ExpectSoundPaging(counts, pages);

    // Edge counts: a day that just fits and one that is a line too long, days with no lines (each
    // still needs its heading), days of 200 and 1000 lines spanning several pages, and a mix of
    // 52, 1, 52, 2.
    const std::vector<int> more[]
        = {{60},          {53}, {54}, {0, 0, 0}, std::vector<int>(28, 200), {1000, 1, 1000}, std::vector<int>(28, 0),
           {52, 1, 52, 2}};
    for (const std::vector<int>& c : more) {
        // The total line count tells the cases apart in a failure message.
        SCOPED_TRACE(std::accumulate(c.begin(), c.end(), 0));
        ExpectSoundPaging(c, PaginateWeek(c));
    }
    EXPECT_EQ(PaginateWeek({53}).size(), 1u);  // 3 + 1 + 53 = 57 fits
    EXPECT_EQ(PaginateWeek({54}).size(), 2u);
}

TEST(WeekPaging, PrintHeadingIsMonthDayYear)
{
    DayNumber first = 0;
    ASSERT_TRUE(WeekStartOf(2025, 1, 8, true, first));
    // The print heading gives the Monday start as month/day/year with no padding.
    EXPECT_EQ(PrintHeading(first), "Starting 1/6/2025     by Lorvo Calendar");
}

// From the table: positions stay between 1 and 987. A page moves 22 lines, so 30 goes to 8 and 1
// to 23. The thumb sets the position directly, clamped: 1008 becomes 987 and 0 becomes 1.
TEST(WeekScrolling, PositionStaysWithinTheFixedRange)
{
    struct Case {
        ScrollCode how;
        int from, thumb, to;
    } cases[] = {
        {ScrollCode::LineUp, 1, 0, 1},
        {ScrollCode::LineUp, 5, 0, 4},
        {ScrollCode::LineDown, 1, 0, 2},
        {ScrollCode::LineDown, 987, 0, 987},
        {ScrollCode::PageUp, 30, 0, 8},
        {ScrollCode::PageUp, 10, 0, 1},
        {ScrollCode::PageDown, 1, 0, 23},
        {ScrollCode::PageDown, 980, 0, 987},
        {ScrollCode::ThumbPosition, 1, 500, 500},
        {ScrollCode::ThumbPosition, 1, 1008, 987},
        {ScrollCode::ThumbPosition, 100, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScrollWeek(c.how, c.from, c.thumb), c.to) << static_cast<int>(c.how) << " from " << c.from;
}

TEST(WeekPlacement, SavedPositionOrTheScreensBottomRight)
{
    // The expected width is 60 + 500 + 19 = 579 and the height 22 × 20 + 48 = 488. Saved at 0,0,
    // the box goes to 1024 − 579 − 10 = 435 and 768 − 488 − 50 = 230. On a 400-high screen it is
    // pushed down to y 0.
    WeekMetrics m{60, 20, 500};
    struct Case {
        int x, y, screenW, screenH, wantX, wantY;
    } cases[] = {
        {0, 0, 1024, 768, 1024 - 500 - 60 - 29, 768 - 440 - 98},
        {0, 0, 640, 400, 640 - 589, 0},  // never above the screen
        {100, 0, 1024, 768, 100, 0},
        {-50, -20, 1024, 768, -50, 0},
        {3000, 200, 1024, 768, 3000, 200},
    };
    for (const Case& c : cases) {
        WindowBox b = PlaceWeekView(c.x, c.y, m, c.screenW, c.screenH);
        EXPECT_EQ(b.x, c.wantX);
        EXPECT_EQ(b.y, c.wantY);
        EXPECT_EQ(b.width, 60 + 500 + 19);
        EXPECT_EQ(b.height, 22 * 20 + 48);
    }
}

TEST(WeekRange, EveryShownWeekHoldsADayTheFileKeeps)
{
    // Resolves a week start, failing the case if the date is refused.
    const auto start = [](int y, int m, int d, bool european) {
        DayNumber first = 0;
        EXPECT_TRUE(WeekStartOf(y, m, d, european, first));
        return first;
    };
    struct Case {
        int y, m, d;
        bool european;
        const char* nearest;
    } cases[] = {
        {1956, 8, 12, false, "1969-12-28"}, {1956, 8, 12, true, "1969-12-29"},   {1969, 12, 27, false, "1969-12-28"},
        {1970, 1, 1, false, "1969-12-28"},  {2024, 3, 15, false, "2024-3-10"},   {2037, 12, 31, false, "2037-12-27"},
        {2038, 1, 3, false, "2037-12-27"},  {2040, 11, 25, false, "2037-12-27"}, {2040, 11, 25, true, "2037-12-28"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d << (c.european ? " european" : ""));
        const DayNumber nearest = NearestKeptWeek(start(c.y, c.m, c.d, c.european));
        EXPECT_EQ(DateText(nearest), c.nearest);
        // The day from WeekdayOfDay is 1 for a Sunday start and 2 for a Monday start, so it counts
        // Sunday as 1.
        EXPECT_EQ(WeekdayOfDay(nearest), c.european ? 2 : 1);
        EXPECT_TRUE(WeekHoldsKeptDay(nearest));
    }
    // One step beyond either end leaves the kept dates.
    EXPECT_FALSE(WeekHoldsKeptDay(start(1970, 1, 1, false) - 7));
    EXPECT_FALSE(WeekHoldsKeptDay(start(2037, 12, 31, false) + 7));
    EXPECT_FALSE(WeekHoldsKeptDay(start(1970, 1, 1, true) - 7));
    EXPECT_FALSE(WeekHoldsKeptDay(start(2037, 12, 31, true) + 7));

    // Kept days run from 1 January 1970 to 31 December 2037; the days just outside on either side
    // are not kept.
    EXPECT_FALSE(IsKeptDay(DayOfDate(1969, 12, 31)));
    EXPECT_TRUE(IsKeptDay(DayOfDate(1970, 1, 1)));
    EXPECT_TRUE(IsKeptDay(DayOfDate(2037, 12, 31)));
    EXPECT_FALSE(IsKeptDay(DayOfDate(2038, 1, 1)));
}

TEST(WeekPlacement, TheWindowHoldsTwentyTwoLinesBelowTheFrameItMeasured)
{
    WeekMetrics m{60, 26, 500};
    // A measured frame of 57 replaces the 48 used above, and the box still ends 50 above the
    // screen's bottom.
    const WindowBox b = PlaceWeekView(0, 0, m, 1280, 1024, 57);
    EXPECT_EQ(b.height, 22 * 26 + 57);
    EXPECT_EQ(b.y, 1024 - b.height - 50);
}

}  // namespace
}  // namespace planner

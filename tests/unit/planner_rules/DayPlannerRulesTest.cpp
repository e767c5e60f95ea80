// The planner's window-free rules, as tables.
#include <gtest/gtest.h>

#include "fw/core/LocalTime.h"
#include "planner/rules/DayPlannerRules.h"
#include "tests/unit/core/UtcZoneTest.h"

using namespace planner;

TEST(PlannerHourLabels, TwelveAndTwentyFourHourForms)
{
    struct Case {
        int hour;
        bool military;
        const char* onHour;
        const char* halfHour;
    } cases[] = {
        {0, false, "12:00am", "12:30"},  {1, false, "1:00am", "1:30"},  {11, false, "11:00am", "11:30"},
        {12, false, "12:00pm", "12:30"}, {13, false, "1:00pm", "1:30"}, {23, false, "11:00pm", "11:30"},
        {0, true, "00:00", "00:30"},     {8, true, "08:00", "08:30"},   {12, true, "12:00", "12:30"},
        {23, true, "23:00", "23:30"},    {8, false, "8:00am", "8:30"},
    };
    for (const Case& c : cases) {
        HourLabels l = PlannerHourLabels(c.hour, c.military);
        EXPECT_EQ(l.onHour, c.onHour) << c.hour << " " << c.military;
        EXPECT_EQ(l.halfHour, c.halfHour) << c.hour << " " << c.military;
    }
}

TEST(PlaceNewPlanner, DefaultsCascadeAndClamps)
{
    struct Case {
        PlannerPoint saved;
        bool otherAtCascade;
        int x, y;
    } cases[] = {
        {{0, 0}, false, 100, 50},        // nothing saved
        {{0, 0}, true, 100, 50},         // nothing saved, another planner open
        {{200, 150}, false, 205, 155},   // the saved place plus the cascade
        {{200, 150}, true, 200, 150},    // the first planner stands there: back off
        {{1200, 150}, false, 100, 155},  // beyond the screen's width - 100
        {{200, 950}, false, 205, 50},    // beyond the screen's height - 100
        {{-30, -30}, false, 100, 50},    // above and left of the screen
        {{-5, 40}, false, 100, 45},      // x lands on 0
    };
    for (const Case& c : cases) {
        PlannerPoint p = PlaceNewPlanner(c.saved, c.otherAtCascade, 1280, 1024);
        EXPECT_EQ(p.x, c.x) << c.saved.x << "," << c.saved.y;
        EXPECT_EQ(p.y, c.y) << c.saved.x << "," << c.saved.y;
    }
    EXPECT_EQ(CascadedX({200, 150}), 205);
}

// A work area from 0 to 994 (a 1024-high screen less its task bar) and a
// band 90 high.
TEST(PlaceNotesBand, AboveElseBelowElseThePairMovedNeverOverThePlanner)
{
    struct Case {
        int plannerTop, plannerBottom;
        int bandTop, plannerTopAfter, plannerHeightAfter;
    } cases[] = {
        {300, 900, 210, 300, 600},  // room above
        {90, 690, 0, 90, 600},      // just room above, at the work area's top
        {50, 650, 650, 50, 600},    // the first place: no room above, below it
        {89, 689, 689, 89, 600},    // one pixel short above
        {304, 904, 214, 304, 600},  // room on both sides: above
        {0, 904, 904, 0, 904},      // just room below, at the work area's bottom
        {60, 920, 0, 90, 860},      // room on neither side: the planner moves down
        {10, 914, 0, 90, 904},      // the moved pair fills the work area exactly
        {50, 1018, 0, 90, 904},     // the pair is taller than the work area: cut
        {0, 994, 0, 90, 904},       // a planner as high as the work area
    };
    for (const Case& c : cases) {
        const NotesBandPlace p = PlaceNotesBand(c.plannerTop, c.plannerBottom, 90, 0, 994);
        EXPECT_EQ(p.bandTop, c.bandTop) << c.plannerTop << "-" << c.plannerBottom;
        EXPECT_EQ(p.plannerTop, c.plannerTopAfter) << c.plannerTop << "-" << c.plannerBottom;
        EXPECT_EQ(p.plannerHeight, c.plannerHeightAfter) << c.plannerTop << "-" << c.plannerBottom;
        const int plannerBottom = p.plannerTop + p.plannerHeight;
        EXPECT_TRUE(p.bandTop + 90 <= p.plannerTop || p.bandTop >= plannerBottom)
            << "the band covers the planner at " << c.plannerTop;
        EXPECT_TRUE(p.bandTop >= 0 && p.bandTop + 90 <= 994 && p.plannerTop >= 0 && plannerBottom <= 994)
            << "off the work area at " << c.plannerTop;
    }
    // A work area that starts below a task bar at the top.
    EXPECT_EQ(PlaceNotesBand(100, 700, 90, 40, 1024).bandTop, 700);
    EXPECT_EQ(PlaceNotesBand(130, 700, 90, 40, 1024).bandTop, 40);
}

TEST(ScrollTopHour, LinesPagesAndThumb)
{
    struct Case {
        ScrollCode code;
        int from;
        int thumb;
        int to;
    } cases[] = {
        {ScrollCode::LineUp, 8, 0, 7},          {ScrollCode::LineUp, 0, 0, 0},
        {ScrollCode::LineDown, 8, 0, 9},        {ScrollCode::LineDown, 13, 0, 13},
        {ScrollCode::PageDown, 0, 0, 8},        {ScrollCode::PageDown, 8, 0, 13},
        {ScrollCode::PageDown, 7, 0, 8},        {ScrollCode::PageDown, 13, 0, 13},
        {ScrollCode::PageUp, 13, 0, 8},         {ScrollCode::PageUp, 8, 0, 0},
        {ScrollCode::PageUp, 12, 0, 0},         {ScrollCode::ThumbPosition, 8, 1, 0},
        {ScrollCode::ThumbPosition, 8, 14, 13}, {ScrollCode::ThumbPosition, 8, 40, 13},
        {ScrollCode::Other, 5, 9, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScrollTopHour(c.code, c.from, c.thumb), c.to) << int(c.code) << " from " << c.from;
}

TEST(HitTestSlot, TimeColumnBoundariesAndVisibleRowsOnly)
{
    SlotGeometry g;
    LayoutSlotGeometry(g, 80, 500, 20, false);
    EXPECT_EQ(g.hour[0].top, 0);
    EXPECT_EQ(g.halfHour[0].top, 20);
    EXPECT_EQ(g.hour[1].top, 40);
    EXPECT_EQ(g.hour[0].right, 580);

    struct Case {
        int topHour, x, y;
        int row;
        bool onHour;
    } cases[] = {
        {8, 100, 10, 0, true},                            // inside the first ":00" slot
        {8, 100, 30, 0, false},                           // its ":30" slot
        {8, 3, 30, 0, false},                             // the time column counts as part of the slot
        {8, 100, 20, 0, true},                            // the shared edge belongs to the ":00" slot, tested first
        {8, 100, 439, 10, false},  {8, 1, 10, -1, true},  // left of x = 2
        {8, 581, 10, -1, true},                           // right of the slot
        {13, 100, 435, 10, false},                        // 23:30, the last slot of the day
        {13, 100, 445, -1, true},                         // row 11 would be hour 24: never
    };
    for (const Case& c : cases) {
        PlannerSlot s = HitTestSlot(g, c.topHour, c.x, c.y);
        EXPECT_EQ(s.row, c.row) << c.x << "," << c.y;
        if (c.row >= 0) {
            EXPECT_EQ(s.onHour, c.onHour) << c.x << "," << c.y;
        }
    }

    SlotGeometry page;
    LayoutSlotGeometry(page, 80, 500, 20, true);
    EXPECT_EQ(page.hour[0].top, 40);  // room for the printout's header
}

bool SameRect(const SlotRect& a, const SlotRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The hours from 6:00 with a line height of 20 below a header of two lines:
// 18 one-line rows end at 760, and a page of 780 holds them with its margin.
TEST(LayOutPrintedPlanner, SlotsGrowWithTheirLinesAndThePageRunsOn)
{
    constexpr int kFirst = 6, kLine = 20;
    struct Case {
        const char* name;
        std::vector<std::pair<int, SlotLines>> wrapped;  // hour, its lines
        int pageHeight;
        std::vector<std::pair<int, int>> pages;  // first hour, end hour
    } cases[] = {
        {"one line each", {}, 780, {{6, 24}}},
        {"one line each, a shorter page", {}, 500, {{6, 17}, {17, 24}}},
        {"a slot of three lines", {{6, {3, 1}}}, 780, {{6, 23}, {23, 24}}},
        {"a half hour of two lines late in the day", {{23, {1, 2}}}, 780, {{6, 23}, {23, 24}}},
        {"taller than a page", {{10, {1, 40}}}, 780, {{6, 10}, {10, 11}, {11, 24}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SlotLines> lines(kHourRows - kFirst);
        for (const auto& w : c.wrapped)
            lines[static_cast<std::size_t>(w.first - kFirst)] = w.second;
        const std::vector<PrintedPlannerPage> pages = LayOutPrintedPlanner(lines, kFirst, 80, 500, kLine, c.pageHeight);
        std::vector<std::pair<int, int>> ranges;
        for (const PrintedPlannerPage& p : pages)
            ranges.emplace_back(p.firstHour, p.endHour);
        ASSERT_EQ(ranges, c.pages);
        for (const PrintedPlannerPage& p : pages) {
            // Each page starts below its header; its slots follow each other
            // without a gap, each as tall as its lines, within the page unless
            // one row alone is taller than it.
            int y = 2 * kLine;
            for (int hour = p.firstHour; hour < p.endHour; ++hour) {
                const SlotLines& l = lines[static_cast<std::size_t>(hour - kFirst)];
                const int row = hour - p.firstHour;
                EXPECT_TRUE(SameRect(p.slots.hour[row], {80, y, 580, y + l.onHour * kLine})) << hour;
                y += l.onHour * kLine;
                EXPECT_TRUE(SameRect(p.slots.halfHour[row], {80, y, 580, y + l.halfHour * kLine})) << hour;
                y += l.halfHour * kLine;
            }
            EXPECT_TRUE(y <= c.pageHeight - kLine || p.endHour - p.firstHour == 1) << p.firstHour;
        }
    }

    // One line a slot on one page is the planner's own printed layout.
    SlotGeometry plain;
    LayoutSlotGeometry(plain, 80, 500, kLine, true);
    const std::vector<PrintedPlannerPage> one
        = LayOutPrintedPlanner(std::vector<SlotLines>(kHourRows - kFirst), kFirst, 80, 500, kLine, 780);
    ASSERT_EQ(one.size(), 1u);
    for (int row = 0; row < kHourRows - kFirst; ++row) {
        EXPECT_TRUE(SameRect(one[0].slots.hour[row], plain.hour[row])) << row;
        EXPECT_TRUE(SameRect(one[0].slots.halfHour[row], plain.halfHour[row])) << row;
    }
}

TEST(EntryTextRules, BlankQuoteContinuedAndOneLine)
{
    EXPECT_TRUE(IsBlankEntryText(""));
    EXPECT_TRUE(IsBlankEntryText("    "));
    EXPECT_FALSE(IsBlankEntryText(" \t "));  // only spaces count as blank
    EXPECT_FALSE(IsBlankEntryText(" x "));

    EXPECT_TRUE(IsQuoteText("'"));
    EXPECT_TRUE(IsQuoteText("\""));
    EXPECT_FALSE(IsQuoteText("''"));
    EXPECT_FALSE(IsQuoteText(" '"));

    EXPECT_EQ(ContinuedText("Meeting"), "Meeting (continued)");
    EXPECT_EQ(ContinuedText("Meeting (continued)"), "Meeting (continued)");
    EXPECT_EQ(ContinuedText("Continued talk"), "Continued talk (continued)");  // case-sensitive
    // The marker always fits the 100 characters an entry keeps.
    EXPECT_EQ(ContinuedText(std::string(88, 'm')), std::string(88, 'm') + " (continued)");
    EXPECT_EQ(ContinuedText(std::string(89, 'm')), std::string(88, 'm') + " (continued)");
    EXPECT_EQ(ContinuedText(std::string(100, 'm')), std::string(88, 'm') + " (continued)");

    EXPECT_EQ(SingleLineText("a\r\nb\nc\rd"), "a b c d");
    EXPECT_EQ(SingleLineText("a\r\n\r\nb"), "a  b");
    EXPECT_EQ(SingleLineText("tab\tstays"), "tab\tstays");
}

using RepeatLimits = UtcZoneTest;

TEST_F(RepeatLimits, DailyWeeklyMonthlyAndYearlyCaps)
{
    const int64_t s = At(2024, 3, 5);
    const int64_t day = 86400;
    struct Case {
        const char* what;
        int rule;
        int64_t plannerDate;
        int64_t chosen;
        int64_t expected;
        bool toldDaily;
    } cases[] = {
        {"daily 183 days is accepted", 1, s, s + 183 * day, s + 183 * day, false},
        {"daily 184 days becomes one year", 1, s, s + 184 * day, At(2025, 3, 5), true},
        {"weekly +8 years becomes +5", 2, s, At(2032, 3, 5), At(2029, 3, 5), false},
        {"weekly +5 years stays", 2, s, At(2029, 12, 31), At(2029, 12, 31), false},
        {"monthly by weekday +6 years", 5, s, At(2030, 1, 1), At(2029, 3, 5), false},
        {"yearly 2000 until 2030 becomes 2020", 6, At(2000, 6, 1), At(2030, 6, 1), At(2020, 6, 1), false},
        {"yearly 2015 until 2036 becomes 2035", 6, At(2015, 6, 1), At(2036, 6, 1), At(2035, 6, 1), false},
        {"yearly +20 stays", 6, At(2010, 6, 1), At(2030, 6, 1), At(2030, 6, 1), false},
        {"no repeat keeps the date", 0, s, At(2035, 1, 1), At(2035, 1, 1), false},
        {"before the checked range: no limit", 1, s, 900000000, 900000000, false},
        {"past the checked range: no limit but clamped to 32 bits", 2, s, 3000000000LL, fw::LocalTime::kMaxSeconds,
         false},
    };
    for (const Case& c : cases) {
        RepeatUntilResult r = LimitRepeatUntil(c.rule, c.plannerDate, c.chosen);
        EXPECT_EQ(r.until, c.expected) << c.what;
        EXPECT_EQ(r.cappedDailyToOneYear, c.toldDaily) << c.what;
    }
}

TEST_F(RepeatLimits, TwentyNinthOfFebruaryRollsToFirstOfMarch)
{
    const int64_t leapDay = At(2024, 2, 29);
    EXPECT_EQ(SameDayYearsLater(leapDay, 1), At(2025, 3, 1));
    EXPECT_EQ(SameDayYearsLater(leapDay, 4), At(2028, 2, 29));
    EXPECT_EQ(SameDayYearsLater(leapDay, 5), At(2029, 3, 1));
    EXPECT_EQ(LimitRepeatUntil(1, leapDay, leapDay + 200 * 86400LL).until, At(2025, 3, 1));
    EXPECT_EQ(LimitRepeatUntil(2, leapDay, At(2031, 1, 1)).until, At(2029, 3, 1));
}

TEST(StepPlannerDate, NextPreviousAndTheRange)
{
    PlannerDate to;
    ASSERT_TRUE(StepPlannerDate({2024, 2, 28}, 1, to));
    EXPECT_EQ(to.month, 2);
    EXPECT_EQ(to.day, 29);
    ASSERT_TRUE(StepPlannerDate({2024, 3, 1}, -1, to));
    EXPECT_EQ(to.day, 29);
    // Every day the file keeps, 2037 included.
    ASSERT_TRUE(StepPlannerDate({2036, 12, 31}, 1, to));
    EXPECT_EQ(to.year, 2037);
    EXPECT_EQ(to.day, 1);
    ASSERT_TRUE(StepPlannerDate({1970, 1, 2}, -1, to));
    EXPECT_EQ(to.year, 1970);

    PlannerDate untouched{1, 2, 3};
    EXPECT_FALSE(StepPlannerDate({2037, 12, 31}, 1, untouched));
    EXPECT_FALSE(StepPlannerDate({1970, 1, 1}, -1, untouched));
    EXPECT_EQ(untouched.year, 1);
}

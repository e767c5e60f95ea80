/*
 * Checks YearGrid's geometry for a twelve-month view. Layout takes a year, a cell width and
 * height, a week mode and an optional top offset, and places every month box and day cell.
 * DayCell, MonthLeft, MonthTop and HitTest read that layout back. Free helpers size, place and
 * step the view, and MarkedDays reads a store to flag the days to highlight.
 */
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "planner/layout/YearGrid.h"

namespace planner {
namespace {

// Cell width and height, so the helpers below can turn pixel offsets into columns and rows by
// division.
constexpr int kW = 20, kH = 18;

int ColumnOf(const YearGrid& g, int month, int day) { return (g.DayCell(month, day).left - g.MonthLeft(month)) / kW; }
int RowOf(const YearGrid& g, int month, int day) { return (g.DayCell(month, day).top - g.MonthTop(month)) / kH; }

TEST(YearGrid, FirstDayStandsInTheColumnOfItsWeekday)
{
    YearGrid g;
    // The fourth argument true makes Monday column 0, so Sunday 1 September sits in column 6. Row
    // 2 is the first day row, below the title row and the weekday row.
    g.Layout(2024, kW, kH, true);
    // 1 September 2024 is a Sunday.
    EXPECT_EQ(ColumnOf(g, 9, 1), 6);
    EXPECT_EQ(RowOf(g, 9, 1), 2);
    EXPECT_EQ(ColumnOf(g, 9, 2), 0);
    EXPECT_EQ(RowOf(g, 9, 2), 3);
    // With Sunday first, 1 September is in column 0, Saturday 7 September in column 6, and 8
    // September opens the next row.
    g.Layout(2024, kW, kH, false);
    EXPECT_EQ(ColumnOf(g, 9, 1), 0);
    EXPECT_EQ(ColumnOf(g, 9, 7), 6);
    EXPECT_EQ(RowOf(g, 9, 8), 3);
    EXPECT_EQ(YearGrid::WeekdayLabel(0, false), std::string("Su"));
    EXPECT_EQ(YearGrid::WeekdayLabel(0, true), std::string("Mo"));
    EXPECT_EQ(YearGrid::WeekdayLabel(6, true), std::string("Su"));
}

TEST(YearGrid, MonthBoxesStandFourAcrossAndThreeDown)
{
    YearGrid g;
    // The last argument moves every box down by kH; each box is 7 cells wide and 8 rows tall, four
    // boxes to a row.
    g.Layout(2025, kW, kH, false, kH);
    EXPECT_EQ(g.MonthLeft(1), 0);
    EXPECT_EQ(g.MonthTop(1), kH);
    EXPECT_EQ(g.MonthLeft(4), 3 * 7 * kW);
    EXPECT_EQ(g.MonthLeft(5), 0);
    EXPECT_EQ(g.MonthTop(5), kH + 8 * kH);
    EXPECT_EQ(g.MonthTop(12), kH + 16 * kH);
    // The view adds 22 to four box widths, and its height adds the passed 30 to three box heights.
    EXPECT_EQ(YearViewWidth(g), 4 * 7 * kW + 22);
    EXPECT_EQ(YearViewHeight(g, 30), 3 * 8 * kH + 30);
}

TEST(YearGrid, HitTestFindsTheEarlierDayOnASharedEdgeAndOnlyDaysOfTheYear)
{
    YearGrid g;
    g.Layout(2024, kW, kH, false);
    int m = 0, d = 0;
    const CellRect jan1 = g.DayCell(1, 1);
    // HitTest takes the year being shown and writes month and day; a point on a shared edge goes
    // to the earlier day.
    ASSERT_TRUE(g.HitTest(2024, jan1.left + 3, jan1.top + 3, m, d));
    EXPECT_EQ(m * 100 + d, 101);
    // The right edge of 1 January is the left edge of 2 January.
    ASSERT_TRUE(g.HitTest(2024, jan1.right, jan1.top + 3, m, d));
    EXPECT_EQ(m * 100 + d, 101);
    // The bottom edge of 1 January is the top edge of 8 January.
    ASSERT_TRUE(g.HitTest(2024, jan1.left + 3, jan1.bottom, m, d));
    EXPECT_EQ(m * 100 + d, 101);

    const CellRect feb29 = g.DayCell(2, 29);
    ASSERT_TRUE(g.HitTest(2024, feb29.left + 5, feb29.top + 5, m, d));
    EXPECT_EQ(m * 100 + d, 229);
    // Moved on to 2025 before the next paint: that cell is no day now.
    EXPECT_FALSE(g.HitTest(2025, feb29.left + 5, feb29.top + 5, m, d));
    EXPECT_EQ(m, -1);
    EXPECT_EQ(d, -1);

    // The month title and the weekday row are no day.
    EXPECT_FALSE(g.HitTest(2025, g.MonthLeft(3) + 5, g.MonthTop(3) + 5, m, d));
    EXPECT_FALSE(g.HitTest(2025, g.MonthLeft(3) + 5, g.MonthTop(3) + kH + 5, m, d));
}

TEST(YearGrid, ShownYearsRunFrom1970To2036)
{
    // Each row is a year, a step and the expected year: stepping stops at 2036 going up and at
    // 1970 going down.
    const int cases[][3]
        = {{2035, 1, 2036}, {2036, 1, 2036}, {1971, -1, 1970}, {1970, -1, 1970}, {2025, 1, 2026}, {2025, -1, 2024}};
    for (const auto& c : cases)
        EXPECT_EQ(StepShownYear(c[0], c[1]), c[2]) << c[0] << " " << c[1];
}

TEST(YearGrid, PlacementRules)
{
    struct Case {
        int left, top, x, y;
        bool centred;
    } cases[] = {
        {3000, 0, 0, 0, true},     {3000, 200, 0, 200, false},  {0, 0, 0, 0, true},     {-5, 10, 0, 10, false},
        {2500, 0, 2500, 0, false}, {100, -30, 100, -30, false}, {2501, 7, 0, 7, false},
    };
    // By the table, a left beyond 2500 or below 0 becomes 0, top is kept, and the view is centred
    // exactly when the result is 0,0.
    for (const Case& c : cases) {
        YearPlacement p = PlaceYearView(c.left, c.top);
        EXPECT_EQ(p.x, c.x) << c.left << "," << c.top;
        EXPECT_EQ(p.y, c.y) << c.left << "," << c.top;
        EXPECT_EQ(p.centred, c.centred) << c.left << "," << c.top;
    }
    YearGrid g;
    // Whether the view fits a screen width turns between 641 and 642 for this layout.
    g.Layout(2025, 30, 20, false);  // month boxes 210 wide
    EXPECT_TRUE(YearViewFitsScreen(642, g));
    EXPECT_FALSE(YearViewFitsScreen(641, g));
}

class YearMarksTest : public store::StoreTest { };

TEST_F(YearMarksTest, OnlyDaysWithAHighlightedEntryAreMarked)
{
    Make(2025, 3, 4, 9, 0, "marked");
    Make(2025, 3, 5, 9, 0, "quiet")->m_noHighlight = 1;
    Make(2025, 3, 6, 9, 0, "quiet")->m_noHighlight = 1;
    Make(2025, 3, 6, 10, 0, "loud");
    Make(2024, 3, 7, 9, 0, "other year");
    // The marks are indexed [month][day]. A day is marked when any of its entries leaves
    // m_noHighlight unset, so 6 March counts; an entry in another year does not mark 7 March.
    YearMarks marks = MarkedDays(store, 2025);
    EXPECT_TRUE(marks.day[3][4]);
    EXPECT_FALSE(marks.day[3][5]);
    EXPECT_TRUE(marks.day[3][6]);
    EXPECT_FALSE(marks.day[3][7]);
}

}  // namespace
}  // namespace planner

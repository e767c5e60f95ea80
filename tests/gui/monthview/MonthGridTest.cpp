// The grid the month view draws: where each day's cell lies, for weeks
// from Sunday and from Monday, and how clicks on it are read.
#include "planner/PlannerHost.h"
#include "tests/gui/monthview/MonthViewFixture.h"

namespace monthtest {
namespace {

struct Cell {
    int column;  // 0..6
    int row;     // 0 = first day row
};

RECT Expected(Cell c, int w, int h)
{
    // Day rows start below the title and the weekday row.
    return RECT{c.column * w, (c.row + 2) * h, (c.column + 1) * w, (c.row + 3) * h};
}

void ExpectRect(const RECT& expected, const RECT& actual, const char* what)
{
    EXPECT_EQ(expected.left, actual.left) << what;
    EXPECT_EQ(expected.top, actual.top) << what;
    EXPECT_EQ(expected.right, actual.right) << what;
    EXPECT_EQ(expected.bottom, actual.bottom) << what;
}

struct GridCase {
    const char* name;
    bool mondayFirst;
    int year, month;
    Cell first, last;
    int days;
};

class MonthGridTest : public MonthViewTest, public ::testing::WithParamInterface<GridCase> { };

TEST_P(MonthGridTest, DayCellsFollowTheFirstWeekday)
{
    const GridCase& c = GetParam();
    store::TheSettings().EuropeanCalendar = c.mondayFirst ? 1 : 0;
    Show(c.year, c.month);
    ExpectRect(Expected(c.first, W(), H()), TheMonthView()->DayCell(1), "the 1st");
    ExpectRect(Expected(c.last, W(), H()), TheMonthView()->DayCell(c.days), "the last day");
    for (int d = c.days + 1; d <= 31; ++d)
        ExpectRect(RECT{0, 0, 0, 0}, TheMonthView()->DayCell(d), "past the month");
    // Consecutive days sit side by side or start the next row.
    for (int d = 2; d <= c.days; ++d) {
        const RECT& before = TheMonthView()->DayCell(d - 1);
        const RECT& r = TheMonthView()->DayCell(d);
        if (r.top == before.top)
            EXPECT_EQ(before.right, r.left) << "day " << d;
        else
            EXPECT_TRUE(r.left == 0 && r.top == before.bottom) << "day " << d;
    }
}

INSTANTIATE_TEST_SUITE_P(Months, MonthGridTest,
                         ::testing::Values(
                             // June 2024 begins on a Saturday and has 30 days: six rows.
                             GridCase{"SundayFirstSaturdayStart", false, 2024, 6, {6, 0}, {0, 5}, 30},
                             // With weeks from Monday the same 1st stands in column 6.
                             GridCase{"MondayFirstSaturdayStart", true, 2024, 6, {5, 0}, {6, 4}, 30},
                             // September 2024 begins on a Sunday: the last column with Monday first.
                             GridCase{"MondayFirstSundayStart", true, 2024, 9, {6, 0}, {0, 5}, 30},
                             GridCase{"SundayFirstSundayStart", false, 2024, 9, {0, 0}, {1, 4}, 30},
                             // A 31-day month starting on a Saturday fills six rows.
                             GridCase{"SixRows", false, 2023, 7, {6, 0}, {1, 5}, 31},
                             GridCase{"LeapFebruary", false, 2024, 2, {4, 0}, {4, 4}, 29},
                             GridCase{"PlainFebruary", true, 2023, 2, {2, 0}, {1, 4}, 28},
                             GridCase{"January1970", false, 1970, 1, {4, 0}, {6, 4}, 31}),
                         [](const ::testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });

TEST_F(MonthViewTest, January1970StartsOnThursdayEastOfUtc)
{
    // 1 January 1970 01:01 local does not exist as a time east of UTC.
    fw::FixedOffsetZone east(2 * 3600);
    fw::SetTimeZone(&east);
    Show(1970, 1);
    ExpectRect(Expected({4, 0}, W(), H()), TheMonthView()->DayCell(1), "1 January 1970");
    fw::SetTimeZone(&Zone());
}

TEST_F(MonthViewTest, FebruaryOfALeapYearHas29Cells)
{
    for (int year : {2024, 2000, 2036}) {
        Show(year, 2);
        EXPECT_NE(0, TheMonthView()->DayCell(29).right) << year;
        EXPECT_EQ(0, TheMonthView()->DayCell(30).right) << year;
        EXPECT_EQ(0, TheMonthView()->DayCell(31).right) << year;
    }
    Show(2023, 2);
    EXPECT_EQ(0, TheMonthView()->DayCell(29).right);
}

TEST_F(MonthViewTest, ButtonsAndTitleFollowTheWeekStart)
{
    Show(2024, 6);
    ExpectRect(RECT{0, 0, W(), H()}, TheMonthView()->PrevButtonArea(), "<<");
    ExpectRect(RECT{6 * W(), 0, 7 * W(), H()}, TheMonthView()->NextButtonArea(), ">>");
    ExpectRect(RECT{2 * W(), 0, 5 * W(), H()}, TheMonthView()->TitleArea(), "title, Sunday first");
    store::TheSettings().EuropeanCalendar = 1;
    view->DrawMonth();
    ExpectRect(RECT{W(), 0, 4 * W(), H()}, TheMonthView()->TitleArea(), "title, Monday first");
}

TEST_F(MonthViewTest, ClickOnASharedEdgeOpensTheEarlierDay)
{
    Show(2024, 6);
    // Days 2 and 3 share an edge (Sunday and Monday of the second row).
    const RECT& second = TheMonthView()->DayCell(2);
    ASSERT_EQ(second.right, TheMonthView()->DayCell(3).left);
    LeftClick(POINT{second.right, (second.top + second.bottom) / 2});
    EXPECT_NE(nullptr, planner::ThePlannerHost().DayPlanners().Find(2024, 6, 2));
    EXPECT_EQ(nullptr, planner::ThePlannerHost().DayPlanners().Find(2024, 6, 3));
    // Hovering on that edge frames neither day.
    Hover(POINT{second.right, (second.top + second.bottom) / 2});
    EXPECT_TRUE(TheMonthView()->HotFrame().Empty());
}

}  // namespace
}  // namespace monthtest

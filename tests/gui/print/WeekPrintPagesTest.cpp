// How a printed week view falls into pages: the table of the page rule, and
// a day too long for any page, which takes one page of its own so that the
// count and the printout both end.
#include <gtest/gtest.h>

#include <vector>

#include "planner/WeekPrintPages.h"

namespace {

TEST(WeekPrintPages, DaysFallIntoPagesByTheLineBudget) {
    struct Case {
        const char* what;
        std::vector<int> lines;
        std::vector<int> firsts;
    } cases[] = {
        {"28 days of 10 entries: 4 days a page", std::vector<int>(28, 10), {0, 4, 8, 12, 16, 20, 24}},
        {"7 empty days", std::vector<int>(7, 0), {0}},
        {"no day at all", {}, {0}},
        // 3 + 54 = 57 lines: still below the limit.
        {"a page filled to 57 lines", {53}, {0}},
        {"the 58th line starts a page", {53, 0}, {0, 1}},
        {"14 days of 3 entries", std::vector<int>(14, 3), {0, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.firsts, planner::WeekPageFirstDays(c.lines));
    }
}

TEST(WeekPrintPages, ADayTooLongForAnyPageTakesOnePageAndTheCountEnds) {
    struct Case {
        const char* what;
        std::vector<int> lines;
        std::vector<int> firsts;
    } cases[] = {
        {"first day oversize", {54, 1, 1}, {0, 1}},
        {"middle day oversize", {10, 200, 10}, {0, 1, 2}},
        {"two oversize days in a row", {10, 60, 70}, {0, 1, 2}},
        {"last day oversize", {10, 10, 100000}, {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.firsts, planner::WeekPageFirstDays(c.lines));
    }
}

TEST(WeekPrintPages, EachPageNamesItsDaysAndNothingPastTheLast) {
    const std::vector<int> lines(28, 10);
    for (int page = 1; page <= 7; ++page) {
        const planner::WeekPageDays days = planner::DaysOfWeekPage(lines, page);
        EXPECT_EQ(4 * (page - 1), days.first) << page;
        EXPECT_EQ(4 * page, days.end) << page;
    }
    for (int page : {0, 8, -1}) {
        const planner::WeekPageDays days = planner::DaysOfWeekPage(lines, page);
        EXPECT_EQ(days.first, days.end) << page;
    }
    const planner::WeekPageDays oversize = planner::DaysOfWeekPage({10, 200, 10}, 2);
    EXPECT_EQ(1, oversize.first);
    EXPECT_EQ(2, oversize.end);
}

}  // namespace

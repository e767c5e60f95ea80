// How a printed week view falls into pages: each page has a heading of 3
// lines and holds whole days (a day's heading line plus one line per entry)
// while the lines stay below 58. A day too long for any page takes a page of
// its own and is cut at the page's foot, so the printout always ends. The
// page count of the print dialog and the drawing of each page both come
// from here, so they agree.
#pragma once

#include <vector>

namespace planner {

constexpr int kWeekPageHeadingLines = 3;
constexpr int kWeekPageLineLimit = 58;

// The index of the first day of every page, in order (one page at least).
std::vector<int> WeekPageFirstDays(const std::vector<int>& dayLineCounts);

struct WeekPageDays {
    int first;  // the first day on the page
    int end;    // one past its last day; first == end past the last page
};
// The days of page (from 1).
WeekPageDays DaysOfWeekPage(const std::vector<int>& dayLineCounts, int page);

}  // namespace planner

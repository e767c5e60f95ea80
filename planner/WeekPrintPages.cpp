#include "planner/WeekPrintPages.h"

namespace planner {

std::vector<int> WeekPageFirstDays(const std::vector<int>& dayLineCounts) {
    std::vector<int> firsts{0};
    int lines = kWeekPageHeadingLines;
    const int days = static_cast<int>(dayLineCounts.size());
    for (int day = 0; day < days; ++day) {
        const int count = dayLineCounts[day] < 0 ? 0 : dayLineCounts[day];
        const int needed = count + 1;
        // A day that does not fit starts the next page, unless the page
        // has no day yet: then it is the oversize day that stands alone.
        if (lines + needed >= kWeekPageLineLimit && firsts.back() != day) {
            firsts.push_back(day);
            lines = kWeekPageHeadingLines;
        }
        lines += needed;
    }
    return firsts;
}

WeekPageDays DaysOfWeekPage(const std::vector<int>& dayLineCounts, int page) {
    const std::vector<int> firsts = WeekPageFirstDays(dayLineCounts);
    const int days = static_cast<int>(dayLineCounts.size());
    if (page < 1 || page > static_cast<int>(firsts.size())) return {days, days};
    const int first = firsts[page - 1];
    const int end = page < static_cast<int>(firsts.size()) ? firsts[page] : days;
    return {first, end};
}

}  // namespace planner

/*
 * Lays out a year as twelve month boxes, four across and three down, and records one rectangle per
 * day so that a point can be mapped back to a date. Layout stores the cell size and top shift that
 * MonthLeft and MonthTop use, so it must run before box positions or HitTest give that year's
 * cells. The free functions pick the marked days, step the shown year, and place, size and
 * fit-test the window.
 */
#include "planner/layout/YearGrid.h"

#include "fw/core/LocalTime.h"
#include "store/All_Appointments.h"

namespace planner {

// Days fill a box row by row from the weekday column of the 1st, and column 7 wraps to 0 one row
// down. Days a month lacks get an empty rect, so a shorter month leaves no stale cell from an
// earlier layout.
void YearGrid::Layout(int year, int cellWidth, int cellHeight, bool european, int topShift)
{
    m_year = year;
    m_cellWidth = cellWidth;
    m_cellHeight = cellHeight;
    m_topShift = topShift;
    for (int month = 1; month <= 12; ++month) {
        const int x = MonthLeft(month);
        int column = FirstColumn(year, month, european);
        int cy = MonthTop(month) + 2 * cellHeight;
        for (int day = 1; day <= 31; ++day) {
            if (day > fw::civil::DaysInMonth(year, month)) {
                m_cells[month][day] = CellRect{};
                continue;
            }
            const int cx = x + column * cellWidth;
            m_cells[month][day] = CellRect{cx, cy, cx + cellWidth, cy + cellHeight};
            if (++column == 7) {
                column = 0;
                cy += cellHeight;
            }
        }
    }
}

// June (month 6) sits in box column 1 and box row 1: its left is 7 × cellWidth and its top is
// topShift + 8 × cellHeight.
int YearGrid::MonthLeft(int month) const { return ((month - 1) % 4) * 7 * m_cellWidth; }

int YearGrid::MonthTop(int month) const { return m_topShift + ((month - 1) / 4) * 8 * m_cellHeight; }

bool YearGrid::HitTest(int year, int x, int y, int& month, int& day) const
{
    for (int m = 1; m <= 12; ++m) {
        const int days = fw::civil::DaysInMonth(year, m);
        for (int d = 1; d <= days; ++d) {
            const CellRect& r = m_cells[m][d];
            if (r.left <= x && x <= r.right && r.top <= y && y <= r.bottom) {
                month = m;
                day = d;
                return true;
            }
        }
    }
    // A miss sets both outputs to -1.
    month = -1;
    day = -1;
    return false;
}

int YearGrid::FirstColumn(int year, int month, bool european)
{
    // Sunday (1) gives column 0, or column 6 under the European calendar, where Monday (2) gives
    // 0.
    const int weekday = fw::civil::Weekday(year, month, 1);  // 1 = Sunday
    return european ? (weekday + 5) % 7 : weekday - 1;
}

const char* YearGrid::WeekdayLabel(int column, bool european)
{
    static const char* const kLabels[7] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
    if (column < 0 || column > 6)
        return "";
    // Under the European calendar, column 0 reads "Mo" and column 6 wraps round to "Su".
    return kLabels[(column + (european ? 1 : 0)) % 7];
}

YearMarks MarkedDays(store::All_Appointments& store, int year)
{
    YearMarks marks;
    for (int month = 1; month <= 12; ++month) {
        const int days = fw::civil::DaysInMonth(year, month);
        // Cells past a month's last day stay false, and each existing day costs one store query.
        for (int day = 1; day <= days; ++day)
            marks.day[month][day] = store.HasHighlightedEntryOnDate(year, month, day);
    }
    return marks;
}

int StepShownYear(int year, int direction)
{
    // A direction of 0 returns the year unchanged.
    if (direction > 0 && year < kLastShownYear)
        return year + 1;
    if (direction < 0 && year > kFirstShownYear)
        return year - 1;
    return year;
}

YearPlacement PlaceYearView(int savedLeft, int savedTop)
{
    YearPlacement p;
    // Only the left is range-checked. A left out of range becomes 0, so with a saved top of 0 the
    // window is centred.
    p.x = savedLeft < 0 || savedLeft > 2500 ? 0 : savedLeft;
    p.y = savedTop;
    p.centred = p.x == 0 && p.y == 0;
    return p;
}

int YearViewWidth(const YearGrid& grid) { return 4 * grid.MonthBoxWidth() + 22; }

int YearViewHeight(const YearGrid& grid, int extraHeight) { return 3 * grid.MonthBoxHeight() + extraHeight; }

bool YearViewFitsScreen(int screenHeight, const YearGrid& grid)
{
    return screenHeight >= 3 * (grid.MonthBoxWidth() + 4);
}

const char kYearViewTooLargeMessage[]
    = "Select File - Setup and choose a smaller font (this will allow the Year view to fit on your screen).";

}  // namespace planner

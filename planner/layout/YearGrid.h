// The year view's decisions that need no window: the twelve month boxes of a
// year with the cell of every day, the hit test of a point, the days marked
// for their entries, the bounds of the years shown and where the window
// opens.
#pragma once

#include <string>

#include "store/KeptRange.h"

namespace store {
class All_Appointments;
}

namespace planner {

// The years the month and year views show: all of them within the years
// the appointment file keeps.
constexpr int kFirstShownYear = 1970;
constexpr int kLastShownYear = 2036;
static_assert(kFirstShownYear >= store::kFirstKeptYear && kLastShownYear <= store::kLastKeptYear,
              "every shown year is kept");

struct CellRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

class YearGrid {
public:
    // Cells of cellWidth x cellHeight; month boxes of 7 x 8 cells, 4 across
    // and 3 down, the first at (0, topShift). The days start in the third
    // row of a box, in the column of their weekday (Sunday first, or Monday
    // under the European calendar).
    void Layout(int year, int cellWidth, int cellHeight, bool european, int topShift = 0);

    int Year() const { return m_year; }
    int CellWidth() const { return m_cellWidth; }
    int CellHeight() const { return m_cellHeight; }
    int MonthBoxWidth() const { return 7 * m_cellWidth; }
    int MonthBoxHeight() const { return 8 * m_cellHeight; }
    // Top-left corner of a month's box.
    int MonthLeft(int month) const;
    int MonthTop(int month) const;
    const CellRect& DayCell(int month, int day) const { return m_cells[month][day]; }

    // The day whose cell holds the point, edges included, trying the days
    // of year in calendar order: a point on an edge two cells share belongs
    // to the earlier day. The cells are those of the last Layout, but only
    // days that exist in year count, so after a move from a leap year the
    // old cell of 29 February is no day.
    bool HitTest(int year, int x, int y, int& month, int& day) const;

    // The column (0..6) of the 1st of a month.
    static int FirstColumn(int year, int month, bool european);
    // "Su" .. "Sa", or "Mo" .. "Su" under the European calendar.
    static const char* WeekdayLabel(int column, bool european);

private:
    int m_year = 0;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    int m_topShift = 0;
    CellRect m_cells[13][32] = {};
};

// The days of a year that the view marks: those with an entry that asks to
// be highlighted.
struct YearMarks {
    bool day[13][32] = {};
};
YearMarks MarkedDays(store::All_Appointments& store, int year);

// Next and Previous: the year one step away, or the same year at the bounds.
int StepShownYear(int year, int direction);

// Where the window opens: a saved left outside 0..2500 counts as 0, and a
// position of (0, 0) means centred on the desktop.
struct YearPlacement {
    int x = 0, y = 0;
    bool centred = false;
};
YearPlacement PlaceYearView(int savedLeft, int savedTop);
// The size of the window for cells of this grid; extraHeight is what the
// main window adds around its view.
int YearViewWidth(const YearGrid& grid);
int YearViewHeight(const YearGrid& grid, int extraHeight);
// The view warns when the screen seems too low for it (the test uses the
// month box's width).
bool YearViewFitsScreen(int screenHeight, const YearGrid& grid);
extern const char kYearViewTooLargeMessage[];

}  // namespace planner

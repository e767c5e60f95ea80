// The year view's drawing, on the screen and on a printed page. On paper the
// year stands above the months, and neither today nor the days with entries
// are marked; the screen's cells stay as the last screen paint left them.
#include "fw/core/Format.h"
#include "fw/core/LocalTime.h"
#include "fw/win/App.h"
#include "planner/DayPlannerStore.h"
#include "planner/PlannerHost.h"
#include "planner/ViewYear.h"
#include "res/resource.h"
#include "store/DateText.h"
#include "store/SettingsRecord.h"

namespace {

COLORREF Colour(store::ColourRef c) { return static_cast<COLORREF>(c); }

void DrawCentredText(fw::DC& dc, int x, int y, int width, int height, const std::string& text)
{
    // Integer division splits the spare width evenly. Text 12 wide in a box 40 wide starts at x +
    // 14, and text wider than the box starts left of x.
    const SIZE size = dc.GetTextExtent(text);
    dc.TextOut(x + (width - size.cx) / 2, y + (height - size.cy) / 2, text);
}

}  // namespace

void ViewYear::OnPaint()
{
    AttachMenuBarAtFirstPaint(IDR_YEAR_VIEW_MENU);
    fw::PaintDC dc(Handle());
    // Because printing is false, LayoutCells fills m_grid, so Grid() afterwards returns the cells
    // as this paint drew them.
    DrawYear(dc, false);
}

std::string ViewYear::PrintDocumentName() const { return fw::Format("%d", m_year); }

// The twelve months and the year above them fill the page, scaled down
// where the printer's font makes them wider or taller than the paper.
void ViewYear::PrintPage(fw::DC& printer, UINT)
{
    // This grid, measured in the printer's font, only sizes the page; DrawYear lays its cells out
    // again.
    planner::YearGrid paper;
    LayoutCells(printer, true, paper);
    const int width = 4 * 7 * paper.CellWidth();
    // One row holds the year, then come three rows of months 8 cells high. With cells 60 by 40,
    // the page is 1680 by 1000.
    const int height = (1 + 3 * 8) * paper.CellHeight();
    const planner::FitPageToPaper fit(printer, width, height);
    DrawYear(printer, true);
}

void ViewYear::LayoutCells(HDC dc, bool printing, planner::YearGrid& grid)
{
    fw::SelectGuard keep(dc, printing ? nullptr : planner::ThePlannerHost().MonthViewFont());
    SIZE size{};
    // The width of two wide letters sets the cell size: on screen, "WW" of 20 by 16 gives cells of
    // 26 by 21.
    GetTextExtentPoint32A(dc, "WW", 2, &size);
    const int width = size.cx + (printing ? 8 : 6);
    const int height = size.cy + (printing ? 6 : 5);
    // The last argument sets the months' offset from the top. On paper it is one cell height, the
    // row where DrawYear prints the year; on screen it is 0.
    grid.Layout(m_year, width, height, store::TheSettings().EuropeanCalendar != 0, printing ? height : 0);
}

void ViewYear::DrawYear(HDC hdc, bool printing)
{
    fw::DC dc(hdc, printing);
    const store::SettingsRecord& s = store::TheSettings();
    // Colours are off only for a printout with fast printing set. Then there is no background
    // fill, and the DC keeps its own text and background colours.
    const bool colours = !printing || s.FastPrinting == 0;
    planner::YearGrid paper;
    // A printout lays out into a local grid, so m_grid keeps the screen's cells.
    planner::YearGrid& grid = printing ? paper : m_grid;
    LayoutCells(dc, printing, grid);
    if (colours)
        dc.FillSolidRect(0, 0, 9999, 9999, Colour(s.ColorBackground));
    fw::SelectGuard keep(dc, printing ? nullptr : planner::ThePlannerHost().MonthViewFont());

    int todayMonth = -1, todayDay = -1;
    if (!printing) {
        try {
            const fw::LocalTime now = fw::LocalTime::Now();
            if (now.Year() == m_year) {
                todayMonth = now.Month();
                todayDay = now.Day();
            }
        } catch (const fw::DateTimeError&) {
            // A clock outside what the type holds marks no day.
        }
    }
    if (printing) {
        if (colours) {
            dc.SetTextColor(Colour(s.ColorText));
            dc.SetBkColor(Colour(s.ColorBackground));
        }
        // The year starts 13.5 cells from the left of a page 28 cells wide, in the top row; cells
        // 60 wide put it at x 810.
        dc.TextOut(13 * grid.CellWidth() + grid.CellWidth() / 2, 0, fw::Format("%d", m_year));
    }
    planner::YearMarks marks;
    // On paper marks stays empty, so no day takes the appointment colour.
    if (!printing)
        marks = planner::MarkedDays(plannerstore::Store(), m_year);
    for (int month = 1; month <= 12; ++month)
        DrawMonth(dc, grid, month, marks, todayMonth, todayDay, printing);
}

void ViewYear::DrawMonth(fw::DC& dc, const planner::YearGrid& grid, int month, const planner::YearMarks& marks,
                         int todayMonth, int todayDay, bool printing)
{
    const store::SettingsRecord& s = store::TheSettings();
    const bool colours = !printing || s.FastPrinting == 0;
    const bool european = s.EuropeanCalendar != 0;
    const int w = grid.CellWidth(), h = grid.CellHeight();
    const int x = grid.MonthLeft(month), y = grid.MonthTop(month);
    const COLORREF top = Colour(s.ColorTopHighlight), bottom = Colour(s.ColorBottomHighlight);

    dc.Draw3dRect(x, y, 7 * w - 1, 8 * h - 1, top, bottom);
    if (colours) {
        dc.SetTextColor(Colour(s.ColorText));
        dc.SetBkColor(Colour(s.ColorBackground));
    }
    // Row 0 holds the month's name across all seven columns, and row 1 the weekday labels, whose
    // order follows the European setting.
    DrawCentredText(dc, x, y, 7 * w, h, store::MonthName(month));
    for (int column = 0; column < 7; ++column)
        DrawCentredText(dc, x + column * w, y + h, w, h, planner::YearGrid::WeekdayLabel(column, european));

    // Only the month's real days are drawn, so 29 February appears only in a leap year.
    const int days = fw::civil::DaysInMonth(m_year, month);
    for (int day = 1; day <= days; ++day) {
        const planner::CellRect& cell = grid.DayCell(month, day);
        dc.Draw3dRect(cell.left + 1, cell.top + 1, w - 2, h - 2, top, bottom);
        if (colours) {
            dc.SetBkColor(Colour(s.ColorBackground));
            dc.SetTextColor(Colour(!printing && marks.day[month][day] ? s.ColorHasAppointment : s.ColorText));
        }
        DrawCentredText(dc, cell.left, cell.top, w, h, fw::Format("%d", day));
        if (!printing && month == todayMonth && day == todayDay) {
            // The inverted area stays inside the cell's 3-D border. A cell 26 wide at left 100
            // inverts 101 through 124.
            RECT r{cell.left + 1, cell.top + 1, cell.left + w - 1, cell.top + h - 1};
            dc.InvertRect(r);
        }
    }
}

// The week view's drawing: the screen shows the days from the scroll
// position on; a printed page shows the days the printout's paging gives it.
#include <algorithm>

#include "fw/win/App.h"
#include "planner/DayPlannerStore.h"
#include "planner/PlannerHost.h"
#include "planner/ViewWeek.h"
#include "res/resource.h"
#include "store/ColourSet.h"
#include "store/SettingsRecord.h"

namespace {

// Rules and background fills run out to this fixed x instead of the measured client width.
constexpr int kRuleWidth = 3200;

COLORREF Colour(store::ColourRef c) { return static_cast<COLORREF>(c); }

}  // namespace

void ViewWeek::OnPaint()
{
    // The menu bar is attached here, at the first paint; FrameHeight already left room for it when
    // the window was sized.
    AttachMenuBarAtFirstPaint(IDR_WEEK_VIEW_MENU);
    fw::PaintDC dc(Handle());
    DrawWeek(dc, m_font.Get(), 0);
}

void ViewWeek::DrawWeek(HDC hdc, HFONT font, int page)
{
    // A page above 0 marks the DC as printing, which DrawDay checks to choose colours and the text
    // column.
    fw::DC dc(hdc, page > 0);
    if (page > 0)
        DrawPage(dc, page);
    else
        DrawScreen(dc, font);
}

void ViewWeek::DrawScreen(fw::DC& dc, HFONT font)
{
    const store::SettingsRecord& s = store::TheSettings();
    dc.FillSolidRect(0, 0, kRuleWidth, 6400, Colour(s.ColorBackground));
    // OnPaint passes m_font, which may be empty, and it is replaced here by ScreenFont.
    if (!font)
        font = ScreenFont();
    fw::SelectGuard keep(dc, font);
    // Metrics are re-measured at every paint, so the line height always matches the selected font.
    Measure(dc);
    dc.SetTextColor(Colour(s.ColorText));
    dc.SetBkColor(Colour(s.ColorBackground));

    const planner::WeekLayout layout = CurrentLayout();
    // Position 1 starts at y 1, and position p starts p - 1 lines above the top; for example, with
    // a lineHeight of 20, position 3 starts at y -40, hiding two lines.
    int y = m_scrollPos == 1 ? 1 : (1 - m_scrollPos) * m_metrics.lineHeight;
    // Bottoms are cleared so that days no longer shown stop answering clicks.
    for (int i = 0; i < planner::kWeekViewMaxDays; ++i)
        m_dayBottoms[i] = 0;
    for (std::size_t i = 0; i < layout.days.size(); ++i) {
        const planner::WeekDay& day = layout.days[i];
        DrawDay(dc, day, 0, static_cast<int>(day.lines.size()), true, y);
        // The y after each day's last line is kept for OnLButtonDown's hit test.
        m_dayBottoms[i] = y;
    }
}

SIZE ViewWeek::PrintContentSize(HDC printer)
{
    // This leaves the printer's metrics in m_metrics; each caller restores the screen metrics
    // afterwards.
    Measure(printer);
    SIZE heading{};
    const std::string text = planner::PrintHeading(m_firstDay);
    GetTextExtentPoint32A(printer, text.c_str(), static_cast<int>(text.size()), &heading);
    SIZE size;
    // For example, a heading 500 wide gives 522, while 100 + 45 + 600 gives 745, so the width is
    // 745.
    size.cx = std::max<int>(22 + heading.cx, m_metrics.timeWidth + 45 + m_metrics.textWidth);
    // One line more than a page holds.
    size.cy = (planner::kPrintPageLines + 1) * m_metrics.lineHeight;
    return size;
}

// Every page is scaled alike, and the entries wrap as they are drawn.
UINT ViewWeek::PrintPagesOn(fw::DC& printer)
{
    const planner::WeekMetrics screen = m_metrics;
    const SIZE content = PrintContentSize(printer);
    // The fit stays in force while BeginPrint measures, so wrapping uses the same mapping the
    // pages are later drawn with.
    const planner::FitPageToPaper fit(printer, content.cx, content.cy);
    const int pages = BeginPrint(printer);
    // The screen metrics are restored, because both PrintContentSize and BeginPrint's measuring
    // changed them.
    m_metrics = screen;
    return static_cast<UINT>(pages);
}

void ViewWeek::PrintPage(fw::DC& printer, UINT page)
{
    const planner::WeekMetrics screen = m_metrics;
    const SIZE content = PrintContentSize(printer);
    {
        // The fit is scoped to the drawing alone, and the screen metrics are put back after it.
        const planner::FitPageToPaper fit(printer, content.cx, content.cy);
        DrawWeek(printer, nullptr, static_cast<int>(page));
    }
    m_metrics = screen;
}

void ViewWeek::DrawPage(fw::DC& dc, int page)
{
    // A page drawn outside a job (or past its pages) counts afresh.
    if (m_printPages.empty() || page > static_cast<int>(m_printPages.size()))
        BeginPrint(dc);
    // A page that is still past the end after recounting draws nothing.
    if (page > static_cast<int>(m_printPages.size()))
        return;
    const store::SettingsRecord& s = store::TheSettings();
    // Fast printing skips the background fill and every colour, leaving the printer's defaults.
    const bool colours = s.FastPrinting == 0;
    Measure(dc);
    if (colours) {
        dc.FillSolidRect(0, 0, kRuleWidth, 6400, Colour(s.ColorBackground));
        dc.SetTextColor(Colour(s.ColorText));
        dc.SetBkColor(Colour(s.ColorBackground));
    }
    // The heading names the layout's first day, or the view's first day when the layout holds
    // none.
    dc.TextOut(22, 2, planner::PrintHeading(m_printLayout.days.empty() ? m_firstDay : m_printLayout.days[0].number));
    // Entries begin two lines down, below the heading drawn at y 2.
    int y = 1 + 2 * m_metrics.lineHeight;
    // Page n draws slice list n - 1, since pages are counted from 1.
    for (const planner::PrintSlice& slice : m_printPages[static_cast<std::size_t>(page - 1)])
        DrawDay(dc, m_printLayout.days[static_cast<std::size_t>(slice.day)], slice.firstLine, slice.lineCount,
                slice.heading, y);
}

void ViewWeek::DrawDay(fw::DC& dc, const planner::WeekDay& day, int first, int count, bool heading, int& y)
{
    const store::SettingsRecord& s = store::TheSettings();
    // The screen is always drawn in colour, while printing uses colour only when fast printing is
    // off.
    const bool colours = !dc.IsPrinting() || s.FastPrinting == 0;
    const int lineHeight = m_metrics.lineHeight;
    if (heading) {
        if (colours)
            dc.SetTextColor(Colour(s.ColorHasAppointment));
        dc.TextOut(5, y, day.heading);
        // The rule above each heading is drawn 2 pixels above its text.
        dc.MoveTo(0, y - 2);
        dc.LineTo(kRuleWidth, y - 2);
        y += lineHeight;
    }
    // For example, a timeWidth of 64 puts entry text at x 89 on screen and at x 109 in print.
    const int textX = m_metrics.timeWidth + (dc.IsPrinting() ? 45 : 25);
    // The end is clamped to the day's line count, so a slice running past it draws only the lines
    // that exist.
    const int end = std::min(first + count, static_cast<int>(day.lines.size()));
    for (int i = first; i < end; ++i) {
        const planner::WeekLine& line = day.lines[static_cast<std::size_t>(i)];
        if (colours)
            dc.SetTextColor(Colour(s.ColorText));
        dc.TextOut(25, y + 2, line.time);
        // An entry whose own colour is the background's would vanish.
        if (colours)
            dc.SetTextColor(Colour(store::ReadableEntryColour(line.color, s.ColorBackground, s.ColorText)));
        dc.TextOut(textX, y + 2, line.text);
        y += lineHeight;
    }
    // A double rule closes each week below its Saturday.
    if (day.weekday == 7 && end == static_cast<int>(day.lines.size())) {
        dc.MoveTo(0, y - 2);
        dc.LineTo(kRuleWidth, y - 2);
        dc.MoveTo(0, y - 1);
        dc.LineTo(kRuleWidth, y - 1);
    }
}

// How a day planner draws itself, on the screen and on a printer page: the
// row bands or the background picture, the time labels, the entries in
// their colours with the red repeat and external marks, and the lines.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "planner/AppointBook2.h"
#include "planner/DayPlannerStore.h"
#include "planner/layout/PrintedText.h"
#include "planner/rules/DayPlannerRules.h"
#include "store/ColourSet.h"
#include "store/SettingsRecord.h"

namespace {

constexpr int kFullWidth = 3200;
constexpr int kHeaderX = 22;
// A printout shows the hours from 6:00 on.
constexpr int kPrintTopHour = 6;
constexpr COLORREF kMarkerColour = RGB(255, 0, 0);

}  // namespace

// Printing measures on the printer; the planner's own metrics (its size and
// hit tests) come back afterwards.
class AppointBook2::KeepMetrics {
public:
    explicit KeepMetrics(AppointBook2& planner)
        : m_planner(planner), m_saved{planner.m_timeColumnWidth, planner.m_lineHeight, planner.m_entryColumnWidth,
                                      planner.m_entryHeight}
    {
    }
    ~KeepMetrics()
    {
        m_planner.m_timeColumnWidth = m_saved[0];
        m_planner.m_lineHeight = m_saved[1];
        m_planner.m_entryColumnWidth = m_saved[2];
        m_planner.m_entryHeight = m_saved[3];
    }
    KeepMetrics(const KeepMetrics&) = delete;
    KeepMetrics& operator=(const KeepMetrics&) = delete;

private:
    AppointBook2& m_planner;
    int m_saved[4];
};

namespace {

HBITMAP PlannerBackground()
{
    return reinterpret_cast<HBITMAP>(
        static_cast<intptr_t>(static_cast<int32_t>(store::TheSettings().PlannerBackgroundBitmap)));
}

void FillSolid(HDC dc, int x, int y, int cx, int cy, COLORREF colour)
{
    RECT r{x, y, x + cx, y + cy};
    COLORREF old = SetBkColor(dc, colour);
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    SetBkColor(dc, old);
}

void Text(HDC dc, int x, int y, const std::string& text)
{
    TextOutA(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

void AppointBook2::DrawDay(HDC dc, HFONT font, bool printing, UINT page)
{
    const store::SettingsRecord& settings = store::TheSettings();
    fw::SelectGuard keepFont(dc, font);

    // A printout lays its own slots out and leaves this planner's screen
    // geometry and metrics (its hit tests) as they were.
    std::optional<KeepMetrics> keep;
    PrintedDay printed;
    if (printing) {
        keep.emplace(*this);
        printed = LayOutPrintedDay(dc);
    } else {
        LayoutSlots(dc, m_slots, false);
    }

    const bool fast = printing && settings.FastPrinting;
    if (!fast)
        SetTextColor(dc, settings.ColorText);
    if (printing)
        Text(dc, kHeaderX, 2, PrintHeader());
    else
        FillSolid(dc, 0, 0, 1800, 1800, settings.ColorDayPlanner1);
    if (HBITMAP background = PlannerBackground())
        DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(background), 0, 0, 0, 0, 0, DST_BITMAP);
    SetBkMode(dc, TRANSPARENT);

    const bool military = settings.MilitaryTime != 0;
    auto band = [&](int hour) { return hour % 2 == 0 ? settings.ColorDayPlanner1 : settings.ColorDayPlanner2; };
    if (printing) {
        if (page >= 1 && page <= printed.pages.size()) {
            const planner::PrintedPlannerPage& p = printed.pages[page - 1];
            for (int hour = p.firstHour; hour < p.endHour; ++hour)
                DrawHourRow(dc, p.slots, planner::PlannerHourLabels(hour, military), hour - p.firstHour, hour,
                            band(hour), fast, &printed.lines[static_cast<std::size_t>(hour - kPrintTopHour)]);
        }
    } else {
        for (int hour = m_topHour; hour < planner::kHourRows; ++hour)
            DrawHourRow(dc, m_slots, planner::PlannerHourLabels(hour, military), hour - m_topHour, hour, band(hour),
                        fast, nullptr);
    }
}

// The printout is drawn in the printer's units with its own font. Where
// that font makes the hours to 23:30 (one line a slot) and the header larger
// than the paper (as the default font of some printer drivers does), every
// page is scaled down evenly, so that they stay on the paper.
SIZE AppointBook2::PrintContentSize(HDC printer)
{
    const KeepMetrics keep(*this);
    planner::SlotGeometry measured;
    LayoutSlots(printer, measured, true);
    const std::string header = PrintHeader();
    SIZE headerSize{};
    GetTextExtentPoint32A(printer, header.c_str(), static_cast<int>(header.size()), &headerSize);
    SIZE size;
    size.cx = std::max<int>(kHeaderX + headerSize.cx, m_timeColumnWidth + m_entryColumnWidth) + m_lineHeight;
    size.cy = measured.halfHour[planner::kHourRows - 1 - kPrintTopHour].bottom + m_lineHeight;
    return size;
}

// Measured in the units the page is drawn in: an entry wider than its slot
// wraps within it, its slot grows by the lines it takes, and the hours that
// no longer fit run on to the next page.
AppointBook2::PrintedDay AppointBook2::LayOutPrintedDay(HDC printer)
{
    planner::SlotGeometry measured;
    LayoutSlots(printer, measured, true);
    const planner::TextWidth width = planner::MeasuredOn(printer);
    const int column = m_entryColumnWidth - 7;
    store::All_Appointments& store = plannerstore::Store();
    PrintedDay printed;
    std::vector<planner::SlotLines> counts;
    for (int hour = kPrintTopHour; hour < planner::kHourRows; ++hour) {
        SlotTexts lines;
        for (int half = 0; half < 2; ++half)
            if (store::An_Appointment* entry = store.FindAt(m_year, m_month, m_day, hour, half * 30, nullptr))
                lines[half] = planner::WrapText(entry->m_text, column, width);
        counts.push_back({std::max<int>(1, static_cast<int>(lines[0].size())),
                          std::max<int>(1, static_cast<int>(lines[1].size()))});
        printed.lines.push_back(std::move(lines));
    }
    // The paper's bottom in the units of the page; a page scaled to fit
    // holds the hours of one line a slot, whatever the rounding of the scale.
    POINT paper{GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES)};
    DPtoLP(printer, &paper, 1);
    paper.y = std::max<LONG>(paper.y, measured.halfHour[planner::kHourRows - 1 - kPrintTopHour].bottom + m_lineHeight);
    printed.pages = planner::LayOutPrintedPlanner(counts, kPrintTopHour, m_timeColumnWidth, m_entryColumnWidth,
                                                  m_lineHeight, paper.y);
    return printed;
}

void AppointBook2::PrintPage(fw::DC& printer, UINT page)
{
    const SIZE content = PrintContentSize(printer);
    const planner::FitPageToPaper fit(printer, content.cx, content.cy);
    DrawDay(printer, nullptr, printer.IsPrinting(), page);
}

UINT AppointBook2::PrintPagesOn(fw::DC& printer)
{
    const KeepMetrics keep(*this);
    const SIZE content = PrintContentSize(printer);
    const planner::FitPageToPaper fit(printer, content.cx, content.cy);
    const std::size_t pages = LayOutPrintedDay(printer).pages.size();
    return static_cast<UINT>(pages);
}

std::string AppointBook2::PrintHeader() const { return m_title + "                     by Lorvo Calendar"; }

void AppointBook2::DrawHourRow(HDC dc, const planner::SlotGeometry& slots, const planner::HourLabels& labels, int row,
                               int hour, COLORREF rowColour, bool fast, const SlotTexts* printedTexts)
{
    const planner::SlotRect& h = slots.hour[row];
    const planner::SlotRect& l = slots.halfHour[row];
    store::All_Appointments& store = plannerstore::Store();

    if (!fast && !PlannerBackground())
        FillSolid(dc, 0, h.top, kFullWidth, l.bottom - h.top, rowColour);
    Text(dc, 5, h.top + 2, labels.onHour);
    DrawEntry(dc, store.FindAt(m_year, m_month, m_day, hour, 0, nullptr), h, true, rowColour, fast,
              printedTexts ? &(*printedTexts)[0] : nullptr);

    MoveToEx(dc, h.left, h.bottom, nullptr);
    LineTo(dc, kFullWidth, h.bottom);

    SIZE half{};
    GetTextExtentPoint32A(dc, labels.halfHour.c_str(), static_cast<int>(labels.halfHour.size()), &half);
    Text(dc, l.left - half.cx - 16, l.top + 2, labels.halfHour);
    DrawEntry(dc, store.FindAt(m_year, m_month, m_day, hour, 30, nullptr), l, false, rowColour, fast,
              printedTexts ? &(*printedTexts)[1] : nullptr);

    if (row != 0) {
        MoveToEx(dc, 0, h.top, nullptr);
        LineTo(dc, kFullWidth, h.top);
    }
    MoveToEx(dc, 0, l.bottom, nullptr);
}

void AppointBook2::DrawEntry(HDC dc, store::An_Appointment* entry, const planner::SlotRect& slot, bool onHour,
                             COLORREF rowColour, bool fast, const std::vector<std::string>* printedLines)
{
    if (!entry)
        return;
    const bool repeats = entry->m_repeatKind != 0;
    const bool marked = entry->m_externalMark == 1;
    if (repeats || marked) {
        COLORREF previous = fast ? 0 : SetTextColor(dc, kMarkerColour);
        const int x = slot.left - 9;
        // The ":30" marks sit a little higher, clear of the line above them.
        const int y = onHour ? slot.top : slot.top - 3;
        if (repeats && marked) {
            Text(dc, x, onHour ? slot.top - 4 : slot.top - 7, "~");
            Text(dc, x, onHour ? slot.top + 4 : slot.top + 1, "+");
        } else {
            Text(dc, x, y, marked ? "~" : "+");
        }
        if (!fast)
            SetTextColor(dc, previous);
    }
    // The contrast rule may pick a new colour for good.
    store::AdjustTextContrast(rowColour, entry->m_color);
    if (!fast)
        SetTextColor(dc, plannerstore::EntryColour(*entry));
    if (printedLines) {
        int y = slot.top + 2;
        for (const std::string& line : *printedLines) {
            Text(dc, slot.left + 7, y, line);
            y += m_lineHeight;
        }
    } else {
        Text(dc, slot.left + 7, slot.top + 2, entry->m_text);
    }
    if (!fast)
        SetTextColor(dc, store::TheSettings().ColorText);
}

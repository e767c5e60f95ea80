// How a day planner draws itself, on the screen and on a printer page: the
// row bands or the background picture, the time labels, the entries in
// their colours with the red repeat and external marks, and the lines.
#include <algorithm>
#include <string>

#include "planner/AppointBook2.h"
#include "planner/DayPlannerStore.h"
#include "planner/rules/DayPlannerRules.h"
#include "store/ColourSet.h"
#include "store/SettingsRecord.h"

namespace {

constexpr int kFullWidth = 3200;
constexpr int kHeaderX = 22;
// A printout shows the hours from 6:00 on.
constexpr int kPrintTopHour = 6;
constexpr COLORREF kMarkerColour = RGB(255, 0, 0);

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

void AppointBook2::DrawDay(HDC dc, HFONT font, bool printing)
{
    const store::SettingsRecord& settings = store::TheSettings();
    fw::SelectGuard keepFont(dc, font);

    // A printout lays its own slots out and leaves this planner's screen
    // geometry and metrics (its hit tests) as they were.
    const int metrics[4] = {m_timeColumnWidth, m_lineHeight, m_entryColumnWidth, m_entryHeight};
    planner::SlotGeometry pageSlots;
    planner::SlotGeometry& slots = printing ? pageSlots : m_slots;
    LayoutSlots(dc, slots, printing);

    const bool fast = printing && settings.FastPrinting;
    if (!fast)
        SetTextColor(dc, settings.ColorText);
    int top = m_topHour;
    if (printing) {
        Text(dc, kHeaderX, 2, PrintHeader());
        top = kPrintTopHour;
    } else {
        FillSolid(dc, 0, 0, 1800, 1800, settings.ColorDayPlanner1);
    }
    if (HBITMAP background = PlannerBackground())
        DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(background), 0, 0, 0, 0, 0, DST_BITMAP);
    SetBkMode(dc, TRANSPARENT);

    const bool military = settings.MilitaryTime != 0;
    for (int hour = top; hour < planner::kHourRows; ++hour) {
        COLORREF band = hour % 2 == 0 ? settings.ColorDayPlanner1 : settings.ColorDayPlanner2;
        DrawHourRow(dc, slots, planner::PlannerHourLabels(hour, military), hour - top, hour, band, fast);
    }

    if (printing) {
        m_timeColumnWidth = metrics[0];
        m_lineHeight = metrics[1];
        m_entryColumnWidth = metrics[2];
        m_entryHeight = metrics[3];
    }
}

// The printout is drawn in the printer's units with its own font. Where
// that font makes the page's content larger than the paper (as the default
// font of some printer drivers does), the whole page is scaled down evenly,
// so that the hours to 23:30 and the whole header stay on the paper.
void AppointBook2::PrintPage(fw::DC& printer, UINT)
{
    const int metrics[4] = {m_timeColumnWidth, m_lineHeight, m_entryColumnWidth, m_entryHeight};
    planner::SlotGeometry measured;
    LayoutSlots(printer, measured, true);
    const std::string header = PrintHeader();
    SIZE headerSize{};
    GetTextExtentPoint32A(printer, header.c_str(), static_cast<int>(header.size()), &headerSize);
    const int width = std::max<int>(kHeaderX + headerSize.cx, m_timeColumnWidth + m_entryColumnWidth) + m_lineHeight;
    const int height = measured.halfHour[planner::kHourRows - 1 - kPrintTopHour].bottom + m_lineHeight;
    m_timeColumnWidth = metrics[0];
    m_lineHeight = metrics[1];
    m_entryColumnWidth = metrics[2];
    m_entryHeight = metrics[3];

    const planner::FitPageToPaper fit(printer, width, height);
    DrawDay(printer, nullptr, printer.IsPrinting());
}

std::string AppointBook2::PrintHeader() const { return m_title + "                     by Lorvo Calendar"; }

void AppointBook2::DrawHourRow(HDC dc, const planner::SlotGeometry& slots, const planner::HourLabels& labels, int row,
                               int hour, COLORREF rowColour, bool fast)
{
    const planner::SlotRect& h = slots.hour[row];
    const planner::SlotRect& l = slots.halfHour[row];
    store::All_Appointments& store = plannerstore::Store();

    if (!fast && !PlannerBackground())
        FillSolid(dc, 0, h.top, kFullWidth, l.bottom - h.top, rowColour);
    Text(dc, 5, h.top + 2, labels.onHour);
    DrawEntry(dc, store.FindAt(m_year, m_month, m_day, hour, 0, nullptr), h, true, rowColour, fast);

    MoveToEx(dc, h.left, h.bottom, nullptr);
    LineTo(dc, kFullWidth, h.bottom);

    SIZE half{};
    GetTextExtentPoint32A(dc, labels.halfHour.c_str(), static_cast<int>(labels.halfHour.size()), &half);
    Text(dc, l.left - half.cx - 16, l.top + 2, labels.halfHour);
    DrawEntry(dc, store.FindAt(m_year, m_month, m_day, hour, 30, nullptr), l, false, rowColour, fast);

    if (row != 0) {
        MoveToEx(dc, 0, h.top, nullptr);
        LineTo(dc, kFullWidth, h.top);
    }
    MoveToEx(dc, 0, l.bottom, nullptr);
}

void AppointBook2::DrawEntry(HDC dc, store::An_Appointment* entry, const planner::SlotRect& slot, bool onHour,
                             COLORREF rowColour, bool fast)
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
    Text(dc, slot.left + 7, slot.top + 2, entry->m_text);
    if (!fast)
        SetTextColor(dc, store::TheSettings().ColorText);
}

// The month view's picture: buttons, title, weekday row, day cells, clock;
// and the font rescale when the user widens the main window.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "fw/core/LocalTime.h"
#include "fw/win/StartupTrace.h"
#include "fw/win/Timers.h"
#include "shell/LorvoCalView.h"
#include "store/DateText.h"
#include "store/SettingsRecord.h"
#include "store/TimerIds.h"

namespace {

// The drawing covers this much, whatever the window's size; a larger view
// keeps whatever lay beyond.
constexpr int kFillSize = 1600;
constexpr UINT kRelayoutDelayMs = 5;

HBITMAP MonthBackground()
{
    // The settings keep the handle's 32 significant bits.
    const uint32_t value = store::TheSettings().MonthBackgroundBitmap;
    return reinterpret_cast<HBITMAP>(static_cast<intptr_t>(static_cast<int32_t>(value)));
}

}  // namespace

bool LocalNow(fw::LocalTime& now)
{
    try {
        now = fw::LocalTime(fw::CurrentTimeSeconds());
        return true;
    } catch (const fw::DateTimeError&) {
        return false;
    }
}

void CLorvoCalView::ComputeCellSize(HDC dc, HFONT font)
{
    if (font != nullptr)
        ::SelectObject(dc, font);
    SIZE extent{0, 0};
    ::GetTextExtentPoint32A(dc, "Wd", 2, &extent);
    m_cellWidth = extent.cx + 5;
    m_cellHeight = extent.cy + 4;
}

void CLorvoCalView::GetMonthViewSize(HDC dc, int* width, int* height)
{
    ComputeCellSize(dc, MonthFontHandle());
    if (width != nullptr)
        *width = 7 * m_cellWidth;
    if (height != nullptr)
        *height = 8 * m_cellHeight;
}

void CLorvoCalView::OnPaint()
{
    // Every paint draws the whole month, also a posted WM_PAINT that
    // carries no update region.
    {
        fw::PaintDC validate(Handle());
    }
    DrawMonth();
    fw::MarkStartupStep("month painted");
}

void CLorvoCalView::DrawMonth()
{
    if (Handle() == nullptr)
        return;
    const RECT client = ClientRect();
    const int cx = std::min<int>(client.right, kFillSize);
    const int cy = std::min<int>(client.bottom, kFillSize);
    if (cx <= 0 || cy <= 0)
        return;
    fw::ClientDC window(Handle());
    if (window.Handle() == nullptr)
        return;
    // Drawn off the screen first, so that a redraw never flickers.
    fw::MemoryDC memory(window);
    fw::Bitmap picture = fw::Bitmap::Compatible(window, cx, cy);
    if (memory.Handle() != nullptr && picture) {
        fw::SelectGuard bitmap(memory, picture);
        fw::SelectGuard font(memory, ::GetCurrentObject(memory, OBJ_FONT));
        PaintMonth(memory);
        window.BitBlt(0, 0, cx, cy, memory, 0, 0);
    } else {
        fw::SelectGuard font(window, ::GetCurrentObject(window, OBJ_FONT));
        PaintMonth(window);
    }
}

void CLorvoCalView::PaintMonth(fw::DC& dc)
{
    const store::SettingsRecord& s = store::TheSettings();
    dc.SetBkMode(TRANSPARENT);
    ComputeCellSize(dc, MonthFontHandle());
    const int w = m_cellWidth;
    const int h = m_cellHeight;

    dc.SetTextColor(s.ColorText);
    const COLORREF back = dc.GetBkColor();
    dc.FillSolidRect(0, 0, kFillSize, kFillSize, s.ColorBackground);
    dc.SetBkColor(back);
    if (HBITMAP image = MonthBackground()) {
        BITMAP info{};
        if (::GetObjectA(image, sizeof info, &info) != 0)
            dc.DrawBitmap(0, 0, info.bmWidth, info.bmHeight, image);
    }

    ::SelectObject(dc, MonthFontHandle());
    m_headerHeight = h;
    PrevButtonRect = RECT{0, 0, w, h};
    DrawCell(dc, "<<", 0, 0, w, h, true, false, false);
    NextButtonRect = RECT{6 * w, 0, 7 * w, h};
    DrawCell(dc, ">>", 6 * w, 0, w, h, true, false, false);

    ::SelectObject(dc, TitleFont());
    const char* monthName = store::ShortMonthName(m_month);
    char title[32];
    std::snprintf(title, sizeof title, "%s %d", monthName != nullptr ? monthName : "", MonthViewYear);
    DrawCell(dc, title, w, 0, 5 * w, m_headerHeight, false, false, false);

    ::SelectObject(dc, WeekdayFont());
    static const char* const kSundayFirst[7] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
    static const char* const kMondayFirst[7] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
    const bool mondayFirst = s.EuropeanCalendar != 0;
    const char* const* names = mondayFirst ? kMondayFirst : kSundayFirst;
    for (int c = 0; c < 7; ++c)
        DrawCell(dc, names[c], c * w, m_headerHeight, w, h, false, false, false);
    // From the "Tu" cell to the "Fr" cell.
    TitleHitRect = mondayFirst ? RECT{w, 0, 4 * w, m_headerHeight} : RECT{2 * w, 0, 5 * w, m_headerHeight};

    ::SelectObject(dc, MonthFontHandle());
    DrawMonthDays(dc, w, h, 0, m_headerHeight + h, MonthViewYear, m_month);

    // The clock comes last, over whatever lies in the bottom-right corner.
    fw::LocalTime now;
    if (LocalNow(now)) {
        LOGFONTA lf = FontDescription(MonthFontHandle());
        lf.lfHeight = static_cast<LONG>(static_cast<float>(lf.lfHeight) * 0.8f);
        lf.lfWidth = static_cast<LONG>(static_cast<float>(lf.lfWidth) * 0.8f);
        fw::Font clockFont(lf);
        fw::SelectGuard font(dc, clockFont.Get());
        std::string clock;
        store::FormatTime(now.Hour(), now.Minute(), clock, s.MilitaryTime);
        const SIZE extent = dc.GetTextExtent(clock);
        dc.TextOut(7 * w - extent.cx - 2, 8 * h - extent.cy - 2, clock);
    }
}

void CLorvoCalView::DrawMonthDays(fw::DC& dc, int w, int h, int x0, int y0, int year, int month)
{
    const bool mondayFirst = store::TheSettings().EuropeanCalendar != 0;
    // From the calendar rather than a local time: 1 January 1970 at 01:01
    // is no local time at all in zones east of UTC.
    int c = fw::civil::Weekday(year, month, 1);  // 1 = Sunday
    int x = (c - 1) * w + x0;
    if (mondayFirst) {
        x = (c - 2) * w + x0;
        c -= 1;
        if (x < 0)
            x = 6 * w;  // a Sunday ends the first row; c = 0 ends it
    }
    int y = y0;
    DayCellRects[29] = DayCellRects[30] = DayCellRects[31] = RECT{0, 0, 0, 0};

    int todayYear = 0, todayMonth = 0, todayDay = 0;
    fw::LocalTime now;
    if (LocalNow(now)) {
        todayYear = now.Year();
        todayMonth = now.Month();
        todayDay = now.Day();
    }
    bool highlighted[32];
    monthlinks::MarkHighlightedDays(year, month, highlighted);

    const int days = std::min(store::DaysInMonth(year, month), 31);
    for (int d = 1; d <= days; ++d) {
        char text[4];
        std::snprintf(text, sizeof text, "%d", d);
        const bool today = year == todayYear && month == todayMonth && d == todayDay;
        const bool marked = highlighted[d] || monthlinks::NotesFileExists(year, month, d);
        DrawCell(dc, text, x, y, w, h, true, today, marked);
        DayCellRects[d] = RECT{x, y, x + w, y + h};
        x += w;
        if (c % 7 == 0) {
            x = x0;
            y += h;
            c = 1;
        } else {
            ++c;
        }
    }
}

void CLorvoCalView::DrawCell(fw::DC& dc, const char* text, int x, int y, int w, int h, bool framed, bool today,
                             bool marked)
{
    const store::SettingsRecord& s = store::TheSettings();
    const SIZE extent = dc.GetTextExtent(text);
    const int dx = (w - extent.cx) / 2;
    const int dy = (h - extent.cy) / 2;
    const COLORREF oldBack = dc.GetBkColor();
    const COLORREF oldText = dc.GetTextColor();
    const RECT inner{x + 1, y + 1, x + w - 2, y + h - 2};
    if (today && marked) {
        dc.InvertRect(inner);
        dc.SetTextColor(s.ColorHasAppointment);
    } else if (marked) {
        dc.SetTextColor(s.ColorHasAppointment);
    }
    dc.TextOut(x + dx, y + dy, text);
    dc.SetTextColor(oldText);
    // An unmarked today is inverted after its number, so both turn over.
    if (today && !marked)
        dc.InvertRect(inner);
    if (framed)
        dc.Draw3dRect(x, y, w - 1, h - 1, s.ColorTopHighlight, s.ColorBottomHighlight);
    dc.SetBkColor(oldBack);
}

void CLorvoCalView::OnSize(UINT, int width, int)
{
    if (m_sizeEventsToSkip > 0) {
        --m_sizeEventsToSkip;
        return;
    }
    RescaleFontForWidth(width);
}

// The font follows the width alone. A layout makes the client 7 cells and
// 2 pixels wide, so a size of that width (a change of the height only, or
// the layout itself) leaves the font as it is; and the sizes of the
// re-layout, made while the main window is hidden, never count.
void CLorvoCalView::RescaleFontForWidth(int width)
{
    if (width < 100 || m_cellWidth < 10)
        return;
    HWND mainWindow = ::GetAncestor(Handle(), GA_ROOT);
    if (mainWindow == nullptr || !::IsWindowVisible(mainWindow))
        return;
    const int layoutWidth = 7 * m_cellWidth + 2;
    if (width == layoutWidth)
        return;

    const float factor = static_cast<float>(width) / static_cast<float>(layoutWidth);
    const LOGFONTA old = FontDescription(MonthFontHandle());
    LOGFONTA lf = old;
    lf.lfHeight = static_cast<LONG>(static_cast<float>(lf.lfHeight) * factor);
    lf.lfWidth = static_cast<LONG>(static_cast<float>(lf.lfWidth) * factor);
    // A height of 0 would mean the face's default size, not a smaller one.
    if (lf.lfHeight == 0 || (lf.lfHeight == old.lfHeight && lf.lfWidth == old.lfWidth))
        return;
    SetMonthFont(std::make_unique<fw::Font>(lf));
    SaveMonthFontInSettings(lf);

    ::ShowWindow(mainWindow, SW_HIDE);
    fw::SetWindowTimer(mainWindow, store::FixedTimerId(store::FixedTimer::Relayout), kRelayoutDelayMs);
}

// The day summary window.
#include "shell/FastView.h"

#include <algorithm>
#include <string>

#include "fw/core/Format.h"
#include "fw/win/App.h"
#include "fw/win/OnScreen.h"
#include "res/resource.h"
#include "shell/LorvoCalView.h"
#include "shell/ReminderPopup.h"
#include "shell/rules/SummaryPlacement.h"
#include "store/DateText.h"
#include "store/SettingsRecord.h"

namespace {

FastView* g_daySummary = nullptr;

constexpr int kMaxShrinks = 21;
const char kSummaryClass[] = "LorvoCalDaySummary";

}  // namespace

FastView* TheDaySummary() { return g_daySummary; }

FastView::FastView() = default;

FastView::~FastView()
{
    if (g_daySummary == this)
        g_daySummary = nullptr;
}

void FastView::FillLines(const store::An_Appointment* first, int year, int month, int day)
{
    const store::SettingsRecord& s = store::TheSettings();
    const int weekday = fw::civil::Weekday(year, month, day);
    const char* weekdayName = store::WeekdayName(weekday);
    const char* monthName = store::ShortMonthName(month);
    if (weekdayName == nullptr)
        weekdayName = "";
    if (monthName == nullptr)
        monthName = "";
    m_lines.clear();
    m_colors.clear();
    if (s.EuropeanCalendar != 0)
        m_lines.push_back(fw::Format(" %s, %d %s %d %s  ", weekdayName, day, monthName, year, ""));
    else
        m_lines.push_back(fw::Format(" %s %s %d, %d %s  ", weekdayName, monthName, day, year, ""));
    if (monthlinks::NotesFileExists(year, month, day)) {
        m_lines.push_back(" [click to view notes]");
        m_colors.push_back(s.ColorHasAppointment);
    }
    m_colors.push_back(s.ColorText);
    if (first == nullptr)
        return;
    for (const monthlinks::EntryLine& e : monthlinks::EntryLinesFrom(*first)) {
        std::string time;
        store::FormatTime(e.hour, e.minute, time, s.MilitaryTime);
        m_lines.push_back(fw::Format(" %s  %s  ", time.c_str(), e.text.c_str()));
        m_colors.push_back(e.colour);
    }
}

void FastView::MeasureLines(HDC dc, bool shrink)
{
    const fw::Font* base = DaySummaryFont != nullptr ? DaySummaryFont.get() : MonthViewFontObject();
    LOGFONTA lf = FontDescription(base != nullptr ? base->Get() : nullptr);
    if (shrink) {
        lf.lfHeight = static_cast<LONG>(static_cast<double>(lf.lfHeight) * 0.9);
        lf.lfWidth = static_cast<LONG>(static_cast<double>(lf.lfWidth) * 0.9);
    }
    // The new font is selected before the old one is released.
    auto font = std::make_unique<fw::Font>(lf);
    ::SelectObject(dc, font->Get());
    DaySummaryFont = std::move(font);
    DaySummaryWidth = 0;
    for (const std::string& line : m_lines) {
        SIZE extent{0, 0};
        ::GetTextExtentPoint32A(dc, line.c_str(), static_cast<int>(line.size()), &extent);
        m_lastExtent = extent;
        DaySummaryWidth = std::max<int>(DaySummaryWidth, extent.cx);
    }
    DaySummaryLineHeight = m_lastExtent.cy + 2;
}

bool FastView::ComputePosition(const RECT& r)
{
    const fw::ScreenArea area = fw::WorkAreaNear(r.left, r.top, r.right - r.left, r.bottom - r.top);
    const int h = DaySummaryLineHeight * static_cast<int>(m_lines.size());
    const daysummary::SummaryPlace place
        = daysummary::PlaceSummary(fw::ScreenArea{r.left, r.top, r.right, r.bottom}, DaySummaryWidth, h, area);
    DaySummaryLeft = place.left;
    DaySummaryTop = place.top;
    return place.fits;
}

void FastView::OnPaint()
{
    const store::SettingsRecord& s = store::TheSettings();
    fw::PaintDC dc(Handle());
    const COLORREF back = m_plannerBackground != 0 ? s.ColorDayPlanner1 : s.ColorBackground;
    const int lines = static_cast<int>(m_lines.size());
    dc.FillSolidRect(0, 0, DaySummaryWidth + 3, lines * DaySummaryLineHeight, back);
    dc.SetBkColor(back);
    dc.SetTextColor(s.ColorHasAppointment);
    fw::SelectGuard font(dc, DaySummaryFont != nullptr ? DaySummaryFont->Get() : nullptr);
    for (int i = 0; i < lines; ++i) {
        if (i == 1)
            dc.SetTextColor(s.ColorText);
        if (i >= 1 && i < static_cast<int>(m_colors.size()))
            dc.SetTextColor(m_colors[i]);
        dc.TextOut(2, i * DaySummaryLineHeight, m_lines[i]);
    }
    dc.Draw3dRect(1, 1, DaySummaryWidth + 1, lines * DaySummaryLineHeight - 2, s.ColorTopHighlight,
                  s.ColorBottomHighlight);
}

void FastView::OnLButtonDown(UINT, POINT) { HideDaySummary(); }

void FastView::OnActivate(UINT state, HWND other, bool minimized)
{
    fw::Window::OnActivate(state, other, minimized);
    // Only on activation, and not while a reminder pop-up or this summary
    // is already bringing itself forward: the steps below change the
    // activation themselves, and two such windows would hand it back and
    // forth.
    if (state == WA_INACTIVE || ActivationShuffleGuard::Active())
        return;
    ActivationShuffleGuard guard;
    ::SetActiveWindow(Handle());
    ::BringWindowToTop(Handle());
    ::ShowWindow(Handle(), SW_HIDE);
    ::ShowWindow(Handle(), SW_SHOW);
}

void ShowDaySummary(const store::An_Appointment* first, int year, int month, int day, const RECT& anchor,
                    int plannerBackground)
{
    auto view = std::make_unique<FastView>();
    view->m_plannerBackground = plannerBackground;
    monthlinks::SortStore();

    std::string title = "LorvoCal";
    if (first != nullptr) {
        int y = 0, m = 0, d = 0;
        monthlinks::EntryDate(*first, y, m, d);
        const char* name = store::ShortMonthName(m);
        if (name == nullptr)
            name = "";
        title = store::TheSettings().EuropeanCalendar != 0 ? fw::Format("LorvoCal - %d %s, %d", d, name, y)
                                                           : fw::Format("LorvoCal - %s %d, %d", name, d, y);
    }
    // A top-most tool pop-up stands in for a child of the desktop, which
    // Wine does not show reliably. It looks the same and, like a child, is
    // not activated by being shown. Without a caption the system menu style
    // shows nothing; left out, it keeps Wine from handing the window to the
    // window manager, whose unmapping would hold up every hide. Owned by the
    // main window, like the reminder pop-ups, it stays off the task bar.
    fw::RegisterWindowClass(kSummaryClass, 0, nullptr, nullptr, ::LoadCursor(nullptr, IDC_ARROW));
    if (!view->CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kSummaryClass, title.c_str(), WS_POPUP, -1,
                        -1, 1, 1, PopupOwner()))
        return;
    FastView* summary = view.release();
    summary->SetAutoDelete(true);
    g_daySummary = summary;

    fw::ClientDC dc(summary->Handle());
    summary->FillLines(first, year, month, day);
    summary->MeasureLines(dc, false);
    for (int shrinks = 0; !summary->ComputePosition(anchor) && shrinks < kMaxShrinks; ++shrinks)
        summary->MeasureLines(dc, true);
    const int lines = static_cast<int>(summary->m_lines.size());
    ::SetWindowPos(summary->Handle(), HWND_TOPMOST, summary->DaySummaryLeft, summary->DaySummaryTop,
                   summary->DaySummaryWidth + 3, (summary->m_lastExtent.cy + 2) * lines,
                   SWP_SHOWWINDOW | SWP_NOACTIVATE);
    summary->m_icon = fw::Icon::Load(115, 16);
    if (summary->m_icon)
        summary->Send(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(summary->m_icon.Get()));
}

void HideDaySummary()
{
    if (g_daySummary != nullptr) {
        FastView* summary = g_daySummary;
        g_daySummary = nullptr;
        // The object goes with its window, and its font with it (also when
        // the summary's own click hides it: the framework deletes it after
        // the handler).
        summary->DestroyWindow();
    }
    // The month view skips a date whose summary it showed last. Once the
    // summary is gone (a click that opened the day's planner, the start-up
    // timer, Esc), that date must be shown again on the next hover, or the
    // pointer that comes back onto the same cell finds nothing.
    if (CLorvoCalView* view = TheMonthView())
        view->ResetDaySummaryDate();
}

int DaySummaryDisplayTime()
{
    if (g_daySummary == nullptr)
        return 7000;
    int s = 2 * static_cast<int>(g_daySummary->m_lines.size());
    if (s > 40)
        s = 40;
    if (s < 6)
        s = 10;
    return s * 1000;
}

// The week view window: creation and placement, moving between weeks, the
// 1, 2 and 4 weeks commands, scrolling, keys, clicks, copying and position
// saving. The drawing lives in ViewWeekDrawing.cpp.
#include "planner/ViewWeek.h"

#include <cstring>

#include "fw/win/ActiveWindowRoutes.h"
#include "fw/win/App.h"
#include "fw/win/MessageBox.h"
#include "fw/win/ModalGuard.h"
#include "fw/win/OnScreen.h"
#include "planner/ClipboardText.h"
#include "planner/DayPlannerStore.h"
#include "planner/PlannerHost.h"
#include "planner/ScrollBarCode.h"
#include "res/resource.h"
#include "store/KeptRange.h"
#include "store/SettingsRecord.h"
#include "ui/KeptPosition.h"

FW_IMPLEMENT_RUNTIME_CLASS(ViewWeek)

namespace {

// CreateEx and FrameHeight both use this style, so the frame height measured for sizing matches
// the window actually made, vertical scroll bar included.
constexpr DWORD kWeekViewStyle = WS_CAPTION | WS_SYSMENU | WS_VSCROLL;

// Each constructor sets this, and only the destructor of the same object clears it, so TheWeekView
// returns the latest view constructed and still alive.
ViewWeek* g_weekView = nullptr;

// Read afresh at each call, so a change of the first weekday applies to the next week computed
// while the view stays open.
bool European() { return store::TheSettings().EuropeanCalendar != 0; }

}  // namespace

ViewWeek* TheWeekView() { return g_weekView; }

ViewWeek::ViewWeek() { g_weekView = this; }

ViewWeek::~ViewWeek()
{
    // Cleared only if it still points here, so a view registered since this one is not lost.
    if (g_weekView == this)
        g_weekView = nullptr;
    planner::ThePlannerHost().RepaintMonthView();
}

bool ViewWeek::Create(HDC dc, int year, int month, int day)
{
    // A date WeekStartOf refuses returns false before any window exists, so the caller still owns
    // the object.
    if (!planner::WeekStartOf(year, month, day, European(), m_firstDay))
        return false;
    m_firstDay = planner::NearestKeptWeek(m_firstDay);
    const store::SettingsRecord& settings = store::TheSettings();
    // A stored font height of zero is taken as no font kept; m_font then stays empty, and
    // ScreenFont falls back to the month view's font.
    if (settings.PlannerFont.lfHeight != 0) {
        LOGFONTA lf;
        std::memcpy(&lf, &settings.PlannerFont, sizeof lf);
        m_font = fw::Font(lf);
    }
    {
        // The font is selected only for measuring, and the guard restores the previous one before
        // the caption is built; the metrics taken here size the window.
        fw::SelectGuard keep(dc, ScreenFont());
        Measure(dc);
    }
    m_caption = planner::WeekCaption(m_firstDay, European());

    // A failed creation leaves the object to the caller.
    SetAutoDelete(false);
    if (!CreateEx(0, nullptr, m_caption.c_str(), kWeekViewStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                  CW_USEDEFAULT, planner::ThePlannerHost().MonthViewWindow(), nullptr))
        return false;
    // Auto-deletion is turned back on only once the window exists.
    SetAutoDelete(true);
    AttachMenuLook();
    // Menu items no command of the window serves are shown greyed.
    GreyUnservedCommands(true);
    // The range is set without a redraw because the window has not been placed or shown yet; every
    // later call redraws.
    SetScrollBar(false);

    // The position comes from the saved WeekViewPos, the size from the measured metrics plus
    // FrameHeight, and the screen's resolution is passed in as the bound.
    const planner::WindowBox box
        = planner::PlaceWeekView(settings.WeekViewPos.left, settings.WeekViewPos.top, m_metrics,
                                 GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES), FrameHeight());
    const fw::ScreenBox onScreen = fw::PlaceOnScreen(box.x, box.y, box.width, box.height);
    SetWindowPos(Handle(), HWND_TOP, onScreen.x, onScreen.y, onScreen.width, onScreen.height, SWP_SHOWWINDOW);

    // LR_SHARED loads the system's shared copy of the icon, so it is never destroyed here.
    HANDLE icon = LoadImageA(fw::App::Instance(), MAKEINTRESOURCEA(IDI_WEEK), IMAGE_ICON, 16, 16, LR_SHARED);
    if (icon)
        Send(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    return true;
}

void ViewWeek::Measure(HDC dc)
{
    SIZE time{}, letters{};
    // Every measure gets 4 pixels of padding; for example, a time extent of 60 by 16 gives a
    // timeWidth of 64 and a lineHeight of 20.
    GetTextExtentPoint32A(dc, "08:30AM", 7, &time);
    // The entry column's width comes from a run of 77 letters in the current font, so it scales
    // with the font rather than being a fixed pixel count.
    const std::string run(77, 'h');
    GetTextExtentPoint32A(dc, run.c_str(), static_cast<int>(run.size()), &letters);
    m_metrics.timeWidth = time.cx + 4;
    m_metrics.lineHeight = time.cy + 4;
    m_metrics.textWidth = letters.cx + 4;
}

HFONT ViewWeek::ScreenFont() const { return m_font.Get() ? m_font.Get() : planner::ThePlannerHost().MonthViewFont(); }

int ViewWeek::FrameHeight() const
{
    // The menu bar is attached at the first paint; room is kept for it now.
    RECT r{0, 0, 100, 100};
    // TRUE counts a menu bar. With a 100-by-100 client, the frame adds the adjusted height minus
    // 100; for example, a top of -50 and a bottom of 108 give 158 - 100 + 1 = 59.
    AdjustWindowRectEx(&r, kWeekViewStyle, TRUE, 0);
    return r.bottom - r.top - 100 + 1;  // and the first line's top pixel
}

void ViewWeek::SetScrollBar(bool redraw)
{
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // Positions start at 1, the value every reset uses. With nPage set to the visible lines, the
    // highest reachable position is kWeekScrollMaximum - kWeekVisibleLines + 1.
    si.nMin = 1;
    si.nMax = planner::kWeekScrollMaximum;
    si.nPage = planner::kWeekVisibleLines;
    si.nPos = m_scrollPos;
    SetScrollInfo(Handle(), SB_VERT, &si, redraw ? TRUE : FALSE);
}

void ViewWeek::GoToDate(int year, int month, int day)
{
    // The week start itself, not steps from the old one: a change of the
    // first weekday while the view is open still lands on the right week.
    planner::DayNumber first = 0;
    if (!planner::WeekStartOf(year, month, day, European(), first))
        return;
    ShowWeek(planner::NearestKeptWeek(first));
}

void ViewWeek::MoveWeeks(int direction)
{
    // At either end of the kept dates the view stays where it is, as the
    // year view does at its ends.
    const planner::DayNumber first = m_firstDay + 7 * direction;
    if (planner::WeekHoldsKeptDay(first))
        ShowWeek(first);
}

void ViewWeek::ShowWeek(planner::DayNumber first)
{
    m_firstDay = first;
    // A newly shown week always starts scrolled to the top.
    m_scrollPos = 1;
    SetScrollBar(true);
    m_caption = planner::WeekCaption(m_firstDay, European());
    SetText(m_caption);
    Invalidate();
}

void ViewWeek::OnNext() { MoveWeeks(1); }

void ViewWeek::OnPrevious() { MoveWeeks(-1); }

void ViewWeek::ShowDays(int days)
{
    // The same count returns early and keeps the scroll position; any change of count resets
    // scrolling to the top.
    if (m_daysShown == days)
        return;
    m_scrollPos = 1;
    SetScrollBar(true);
    m_daysShown = days;
    // No erase is needed because DrawScreen fills the whole background itself.
    Invalidate(false);
}

void ViewWeek::ScrollTo(int position)
{
    // An unchanged position does nothing, so pressing a key at either end causes no repaint.
    if (position == m_scrollPos)
        return;
    m_scrollPos = position;
    SetScrollBar(true);
    Invalidate(false);
}

planner::WeekLayout ViewWeek::CurrentLayout()
{
    const store::SettingsRecord& s = store::TheSettings();
    // The layout is rebuilt from the store at each call, reading the calendar and time settings as
    // they are at that moment.
    return planner::LayOutWeek(plannerstore::Store(), m_firstDay, m_daysShown, s.EuropeanCalendar != 0,
                               s.MilitaryTime != 0);
}

std::string ViewWeek::ClipboardText() { return planner::WeekClipboardText(CurrentLayout()); }

int ViewWeek::BeginPrint(HDC printer)
{
    // Without a printer, the current layout is paged as it stands; this is the path PrintPageCount
    // takes.
    m_printLayout = CurrentLayout();
    if (printer != nullptr) {
        // Measure overwrites m_metrics, so the screen metrics are saved and restored around the
        // printer measurement; the printer's textWidth sets where entries wrap.
        const planner::WeekMetrics kept = m_metrics;
        Measure(printer);
        m_printLayout = planner::WrapPrintedLines(m_printLayout, m_metrics.textWidth, planner::MeasuredOn(printer));
        m_metrics = kept;
    }
    // The page count returned is the number of slice lists in m_printPages.
    m_printPages = planner::PaginateWeek(planner::LineCounts(m_printLayout));
    return static_cast<int>(m_printPages.size());
}

// --- commands

namespace {

// Only Previous and Next name a routed key. The three week-count rows grey the count already shown
// through their update functions.
const fw::Command<ViewWeek> kWeekCommands[] = {
    {IDM_WV_COPY_TO_CLIPBOARD, &ViewWeek::OnCopyToClipboard},
    {IDM_WV_PRINT, &ViewWeek::OnPrint},
    {IDM_WV_CLOSE, &ViewWeek::OnCloseWindow},
    {IDM_WV_ONE_WEEK, &ViewWeek::OnOneWeek, &ViewWeek::UpdateOneWeek},
    {IDM_WV_TWO_WEEKS, &ViewWeek::OnTwoWeeks, &ViewWeek::UpdateTwoWeeks},
    {IDM_WV_FOUR_WEEKS, &ViewWeek::OnFourWeeks, &ViewWeek::UpdateFourWeeks},
    {IDM_WV_PREVIOUS, &ViewWeek::OnPrevious, fw::RoutedKey{ID_NAV_PREVIOUS}},
    {IDM_WV_NEXT, &ViewWeek::OnNext, fw::RoutedKey{ID_NAV_NEXT}},
    {IDM_WV_QUICK_HINTS, &ViewWeek::OnQuickHints},
};

}  // namespace

bool ViewWeek::OnCmdMsg(UINT id, fw::CommandUpdate* update)
{
    // The table is tried first, and ids it does not hold fall through to the base frame.
    return fw::DispatchCommand(this, kWeekCommands, id, update) || ui::MenuLookFrame::OnCmdMsg(id, update);
}

void ViewWeek::RegisterActiveWindowCommands(fw::ActiveWindowRoutes& routes) { routes.Register(kWeekCommands); }

void ViewWeek::OnCopyToClipboard() { planner::CopyTextThroughEdit(Handle(), IDC_WV_CLIPBOARD_EDIT, ClipboardText()); }

void ViewWeek::OnPrint()
{
    fw::ModalGuard guard(*this);
    planner::ThePlannerHost().PrintWeekView(*this);
}

void ViewWeek::OnCloseWindow() { Post(WM_CLOSE); }

void ViewWeek::OnQuickHints()
{
    // The dialog is declared before the guard, so the guard ends first and the dialog is destroyed
    // after it.
    WeekHelpDialog dialog;
    fw::ModalGuard guard(*this);
    dialog.DoModal(Handle());
}

// --- input

void ViewWeek::OnLButtonDown(UINT flags, POINT pt)
{
    // Days are tested top to bottom against the bottoms from the last paint, and the first bottom
    // below the click wins; for example, with bottoms 40 and 100, a click at y 70 hits day 1.
    // Unpainted days have a bottom of 0 and never match.
    for (int i = 0; i < m_daysShown; ++i) {
        if (m_dayBottoms[i] > pt.y) {
            const planner::CalendarDate d = planner::DateOfDay(m_firstDay + i);
            if (planner::IsKeptDay(m_firstDay + i)) {
                planner::ThePlannerHost().OpenDayPlanner(d.year, d.month, d.day);
            } else {
                // A planner there could take entries that the next save
                // drops.
                fw::ModalGuard guard(*this);
                fw::ShowMessage(store::kNotKeptDateMessage, MB_OK | MB_ICONINFORMATION);
            }
            break;
        }
    }
    // Opening a planner or showing the message may have closed this window, so the base handler
    // runs only if the window still exists.
    if (IsWindow(Handle()))
        ui::MenuLookFrame::OnLButtonDown(flags, pt);
}

void ViewWeek::OnKeyDown(UINT vk, UINT repeat, UINT flags)
{
    switch (vk) {
    case VK_ESCAPE:
        Post(WM_CLOSE);
        break;
    case VK_PRIOR:
    case VK_UP:
        // Up pages just as Page Up does; ScrollWeek gives the new position, and ScrollTo ignores a
        // result that has not changed.
        ScrollTo(planner::ScrollWeek(planner::ScrollCode::PageUp, m_scrollPos));
        break;
    case VK_NEXT:
    case VK_DOWN:
        ScrollTo(planner::ScrollWeek(planner::ScrollCode::PageDown, m_scrollPos));
        break;
    case VK_LEFT:
        OnPrevious();
        break;
    case VK_RIGHT:
        OnNext();
        break;
    default:
        break;
    }
    // The base handler receives every key, including those handled above.
    ui::MenuLookFrame::OnKeyDown(vk, repeat, flags);
}

void ViewWeek::OnVScroll(UINT code, UINT pos, HWND scrollBar)
{
    const planner::ScrollCode how = planner::ScrollCodeOf(code);
    // Codes mapped to Other return here without reaching the base handler.
    if (how == planner::ScrollCode::Other)
        return;
    // The thumb position is passed along for the codes that use it.
    ScrollTo(planner::ScrollWeek(how, m_scrollPos, static_cast<int>(pos)));
    ui::MenuLookFrame::OnVScroll(code, pos, scrollBar);
}

void ViewWeek::OnMove(int x, int y)
{
    ui::MenuLookFrame::OnMove(x, y);
    // Each move writes the window's new position into the settings' WeekViewPos.
    ui::KeepWindowPosition(Handle(), store::TheSettings().WeekViewPos);
}

// --- the hints

WeekHelpDialog::WeekHelpDialog() : ui::LookDialog(IDD_WEEK_VIEW_HINTS) { }

bool WeekHelpDialog::OnInitDialog()
{
    const bool result = fw::Dialog::OnInitDialog();
    SetSmallIcon(IDI_WEEK);
    return result;
}

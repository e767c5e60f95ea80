// What the month view does for the user: the arrow buttons, the title and
// the day cells under the mouse, the keys, hovering with the day summary,
// the month and year steps and the view's own commands.
#include <windows.h>

#include <algorithm>
#include <memory>

#include "fw/core/Format.h"
#include "fw/core/LocalTime.h"
#include "fw/win/MessageBox.h"
#include "fw/win/ModalGuard.h"
#include "fw/win/Seams.h"
#include "planner/ToDo.h"
#include "planner/ViewYear.h"
#include "planner/layout/YearGrid.h"
#include "res/resource.h"
#include "shell/FastView.h"
#include "shell/LorvoCalView.h"
#include "store/DateText.h"
#include "store/SettingsRecord.h"

namespace {

// Rectangles include their edges for clicks; hovering over a day needs the
// point strictly inside its cell.
bool HoldsWithEdges(const RECT& r, POINT p)
{
    // Both edges count, so a point on the border two neighbouring cells share lies in both; DayAt
    // scans from day 1 and so returns the earlier day. With w = 30, x = 30 on a row starting at 0
    // falls in the first and second cells of that row.
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

// Cells share their borders, so a pointer exactly on a border is inside no cell; OnMouseMove then
// treats it as over no day (32) and drops the hover frame.
bool HoldsStrictly(const RECT& r, POINT p) { return r.left < p.x && p.x < r.right && r.top < p.y && p.y < r.bottom; }

// The first day of the shown month whose cell holds the point; 0 when none.
int DayAt(const RECT (&dayCells)[32], POINT p, int year, int month, bool strict)
{
    // Only the shown month's days are scanned, so the rectangles of days 29..31 left from a longer
    // month never match.
    const int days = store::DaysInMonth(year, month);
    // d <= 31 keeps the index inside the 32-entry table whatever DaysInMonth returns.
    for (int d = 1; d <= days && d <= 31; ++d) {
        const RECT& r = dayCells[d];
        if (strict ? HoldsStrictly(r, p) : HoldsWithEdges(r, p))
            return d;
    }
    return 0;
}

// One pixel narrower and lower than the cell, the same size DrawCell gives Draw3dRect, so
// redrawing it lands exactly on the painted frame. A cell at (60, 40) with w = 30, h = 20 gives a
// 29 x 19 frame at (60, 40).
CellFrame FrameOf(const RECT& r, int w, int h) { return CellFrame{r.left, r.top, w - 1, h - 1}; }

// True only when the point is in the client rectangle and the view itself is the window at that
// screen point; with capture on, points outside the view still arrive here and are rejected.
bool InVisibleClientArea(HWND hwnd, POINT p)
{
    RECT client{};
    ::GetClientRect(hwnd, &client);
    if (!::PtInRect(&client, p))
        return false;
    POINT screen = p;
    ::ClientToScreen(hwnd, &screen);
    return ::WindowFromPoint(screen) == hwnd;
}

// Commands of menu 125, which the program never loads.
constexpr UINT kCmdSummary = 32841;
constexpr UINT kCmdHideSummary = 32842;

}  // namespace

// --- month and year steps

void CLorvoCalView::NextMonth()
{
    // December steps to January of the next year, then the year is capped, so from December of
    // kLastShownYear the view lands on January of that same year; a year past the cap left by
    // ShowThisMonth is pulled back too.
    if (m_month == 12) {
        ++MonthViewYear;
        m_month = 1;
    } else {
        ++m_month;
    }
    if (MonthViewYear > planner::kLastShownYear)
        MonthViewYear = planner::kLastShownYear;
    DrawMonth();
}

void CLorvoCalView::PreviousMonth()
{
    // Mirror of NextMonth: from January of kFirstShownYear the view lands on December of that same
    // year.
    if (m_month == 1) {
        --MonthViewYear;
        m_month = 12;
    } else {
        --m_month;
    }
    if (MonthViewYear < planner::kFirstShownYear)
        MonthViewYear = planner::kFirstShownYear;
    DrawMonth();
}

void CLorvoCalView::ShowThisMonth()
{
    // Today's month, also in the years past the steps' last one: the clock
    // may stand in 2037 or January 2038.
    fw::LocalTime now;
    // When the clock cannot be read the shown month stays and is only redrawn; the year is not
    // clamped here, unlike ShowMonth.
    if (LocalNow(now)) {
        MonthViewYear = now.Year();
        m_month = now.Month();
    }
    DrawMonth();
}

void CLorvoCalView::ShowMonth(int year, int month)
{
    // ShowMonth(2040, 13), for instance, shows December of kLastShownYear.
    MonthViewYear = std::clamp(year, planner::kFirstShownYear, planner::kLastShownYear);
    m_month = std::clamp(month, 1, 12);
    DrawMonth();
}

void CLorvoCalView::NextYear()
{
    // The month is kept; the step and its limits are those of planner::StepShownYear.
    MonthViewYear = planner::StepShownYear(MonthViewYear, 1);
    DrawMonth();
}

void CLorvoCalView::PreviousYear()
{
    MonthViewYear = planner::StepShownYear(MonthViewYear, -1);
    DrawMonth();
}

// --- keys

void CLorvoCalView::OnKeyDown(UINT vk, UINT repeat, UINT flags)
{
    switch (vk) {
    case VK_RETURN:
        OpenTodaysDayPlanner();
        break;
    case VK_ESCAPE:
        monthlinks::PlayClickSound();
        // The summary goes first, then the main window is only hidden, not closed.
        HideDaySummary();
        if (HWND main = ::GetAncestor(Handle(), GA_ROOT))
            ::ShowWindow(main, SW_HIDE);
        break;
    case VK_PRIOR:  // Page Up goes forward in time
    case VK_RIGHT:
        NextMonth();
        break;
    case VK_NEXT:
    case VK_LEFT:
        PreviousMonth();
        break;
    case VK_HOME:
        ShowThisMonth();
        break;
    case VK_UP:
        NextYear();
        break;
    case VK_DOWN:
        PreviousYear();
        break;
    default:
        break;
    }
    // The base class sees every key, also those handled above.
    fw::View::OnKeyDown(vk, repeat, flags);
}

// --- mouse

void CLorvoCalView::DrawHotFrame(bool exchanged)
{
    // Draws straight onto the window, not into the off-screen bitmap, so the next DrawMonth paints
    // the normal frame over it. exchanged swaps the two highlight colours against those DrawCell
    // uses.
    if (HotCellFrame.Empty() || Handle() == nullptr)
        return;
    const store::SettingsRecord& s = store::TheSettings();
    fw::ClientDC dc(Handle());
    if (dc.Handle() == nullptr)
        return;
    const COLORREF topLeft = exchanged ? s.ColorBottomHighlight : s.ColorTopHighlight;
    const COLORREF bottomRight = exchanged ? s.ColorTopHighlight : s.ColorBottomHighlight;
    dc.Draw3dRect(HotCellFrame.x, HotCellFrame.y, HotCellFrame.width, HotCellFrame.height, topLeft, bottomRight);
}

void CLorvoCalView::OnLButtonDown(UINT flags, POINT pt)
{
    const int w = m_cellWidth;
    const int h = m_cellHeight;
    bool buttonHit = false;
    // Each step redraws the whole month, so the hot frame is drawn after it; drawn before, it
    // would be painted over at once.
    if (HoldsWithEdges(PrevButtonRect, pt)) {
        buttonHit = true;
        HotCellFrame = FrameOf(PrevButtonRect, w, h);
        monthlinks::PlayClickSound();
        PreviousMonth();
        DrawHotFrame(false);
    }
    if (HoldsWithEdges(NextButtonRect, pt)) {
        buttonHit = true;
        HotCellFrame = FrameOf(NextButtonRect, w, h);
        monthlinks::PlayClickSound();
        NextMonth();
        DrawHotFrame(false);
    }
    // A title click counts as a button hit, so it never also opens the to-do list below.
    if (HoldsWithEdges(TitleHitRect, pt)) {
        buttonHit = true;
        monthlinks::OpenYearView();
    }
    const int day = DayAt(DayCellRects, pt, MonthViewYear, m_month, false);
    if (day != 0) {
        HotCellFrame = FrameOf(DayCellRects[day], w, h);
        DrawHotFrame(false);
        HideDaySummary();
        ::ReleaseCapture();
        OpenDayPlanner(MonthViewYear, m_month, day);
    } else if (!buttonHit && InVisibleClientArea(Handle(), pt)) {
        OpenToDoList();
        ::ReleaseCapture();
    }
    fw::View::OnLButtonDown(flags, pt);
}

void CLorvoCalView::OnLButtonUp(UINT flags, POINT pt)
{
    // The frame drawn at button down is drawn again with swapped colours and then forgotten, so a
    // later button up without a press draws nothing.
    if (!HotCellFrame.Empty()) {
        DrawHotFrame(true);
        HotCellFrame = CellFrame{0, 0, 0, 0};
    }
    fw::View::OnLButtonUp(flags, pt);
}

void CLorvoCalView::OnMouseMove(UINT, POINT pt)
{
    ::SetCapture(Handle());
    // Capture is taken on every move so that the first move outside still arrives here; it hides
    // the summary and sets SummaryShownDay to 0, so entering the same day again shows its summary
    // again.
    if (!InVisibleClientArea(Handle(), pt)) {
        HideDaySummary();
        SummaryShownDay = 0;
        ::ReleaseCapture();
    }
    const int w = m_cellWidth;
    const int h = m_cellHeight;
    const RECT* button = HoldsWithEdges(PrevButtonRect, pt)   ? &PrevButtonRect
                         : HoldsWithEdges(NextButtonRect, pt) ? &NextButtonRect
                                                              : nullptr;
    // Over a button the day hover is skipped, leaving LastHoverDay and any summary as they were.
    if (button != nullptr) {
        HotCellFrame = FrameOf(*button, w, h);
        DrawHotFrame(true);
        return;
    }
    // 32 stands for no day, so leaving day 5 for a border gives 32, which differs from 5 and
    // undraws the old frame.
    int day = DayAt(DayCellRects, pt, MonthViewYear, m_month, true);
    const bool found = day != 0;
    if (!found)
        day = 32;
    // LastHoverDay changes here only when a frame was up; the summary is hidden together with the
    // frame.
    if (day != LastHoverDay || !found) {
        if (!HotCellFrame.Empty()) {
            DrawHotFrame(false);
            LastHoverDay = day;
            HotCellFrame = CellFrame{0, 0, 0, 0};
            HideDaySummary();
            SummaryShownDay = 0;
        }
    }
    // A new frame is drawn only once the old one is gone, so the frame of one cell at most is
    // shown.
    if (found && HotCellFrame.Empty()) {
        HotCellFrame = FrameOf(DayCellRects[day], w, h);
        DrawHotFrame(true);
        LastHoverDay = day;
    }
    // Repeated moves inside one cell reach ShowDaySummaryAt, which returns at once for the day and
    // month already recorded.
    if (found) {
        RECT mainRect{};
        ::GetWindowRect(::GetAncestor(Handle(), GA_ROOT), &mainRect);
        ShowDaySummaryAt(MonthViewYear, m_month, day, mainRect, 0);
    }
}

void CLorvoCalView::OnRButtonDown(UINT flags, POINT pt)
{
    bool buttonHit = false;
    bool titleHit = false;
    if (HoldsWithEdges(PrevButtonRect, pt)) {
        PreviousYear();
        buttonHit = true;
    }
    if (HoldsWithEdges(NextButtonRect, pt)) {
        NextYear();
        buttonHit = true;
    }
    // else-if: a title hit plays the click once, not a second time for a button.
    if (HoldsWithEdges(TitleHitRect, pt)) {
        titleHit = true;
        ShowThisMonth();
        monthlinks::PlayClickSound();
    } else if (buttonHit) {
        monthlinks::PlayClickSound();
    }
    if (!titleHit && !buttonHit) {
        const int day = DayAt(DayCellRects, pt, MonthViewYear, m_month, false);
        if (day != 0)
            monthlinks::OpenWeekView(MonthViewYear, m_month, day);
        ::ReleaseCapture();
        HideDaySummary();
    }
    fw::View::OnRButtonDown(flags, pt);
}

// --- the day summary

void CLorvoCalView::ShowDaySummaryAt(int year, int month, int day, const RECT& anchor, int flag)
{
    // The year is not compared: the summary of the same day and month
    // stays up until the pointer leaves the cell.
    if (day == SummaryShownDay && month == SummaryShownMonth)
        return;
    // An empty day still records its date, so further moves over it do not look it up again.
    HideDaySummary();
    const store::An_Appointment* first = monthlinks::FirstEntryOnDate(year, month, day);
    if (first != nullptr || monthlinks::NotesFileExists(year, month, day))
        ShowDaySummary(first, year, month, day, anchor, flag);
    SummaryShownMonth = month;
    SummaryShownDay = day;
}

void CLorvoCalView::ResetDaySummaryDate()
{
    // -1 matches no month 1..12 and no day, and also differs from the 0 that OnMouseMove sets on
    // leaving.
    SummaryShownMonth = -1;
    SummaryShownDay = -1;
}

void CLorvoCalView::OnSummary()
{
    // RefreshDaySummary reads this flag; nothing in this source clears it.
    m_summaryMode = 1;
    HideDaySummary();
    ResetDaySummaryDate();
    fw::LocalTime now;
    if (!LocalNow(now))
        return;
    RECT mainRect{};
    ::GetWindowRect(::GetAncestor(Handle(), GA_ROOT), &mainRect);
    ShowDaySummaryAt(now.Year(), now.Month(), now.Day(), mainRect, 0);
}

void CLorvoCalView::RefreshDaySummary()
{
    if (m_summaryMode == 0)
        return;
    // The store is sorted first so that the summary lists today's entries in order after a change.
    monthlinks::SortStore();
    OnSummary();
}

// --- what the view opens

void CLorvoCalView::OpenTodaysDayPlanner()
{
    fw::LocalTime now;
    if (!LocalNow(now))
        return;
    OpenDayPlanner(now.Year(), now.Month(), now.Day());
}

void CLorvoCalView::OnSelectBackground()
{
    store::SettingsRecord& s = store::TheSettings();
    // The same 32-bit decoding as the drawing source uses for the background handle.
    HBITMAP current = reinterpret_cast<HBITMAP>(static_cast<intptr_t>(static_cast<int32_t>(s.MonthBackgroundBitmap)));
    fw::ModalGuard guard(*this);
    HBITMAP chosen = monthlinks::SelectMonthBackground(current);
    // Recorded even when the window went: the old bitmap may be deleted.
    s.MonthBackgroundBitmap = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(chosen));
    // The repaint is asked only while the view still exists after the chooser.
    if (guard.WindowAlive())
        RequestRepaint();
}

bool CLorvoCalView::OnCmdMsg(UINT id, fw::CommandUpdate* update)
{
    // Matched commands run here; every other id goes to the base class.
    static const fw::Command<CLorvoCalView> kCommands[] = {
        {ID_VIEW_TODOLIST, &CLorvoCalView::OpenToDoList},
        {ID_VIEW_TODAY, &CLorvoCalView::OpenTodaysDayPlanner},
        {ID_PREFERENCES_BACKGROUND, &CLorvoCalView::OnSelectBackground},
        {kCmdSummary, &CLorvoCalView::OnSummary},
        {kCmdHideSummary, &CLorvoCalView::HideSummaryCommand},
    };
    return fw::DispatchCommand(this, kCommands, id, update) || fw::View::OnCmdMsg(id, update);
}

void CLorvoCalView::HideSummaryCommand() { HideDaySummary(); }

// --- erasing a year

bool ConfirmEraseYear(int year)
{
    // OK at both questions is needed before anything is erased.
    const unsigned kQuestion = MB_OKCANCEL | MB_ICONQUESTION;
    if (fw::ShowMessage(fw::Format("Erase all day planner entries for the year %d?\nPress Cancel "
                                   "if your are not sure.",
                                   year),
                        kQuestion)
        != IDOK)
        return false;
    if (fw::ShowMessage(fw::Format("Are you really, really sure you want to erase all day planner "
                                   "entries for the year %d?",
                                   year),
                        kQuestion)
        != IDOK)
        return false;
    planner::EraseYearEntries(year);
    return true;
}

// --- fonts

std::unique_ptr<fw::Font> CLorvoCalView::PickFont(const fw::Font* font, LOGFONTA& out)
{
    // The owner is the month view's window when one exists, so this static also works before or
    // after the view.
    out = font != nullptr ? FontDescription(font->Get()) : LOGFONTA{};
    HWND owner = TheMonthView() != nullptr ? TheMonthView()->Handle() : nullptr;
    if (!fw::GetSeams().PickFont(owner, out))
        return nullptr;
    return std::make_unique<fw::Font>(out);
}

void CLorvoCalView::ChangeMonthFont()
{
    LOGFONTA lf{};
    std::unique_ptr<fw::Font> chosen;
    {
        // When the view went while the chooser was open, this returns before touching any member.
        fw::ModalGuard guard(*this, {Handle()});
        chosen = PickFont(m_monthFont.get(), lf);
        if (!guard.WindowAlive())
            return;
    }
    if (!chosen)
        return;
    SetMonthFont(std::move(chosen));
    SaveMonthFontInSettings(lf);
    // Set before the layout so its size events keep the chosen font instead of rescaling it to the
    // window's old width.
    m_sizeEventsToSkip = 2;
    monthlinks::LayoutMainWindow();
}

void CLorvoCalView::OpenToDoList()
{
    // The to-do list gets the view's window and the month font handle.
    monthlinks::PlayClickSound();
    ::OpenToDoList(Handle(), MonthFontHandle());
}

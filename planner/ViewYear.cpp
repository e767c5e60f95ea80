// The year view window: creation and placement, the years shown, hovering,
// clicks, keys, Clear Year and position saving. The drawing lives in
// ViewYearDrawing.cpp.
#include "planner/ViewYear.h"

#include "fw/core/Format.h"
#include "fw/win/ActiveWindowRoutes.h"
#include "fw/win/App.h"
#include "fw/win/MessageBox.h"
#include "fw/win/ModalGuard.h"
#include "fw/win/OnScreen.h"
#include "planner/AppointBook2.h"
#include "planner/DayPlannerList.h"
#include "planner/DayPlannerStore.h"
#include "planner/PlannerHost.h"
#include "planner/ViewWeek.h"
#include "res/resource.h"
#include "store/SettingsRecord.h"
#include "ui/KeptPosition.h"

FW_IMPLEMENT_RUNTIME_CLASS(ViewYear)

namespace {

// It is set by each constructor and cleared only by the same object's destructor.
ViewYear* g_yearView = nullptr;

}  // namespace

ViewYear* TheYearView() { return g_yearView; }

ViewYear::ViewYear() { g_yearView = this; }

ViewYear::~ViewYear()
{
    // Cleared only if it still points here, so a newer view stays registered.
    if (g_yearView == this)
        g_yearView = nullptr;
    planner::PlannerHost& host = planner::ThePlannerHost();
    // The day summary is hidden and the hover cleared, so no summary outlives the view.
    host.HideDaySummary();
    m_hoverMonth = m_hoverDay = -1;
    host.RepaintMonthView();
}

bool ViewYear::Create(HDC dc, int year)
{
    m_year = year;
    // The grid is laid out from dc before the window exists, because the size, the fit check and
    // hit tests all come from it.
    LayoutCells(dc, false, m_grid);

    // The object stays the caller's until the window stands: also when the
    // main window closes it during the message below.
    SetAutoDelete(false);
    if (!CreateEx(0, nullptr, fw::Format("%d", m_year).c_str(), WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT, CW_USEDEFAULT,
                  CW_USEDEFAULT, CW_USEDEFAULT, planner::ThePlannerHost().MonthViewWindow(), nullptr))
        return false;
    AttachMenuLook();
    // Menu items no command of the window serves are shown greyed.
    GreyUnservedCommands(true);

    const store::SettingsRecord& s = store::TheSettings();
    const planner::YearPlacement at = planner::PlaceYearView(s.YearViewPos.left, s.YearViewPos.top);
    // When the grid is taller than the screen, a message is shown; the view still opens afterwards
    // if the window survives it.
    if (!planner::YearViewFitsScreen(GetDeviceCaps(dc, VERTRES), m_grid)) {
        fw::ModalGuard guard(*this);
        fw::ShowMessage(planner::kYearViewTooLargeMessage, MB_OK);
        if (!guard.WindowAlive())
            return false;
    }
    const int width = planner::YearViewWidth(m_grid);
    // The height adds the frame's extra height, reported by the host, to the grid's height.
    const int height = planner::YearViewHeight(m_grid, planner::ThePlannerHost().FrameExtraHeight());
    int x = at.x, y = at.y;
    // For example, on a desktop 1024 wide, a width of 600 centres at x 212.
    if (at.centred) {
        RECT desktop{};
        GetWindowRect(GetDesktopWindow(), &desktop);
        x = desktop.left + (desktop.right - desktop.left - width) / 2;
        y = desktop.top + (desktop.bottom - desktop.top - height) / 2;
    }
    const fw::ScreenBox onScreen = fw::PlaceOnScreen(x, y, width, height);
    // The window is placed while hidden, then shown in a separate call.
    SetWindowPos(Handle(), HWND_TOP, onScreen.x, onScreen.y, onScreen.width, onScreen.height, SWP_HIDEWINDOW);
    ShowWindow(Handle(), SW_SHOW);
    HANDLE icon = LoadImageA(fw::App::Instance(), MAKEINTRESOURCEA(IDI_YEAR), IMAGE_ICON, 16, 16, LR_SHARED);
    if (icon)
        Send(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    // Every false return above leaves auto-deletion off; it is turned on only when creation
    // completes.
    SetAutoDelete(true);
    return true;
}

void ViewYear::Step(int direction)
{
    const int year = planner::StepShownYear(m_year, direction);
    // StepShownYear returns the same year at either end, and then nothing changes.
    if (year == m_year)
        return;
    // The summary shown was of a day of the year left; the pointer's next
    // move shows the day of the new one, the same cell included.
    planner::PlannerHost& host = planner::ThePlannerHost();
    host.HideDaySummary();
    host.ResetDaySummaryDate();
    m_hoverMonth = m_hoverDay = -1;
    m_year = year;
    SetText(fw::Format("%d", m_year));
    Invalidate();
    // UpdateWindow paints the new year at once rather than at the next idle paint.
    UpdateWindow(Handle());
}

void ViewYear::OnNext() { Step(1); }

void ViewYear::OnPrevious() { Step(-1); }

// --- commands

namespace {

// Only Previous and Next name a routed key, and no row has an update function.
const fw::Command<ViewYear> kYearCommands[] = {
    {IDM_YV_CLEAR_YEAR, &ViewYear::OnClearYear},
    {IDM_YV_PRINT, &ViewYear::OnPrint},
    {IDM_YV_CLOSE, &ViewYear::OnCloseWindow},
    {IDM_YV_PREVIOUS, &ViewYear::OnPrevious, fw::RoutedKey{ID_NAV_PREVIOUS}},
    {IDM_YV_NEXT, &ViewYear::OnNext, fw::RoutedKey{ID_NAV_NEXT}},
    {IDM_YV_QUICK_HINTS, &ViewYear::OnQuickHints},
};

}  // namespace

bool ViewYear::OnCmdMsg(UINT id, fw::CommandUpdate* update)
{
    return fw::DispatchCommand(this, kYearCommands, id, update) || ui::MenuLookFrame::OnCmdMsg(id, update);
}

void ViewYear::RegisterActiveWindowCommands(fw::ActiveWindowRoutes& routes) { routes.Register(kYearCommands); }

void ViewYear::OnClearYear()
{
    fw::ModalGuard guard(*this);
    planner::ThePlannerHost().ConfirmEraseYear(m_year);
    // Whatever was answered, and unless the window went while the questions
    // were open.
    if (!guard.WindowAlive() || TheYearView() != this)
        return;
    // The whole client is invalidated with erase, and a WM_PAINT is posted as well.
    Invalidate(true);
    Post(WM_PAINT);
}

void ViewYear::OnPrint()
{
    fw::ModalGuard guard(*this);
    planner::ThePlannerHost().PrintYearView(*this);
}

void ViewYear::OnCloseWindow() { Post(WM_CLOSE); }

void ViewYear::OnQuickHints()
{
    YearHelpDialog dialog;
    fw::ModalGuard guard(*this);
    dialog.DoModal(Handle());
}

// --- the mouse and the keys

void ViewYear::ReleaseMouse()
{
    // Only a capture this window holds is released, so another window's capture is left alone.
    if (GetCapture() == Handle())
        ReleaseCapture();
}

void ViewYear::StopHovering()
{
    planner::ThePlannerHost().HideDaySummary();
    m_hoverMonth = m_hoverDay = -1;
    ReleaseMouse();
}

void ViewYear::OnMouseMove(UINT flags, POINT pt)
{
    planner::PlannerHost& host = planner::ThePlannerHost();
    // An inactive view clears its hover and lets the mouse go, so a summary is shown only while
    // the view is active.
    if (GetActiveWindow() != Handle()) {
        m_hoverMonth = m_hoverDay = -1;
        host.HideDaySummary();
        host.ResetDaySummaryDate();
        ReleaseMouse();
        return;
    }
    // Moves outside the window still arrive, so the summary goes when the
    // pointer leaves.
    if (GetCapture() != Handle())
        SetCapture(Handle());
    int month = -1, day = -1;
    if (m_grid.HitTest(m_year, pt.x, pt.y, month, day)) {
        // A move within the same cell returns early, so the summary is not shown again on every
        // pixel.
        if (month == m_hoverMonth && day == m_hoverDay)
            return;
        m_hoverMonth = month;
        m_hoverDay = day;
        // The anchor is in screen coordinates, the window rectangle plus the cell offset, enlarged
        // by 6; for example, a left of 100 plus 30 with a cell 40 wide spans 130 to 176.
        const RECT outer = WindowRect();
        const planner::CellRect& cell = m_grid.DayCell(month, day);
        RECT anchor;
        anchor.left = outer.left + cell.left;
        anchor.top = outer.top + cell.top;
        anchor.right = anchor.left + m_grid.CellWidth() + 6;
        anchor.bottom = anchor.top + m_grid.CellHeight() + 6;
        host.ShowDaySummaryAt(m_year, month, day, anchor, 1);
        return;
    }
    // Off any cell the hover is cleared, the mouse is released only outside the client, and the
    // summary is hidden in either case.
    m_hoverMonth = m_hoverDay = -1;
    host.ResetDaySummaryDate();
    const RECT client = ClientRect();
    if (!PtInRect(&client, pt)) {
        host.HideDaySummary();
        host.ResetDaySummaryDate();
        ReleaseMouse();
    }
    host.HideDaySummary();
    (void)flags;
}

void ViewYear::OnLButtonDown(UINT flags, POINT pt)
{
    int month = -1, day = -1;
    if (m_grid.HitTest(m_year, pt.x, pt.y, month, day)) {
        // Hovering stops before the planner opens, so the summary does not stay over it.
        StopHovering();
        planner::ThePlannerHost().OpenDayPlanner(m_year, month, day);
        ReleaseMouse();
    }
    (void)flags;
}

void ViewYear::OnRButtonDown(UINT flags, POINT pt)
{
    int month = -1, day = -1;
    if (m_grid.HitTest(m_year, pt.x, pt.y, month, day)) {
        StopHovering();
        // A right click opens the week view on that date, and the base frame still receives the
        // click; left clicks never reach the base frame.
        planner::ThePlannerHost().OpenWeekView(m_year, month, day);
    }
    ui::MenuLookFrame::OnRButtonDown(flags, pt);
}

void ViewYear::OnKeyDown(UINT vk, UINT repeat, UINT flags)
{
    switch (vk) {
    case VK_ESCAPE:
        StopHovering();
        Post(WM_CLOSE);
        break;
    // Page Up goes forward in time, as in the month view.
    case VK_PRIOR:
    case VK_RIGHT:
        OnNext();
        break;
    case VK_NEXT:
    case VK_LEFT:
        OnPrevious();
        break;
    default:
        break;
    }
    ui::MenuLookFrame::OnKeyDown(vk, repeat, flags);
}

void ViewYear::OnMove(int x, int y)
{
    ui::MenuLookFrame::OnMove(x, y);
    // Each move writes the new position into the settings' YearViewPos.
    ui::KeepWindowPosition(Handle(), store::TheSettings().YearViewPos);
}

// --- Clear Year

void planner::EraseYearEntries(int year)
{
    // An editor left open would write its text back into the cleared year
    // when it closes later.
    for (int i = 0; i < MaxOpenDayPlanners; ++i)
        if (AppointBook2* p = ThePlannerHost().DayPlanners().At(i))
            if (p->Date().year == year)
                p->DestroySlotEditor();
    // The year is deleted only after every editor on it has been destroyed.
    plannerstore::Store().DeleteYear(year);
    // Only planners of that year whose windows still exist are repainted.
    for (int i = 0; i < MaxOpenDayPlanners; ++i)
        if (AppointBook2* p = ThePlannerHost().DayPlanners().At(i))
            if (p->Date().year == year && IsWindow(p->Handle()))
                p->Invalidate();
    planner::ThePlannerHost().RepaintMonthView();
    // An open week view reads the store at every paint, so invalidating it is enough to show the
    // cleared days.
    if (ViewWeek* week = TheWeekView())
        week->Invalidate();
}

// --- the hints

YearHelpDialog::YearHelpDialog() : ui::LookDialog(IDD_YEAR_VIEW_HINTS) { }

bool YearHelpDialog::OnInitDialog()
{
    // The base result is kept and returned after the icon is set.
    const bool result = fw::Dialog::OnInitDialog();
    SetSmallIcon(IDI_YEAR);
    return result;
}

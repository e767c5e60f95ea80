// The day planner window: creation and placement, slot layout, scrolling,
// keys, clicks, position saving, menus and destruction. The slot editor's
// commit, the commands and the drawing live in DayPlannerEditing.cpp,
// DayPlannerCommands.cpp and DayPlannerDrawing.cpp.
#include "planner/AppointBook2.h"

#include <cstring>
#include <vector>

#include "fw/core/Format.h"
#include "fw/core/LocalTime.h"
#include "fw/win/App.h"
#include "fw/win/Gdi.h"
#include "fw/win/MessageBox.h"
#include "fw/win/ModalGuard.h"
#include "fw/win/OnScreen.h"
#include "planner/DayPlannerLinks.h"
#include "planner/DayPlannerList.h"
#include "planner/DayPlannerStore.h"
#include "planner/EditBox.h"
#include "planner/PlannerHost.h"
#include "planner/ScrollBarCode.h"
#include "res/resource.h"
#include "store/ColourSet.h"
#include "store/SettingsRecord.h"
#include "ui/KeptPosition.h"

FW_IMPLEMENT_RUNTIME_CLASS(AppointBook2)

namespace {

constexpr DWORD kPlannerStyle = 0x00280080;  // caption, system menu, vertical scroll bar

LOGFONTA BuiltInPlannerFont()
{
    LOGFONTA lf{};
    lf.lfHeight = -15;
    lf.lfWeight = 400;
    lf.lfQuality = PROOF_QUALITY;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
    std::strcpy(lf.lfFaceName, "Palatino Linotype");
    return lf;
}

}  // namespace

AppointBook2::AppointBook2() { store::CheckColorContrast(); }

AppointBook2::~AppointBook2()
{
    // A planner whose creation failed, or that goes any other way, never
    // stays in the list.
    planner::ThePlannerHost().DayPlanners().Unregister(this);
    if (m_editor && !m_editor->IsClosing())
        delete m_editor;
}

bool AppointBook2::Create(int year, int month, int day, HFONT monthViewFont, HDC dc)
{
    m_year = year;
    m_month = month;
    m_day = day;
    m_topHour = 8;

    const store::SettingsRecord& settings = store::TheSettings();
    if (settings.PlannerFont.lfHeight != 0) {
        LOGFONTA lf;
        std::memcpy(&lf, &settings.PlannerFont, sizeof lf);
        m_font = fw::Font(lf);
    } else if (monthViewFont) {
        m_font = fw::Font(BuiltInPlannerFont());
    }
    {
        fw::SelectGuard keep(dc, m_font.Get());
        LayoutSlots(dc, m_slots, false);
    }
    SetTitleFromDate();

    m_placing = true;
    SetAutoDelete(true);
    // The month view is the parent, so the main window owns the planner.
    fw::WindowWatch watch(*this);
    if (!CreateEx(0, nullptr, m_title.c_str(), kPlannerStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                  CW_USEDEFAULT, WindowFromDC(dc), nullptr)) {
        if (watch.ObjectExists())
            delete this;
        return false;
    }

    AttachMenuLook();

    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 1;
    si.nMax = 24;
    si.nPage = planner::kVisibleRows;
    si.nPos = m_topHour + 1;
    SetScrollInfo(Handle(), SB_VERT, &si, TRUE);

    const int screenWidth = GetDeviceCaps(dc, HORZRES);
    const int screenHeight = GetDeviceCaps(dc, VERTRES);
    planner::PlannerPoint saved{settings.DayPlannerPos.left, settings.DayPlannerPos.top};
    bool otherAtCascade = false;
    const planner::DayPlannerList& open = planner::ThePlannerHost().DayPlanners();
    if (AppointBook2* oldest = open.At(0)) {
        if (oldest != this && open.At(1) && IsWindow(oldest->Handle()))
            otherAtCascade = oldest->WindowRect().left == planner::CascadedX(saved);
    }
    const planner::PlannerPoint at = planner::PlaceNewPlanner(saved, otherAtCascade, screenWidth, screenHeight);
    const fw::ScreenBox onScreen = fw::PlaceOnScreen(at.x, at.y, PlannerWidth(), PlannerHeight());
    SetWindowPos(Handle(), HWND_TOP, onScreen.x, onScreen.y, onScreen.width, onScreen.height, SWP_SHOWWINDOW);

    HANDLE icon = LoadImageA(fw::App::Instance(), MAKEINTRESOURCEA(IDI_PLANNER), IMAGE_ICON, 16, 16, LR_SHARED);
    if (icon)
        Send(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    m_placing = false;
    // The moves of creation and placement are over.
    m_movesToSkip = 0;

    OpenNotesForDay();

    if (screenHeight < PlannerHeight()) {
        {
            fw::ModalGuard guard(*this);
            fw::ShowMessage("Please select a smaller font - this will allow the day planner to fit on your screen.",
                            MB_OK);
            if (!guard.WindowAlive())
                return true;
        }
        OnSelectFont();
    }
    return true;
}

int AppointBook2::PlannerWidth() const { return m_timeColumnWidth + m_entryColumnWidth + 19; }

int AppointBook2::PlannerHeight() const
{
    // Room for 22 slot lines below the caption and the menu bar (attached
    // at the first paint), measured for this window's own frame.
    RECT r{0, 0, PlannerWidth(), 22 * m_lineHeight};
    AdjustWindowRectEx(&r, kPlannerStyle | WS_CAPTION, TRUE, 0);
    return r.bottom - r.top;
}

void AppointBook2::LayoutSlots(HDC dc, planner::SlotGeometry& slots, bool printing)
{
    SIZE time{}, entry{};
    GetTextExtentPoint32A(dc, "  08:30AM ", 10, &time);
    const std::string letters(70, 'h');
    GetTextExtentPoint32A(dc, letters.c_str(), static_cast<int>(letters.size()), &entry);
    m_timeColumnWidth = time.cx + 4;
    m_lineHeight = time.cy + 4;
    m_entryColumnWidth = entry.cx + 4;
    m_entryHeight = entry.cy + 4;
    planner::LayoutSlotGeometry(slots, m_timeColumnWidth, m_entryColumnWidth, m_lineHeight, printing);
}

void AppointBook2::ResizeToSlots()
{
    // A larger font grows the window where it stands: it is kept on the
    // screen as at its opening.
    RECT r = WindowRect();
    const fw::ScreenBox onScreen = fw::PlaceOnScreen(r.left, r.top, PlannerWidth(), PlannerHeight());
    SetWindowPos(Handle(), HWND_TOP, onScreen.x, onScreen.y, onScreen.width, onScreen.height, SWP_SHOWWINDOW);
}

void AppointBook2::SetTitleFromDate()
{
    int weekday = fw::civil::Weekday(m_year, m_month, m_day);
    m_title = fw::Format("%s, %s %d, %d", store::WeekdayName(weekday), store::MonthName(m_month), m_day, m_year);
}

void AppointBook2::OnPaint()
{
    // Attaching the bar moves the client area; that is no move of the
    // user's.
    const bool placing = m_placing;
    m_placing = true;
    AttachMenuBarAtFirstPaint(IDR_DAY_PLANNER_MENU);
    m_placing = placing;
    {
        fw::PaintDC dc(Handle());
        DrawDay(dc, m_font.Get(), false);
    }
    AfterScreenDrawing();
}

void AppointBook2::OnLButtonDown(UINT flags, POINT pt)
{
    planner::PlannerSlot slot = planner::HitTestSlot(m_slots, m_topHour, pt.x, pt.y);
    fw::WindowWatch watch(*this);
    if (slot.valid())
        OpenSlotEditorAt(slot.row, slot.onHour ? 1 : 0);
    if (watch.ObjectExists())
        fw::FrameWindow::OnLButtonDown(flags, pt);
}

void AppointBook2::OnKeyDown(UINT vk, UINT repeat, UINT flags)
{
    if (vk == VK_ESCAPE)
        Post(WM_CLOSE);
    else if (vk == VK_PRIOR)
        Scroll(planner::ScrollCode::PageUp);
    else if (vk == VK_NEXT)
        Scroll(planner::ScrollCode::PageDown);
    fw::FrameWindow::OnKeyDown(vk, repeat, flags);
}

void AppointBook2::OnVScroll(UINT code, UINT pos, HWND) { Scroll(planner::ScrollCodeOf(code), static_cast<int>(pos)); }

void AppointBook2::Scroll(planner::ScrollCode code, int thumb)
{
    // The editor's slot changes its hour with the scroll: commit it first.
    DestroySlotEditor();
    if (!IsWindow(Handle()))
        return;
    const int before = m_topHour;
    const int after = planner::ScrollTopHour(code, before, thumb);
    if (after == before)
        return;
    if (code == planner::ScrollCode::LineUp)
        ScrollWindow(Handle(), 0, 2 * m_lineHeight, nullptr, nullptr);
    else if (code == planner::ScrollCode::LineDown)
        ScrollWindow(Handle(), 0, -2 * m_lineHeight, nullptr, nullptr);
    m_topHour = after;
    SetScrollPos(Handle(), SB_VERT, m_topHour + 1, TRUE);
    Invalidate(false);
}

void AppointBook2::OnMove(int, int) { SavePosition(); }

void AppointBook2::SavePosition()
{
    if (m_placing)
        return;
    if (m_movesToSkip > 0) {
        --m_movesToSkip;
        return;
    }
    ui::KeepWindowPosition(Handle(), store::TheSettings().DayPlannerPos);
}

void AppointBook2::OnDestroy()
{
    // Out of the list first: nothing may find a planner that is going while
    // its commit asks a question.
    planner::ThePlannerHost().DayPlanners().Unregister(this);
    plannerlinks::CloseNotesWindow();
    DestroySlotEditor();
    planner::ThePlannerHost().RepaintMonthView();
    planner::ThePlannerHost().InvalidateYearView();
    if (!planner::ThePlannerHost().DayPlanners().ShuttingDown())
        planner::ThePlannerHost().RefreshDaySummary();
    planner::ThePlannerHost().InvalidateWeekView();
    fw::FrameWindow::OnDestroy();
}

bool AppointBook2::OnCommand(UINT id, UINT code, HWND control)
{
    if (id == IDC_DP_SLOT_EDITOR && code == EN_CHANGE) {
        OnSlotEditorChange();
        return true;
    }
    return fw::FrameWindow::OnCommand(id, code, control);
}

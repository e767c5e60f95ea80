#include "shell/MainFrame.h"

#include <cstring>
#include <string>
#include <vector>

#include "fw/core/LocalTime.h"
#include "fw/win/App.h"
#include "fw/win/Gdi.h"
#include "fw/win/MessageBox.h"
#include "fw/win/ModalGuard.h"
#include "fw/win/Seams.h"
#include "fw/win/StartupTrace.h"
#include "menukit/MenuKit.h"
#include "planner/AppointBook2.h"
#include "planner/EditView.h"
#include "planner/ToDo.h"
#include "planner/ViewWeek.h"
#include "planner/ViewYear.h"
#include "res/resource.h"
#include "shell/CTimerDialog.h"
#include "shell/ExitSaves.h"
#include "shell/FastView.h"
#include "shell/LorvoCalView.h"
#include "shell/SoundDialog.h"
#include "shell/TrayIcon.h"
#include "shell/rules/TrayTip.h"
#include "store/DataFolders.h"
#include "store/SettingsFile.h"
#include "store/SettingsRecord.h"
#include "store/TheStore.h"
#include "ui/HelpFile.h"
#include "ui/SoundPlayers.h"

const char kMainFrameClassName[] = "LorvoCalMainFrame";
const char kMainWindowTitle[] = "LorvoCal";

namespace {
CMainFrame* g_mainFrame = nullptr;
}  // namespace

CMainFrame* TheMainFrame() { return g_mainFrame; }

FW_IMPLEMENT_RUNTIME_CLASS(CMainFrame)

namespace {

const char kHiddenOwnerClassName[] = "LorvoCalOwner";
const char kHomePageAddress[] = "https://www.lorvocal.example/";

// The commands of the keys that the main frame passes on to the active
// window: every key of the program reaches the main frame's accelerators.
constexpr UINT ActiveWindowCommands[] = {
    ID_ENTRY_COLOR, ID_ENTRY_DELETE, ID_ENTRY_REMINDER,  ID_ENTRY_REPEATS,  ID_EDIT_UNDO, ID_EDIT_CUT,
    ID_EDIT_COPY,   ID_EDIT_PASTE,   ID_EDIT_SELECT_ALL, ID_ENTRY_SCHEDULE, ID_NAV_NEXT,  ID_NAV_PREVIOUS,
};
// The main window's style: border, system menu, sizing frame and minimise
// box; no caption decoration by a document name and no maximise box.
constexpr DWORD kMainFrameStyle = 0x008E0000;
// The hidden owner's style as it always was.
constexpr DWORD kHiddenOwnerStyle = 0x80;

HICON LoadProgramIcon(int size)
{
    return static_cast<HICON>(
        LoadImageA(fw::App::Instance(), MAKEINTRESOURCEA(IDI_LORVOCAL), IMAGE_ICON, size, size, LR_SHARED));
}

int TodaysDay()
{
    try {
        return fw::LocalTime::Now().Day();
    } catch (const fw::DateTimeError&) {
        return 0;
    }
}

store::SettingsRecord& Settings() { return store::TheSettings(); }

// SetWindowPos that also ends the top-most state when asked to. Under Wine
// an owned window that lies just above its owner stays top-most through
// HWND_NOTOPMOST (its place is kept above the owner); without the owner
// for that one call it does not, and the owner is given back at once.
void PlaceInZOrder(HWND hwnd, HWND order, int x, int y, int cx, int cy, UINT flags)
{
    SetWindowPos(hwnd, order, x, y, cx, cy, flags);
    if (order != HWND_NOTOPMOST || !(GetWindowLongPtrA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST))
        return;
    HWND owner = GetWindow(hwnd, GW_OWNER);
    SetWindowLongPtrA(hwnd, GWLP_HWNDPARENT, 0);
    SetWindowPos(hwnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowLongPtrA(hwnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
}

}  // namespace

UINT ClockTimerPeriod(int64_t now)
{
    try {
        return static_cast<UINT>(60000 - 1000 * fw::LocalTime(now).Second());
    } catch (const fw::DateTimeError&) {
        return 61000;
    }
}

UINT SummaryTimerPeriod(int32_t summarySeconds, UINT automaticMs)
{
    // Checked before the multiplication, so no setting can overflow it.
    if (summarySeconds >= 1 && summarySeconds <= 300)
        return static_cast<UINT>(summarySeconds) * 1000u;
    return automaticMs;
}

namespace {

std::vector<fw::FixedTimers::Fixed> FrameTimers()
{
    std::vector<fw::FixedTimers::Fixed> timers;
    for (const store::FixedTimerIds& fixed : store::kFixedTimers)
        if (fixed.timer != store::FixedTimer::Save)
            timers.push_back({fixed.id, static_cast<int>(fixed.retryIds) + 1});
    return timers;
}

}  // namespace

CMainFrame::CMainFrame() : m_activeWindowCommands(ActiveWindowCommands), m_fixedTimers(FrameTimers())
{
    AppointBook2::RegisterActiveWindowCommands(m_activeWindowCommands);
    ToDo::RegisterActiveWindowCommands(m_activeWindowCommands);
    ViewWeek::RegisterActiveWindowCommands(m_activeWindowCommands);
    ViewYear::RegisterActiveWindowCommands(m_activeWindowCommands);
    GreyUnservedCommands(true);
    store::LoadSettings();
    store::SetTheStore(&m_store);
    g_mainFrame = this;
}

CMainFrame::~CMainFrame()
{
    store::SaveSettings();
    m_view.reset();
    if (g_mainFrame == this)
        g_mainFrame = nullptr;
    if (store::TheStore() == &m_store)
        store::SetTheStore(nullptr);
    if (m_hiddenOwner)
        ::DestroyWindow(m_hiddenOwner);
}

bool CMainFrame::LoadFrame()
{
    fw::RegisterWindowClass(kMainFrameClassName, CS_DBLCLKS, nullptr, LoadProgramIcon(32), nullptr,
                            LoadProgramIcon(16));
    HMENU menu = LoadMenuA(fw::App::Instance(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    if (!CreateEx(0, kMainFrameClassName, kMainWindowTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                  CW_USEDEFAULT, CW_USEDEFAULT, nullptr, menu)) {
        // The refused frame has deleted itself; only the menu is left.
        if (menu)
            DestroyMenu(menu);
        return false;
    }
    // Made before the look is on, so the menu bar keeps the system's drawing.
    AttachMenuLook();
    return true;
}

bool CMainFrame::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (!m_hiddenOwner) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = fw::App::Instance();
        wc.lpszClassName = kHiddenOwnerClassName;
        RegisterClassA(&wc);  // fails harmlessly when already registered
        m_hiddenOwner = CreateWindowExA(0, kHiddenOwnerClassName, kMainWindowTitle, kHiddenOwnerStyle, CW_USEDEFAULT,
                                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                        fw::App::Instance(), nullptr);
        if (m_hiddenOwner)
            ShowWindow(m_hiddenOwner, SW_HIDE);
    }
    if (HICON icon = LoadProgramIcon(32); icon && m_hiddenOwner)
        SendMessageA(m_hiddenOwner, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    // Owned by an invisible window: no task-bar button.
    cs.hwndParent = m_hiddenOwner;
    cs.style = kMainFrameStyle;
    return fw::FrameWindow::PreCreateWindow(cs);
}

CLorvoCalView* CMainFrame::MonthView() const { return m_view.get(); }

int CMainFrame::OnCreate(CREATESTRUCTA* cs)
{
    // The tray icon exists before anything else of the window.
    UpdateTrayIcon(false);
    fw::MarkStartupStep("tray icon");

    if (fw::FrameWindow::OnCreate(cs) == -1)
        return -1;
    // The month view's constructor loads the store.
    m_view = std::make_unique<CLorvoCalView>();
    m_view->SetAutoDelete(false);  // owned here
    if (!m_view->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, Handle()))
        return -1;
    SetView(m_view.get());
    if (!m_toolBar.Create(Handle()))
        return -1;
    fw::MarkStartupStep("tool bar");

    LayoutMainWindow();
    fw::MarkStartupStep("layout");
    m_store.Sort();

    // Once the window has been shown and painted and the loop has nothing
    // else to do; by then this frame may be gone (a failed start, a test).
    fw::App::RunWhenIdle([window = Handle()] {
        if (CMainFrame* frame = TheMainFrame(); frame && frame->Handle() == window)
            frame->FinishStart();
    });
    ArmFixedTimer(PeriodicSaveTimer, kPeriodicSavePeriodMs);
    ArmFixedTimer(ArmRemindersTimer, kArmRemindersPeriodMs);
    // The first tick comes at the next minute boundary too: a fixed first
    // period would leave the clock a minute behind from the boundary it
    // skipped until that tick.
    ArmFixedTimer(ClockTimer, ClockTimerPeriod(fw::CurrentTimeSeconds()));
    // Only arms the daily website's timer: the start never offers the page.
    CheckDailyWebsite(false);

    // The next size event of the view is a real one and rescales its font.
    if (MonthView())
        MonthView()->SkipSizeEvents(0);
    m_created = true;
    return 0;
}

void CMainFrame::FinishStart()
{
    try {
        fw::LocalTime today = fw::LocalTime::Now();
        RECT r = WindowRect();
        if (MonthView())
            MonthView()->ShowDaySummaryAt(today.Year(), today.Month(), today.Day(), r, 0);
    } catch (const fw::DateTimeError&) {
        // Without a local date there is no today to summarise.
    }
    fw::MarkStartupStep("day summary");

    // One call only: the summary is closed once.
    UINT summaryMs = SummaryTimerPeriod(Settings().SummarySeconds, static_cast<UINT>(DaySummaryDisplayTime()));
    ArmFixedTimer(SummaryTimer, summaryMs);
    m_store.WriteWeekdayCopy();
    fw::MarkStartupStep("weekday copy");
    fw::WriteStartupTrace();
}

void CMainFrame::SaveAtExit()
{
    // A window whose creation failed may hold a store that never loaded:
    // saving it would replace the file with nothing. A close has written
    // everything already, or the user chose to end without it.
    if (m_created && !m_exitSaved)
        m_store.Save();
    Shell_NotifyIconA(NIM_DELETE, &m_trayIcon);
}

void CMainFrame::OnDestroy()
{
    SaveAtExit();
    fw::FrameWindow::OnDestroy();
    if (m_quitOnDestroy)
        PostQuitMessage(0);
}

bool CMainFrame::CloseMustWait() const { return fw::ModalLoopUnderWay() || m_store.OperationUnderWay(); }

void CMainFrame::WaitToClose()
{
    if (m_closeWaiting)
        return;
    m_closeWaiting = true;
    TakeUpCloseWhenIdle(Handle());
}

void CMainFrame::TakeUpCloseWhenIdle(HWND window)
{
    // Idle tasks run in the program's own loop, so after every modal loop
    // has returned; a test's loop inside a box runs them early, and they
    // wait again.
    fw::App::RunWhenIdle([window] {
        CMainFrame* frame = TheMainFrame();
        if (!frame || frame->Handle() != window || !frame->m_closeWaiting)
            return;
        if (frame->CloseMustWait())
            TakeUpCloseWhenIdle(window);
        else
            PostMessageA(window, WM_CLOSE, 0, 0);
    });
}

void CMainFrame::CommitOpenEditors()
{
    if (!MonthView())
        return;
    planner::DayPlannerList& planners = MonthView()->DayPlanners();
    for (int i = 0; i < planner::MaxOpenDayPlanners; ++i)
        if (AppointBook2* planner = planners.At(i))
            planner->CommitEntry();
}

bool CMainFrame::SaveBeforeClosing()
{
    std::string sessionCopy;
    for (;;) {
        CommitOpenEditors();
        const std::vector<ExitSaveFailure> failed = SaveEverythingNow(&sessionCopy);
        if (failed.empty())
            break;
        const int answer
            = fw::ShowMessage(ExitFailureQuestion(failed, sessionCopy), MB_YESNOCANCEL | MB_ICONEXCLAMATION);
        if (answer == IDYES)
            continue;
        if (answer != IDNO) {
            // A close asked for while the question was up is answered too.
            m_closeWaiting = false;
            return false;
        }
        m_exitSaved = true;
        return true;
    }
    m_exitSaved = true;
    if (!sessionCopy.empty())
        fw::ShowMessage(SessionCopyNotice(sessionCopy), MB_OK | MB_ICONINFORMATION);
    return true;
}

void CMainFrame::OnClose()
{
    if (CloseMustWait()) {
        WaitToClose();
        return;
    }
    m_closeWaiting = false;
    if (m_created && !SaveBeforeClosing())
        return;
    // Closing the main window ends the program (the close box that only
    // hides never gets here): the day planners that close on the way must
    // not bring the day summary back.
    if (MonthView())
        MonthView()->DayPlanners().BeginShutdown();
    // Everything is on disk, or the user chose to end without it: the
    // windows' own saves on the way have nothing to ask.
    fw::UnattendedMessages nothingToAsk;
    fw::FrameWindow::OnClose();
}

void CMainFrame::OnEndSession(bool ending)
{
    // The system ends the process after this message without destroying
    // the windows, and no question can wait for an answer: the open day
    // planners' entries are committed with the answers that change least,
    // and everything is written first. What fails goes to rescue copies,
    // named in the one message that follows.
    if (!ending || !m_created)
        return;
    std::string told;
    {
        fw::UnattendedMessages nobodyAnswers;
        CommitOpenEditors();
        std::string sessionCopy;
        const std::vector<ExitSaveFailure> failed = SaveEverythingNow(&sessionCopy);
        told = WriteRescueCopies(failed, sessionCopy);
        m_exitSaved = true;
        SaveAtExit();
        if (MonthView())
            MonthView()->DayPlanners().CloseAll();
    }
    if (!told.empty())
        fw::ShowMessage(told, MB_OK | MB_ICONEXCLAMATION);
}

// --- timers

void CMainFrame::OnClockChanged()
{
    // The next minute boundary has moved with the clock, and the day may
    // have changed while the computer slept.
    m_fixedTimers.Kill(Handle(), ClockTimer);
    ArmFixedTimer(ClockTimer, ClockTimerPeriod(fw::CurrentTimeSeconds()));
    if (MonthView())
        MonthView()->RequestRepaint();
    RenewTrayIconForToday();
}

void CMainFrame::OnTimer(UINT_PTR id)
{
    const UINT_PTR base = m_fixedTimers.TakeFired(Handle(), id);
    switch (base) {
    case ArmRemindersTimer:
        ArmFixedTimer(ArmRemindersTimer, kArmRemindersPeriodMs);
        m_store.ArmMissingReminders();
        break;
    case ClockTimer:
        if (MonthView())
            MonthView()->RequestRepaint();
        ArmFixedTimer(ClockTimer, ClockTimerPeriod(fw::CurrentTimeSeconds()));
        // Midnight is a minute boundary: the icon shows the new day with
        // its first tick.
        RenewTrayIconForToday();
        break;
    case SummaryTimer:
        HideDaySummary();
        break;
    case PeriodicSaveTimer:
        ArmFixedTimer(PeriodicSaveTimer, kPeriodicSavePeriodMs);
        if (MonthView())
            MonthView()->RequestRepaint();
        UpdateTrayIcon(true);
        m_store.Save(store::SaveKind::Periodic);
        break;
    case DailyWebsiteTimer:
        CheckDailyWebsite(true);
        break;
    case RelayoutTimer:
        RestoreMainWindowLayout();
        // The re-layout resized the view, which may have armed it again.
        KillTimer(RelayoutTimer);
        ShowWindow(Handle(), SW_RESTORE);
        break;
    default:
        // Unknown timers are only stopped.
        break;
    }
}

// --- tray icon

void CMainFrame::UpdateTrayIcon(bool modify)
{
    m_trayIcon = {};
    // The size of the record as the shell of Windows 2000 and later knows
    // it (504 bytes in the 32-bit program).
    m_trayIcon.cbSize = NOTIFYICONDATAA_V3_SIZE;
    m_trayIcon.hWnd = Handle();
    m_trayIcon.uID = kTrayIconId;
    m_trayIcon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_trayIcon.uCallbackMessage = kTrayCallbackMessage;
    m_trayDay = TodaysDay();
    int resource = shell::tray::IconResourceForDay(m_trayDay);
    m_trayIcon.hIcon = static_cast<HICON>(
        LoadImageA(fw::App::Instance(), MAKEINTRESOURCEA(resource), IMAGE_ICON, 16, 16, LR_SHARED));
    lstrcpynA(m_trayIcon.szTip, "Lorvo Calendar", sizeof m_trayIcon.szTip);
    // The next hover builds the tip again, in this second too.
    m_tipBuilt = false;
    Shell_NotifyIconA(modify ? NIM_MODIFY : NIM_ADD, &m_trayIcon);
}

void CMainFrame::RenewTrayIconForToday()
{
    if (TodaysDay() != m_trayDay)
        UpdateTrayIcon(true);
}

void CMainFrame::RebuildTrayTip()
{
    int64_t now = fw::CurrentTimeSeconds();
    // At most once per second of the clock, however often the mouse moves.
    if (m_tipBuilt && now == m_lastTrayTipTime)
        return;
    m_tipBuilt = true;
    m_lastTrayTipTime = now;

    const store::An_Appointment* e = m_store.FindFirstAfter(static_cast<int32_t>(now));
    std::string tip;
    if (e) {
        shell::tray::NextEntry next;
        next.year = e->m_year;
        next.month = e->m_month;
        next.day = e->m_day;
        next.hour = e->m_hour;
        next.minute = e->m_minute;
        next.occurrence = e->m_time;
        next.text = e->m_text;
        tip = shell::tray::BuildTip(&next, now, Settings().MilitaryTime != 0);
    } else {
        tip = shell::tray::BuildTip(nullptr, now, Settings().MilitaryTime != 0);
    }
    tip = shell::tray::CutTip(tip);
    lstrcpynA(m_trayIcon.szTip, tip.c_str(), sizeof m_trayIcon.szTip);
    Shell_NotifyIconA(NIM_MODIFY, &m_trayIcon);
}

bool CMainFrame::IsParked() const { return m_mainWindowParked; }

void CMainFrame::ShowTrayMenu()
{
    HMENU menu = CreatePopupMenu();
    if (!menu)
        return;
    bool shown = IsWindowVisible(Handle()) && !m_mainWindowParked;
    if (shown)
        AppendMenuA(menu, MF_STRING, ID_TRAY_HIDE, "&Hide");
    else
        AppendMenuA(menu, MF_STRING, ID_TRAY_SHOW, "&Show");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, ID_VIEW_YEAR, "&Year");
    AppendMenuA(menu, MF_STRING, ID_VIEW_WEEK, "&Week");
    AppendMenuA(menu, MF_STRING, ID_VIEW_TODOLIST, "To &Do List");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, ID_VIEW_TODAY, "&Today");

    POINT pt;
    GetCursorPos(&pt);
    if (IsWindowVisible(Handle()) && MonthView())
        MonthView()->RequestRepaint();
    // Without the foreground the menu would not close on a click elsewhere.
    SetForegroundWindow(Handle());
    HWND self = Handle();
    {
        fw::ModalGuard guard(*this);
        TrackPopupMenu(menu, TPM_RIGHTBUTTON, pt.x, pt.y, 0, self, nullptr);
    }
    PostMessageA(self, WM_NULL, 0, 0);
    DestroyMenu(menu);
}

void CMainFrame::HideToTray()
{
    PlayClickSound();
    ShowWindow(Handle(), SW_HIDE);
}

void CMainFrame::OnTrayNotify(UINT iconId, UINT mouseMessage)
{
    if (iconId != kTrayIconId)
        return;
    switch (mouseMessage) {
    case WM_LBUTTONDOWN:
        if (IsWindowVisible(Handle()) && !m_mainWindowParked) {
            HideToTray();
        } else {
            m_mainWindowParked = false;
            ShowMainWindow();
        }
        break;
    case WM_RBUTTONDOWN:
        ShowTrayMenu();
        break;
    case WM_MOUSEMOVE:
        RebuildTrayTip();
        break;
    default:
        break;
    }
}

LRESULT CMainFrame::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == kTrayCallbackMessage) {
        OnTrayNotify(static_cast<UINT>(wParam), static_cast<UINT>(lParam));
        return 0;
    }
    if (msg == WM_TIMECHANGE
        || (msg == WM_POWERBROADCAST && (wParam == PBT_APMRESUMEAUTOMATIC || wParam == PBT_APMRESUMESUSPEND)))
        OnClockChanged();
    // A restarted shell has forgotten every icon.
    static const UINT taskbarCreated = fw::RegisteredMessage("TaskbarCreated");
    if (msg == taskbarCreated && msg != 0) {
        UpdateTrayIcon(false);
        return 0;
    }
    return fw::FrameWindow::HandleMessage(msg, wParam, lParam);
}

// --- showing, hiding and placing

void CMainFrame::OnSysCommand(UINT cmd, LPARAM lParam)
{
    (void)lParam;
    if (cmd == SC_MINIMIZE || (cmd == SC_CLOSE && store::CloseHidesMainWindow(Settings()))) {
        HideToTray();
        return;
    }
    Default();
}

void CMainFrame::OnActivate(UINT state, HWND other, bool minimized)
{
    fw::FrameWindow::OnActivate(state, other, minimized);
    if (minimized)
        HideToTray();
}

void CMainFrame::OnMove(int x, int y)
{
    fw::FrameWindow::OnMove(x, y);
    // The moves of the window's creation and first layout keep the saved
    // position.
    if (++m_moveCount <= 3)
        return;
    RECT r = WindowRect();
    fw::ClientDC dc(Handle());
    int screenW = GetDeviceCaps(dc, HORZRES);
    int screenH = GetDeviceCaps(dc, VERTRES);
    int left = r.left < 0 || r.left > screenW ? 0 : r.left;
    int top = r.top < 0 || r.top > screenH ? 0 : r.top;
    Settings().MainWindowPos.left = left;
    Settings().MainWindowPos.top = top;
}

void CMainFrame::OnPaint()
{
    {
        fw::PaintDC dc(Handle());
    }
    // The single-instance search finds the window by this text.
    SetWindowTextA(Handle(), kMainWindowTitle);
}

void CMainFrame::PlaceFromSettings(int& x, int& y, int screenW, int screenH, const RECT& r, bool keepOnScreen) const
{
    x = Settings().MainWindowPos.left;
    y = Settings().MainWindowPos.top;
    if (x < 0 || x > screenW - 50)
        x = 0;
    if (y < 0 || y > screenH - 50)
        y = 0;
    if (y < 10)
        y = 0;
    if (x < 10)
        x = 0;
    if (keepOnScreen) {
        int height = r.bottom - r.top;
        int width = r.right - r.left;
        if (y > screenH - height - 10)
            y = screenH - height;
        if (x > screenW - width - 10)
            x = screenW - width;
    }
}

void CMainFrame::LayoutMainWindow()
{
    // The first layout leaves the window not top-most; every later one makes
    // it top-most exactly when the settings ask for it. The window comes to
    // the top of its band at once, but is made top-most only when it is to
    // stay so: an owned window that was made top-most on the way is not
    // always made not top-most again (Wine keeps it above its owner).
    HWND order = !m_firstLayout && Settings().AlwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST;
    MainWindowLayout layout;
    layout.keepOnScreen = !m_firstLayout && menukit::QueryWindowsGeneration() < 9;
    layout.decidesParking = true;
    layout.sizingOrder = order == HWND_TOPMOST ? HWND_TOPMOST : HWND_TOP;
    layout.order = order;
    layout.roomBelowMonthView = 6;
    layout.frameExtraCountsRoom = true;
    PlaceMainWindow(layout);
    m_firstLayout = false;
}

void CMainFrame::RestoreMainWindowLayout()
{
    MainWindowLayout layout;
    layout.keepOnScreen = true;
    layout.decidesParking = false;
    layout.sizingOrder = HWND_NOTOPMOST;
    layout.order = Settings().AlwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST;
    layout.roomBelowMonthView = 2;
    layout.frameExtraCountsRoom = false;
    PlaceMainWindow(layout);
}

void CMainFrame::PlaceMainWindow(const MainWindowLayout& layout)
{
    fw::ClientDC dc(Handle());
    int w = 0, h = 0;
    if (CLorvoCalView* view = MonthView())
        view->GetMonthViewSize(dc, &w, &h);
    RECT r = WindowRect();
    int x, y;
    PlaceFromSettings(x, y, GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES), r, layout.keepOnScreen);
    if (layout.decidesParking) {
        m_mainWindowParked = m_firstLayout && Settings().StartMinimized;
        if (m_mainWindowParked)
            x = 5000;
    }
    SetWindowPos(Handle(), layout.sizingOrder, x, y, w, h, SWP_FRAMECHANGED);
    RECT c = ClientRect();
    int frameWidth = w - c.right;
    int frameHeight = h - c.bottom;
    m_frameExtraHeight = frameHeight + (layout.frameExtraCountsRoom ? layout.roomBelowMonthView : 0);
    PlaceInZOrder(Handle(), layout.order, x, y, w + frameWidth + 2, h + frameHeight + layout.roomBelowMonthView,
                  SWP_FRAMECHANGED);
}

void CMainFrame::ShowMainWindow()
{
    PlayClickSound();
    // The size events of the restore must not rescale the month font.
    if (MonthView())
        MonthView()->SkipSizeEvents(2);
    ShowWindow(Handle(), SW_RESTORE);
    BringWindowToTop(Handle());
    SetActiveWindow(Handle());
    LayoutMainWindow();
}

void CMainFrame::ActivateMainFrame() { SetActiveWindow(Handle()); }

store::An_Appointment* CMainFrame::FindAppointmentAt(int year, int month, int day, int hour, int minute)
{
    return m_store.FindAt(year, month, day, hour, minute, nullptr);
}

// --- commands

void CMainFrame::OnHideMainWindow() { ShowWindow(Handle(), SW_HIDE); }

void CMainFrame::OnExit()
{
    // Closing the main window ends the program; the windows it owns close
    // first and save what they hold.
    SendMessageA(Handle(), WM_CLOSE, 0, 0);
}

void CMainFrame::OnViewThisMonth()
{
    if (MonthView())
        MonthView()->ShowThisMonth();
}

void CMainFrame::OnPreferencesFont()
{
    if (MonthView())
        MonthView()->ChangeMonthFont();
}

// The dialog's OK stores the names itself, so its result is not needed.
void CMainFrame::OnPreferencesSounds()
{
    fw::ModalGuard guard(*this);
    SoundDialog().DoModal();
}

// The dialog's OK starts the countdown itself.
void CMainFrame::OnFileTimer()
{
    fw::ModalGuard guard(*this);
    CTimerDialog().DoModal();
}

// Only Next and Previous fall back on the month view; the other commands do
// nothing while no window that serves them is active (the main window, a
// dialog, the notes window). An editing key typed into an edit control is
// left to the control when nothing here takes it.
void CMainFrame::ForwardToActiveWindow(UINT id, fw::CommandUpdate* update)
{
    const bool movesTheMonth = id == ID_NAV_NEXT || id == ID_NAV_PREVIOUS;
    if (update) {
        update->Enable(m_activeWindowCommands.ActiveWindowServes(id) || (movesTheMonth && MonthView()));
        return;
    }
    if (m_activeWindowCommands.RouteToActiveWindow(id) || !movesTheMonth || !MonthView())
        return;
    if (id == ID_NAV_NEXT)
        MonthView()->NextMonth();
    else
        MonthView()->PreviousMonth();
}

// The help file lies beside the program; the shell's answer is not shown.
void CMainFrame::OnHelpTopics() { ui::OpenHelpFile(nullptr); }

void CMainFrame::OnHelpVisitWebsite()
{
    fw::GetSeams().ShellOpen(nullptr, std::string(), kHomePageAddress, std::string(), std::string(), SW_SHOWNORMAL);
}

bool CMainFrame::OnCmdMsg(UINT id, fw::CommandUpdate* update)
{
    static const fw::Command<CMainFrame> kCommands[] = {
        {ID_TRAY_HIDE, &CMainFrame::OnHideMainWindow},
        {ID_TRAY_SHOW, &CMainFrame::ShowMainWindow},
        {ID_APP_EXIT, &CMainFrame::OnExit},
        {ID_VIEW_THISMONTH, &CMainFrame::OnViewThisMonth},
        {ID_PREFERENCES_FONT, &CMainFrame::OnPreferencesFont},
        {ID_PREFERENCES_SOUNDS, &CMainFrame::OnPreferencesSounds},
        {ID_FILE_TIMER, &CMainFrame::OnFileTimer},
        {ID_PREFERENCES_COLORS, &CMainFrame::OnPreferencesColors},
        {ID_PREFERENCES_ADVANCED, &CMainFrame::OnPreferencesAdvanced},
        {ID_PREFERENCES_DAILYWEBSITE, &CMainFrame::OnPreferencesDailyWebsite},
        {ID_FILE_FIND, &CMainFrame::OnFileFind},
        {ID_FILE_BACKUP, &CMainFrame::OnFileBackup},
        {IDC_BACKUP_BACKUP, &CMainFrame::BackupToFolder},
        {IDC_BACKUP_RESTORE, &CMainFrame::RestoreFromFile},
        {ID_VIEW_YEAR, &CMainFrame::OpenYearView},
        {ID_VIEW_WEEK, &CMainFrame::OnViewWeek},
        {ID_HELP_TOPICS, &CMainFrame::OnHelpTopics},
        {ID_HELP_VISITWEBSITE, &CMainFrame::OnHelpVisitWebsite},
    };
    if (m_activeWindowCommands.Forwards(id)) {
        ForwardToActiveWindow(id, update);
        return true;
    }
    return fw::DispatchCommand(this, kCommands, id, update) || fw::FrameWindow::OnCmdMsg(id, update);
}

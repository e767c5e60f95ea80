#include "shell/MainFrame.h"

#include <cstring>
#include <string>
#include <vector>

#include "fw/core/LocalTime.h"
#include "fw/win/App.h"
#include "fw/win/MessageBox.h"
#include "fw/win/ModalGuard.h"
#include "fw/win/Seams.h"
#include "fw/win/StartupTrace.h"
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
#include "store/DataFile.h"
#include "store/DataFolders.h"
#include "store/OldTextImport.h"
#include "store/SaveFailures.h"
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

// Every top-level window of the program that takes input, disabled for
// the guard's length: the exit's question holds the whole program, so that
// nothing is typed or committed behind it. The window that was active is
// active again afterwards.
class ProgramWindowsHeld {
public:
    ProgramWindowsHeld() : m_active(GetActiveWindow())
    {
        EnumThreadWindows(GetCurrentThreadId(), &Collect, reinterpret_cast<LPARAM>(&m_disabled));
        for (HWND window : m_disabled)
            EnableWindow(window, FALSE);
    }
    ~ProgramWindowsHeld()
    {
        for (HWND window : m_disabled)
            if (IsWindow(window))
                EnableWindow(window, TRUE);
        if (m_active && IsWindow(m_active) && IsWindowVisible(m_active))
            SetActiveWindow(m_active);
    }
    ProgramWindowsHeld(const ProgramWindowsHeld&) = delete;
    ProgramWindowsHeld& operator=(const ProgramWindowsHeld&) = delete;

private:
    static BOOL CALLBACK Collect(HWND window, LPARAM list)
    {
        if (IsWindowEnabled(window))
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
    }
    HWND m_active;
    std::vector<HWND> m_disabled;
};

HICON LoadProgramIcon(int size)
{
    return static_cast<HICON>(
        LoadImageA(fw::App::Instance(), MAKEINTRESOURCEA(IDI_LORVOCAL), IMAGE_ICON, size, size, LR_SHARED));
}

store::SettingsRecord& Settings() { return store::TheSettings(); }

}  // namespace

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
        fw::RegisterProcedureClass(kHiddenOwnerClassName, DefWindowProcA);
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
    // The store this frame owns is loaded once, before the view that shows
    // it; without a data file the old text file is read.
    if (!m_store.File().LoadAtStartup())
        store::ImportOldTextFile(m_store, nullptr, 0);
    fw::MarkStartupStep("store loaded");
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
    m_store.File().WriteWeekdayCopy();
    fw::MarkStartupStep("weekday copy");
    fw::WriteStartupTrace();
}

void CMainFrame::SaveAtExit()
{
    // A window whose creation failed may hold a store that never loaded:
    // saving it would replace the file with nothing. A close has written
    // everything already; when the user chose to end anyway, what can be
    // written still is (the disk may be back, and the windows that closed
    // on the way committed what they held), with no further question.
    if (m_created && !m_exitSaved) {
        m_store.Save();
    } else if (m_created && m_endedAnyway) {
        m_endedAnyway = false;
        fw::UnattendedMessages nobodyAsked;
        SaveEverythingNow();
    }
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
        int answer = IDCANCEL;
        {
            ProgramWindowsHeld held;
            answer = fw::ShowMessage(ExitFailureQuestion(failed, sessionCopy), MB_YESNOCANCEL | MB_ICONEXCLAMATION);
        }
        if (answer == IDYES)
            continue;
        if (answer != IDNO) {
            // A close asked for while the question was up is answered too.
            m_closeWaiting = false;
            return false;
        }
        m_exitSaved = true;
        m_endedAnyway = true;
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

LRESULT CMainFrame::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == kTrayCallbackMessage) {
        OnTrayNotify(static_cast<UINT>(wParam), static_cast<UINT>(lParam));
        return 0;
    }
    if (msg == kTellSaveFailuresMessage) {
        TellSaveFailures();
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

void CMainFrame::TellSaveFailures()
{
    // Never inside another loop's box (the exit's question among them):
    // once that loop has returned.
    if (fw::ModalLoopUnderWay()) {
        fw::App::RunWhenIdle([window = Handle()] { PostMessageA(window, kTellSaveFailuresMessage, 0, 0); });
        return;
    }
    // Nothing of the saving is on the stack: a box here deletes nothing
    // that a save still uses. Failures recorded meanwhile are told after.
    for (std::vector<std::string> told = store::TakeSaveFailuresToTell(); !told.empty();
         told = store::TakeSaveFailuresToTell())
        for (const std::string& message : told)
            fw::ShowMessage(message, MB_OK);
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

// The main window: a small frame around the month view, owned by a hidden
// window (so it has no task-bar button), with the tray icon, every periodic
// timer of the program and the one appointment store.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <memory>

#include "fw/win/ActiveWindowRoutes.h"
#include "fw/win/FixedTimers.h"
#include "shell/MainToolBar.h"
#include "store/All_Appointments.h"
#include "store/TimerIds.h"
#include "ui/MenuLookFrame.h"

class CLorvoCalView;
class ViewWeek;

// The window class of the main frame. The single-instance check looks for
// this class together with the title "LorvoCal", so the hidden owner and the
// day summary, which share the title, are never taken for the main window.
extern const char kMainFrameClassName[];
extern const char kMainWindowTitle[];

// The tray icon's id and its callback message.
constexpr UINT kTrayIconId = 0xA703;
constexpr UINT kTrayCallbackMessage = 0xA703;
// Posted to the main frame when a save's failure was recorded: the frame
// tells it from its own message loop (store/SaveFailures.h).
constexpr UINT kTellSaveFailuresMessage = WM_APP + 0x44;

// The fixed timers of the main frame's window, by their ids in
// store/TimerIds.h. Reminders, snoozed pop-ups and countdowns use callback
// timers with ids from the store's allocator; the store's save after a pause
// in the changes is a callback timer of its host under a fixed id that never
// reaches OnTimer.
enum MainFrameTimerId : UINT_PTR {
    ArmRemindersTimer = store::FixedTimerId(store::FixedTimer::ArmReminders),
    ClockTimer = store::FixedTimerId(store::FixedTimer::Clock),
    SummaryTimer = store::FixedTimerId(store::FixedTimer::Summary),
    PeriodicSaveTimer = store::FixedTimerId(store::FixedTimer::PeriodicSave),
    DailyWebsiteTimer = store::FixedTimerId(store::FixedTimer::DailyWebsite),
    SaveTimer = store::FixedTimerId(store::FixedTimer::Save),
    RelayoutTimer = store::FixedTimerId(store::FixedTimer::Relayout),
    SyncPollTimer = store::FixedTimerId(store::FixedTimer::SyncPoll),
};

constexpr UINT kArmRemindersPeriodMs = 82800000;  // 23 h
constexpr UINT kPeriodicSavePeriodMs = 10800000;  // 3 h
constexpr UINT kRelayoutPeriodMs = 5;

// Ms to the next minute boundary from now: 60,000 - 1,000 x the local
// second, or 61,000 when the local time cannot be computed.
UINT ClockTimerPeriod(int64_t now);
// The start-up summary's time: SummarySeconds when it gives 1..300 s,
// otherwise the summary's own automatic time.
UINT SummaryTimerPeriod(int32_t summarySeconds, UINT automaticMs);

class CMainFrame : public ui::MenuLookFrame {
    FW_DECLARE_RUNTIME_CLASS(CMainFrame)
public:
    // Loads the settings: they are in memory before any window exists.
    CMainFrame();
    // Writes the settings.
    ~CMainFrame() override;

    // Creates the hidden owner, then the main window with menu 115 and the
    // month view as its client. False when the window could not be made;
    // the object has then been deleted, as a destroyed frame is.
    bool LoadFrame();

    // The height the window adds around the month view, as last laid out.
    int FrameExtraHeight() const { return m_frameExtraHeight; }
    // The one appointment store of the program; its own operations keep it
    // true.
    store::All_Appointments& Store() { return m_store; }
    const store::All_Appointments& Store() const { return m_store; }
    // The daily website's timer id while it is armed, else 0.
    UINT_PTR DailyWebsiteTimerId() const { return m_fixedTimers.ArmedId(DailyWebsiteTimer); }

    void UpdateTrayIcon(bool modify);
    void LayoutMainWindow();
    void RestoreMainWindowLayout();
    void ShowMainWindow();
    void ActivateMainFrame();
    // The year view on this year, or the open one brought forward.
    void OpenYearView();
    // The week view on the week of a date: opened, or weekView (the open
    // one, or null) moved there and brought forward.
    void OpenWeekView(ViewWeek* weekView, int year, int month, int day);
    void OpenWeekViewToday(ViewWeek* weekView);
    // The "Week" command.
    void OnViewWeek();
    // Arms the daily website's timer for the stored time of day and, when
    // offerNow and the settings allow, offers the page (asking first when
    // set). An address of fewer than 2 characters arms and offers nothing.
    void CheckDailyWebsite(bool offerNow);

    // The program ends when the main window goes; tests keep their loop.
    void SetQuitOnDestroy(bool on) { m_quitOnDestroy = on; }

    HWND HiddenOwner() const { return m_hiddenOwner; }
    CLorvoCalView* MonthView() const;
    // The hidden tool bar whose images the menus show.
    const MainToolBar& ToolBar() const { return m_toolBar; }

    // What the tests look at.
    const NOTIFYICONDATAA& TrayRecord() const { return m_trayIcon; }
    // The id a fixed timer is armed under and its last period; 0 when not armed.
    UINT_PTR ArmedTimerId(UINT_PTR base) const { return m_fixedTimers.ArmedId(base); }
    UINT ArmedTimerPeriod(UINT_PTR base) const { return m_fixedTimers.ArmedPeriod(base); }
    // The fixed timer an id belongs to (its own id or a retry id), else 0.
    UINT_PTR BaseTimerOf(UINT_PTR id) const { return m_fixedTimers.BaseOf(id); }
    bool IsParked() const;

    bool OnCmdMsg(UINT id, fw::CommandUpdate* update) override;
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    bool PreCreateWindow(CREATESTRUCTA& cs) override;
    int OnCreate(CREATESTRUCTA* cs) override;
    void OnDestroy() override;
    void OnTimer(UINT_PTR id) override;
    void OnSysCommand(UINT cmd, LPARAM lParam) override;
    void OnActivate(UINT state, HWND other, bool minimized) override;
    void OnMove(int x, int y) override;
    void OnPaint() override;
    void OnClose() override;
    void OnEndSession(bool ending) override;

private:
    void OnTrayNotify(UINT iconId, UINT mouseMessage);
    // The icon again when the local day is no longer the one it shows.
    void RenewTrayIconForToday();
    // The clock was set or the computer woke: the clock timer, the month
    // view and the icon follow the new time.
    void OnClockChanged();
    void RebuildTrayTip();
    void ShowTrayMenu();
    void OnHideMainWindow();
    void OnExit();
    void OnViewThisMonth();
    void OnPreferencesFont();
    void OnPreferencesSounds();
    void OnFileTimer();
    // The settings dialogs, Find and Backup (MainFrameDialogs.cpp,
    // DailyWebsite.cpp).
    void OnPreferencesColors();
    void OnPreferencesAdvanced();
    void OnPreferencesDailyWebsite();
    void OnFileFind();
    // File > Backup: the Backup dialog, whose Backup and Restore buttons
    // come here through the dialog's owner route.
    void OnFileBackup();
    void BackupToFolder();
    void RestoreFromFile();
    // Arms the daily timer for delaySeconds when that is 1..999,998,
    // replacing the one armed; otherwise leaves things as they are.
    void ArmDailyWebsiteTimer(int32_t delaySeconds);
    void DisarmDailyWebsiteTimer();
    // A command of the keys that goes to the active window (update null:
    // run it); Next and Previous move the month when no window serves them.
    void ForwardToActiveWindow(UINT id, fw::CommandUpdate* update);
    void OnHelpTopics();
    void OnHelpVisitWebsite();
    // The destroy's save, for a frame destroyed without its close.
    void SaveAtExit();
    // The close waits while a modal loop or an operation of the store is
    // under way: its code would find the windows and the store gone when it
    // returns. The close is taken up again once the loop is idle.
    bool CloseMustWait() const;
    void WaitToClose();
    static void TakeUpCloseWhenIdle(HWND window);
    // The open day planners' editors reach the store.
    void CommitOpenEditors();
    // Shows the saves' recorded failures, each once; while another box or
    // dialog is up, they wait until it has gone.
    void TellSaveFailures();
    // The close's saves, before any window goes; when one fails, asks
    // whether to try again, end anyway or stay. False: LorvoCal stays open.
    bool SaveBeforeClosing();
    // What the start does once the main window is painted and the loop is
    // idle: today's day summary and the weekday copy of the data file.
    void FinishStart();
    void HideToTray();
    // What the layout at creation and show (LayoutMainWindow) and the one
    // after a font rescale (RestoreMainWindowLayout) do differently.
    struct MainWindowLayout {
        bool keepOnScreen = false;
        // Whether this layout parks the window off the screen (its first,
        // when the settings ask to start minimised) or clears the parking.
        bool decidesParking = false;
        HWND sizingOrder = HWND_NOTOPMOST;
        HWND order = HWND_NOTOPMOST;
        // The pixels by which the client area ends taller than the month
        // view: 6 after a layout, 2 after a font rescale.
        int roomBelowMonthView = 0;
        // Whether m_frameExtraHeight counts that room beside the bare frame
        // (the planner windows size themselves by it) or holds the frame alone.
        bool frameExtraCountsRoom = false;
    };
    void PlaceMainWindow(const MainWindowLayout& layout);
    // Clamps a saved position to the screen; keepOnScreen pulls a window
    // within 10 pixels of the right or bottom edge flush with it.
    void PlaceFromSettings(int& x, int& y, int screenW, int screenH, const RECT& r, bool keepOnScreen) const;

    void ArmFixedTimer(UINT_PTR base, UINT period) { m_fixedTimers.Arm(Handle(), base, period); }

    int m_frameExtraHeight = 0;
    store::All_Appointments m_store;
    // The keys' editing and navigation commands, each served by the window
    // classes that register it.
    fw::ActiveWindowRoutes m_activeWindowCommands;
    HWND m_hiddenOwner = nullptr;
    NOTIFYICONDATAA m_trayIcon = {};
    MainToolBar m_toolBar;
    // Destroyed before the store: the view's destruction may still look at it.
    std::unique_ptr<CLorvoCalView> m_view;
    // True while the main window stands off the screen at x = 5000 because
    // the settings ask to start minimised.
    bool m_mainWindowParked = false;
    bool m_quitOnDestroy = false;
    bool m_created = false;
    // A close came while it had to wait, and is taken up again.
    bool m_closeWaiting = false;
    // The close has made the exit's saves (or the user ended without them).
    bool m_exitSaved = false;
    // The user ended anyway after the exit's question: the destroy still
    // writes what it can.
    bool m_endedAnyway = false;
    bool m_firstLayout = true;
    int m_moveCount = 0;
    bool m_tipBuilt = false;
    // The day of the month the tray icon shows, 0 when the date was unknown.
    int m_trayDay = 0;
    int64_t m_lastTrayTipTime = 0;
    // Every fixed timer but the store's save, which its host arms.
    fw::FixedTimers m_fixedTimers;
};

// The one main frame, from its construction to its destruction.
CMainFrame* TheMainFrame();

// The main frame's timers: the clock at each minute boundary, the 3-hour
// save, the arming of the reminders, the start-up summary, the daily
// website and the re-layout after a font change.
#include "shell/MainFrame.h"

#include "fw/core/LocalTime.h"
#include "shell/FastView.h"
#include "shell/LorvoCalView.h"
#include "store/HeldDocuments.h"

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
        store::SaveHeldDocumentsPeriodically();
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

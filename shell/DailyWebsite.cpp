/*
 * Arms, disarms and answers the main frame's daily website timer. CheckDailyWebsite re-arms the
 * timer for the delay from the saved time before it asks anything, so it stays armed whatever the
 * answer. It then offers the address only when offerNow and the switch are set and weekdays-only
 * does not rule out today.
 */
#include "shell/rules/DailyWebsiteClock.h"

#include <cstring>
#include <string>

#include "fw/win/MessageBox.h"
#include "fw/win/ModalGuard.h"
#include "fw/win/Seams.h"
#include "shell/ComicDialog.h"
#include "shell/MainFrame.h"
#include "store/SettingsRecord.h"

namespace {

// A clock error counts as a weekday, so the offer is not dropped.
bool IsWeekendToday()
{
    try {
        int weekday = fw::LocalTime::Now().DayOfWeek();
        return weekday == 1 || weekday == 7;  // Sunday, Saturday
    } catch (const fw::DateTimeError&) {
        return false;
    }
}

}  // namespace

void CMainFrame::ArmDailyWebsiteTimer(int32_t delaySeconds)
{
    // An out-of-range delay returns before disarming, so any timer already armed keeps running.
    if (delaySeconds < 1 || delaySeconds > kMaxDailyWebsiteDelay)
        return;
    DisarmDailyWebsiteTimer();
    ArmFixedTimer(DailyWebsiteTimer, static_cast<UINT>(delaySeconds) * 1000u);
}

void CMainFrame::DisarmDailyWebsiteTimer() { m_fixedTimers.Kill(Handle(), DailyWebsiteTimer); }

void CMainFrame::CheckDailyWebsite(bool offerNow)
{
    const store::SettingsRecord& s = store::TheSettings();
    // strnlen keeps the copy within the fixed field even when it holds no terminator.
    const std::string address(s.DailyWebsiteAddress, strnlen(s.DailyWebsiteAddress, sizeof s.DailyWebsiteAddress));
    // An address shorter than two characters returns before re-arming, so no timer is armed.
    if (address.size() < 2)
        return;
    bool offer = offerNow && s.DailyWebsiteEnabled != 0;
    if (s.DailyWebsiteWeekdaysOnly != 0 && IsWeekendToday())
        offer = false;
    // Armed for the next day before the question, whatever its answer.
    ArmDailyWebsiteTimer(DailyWebsiteDelay(s.DailyWebsiteTime));
    if (!offer)
        return;
    // The guard keeps the main window busy while the question is up.
    fw::ModalGuard guard(*this);
    if (s.DailyWebsiteAsk != 0
        && fw::ShowMessage("Would you like LorvoCal to open a web browser for: " + address + "?",
                           MB_YESNO | MB_ICONQUESTION)
               != IDYES)
        return;
    // With the ask switch off, the address opens without a question.
    fw::GetSeams().ShellOpen(nullptr, std::string(), address, std::string(), std::string(), SW_SHOW);
}

void CMainFrame::OnPreferencesDailyWebsite()
{
    ComicDialog dialog;
    fw::ModalGuard guard(*this);
    // The frame may be gone once the modal dialog returns, and then nothing is armed.
    if (dialog.DoModal(Handle()) != IDOK || !guard.WindowAlive())
        return;
    // The address, the switch and the weekday are judged when the timer fires.
    DisarmDailyWebsiteTimer();
    ArmDailyWebsiteTimer(DailyWebsiteDelay(dialog.m_openAt.Seconds32()));
}

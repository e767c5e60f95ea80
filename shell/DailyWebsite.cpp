#include "shell/DailyWebsite.h"

#include <cstring>
#include <string>

#include "fw/win/MessageBox.h"
#include "fw/win/ModalGuard.h"
#include "fw/win/Seams.h"
#include "shell/ComicDialog.h"
#include "shell/MainFrame.h"
#include "store/SettingsRecord.h"

namespace {

constexpr int64_t kDay = 86400;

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

void RoundUpToHalfHour(fw::LocalTime& t)
{
    int64_t seconds = t.Seconds();
    if (t.Second() != 0)
        seconds += 60 - t.Second();
    int minute = fw::LocalTime(seconds).Minute();
    if (minute != 0 && minute != 30)
        seconds += (minute < 30 ? 1800 : 3600) - minute * 60;
    t = fw::LocalTime(seconds);
}

int32_t SecondsUntilTimeOfDay(const fw::LocalTime& timeOfDay)
{
    const int64_t now = fw::CurrentTimeSeconds();
    const fw::LocalTime today(now);
    const fw::LocalTime target(today.Year(), today.Month(), today.Day(), timeOfDay.Hour(), timeOfDay.Minute(),
                               timeOfDay.Second());
    int64_t difference = target.Seconds() - now;
    if (difference <= 0)
        difference += kDay;
    return static_cast<int32_t>(difference);
}

bool DailyWebsiteTimeOf(int32_t stored, fw::LocalTime& out)
{
    try {
        out = fw::LocalTime(stored);
        return true;
    } catch (const fw::DateTimeError&) {
        return false;
    }
}

bool DailyWebsitePickerTime(int32_t stored, fw::LocalTime& out)
{
    if (!DailyWebsiteTimeOf(stored, out))
        return false;
    const int64_t day = fw::civil::DaysFromCivil(out.Year(), out.Month(), out.Day());
    if (day >= fw::civil::DaysFromCivil(1970, 1, 2) && day <= fw::civil::DaysFromCivil(2038, 1, 18))
        return true;
    return fw::LocalTime::TryFromLocal(1970, 1, 2, out.Hour(), out.Minute(), out.Second(), out);
}

int32_t DailyWebsiteDelay(int32_t stored)
{
    fw::LocalTime timeOfDay;
    if (!DailyWebsiteTimeOf(stored, timeOfDay))
        return 0;
    try {
        return SecondsUntilTimeOfDay(timeOfDay);
    } catch (const fw::DateTimeError&) {
        return 0;
    }
}

void CMainFrame::ArmDailyWebsiteTimer(int32_t delaySeconds)
{
    if (delaySeconds < 1 || delaySeconds > kMaxDailyWebsiteDelay)
        return;
    DisarmDailyWebsiteTimer();
    ArmFixedTimer(DailyWebsiteTimer, static_cast<UINT>(delaySeconds) * 1000u);
    m_dailyWebsiteTimerId = ArmedTimerId(DailyWebsiteTimer);
}

void CMainFrame::DisarmDailyWebsiteTimer()
{
    if (m_dailyWebsiteTimerId == 0)
        return;
    // By its own id: what SetTimer returned need not be it.
    KillTimer(DailyWebsiteTimer);
    ForgetTimer(DailyWebsiteTimer);
    m_dailyWebsiteTimerId = 0;
}

void CMainFrame::CheckDailyWebsite(bool offerNow)
{
    const store::SettingsRecord& s = store::TheSettings();
    const std::string address(s.DailyWebsiteAddress, strnlen(s.DailyWebsiteAddress, sizeof s.DailyWebsiteAddress));
    if (address.size() < 2)
        return;
    bool offer = offerNow && s.DailyWebsiteEnabled != 0;
    if (s.DailyWebsiteWeekdaysOnly != 0 && IsWeekendToday())
        offer = false;
    // Armed for the next day before the question, whatever its answer.
    ArmDailyWebsiteTimer(DailyWebsiteDelay(s.DailyWebsiteTime));
    if (!offer)
        return;
    fw::ModalGuard guard(*this);
    if (s.DailyWebsiteAsk != 0
        && fw::ShowMessage("Would you like LorvoCal to open a web browser for: " + address + "?",
                           MB_YESNO | MB_ICONQUESTION)
               != IDYES)
        return;
    fw::GetSeams().ShellOpen(nullptr, std::string(), address, std::string(), std::string(), SW_SHOW);
}

void CMainFrame::OnPreferencesDailyWebsite()
{
    ComicDialog dialog;
    fw::ModalGuard guard(*this);
    if (dialog.DoModal(Handle()) != IDOK || !guard.WindowAlive())
        return;
    // The address, the switch and the weekday are judged when the timer fires.
    DisarmDailyWebsiteTimer();
    ArmDailyWebsiteTimer(DailyWebsiteDelay(dialog.m_openAt.Seconds32()));
}

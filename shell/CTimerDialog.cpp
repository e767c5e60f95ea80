/*
 * Collects the countdown's hours, minutes, seconds, text and snooze choice through data exchange,
 * and rechecks them while minutes or text are typed. On OK it fills a CountdownTimerRec and starts
 * the countdown, closing only once the countdown is armed.
 */
#include "shell/CTimerDialog.h"

#include "fw/win/MessageBox.h"
#include "res/resource.h"
#include "shell/CountdownTimerRec.h"

CTimerDialog::CTimerDialog() : ui::LookDialog(IDD_COUNTDOWN_TIMER) { }

void CTimerDialog::DoDataExchange(fw::DataExchange& dx)
{
    dx.Text(IDC_TIMER_TEXT, m_expiryText, 60);
    dx.IntRange(IDC_TIMER_MINUTES, m_minutes, 0, 999);
    dx.IntRange(IDC_TIMER_HOURS, m_hours, 0, 8);
    dx.IntRange(IDC_TIMER_SECONDS, m_seconds, 0, 999);
    dx.Check(IDC_TIMER_USE_FOR_SNOOZE, m_useForSnooze);
}

bool CTimerDialog::OnInitDialog()
{
    fw::Dialog::OnInitDialog();
    SetSmallIcon(IDI_TIMER);
    return true;
}

bool CTimerDialog::OnCommand(UINT id, UINT code, HWND control)
{
    // Each change of the minutes or the text checks every field, so a
    // refused value is reported while it is typed.
    if (code == EN_UPDATE && (id == IDC_TIMER_MINUTES || id == IDC_TIMER_TEXT)) {
        // So a field change made during an exchange does not start a second, nested one.
        if (!InExchange())
            UpdateData(true);
        // The notification counts as handled even when the read was skipped.
        return true;
    }
    return fw::Dialog::OnCommand(id, code, control);
}

void CTimerDialog::OnOK()
{
    if (!UpdateData(true))
        return;
    // The ranges (hours 0 to 8, minutes and seconds 0 to 999) let all three be zero, which would
    // give a zero delay.
    if (m_hours == 0 && m_minutes == 0 && m_seconds == 0) {
        fw::ShowMessage("I can't set a timer to go off in 0 seconds.", MB_OK);
        return;
    }
    CountdownTimerRec record;
    record.expiryText = m_expiryText;
    if (m_useForSnooze) {
        record.snoozeHours = m_hours;
        record.snoozeMinutes = m_minutes;
        record.snoozeSeconds = m_seconds;
    } else {
        // Without the snooze option the snooze is 5 minutes; the record's hours and seconds stay
        // at their defaults.
        record.snoozeMinutes = 5;
    }
    // E.g. 1 h 30 min 0 s gives 5,400,000 ms; on failure the dialog stays open for another try.
    if (!StartCountdown(record, CountdownDelayMs(m_hours, m_minutes, m_seconds))) {
        fw::ShowMessage("The timer could not be set. Please try again.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    EndDialog(IDOK);
}

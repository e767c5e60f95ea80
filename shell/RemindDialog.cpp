#include "shell/RemindDialog.h"

#include <string>

#include "res/resource.h"
#include "shell/LorvoCalView.h"
#include "store/SettingsRecord.h"
#include "ui/HelpFile.h"

namespace {

constexpr int kMaxMinutesEarly = 180;
constexpr int kMaxSummarySeconds = 300;
// The hidden "Website Blocker" box has no field in the settings: it always
// shows clear and its state is never stored.
constexpr int kWebsiteBlockerOption = 0;

}  // namespace

RemindDialog::RemindDialog() : ui::LookDialog(IDD_ADVANCED_SETTINGS)
{
    const store::SettingsRecord& s = store::TheSettings();
    m_minutesEarly = s.DefaultRemindMinutes;
    m_reminderChoice = store::RemindersEnabled(s) ? 0 : 1;
    m_websiteBlocker = kWebsiteBlockerOption;
    m_startMinimized = s.StartMinimized;
    m_fastPrinting = s.FastPrinting;
    m_militaryTime = s.MilitaryTime;
    m_europeanCalendar = s.EuropeanCalendar;
    m_alwaysOnTop = s.AlwaysOnTop;
    m_closeHides = static_cast<int>(s.OptionFlags & store::kOptionCloseHidesMainWindow);
    m_summarySeconds = s.SummarySeconds;
    m_europeanCalendarAtOpening = s.EuropeanCalendar;
}

bool RemindDialog::OnInitDialog()
{
    fw::Dialog::OnInitDialog();
    SetSmallIcon(IDI_LORVOCAL);
    return true;
}

void RemindDialog::DoDataExchange(fw::DataExchange& dx)
{
    dx.IntRange(IDC_ADVANCED_MINUTES, m_minutesEarly, 0, kMaxMinutesEarly);
    dx.Radio(IDC_ADVANCED_ENABLE_REMINDERS, m_reminderChoice);
    dx.Check(IDC_ADVANCED_WEBSITE_BLOCKER, m_websiteBlocker);
    dx.Check(IDC_ADVANCED_START_MINIMIZED, m_startMinimized);
    dx.Check(IDC_ADVANCED_FAST_PRINTING, m_fastPrinting);
    dx.Check(IDC_ADVANCED_MILITARY_TIME, m_militaryTime);
    dx.Check(IDC_ADVANCED_EUROPEAN_CALENDAR, m_europeanCalendar);
    dx.Check(IDC_ADVANCED_ALWAYS_ON_TOP, m_alwaysOnTop);
    dx.Check(IDC_ADVANCED_CLOSE_HIDES, m_closeHides);
    dx.IntRange(IDC_ADVANCED_SUMMARY_SECONDS, m_summarySeconds, 0, kMaxSummarySeconds);
}

void RemindDialog::OnOK()
{
    // A refused value has shown its message and taken the focus; nothing
    // is stored until an OK passes.
    if (!UpdateData(true))
        return;
    ApplySettings();
    if (m_europeanCalendar != m_europeanCalendarAtOpening && TheMonthView())
        TheMonthView()->RequestRepaint();  // the other first weekday
    EndDialog(IDOK);
}

void RemindDialog::ApplySettings()
{
    store::SettingsRecord& s = store::TheSettings();
    // Only the two bits of this dialog change; any other bit is kept.
    if (m_reminderChoice == 0)
        s.OptionFlags |= store::kOptionRemindersEnabled;
    else
        s.OptionFlags &= ~store::kOptionRemindersEnabled;
    if (m_closeHides)
        s.OptionFlags |= store::kOptionCloseHidesMainWindow;
    else
        s.OptionFlags &= ~store::kOptionCloseHidesMainWindow;
    s.DefaultRemindMinutes = m_minutesEarly;
    s.StartMinimized = m_startMinimized ? 1 : 0;
    s.FastPrinting = m_fastPrinting ? 1 : 0;
    s.MilitaryTime = m_militaryTime ? 1 : 0;
    s.EuropeanCalendar = m_europeanCalendar ? 1 : 0;
    s.AlwaysOnTop = m_alwaysOnTop ? 1 : 0;
    s.SummarySeconds = m_summarySeconds;
}

void RemindDialog::OnHelpButton()
{
    // The result is not looked at; the dialog stays open.
    ui::OpenHelpFile(nullptr);
}

bool RemindDialog::OnCommand(UINT id, UINT code, HWND control)
{
    if (id == IDC_ADVANCED_HELP && code == BN_CLICKED) {
        OnHelpButton();
        return true;
    }
    return fw::Dialog::OnCommand(id, code, control);
}

/*
 * Runs the reminder dialog. On opening, it greys the minutes and day-before controls to match the
 * enable box and, when an hour was given, puts the formatted time and the entry text in the
 * caption. Each click of the enable box and each edit of the minutes reads the controls into
 * m_reminder at once, so the members follow the dialog while it runs.
 */
#include "planner/CEarlyDialog.h"

#include "fw/win/DataExchange.h"
#include "res/resource.h"
#include "store/DateText.h"

CEarlyDialog::CEarlyDialog() : ui::LookDialog(IDD_EARLY) { }

CEarlyDialog::~CEarlyDialog() = default;

bool CEarlyDialog::OnInitDialog()
{
    fw::Dialog::OnInitDialog();
    SetSmallIcon(IDI_PLANNER);
    EnableReminderControls();
    // Example: hour 9 and minute 30 give the time in the chosen 12- or 24-hour form, then ": " and
    // the entry text; m_hour -1 keeps the resource's caption.
    if (m_hour != -1) {
        std::string time;
        store::FormatTime(m_hour, m_minute, time, m_military);
        SetText(time + ": " + m_text);
    }
    return true;
}

void CEarlyDialog::DoDataExchange(fw::DataExchange& dx)
{
    // A minutes value outside 0-180 is refused here, and that ends the reading before the three
    // check boxes are read.
    dx.IntRange(IDC_EARLY_MINUTES, m_reminder.minutes, 0, 180);
    dx.Check(IDC_EARLY_ENABLE, m_reminder.on);
    dx.Check(IDC_EARLY_DAY_BEFORE, m_reminder.dayBefore);
    dx.Check(IDC_EARLY_NO_HIGHLIGHT, m_reminder.noHighlight);
}

// The box itself says whether the reminder is on: a refused minutes value
// stops the reading before the check boxes, and must not leave the controls
// greyed the wrong way.
void CEarlyDialog::EnableReminderControls()
{
    const BOOL on = ::IsDlgButtonChecked(Handle(), IDC_EARLY_ENABLE) == BST_CHECKED;
    ::EnableWindow(Item(IDC_EARLY_MINUTES), on);
    ::EnableWindow(Item(IDC_EARLY_DAY_BEFORE), on);
}

void CEarlyDialog::OnEnableReminder()
{
    // The controls are read into m_reminder first, then the other controls follow the box's state.
    UpdateData(true);
    EnableReminderControls();
}

// Every change to the minutes is read at once, so a value typed before Cancel is still in
// m_reminder.
void CEarlyDialog::OnEditUpdate() { UpdateData(true); }

bool CEarlyDialog::OnCommand(UINT id, UINT code, HWND control)
{
    if (id == IDC_EARLY_ENABLE && code == BN_CLICKED) {
        OnEnableReminder();
        return true;
    }
    if (id == IDC_EARLY_MINUTES && code == EN_UPDATE) {
        OnEditUpdate();
        return true;
    }
    // Other ids and notifications go to the base dialog's handling.
    return fw::Dialog::OnCommand(id, code, control);
}

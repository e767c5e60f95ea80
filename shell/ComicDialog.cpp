#include "shell/ComicDialog.h"

#include <cstring>

#include "res/resource.h"
#include "shell/rules/DailyWebsiteClock.h"
#include "store/SettingsRecord.h"

ComicDialog::ComicDialog() : ui::LookDialog(IDD_DAILY_WEBSITE), m_address(store::kDefaultDailyWebsiteAddress)
{
    try {
        m_openAt = fw::LocalTime::Now();
        RoundUpToHalfHour(m_openAt);
    } catch (const fw::DateTimeError&) {
        // The clock lies outside the time type: the stored time replaces it.
    }
}

bool ComicDialog::OnInitDialog()
{
    const store::SettingsRecord& s = store::TheSettings();
    m_enabled = s.DailyWebsiteEnabled;
    m_weekdaysOnly = s.DailyWebsiteWeekdaysOnly;
    m_address.assign(s.DailyWebsiteAddress, strnlen(s.DailyWebsiteAddress, sizeof s.DailyWebsiteAddress));
    // A stored time the time type cannot hold leaves the next half hour.
    fw::LocalTime shown;
    m_hasStoredTime = DailyWebsitePickerTime(s.DailyWebsiteTime, shown);
    if (m_hasStoredTime) {
        m_openAt = shown;
        m_shownTime = shown;
        m_storedTime = s.DailyWebsiteTime;
    }
    m_askFirst = s.DailyWebsiteAsk;
    fw::Dialog::OnInitDialog();
    return true;
}

void ComicDialog::DoDataExchange(fw::DataExchange& dx)
{
    dx.Text(IDC_WEBSITE_ADDRESS, m_address, kMaxAddress);
    dx.Check(IDC_WEBSITE_WEEKDAYS_ONLY, m_weekdaysOnly);
    dx.DateTime(IDC_WEBSITE_OPEN_AT, m_openAt);
    dx.Check(IDC_WEBSITE_ENABLED, m_enabled);
    dx.Check(IDC_WEBSITE_ASK_FIRST, m_askFirst);
}

void ComicDialog::OnOK()
{
    // A refused value has been reported: nothing is stored and the dialog
    // stays open.
    try {
        if (!UpdateData(true))
            return;
    } catch (const fw::DateTimeError&) {
        return;
    }
    store::SettingsRecord& s = store::TheSettings();
    s.DailyWebsiteEnabled = m_enabled == 1 ? 1 : 0;
    s.DailyWebsiteWeekdaysOnly = m_weekdaysOnly != 0 ? 1 : 0;
    store::SetSettingsText(s.DailyWebsiteAddress, m_address.c_str());
    // The picker may show a stored time on another date: unchanged, the
    // stored time stays as it was.
    s.DailyWebsiteTime = m_hasStoredTime && m_openAt == m_shownTime ? m_storedTime : m_openAt.Seconds32();
    s.DailyWebsiteAsk = m_askFirst == 1 ? 1 : 0;
    EndDialog(IDOK);
}

void ComicDialog::OnDefaults()
{
    m_address = store::kDefaultDailyWebsiteAddress;
    m_weekdaysOnly = 1;
    m_askFirst = 1;
    m_enabled = 1;
    // The time the dialog holds, not an edit of the picker not yet read.
    try {
        RoundUpToHalfHour(m_openAt);
    } catch (const fw::DateTimeError&) {
        // Past the time type's end: the time stays.
    }
    UpdateData(false);
}

bool ComicDialog::OnCommand(UINT id, UINT code, HWND control)
{
    if (id == IDC_WEBSITE_DEFAULTS && code == BN_CLICKED) {
        OnDefaults();
        return true;
    }
    return fw::Dialog::OnCommand(id, code, control);
}

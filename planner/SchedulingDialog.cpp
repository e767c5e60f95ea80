#include "planner/SchedulingDialog.h"

#include <commctrl.h>

#include "fw/win/MessageBox.h"
#include "res/resource.h"

namespace {

// The date picker keeps the range the control itself offers, wider than a
// time can hold: a date out of reach is refused with the dialog's own
// message rather than held back by the picker.
void ExchangeDate(fw::DataExchange& dx, HWND picker, store::CalendarDate& date)
{
    SYSTEMTIME st{};
    if (dx.Saving()) {
        if (SendMessageA(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) == GDT_VALID)
            date = store::CalendarDate{st.wYear, st.wMonth, st.wDay};
        return;
    }
    st.wYear = static_cast<WORD>(date.year);
    st.wMonth = static_cast<WORD>(date.month);
    st.wDay = static_cast<WORD>(date.day);
    st.wHour = 12;  // shown as a date only
    SendMessageA(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
}

// The time picker gives the hour, minute and second; they replace those of
// time on its own date.
void ExchangeTime(fw::DataExchange& dx, HWND picker, fw::LocalTime& time)
{
    SYSTEMTIME st{};
    if (dx.Saving()) {
        if (SendMessageA(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) != GDT_VALID)
            return;
        fw::LocalTime picked;
        if (fw::LocalTime::TryFromLocal(time.Year(), time.Month(), time.Day(), st.wHour, st.wMinute, st.wSecond,
                                        picked))
            time = picked;
        return;
    }
    st.wYear = static_cast<WORD>(time.Year());
    st.wMonth = static_cast<WORD>(time.Month());
    st.wDay = static_cast<WORD>(time.Day());
    st.wDayOfWeek = static_cast<WORD>(time.DayOfWeek() - 1);
    st.wHour = static_cast<WORD>(time.Hour());
    st.wMinute = static_cast<WORD>(time.Minute());
    st.wSecond = static_cast<WORD>(time.Second());
    SendMessageA(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
}

}  // namespace

ScheduleDialog::ScheduleDialog() : ui::LookDialog(IDD_SCHEDULE) { }

ScheduleDialog::~ScheduleDialog() = default;

void ScheduleDialog::SetCaption(const std::string& text) { m_caption = "Scheduling " + text; }

bool ScheduleDialog::OnInitDialog()
{
    fw::Dialog::OnInitDialog();
    SetSmallIcon(IDI_TODO);
    SetText(m_caption);
    return true;
}

void ScheduleDialog::DoDataExchange(fw::DataExchange& dx)
{
    dx.Check(IDC_SCHEDULE_REMOVE, m_removeFromList);
    ExchangeDate(dx, Item(IDC_SCHEDULE_DATE), m_date);
    ExchangeTime(dx, Item(IDC_SCHEDULE_TIME), m_time);
}

void ScheduleDialog::OnOK()
{
    if (!UpdateData(true))
        return;
    if (m_date.year < 1970) {
        fw::ShowMessage(store::kScheduleRangeMessage, MB_OK);
        return;
    }
    // The pickers show the rounded time, and after a rounding past midnight
    // the next date, before the dialog closes.
    if (!store::RoundUpToHalfHour(m_time, m_date)) {
        fw::ShowMessage(store::kScheduleRangeMessage, MB_OK);
        return;
    }
    UpdateData(false);
    fw::Dialog::OnOK();
}

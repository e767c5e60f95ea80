#include "store/All_Appointments.h"
#include "store/StoreEvents.h"
#include "store/StoreHost.h"
#include "store/TheStore.h"
#include "store/TimerIds.h"

namespace store {

namespace {
constexpr int64_t kDay = 86400;
}

void An_Appointment::SetReminder(const ReminderSettings& reminder)
{
    m_remindMinutes = reminder.minutes;
    m_remindOn = reminder.on;
    m_remindDayBefore = reminder.dayBefore;
    m_noHighlight = reminder.noHighlight;
    m_store->NoteChange();
}

void An_Appointment::ScheduleReminder() { ArmReminder(RecomputeTime()); }

void An_Appointment::ScheduleReminderAt(int64_t now) { ArmReminderAt(now, RecomputeTime()); }

void An_Appointment::ArmReminder(bool timeKnown, bool dayBeforeToo)
{
    ArmReminderAt(TheStoreHost().NowSeconds(), timeKnown, dayBeforeToo);
}

void An_Appointment::ArmReminderAt(int64_t now, bool timeKnown, bool dayBeforeToo)
{
    StoreHost& host = TheStoreHost();
    if (m_timerId != 0) {
        host.DisarmTimer(m_timerId);
        TheTimerIds().Release(m_timerId);
        SetTimerId(0);
    }
    if (!timeKnown || m_remindMinutes == -1 || m_remindOn == 0)
        return;

    // 64-bit: a lead read from a file may be any 32-bit number.
    const int64_t lead = static_cast<int64_t>(m_time) - static_cast<int64_t>(m_remindMinutes) * 60 - now;
    int64_t periodMs;
    if (lead >= 1 && lead <= kDay - 1) {
        periodMs = lead * 1000;
    } else if (m_remindDayBefore != 0 && dayBeforeToo) {
        const int64_t ahead = static_cast<int64_t>(m_time) - now;
        if (ahead < kDay + 1 || ahead > 3 * kDay - 1 || !SettingRemindersEnabled())
            return;
        periodMs = ahead * 1000 - kDay * 1000;
    } else {
        return;
    }

    const unsigned id = TheTimerIds().Allocate();
    if (host.ArmTimer(id, static_cast<uint32_t>(periodMs))) {
        SetTimerId(id);  // the id asked for, which is the one the window knows
    } else {
        TheTimerIds().Release(id);
    }
}

void An_Appointment::KillReminderTimer()
{
    if (m_timerId != 0) {
        TheStoreHost().DisarmTimer(m_timerId);
        TheTimerIds().Release(m_timerId);
    }
    SetTimerId(0);
    m_repeatKind = kRepeatNone;
}

void An_Appointment::ShowReminder(bool dayBefore)
{
    Announce().ReminderToShow(DueReminder{m_year, m_month, m_day, m_hour, m_minute, m_text, dayBefore});
}

void ReminderTimerProc(unsigned id)
{
    StoreHost& host = TheStoreHost();
    // Each reminder timer fires once.
    host.DisarmTimer(id);
    All_Appointments* store = TheStore();
    An_Appointment* entry = store ? store->FindByTimerId(id) : nullptr;
    if (!entry) {
        TheTimerIds().Release(id);
        return;
    }

    const int64_t now = host.NowSeconds();
    const int64_t ordinaryTime
        = static_cast<int64_t>(entry->m_time) - static_cast<int64_t>(entry->m_remindMinutes) * 60;
    const int64_t dueAt = entry->m_remindDayBefore ? static_cast<int64_t>(entry->m_time) - kDay : ordinaryTime;
    if (now + 60 < dueAt) {
        // Fired early (the clock moved, or the system stretched the period):
        // arm it again for the time left rather than lose the reminder.
        entry->ScheduleReminder();
        return;
    }
    const bool dayBefore = entry->m_remindDayBefore != 0 && now + 60 < ordinaryTime;

    entry->SetTimerId(0);
    TheTimerIds().Release(id);
    Announce().ReminderCameDue();
    if (dayBefore) {
        // The day-before firing leaves the lead alone and arms only the
        // ordinary reminder (now, or by the 23-hour pass): a firing up to a
        // minute early still finds the day-before time ahead, and arming it
        // again would show its pop-up twice.
        entry->ArmReminder(entry->RecomputeTime(), false);
    } else if (entry->m_remindMinutes >= 60) {
        // A long lead is followed by a second reminder at the time itself.
        // Saved so: a restart must not bring back a lead whose time has
        // passed, which would never remind of the time itself.
        entry->m_remindMinutes = 0;
        store->NoteChange();
        entry->ScheduleReminder();
    }
    if (SettingRemindersEnabled())
        entry->ShowReminder(dayBefore);
}

void All_Appointments::ArmMissingReminders()
{
    const std::vector<An_Appointment*>& entries = Entries();
    // One reading of the clock for the whole pass: it arms no more than a
    // few timers, but it looks at every entry.
    const int64_t now = TheStoreHost().NowSeconds();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        An_Appointment& e = *entries[i];
        if (e.m_timerId == 0)
            e.ScheduleReminderAt(now);
    }
}

void All_Appointments::RearmActiveReminders()
{
    const std::vector<An_Appointment*>& entries = Entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i]->m_timerId != 0)
            entries[i]->ScheduleReminder();
}

}  // namespace store

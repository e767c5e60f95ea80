#include "store/An_Appointment.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "fw/core/LocalTime.h"
#include "store/All_Appointments.h"
#include "store/StoreHost.h"

namespace store {

bool OccurrenceTimeOf(int year, int month, int day, int hour, int minute, int32_t& seconds)
{
    // The conversion accepts years up to 2038; beyond the 32-bit count it
    // fails rather than wraps.
    if (year < 1970 || year > 2038 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59)
        return false;
    fw::LocalTime t;
    if (!fw::LocalTime::TryFromLocal(year, month, day, hour, minute, 0, t))
        return false;
    seconds = t.Seconds32();
    return true;
}

namespace {
All_Appointments& TheStoreOrDie()
{
    All_Appointments* s = TheStore();
    if (!s) {
        std::fputs("LorvoCal: an appointment was made before the store exists\n", stderr);
        std::abort();
    }
    return *s;
}
}  // namespace

An_Appointment::An_Appointment() : An_Appointment(TheStoreOrDie()) {}

An_Appointment::An_Appointment(All_Appointments& store)
    : m_remindMinutes(SettingDefaultRemindMinutes()), m_color(SettingColorText())
{
    AttachTo(store);
}

An_Appointment::An_Appointment(const An_Appointment& source)
    : m_originalDay(source.m_originalDay),
      m_remindMinutes(source.m_remindMinutes),
      m_remindOn(1),
      m_remindDayBefore(source.m_remindDayBefore),
      m_externalMark(source.m_externalMark),
      m_noHighlight(source.m_noHighlight),
      m_ordinal(source.m_ordinal),
      m_weekday(source.m_weekday),
      m_color(source.m_color),
      m_text(source.m_text),
      m_repeatKind(source.m_repeatKind),
      m_time(source.m_time),
      m_repeatUntil(source.m_repeatUntil)
{
    m_year = source.m_year;
    m_month = source.m_month;
    m_day = source.m_day;
    m_hour = source.m_hour;
    m_minute = source.m_minute;
    AttachTo(*source.m_store);
    m_store->Sort();
}

void An_Appointment::AttachTo(All_Appointments& store)
{
    m_store = &store;
    store.Add(this);
}

void An_Appointment::SetDateTime(int year, int month, int day, int hour, int minute)
{
    bool dateChanges = year != m_year || month != m_month || day != m_day;
    if (dateChanges)
        m_store->UnindexDate(this);
    m_year = year;
    m_month = month;
    m_day = day;
    m_hour = hour;
    m_minute = minute;
    if (dateChanges)
        m_store->IndexDate(this);
}

void An_Appointment::SetDateTimeText(int year, int month, int day, int hour, int minute, std::string text)
{
    SetDateTime(year, month, day, hour, minute);
    m_text = std::move(text);
}

void An_Appointment::SetTime(int32_t seconds)
{
    if (seconds == m_time)
        return;
    m_store->NoteTimeChange(this);
    m_time = seconds;
}

bool An_Appointment::RecomputeTime()
{
    int32_t t;
    if (!OccurrenceTimeOf(m_year, m_month, m_day, m_hour, m_minute, t))
        return false;
    SetTime(t);
    return true;
}

void An_Appointment::SetTimerId(unsigned id)
{
    if (id == m_timerId)
        return;
    m_store->UnindexTimer(this);
    m_timerId = id;
    m_store->IndexTimer(this);
}

}  // namespace store

#include <algorithm>

#include "fw/core/Format.h"
#include "fw/core/LocalTime.h"
#include "store/All_Appointments.h"
#include "store/DateText.h"
#include "store/KeptRange.h"
#include "store/StoreEvents.h"
#include "store/StoreHost.h"

namespace store {

namespace {

constexpr int kMaxCopies = 1000;

struct Date {
    int year, month, day;
};

// Calendar-day arithmetic: the next occurrence is found on dates, and only
// then is the entry's own hour and minute applied. Adding seconds instead
// would move slots near midnight across a daylight-saving change onto the
// wrong date.
Date AddDays(const Date& d, int64_t days)
{
    Date r{};
    fw::civil::CivilFromDays(fw::civil::DaysFromCivil(d.year, d.month, 1) + (d.day - 1) + days, r.year, r.month, r.day);
    return r;
}

Date FirstOfNextMonth(int year, int month) { return month >= 12 ? Date{year + 1, 1, 1} : Date{year, month + 1, 1}; }

int OrdinalNumber(const std::string& ordinal)
{
    static const char* const kOrdinals[5] = {"1st", "2nd", "3rd", "4th", "5th"};
    for (int i = 0; i < 5; ++i)
        if (ordinal == kOrdinals[i])
            return i + 1;
    return 0;
}

}  // namespace

An_Appointment::Next An_Appointment::ComputeNext(int32_t& seconds) const
{
    int32_t t0;
    if (!OccurrenceTimeOf(m_year, m_month, m_day, m_hour, m_minute, t0))
        return Next::ConversionFailed;
    // The date the fields denote (a day beyond its month has rolled over).
    const Date current = AddDays(Date{m_year, m_month, 1}, m_day - 1);
    Date next{};
    switch (m_repeatKind) {
    case kRepeatDaily:
        next = AddDays(current, 1);
        break;
    case kRepeatWeekly:
        next = AddDays(current, 7);
        break;
    case kRepeatEveryOtherWeek:
        next = AddDays(current, 14);
        break;
    case kRepeatMonthlyOnDate: {
        int32_t last;
        if (!OccurrenceTimeOf(m_year, m_month, DaysInMonth(m_year, m_month), m_hour, m_minute, last))
            return Next::ConversionFailed;
        const Date f = FirstOfNextMonth(m_year, m_month);
        next = Date{f.year, f.month, std::min<int>(m_day, DaysInMonth(f.year, f.month))};
        break;
    }
    case kRepeatMonthlyOnWeekday: {
        const int n = OrdinalNumber(m_ordinal);
        if (n == 0)
            return Next::None;
        Date f = FirstOfNextMonth(m_year, m_month);
        if (n <= 4) {
            const int w = fw::civil::Weekday(f.year, f.month, f.day);
            next = AddDays(f, DaysToWeekday(w, m_weekday) + 7 * (n - 1));
            break;
        }
        // "5th": the fifth such weekday of the next month that has one.
        // Every weekday falls five times in some month of any three, so the
        // search always ends; the result is strictly later, in a following
        // month, on the named weekday.
        for (int tries = 0; tries < 13; ++tries) {
            const int w = fw::civil::Weekday(f.year, f.month, f.day);
            Date fifth = AddDays(f, DaysToWeekday(w, m_weekday) + 28);
            if (fifth.month == f.month) {
                next = fifth;
                break;
            }
            f = FirstOfNextMonth(f.year, f.month);
        }
        if (next.year == 0)
            return Next::None;
        break;
    }
    case kRepeatYearly:
        next = Date{current.year + 1, current.month, current.day};
        break;
    default:
        // No repeat, or a kind this program does not know.
        return Next::None;
    }
    return OccurrenceOn(next.year, next.month, next.day, seconds);
}

An_Appointment::Next An_Appointment::OccurrenceOn(int year, int month, int day, int32_t& seconds) const
{
    // A day beyond its month (29 February of a year without it) rolls over
    // into the next month.
    if (!OccurrenceTimeOf(year, month, day, m_hour, m_minute, seconds))
        return Next::ConversionFailed;
    // The 32-bit count reaches into January 2038, but the file keeps 2037 at
    // the latest: a copy there would be gone after the next start, so the
    // series ends as at the end of the count.
    if (AddDays(Date{year, month, 1}, day - 1).year > kLastKeptYear)
        return Next::ConversionFailed;
    return Next::Found;
}

void An_Appointment::SetRepeat(int kind, const std::string& ordinal, const std::string& weekday, int seriesDay)
{
    m_repeatKind = kind;
    m_ordinal = ordinal;
    m_weekday = weekday;
    m_originalDay = seriesDay;
    m_store->NoteChange();
}

int32_t An_Appointment::NextOccurrence() const
{
    int32_t t = 0;
    return ComputeNext(t) == Next::Found ? t : 0;
}

bool An_Appointment::ApplyNext(int32_t t)
{
    SetTime(t);
    if (t == 0)
        return false;
    fw::LocalTime local(static_cast<int64_t>(t));
    SetDateTime(local.Year(), local.Month(), local.Day(), m_hour, m_minute);
    return true;
}

void An_Appointment::GenerateRepeats()
{
    // A kind this program does not know repeats nothing.
    if (m_repeatUntil < 1 || m_repeatKind < kRepeatDaily || m_repeatKind > kRepeatYearly)
        return;
    All_Appointments& store = *m_store;
    All_Appointments::ChangeScope changes(store);
    const int seriesDay = m_originalDay;
    const An_Appointment* previous = this;
    for (int made = 0; made < kMaxCopies; ++made) {
        An_Appointment* copy = new An_Appointment(*previous);
        copy->m_originalDay = seriesDay;
        int32_t next = 0;
        // A yearly copy counts its years from the series' first date, not
        // from the copy before it: a series on 29 February falls on 1 March
        // in the years without that day and on 29 February again in every
        // leap year.
        const Next found = copy->m_repeatKind == kRepeatYearly
                               ? copy->OccurrenceOn(m_year + made + 1, m_month, m_day, next)
                               : copy->ComputeNext(next);
        if (found == Next::ConversionFailed) {
            // Beyond what the 32-bit count holds: the series ends here.
            store.Discard(copy);
            return;
        }
        copy->ApplyNext(found == Next::Found ? next : 0);
        if (copy->m_time > m_repeatUntil) {
            store.Discard(copy);
            return;
        }
        if (copy->m_repeatKind == kRepeatMonthlyOnDate && copy->m_originalDay > copy->m_day)
            copy->SetDateTime(copy->m_year, copy->m_month,
                              std::min(DaysInMonth(copy->m_year, copy->m_month), copy->m_originalDay), copy->m_hour,
                              copy->m_minute);
        const int32_t t = copy->m_time;
        if (store.CheckRepeatConflict(copy))
            return;
        copy->ScheduleReminder();
        if (t >= m_repeatUntil)
            return;
        previous = copy;
    }
}

void An_Appointment::ExpandRepeats()
{
    if (m_repeatKind == kRepeatNone)
        return;
    if (!RecomputeTime())
        return;
    GenerateRepeats();
    Announce().EntriesOfMonthChanged(m_year, m_month);
}

bool All_Appointments::CheckRepeatConflict(An_Appointment* copy)
{
    if (!FindAt(copy->m_year, copy->m_month, copy->m_day, copy->m_hour, copy->m_minute, copy))
        return false;
    std::string time;
    FormatTime(copy->m_hour, copy->m_minute, time, 0);
    const std::string message
        = fw::Format("Unable to (further) schedule the repeating appointment [%s]; it conflicts with an existing "
                     "appointment at %d/%d/%d %s",
                     copy->m_text.c_str(), static_cast<int>(copy->m_year), static_cast<int>(copy->m_month),
                     static_cast<int>(copy->m_day), time.c_str());
    // Gone before the message: whatever is written while it is up (the end
    // of the session) holds no second entry in the slot.
    Discard(copy);
    TheStoreHost().ShowMessage(message, storemb::kOk);
    return true;
}

}  // namespace store

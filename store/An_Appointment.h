// One day-planner entry: a date and time slot, a text, a colour, reminder
// settings and a repeat rule. An entry adds itself to its store when it is
// constructed and is owned by the store from then on; only the store's
// removal operations and the repeat expansion destroy it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "store/AppointmentRecord.h"
#include "store/EntryText.h"
#include "store/ReminderSettings.h"
#include "store/StoreSettings.h"

namespace store {

class All_Appointments;

// Repeat rules (the index of the rule in the Repeat dialog).
enum RepeatKind : int32_t {
    kRepeatNone = 0,
    kRepeatDaily = 1,
    kRepeatWeekly = 2,
    kRepeatEveryOtherWeek = 3,
    kRepeatMonthlyOnDate = 4,
    kRepeatMonthlyOnWeekday = 5,
    kRepeatYearly = 6,
};

// The occurrence time of a local date and time: seconds since 1970 UTC with
// daylight saving by the time zone in force. A day up to 31 rolls over into
// the next month. False when the fields are out of range or the moment does
// not fit the 32-bit count (before 1970 UTC, after 2038-01-19); never wraps.
bool OccurrenceTimeOf(int year, int month, int day, int hour, int minute, int32_t& seconds);

// A member that every caller reads as a plain value and only the
// appointment writes, so that the store's indexes stay true. Plain members
// rather than references to private ones keep each entry small: a store
// holds a hundred thousand of them.
template <class T>
class ReadOnly {
public:
    ReadOnly(const ReadOnly&) = default;
    operator T() const { return m_value; }

private:
    friend class An_Appointment;
    ReadOnly() = default;
    ReadOnly& operator=(const ReadOnly&) = default;
    ReadOnly& operator=(T value)
    {
        m_value = value;
        return *this;
    }
    T m_value{};
};

// What the appointment file keeps of an entry's text: its record's field
// less the terminator. No longer text enters the store, so that what a
// session shows is what the next start reads back.
constexpr std::size_t kEntryTextLimit = recordat::kTextSize - 1;

// The part of text an entry keeps.
inline std::string_view FitEntryText(std::string_view text) { return text.substr(0, kEntryTextLimit); }

// An entry's text: anyone reads it as an EntryText; only the entry and its
// store write it, and they keep it to kEntryTextLimit.
class StoredText : public EntryText {
public:
    StoredText(const StoredText&) = default;

private:
    friend class An_Appointment;
    friend class All_Appointments;
    StoredText() = default;
    StoredText& operator=(const StoredText&) = delete;
    using EntryText::operator+=;
    using EntryText::AssignIn;
    using EntryText::resize;
    void Keep(std::string_view text) { EntryText::operator=(FitEntryText(text)); }
    void KeepIn(TextBlocks& blocks, std::string_view text) { EntryText::AssignIn(blocks, FitEntryText(text)); }
};

class An_Appointment {
public:
    // All fields at their defaults, appended to TheStore() / to store (not
    // sorted).
    An_Appointment();
    explicit An_Appointment(All_Appointments& store);
    // A copy for the repeat expansion: every field of source but the
    // reminder (on again, no timer); appended to source's store, which is
    // then sorted.
    An_Appointment(const An_Appointment& source);
    An_Appointment& operator=(const An_Appointment&) = delete;

    // Entries come from blocks of a few hundred, not from one heap
    // allocation each: a store holds a hundred thousand of them.
    static void* operator new(std::size_t size);
    static void operator delete(void* entry, std::size_t size) noexcept;

    // The date and time fields, the occurrence time and the timer id are
    // read directly; they change only through the operations below, which
    // keep the store's indexes true.
    ReadOnly<int32_t> m_year;
    ReadOnly<int32_t> m_month;
    ReadOnly<int32_t> m_day;
    ReadOnly<int32_t> m_hour;
    ReadOnly<int32_t> m_minute;

    int32_t m_originalDay = 0;    // day of the month of a monthly series
    int32_t m_remindMinutes = 0;  // reminder lead; -1 = no reminder
    int32_t m_remindOn = 1;
    int32_t m_remindDayBefore = 0;
    int32_t m_externalMark = 0;
    int32_t m_noHighlight = 0;
    EntryText m_ordinal;           // "1st".."5th" for kind 5
    EntryText m_weekday;           // names the weekday of kinds 2, 3, 5
    ColourRef m_color = 0;         // 0x00BBGGRR
    ReadOnly<unsigned> m_timerId;  // armed reminder timer, 0 = none
    StoredText m_text;
    int32_t m_repeatKind = kRepeatNone;
    ReadOnly<int32_t> m_time;  // the sort key
    int32_t m_repeatUntil = 0;

    All_Appointments& Store() const { return *m_store; }

    // Sets the five date and time fields and the text; the occurrence time
    // is not recomputed.
    void SetDateTimeText(int year, int month, int day, int hour, int minute, std::string_view text);
    // The text alone (what an entry keeps of it), counted as a change when
    // it differs.
    void SetText(std::string_view text);
    // The five date and time fields alone.
    void SetDateTime(int year, int month, int day, int hour, int minute);
    // Recomputes m_time from the date and time fields; false (m_time kept)
    // when they cannot be converted.
    bool RecomputeTime();
    // Sets m_time directly (the loaders' and the expansion's own use).
    void SetTime(int32_t seconds);

    // --- repeat rules
    void SetRepeat(int kind, const std::string& ordinal, const std::string& weekday, int seriesDay);
    // The occurrence time of the next repetition, 0 when there is none.
    int32_t NextOccurrence() const;
    // Creates the copies of the series this entry starts.
    void GenerateRepeats();
    // Recomputes m_time, generates the copies and repaints the month view
    // when it shows the entry's month. Nothing for kind 0.
    void ExpandRepeats();

    // --- reminders
    // The four reminder fields as one value; SetReminder arms nothing.
    ReminderSettings Reminder() const { return {m_remindMinutes, m_remindOn, m_remindDayBefore, m_noHighlight}; }
    void SetReminder(const ReminderSettings& reminder);
    // Recomputes m_time and (re)arms the reminder when due within a day (or
    // for the day-before option within three days).
    void ScheduleReminder();
    // The same with the clock already read, for a pass over many entries
    // that shows no window meanwhile.
    void ScheduleReminderAt(int64_t now);
    // Kills the armed timer; m_timerId and m_repeatKind become 0. Only for
    // entries about to be destroyed.
    void KillReminderTimer();
    // Opens the reminder pop-up of this entry.
    void ShowReminder(bool dayBefore);

private:
    friend class All_Appointments;
    friend class EntryIndex;
    friend void ReminderTimerProc(unsigned id);
    enum class Next { Found, None, ConversionFailed };
    Next ComputeNext(int32_t& seconds) const;
    // The occurrence on that date at this entry's hour and minute.
    Next OccurrenceOn(int year, int month, int day, int32_t& seconds) const;
    bool ApplyNext(int32_t seconds);
    // ScheduleReminder after its first step, for a caller that has just set
    // m_time from the fields itself. Without dayBeforeToo only the ordinary
    // reminder is armed (after the day-before one has fired).
    void ArmReminder(bool timeKnown, bool dayBeforeToo = true);
    // The same with the clock already read, for a pass over many entries
    // that shows no window meanwhile: on some systems a reading of the clock
    // costs more than the rest of an entry's load.
    void ArmReminderAt(int64_t now, bool timeKnown, bool dayBeforeToo = true);
    // A loaded entry: defaults, the date and time given, appended to store
    // and indexed once under its date.
    An_Appointment(All_Appointments& store, int year, int month, int day, int hour, int minute);
    // Only the store destroys entries.
    ~An_Appointment() = default;
    void AttachTo(All_Appointments& store);
    void SetTimerId(unsigned id);

    // The index's lazy sort: the time an entry had when a still pending sort
    // was asked for, valid while m_sortGeneration matches the index's.
    int32_t m_sortKey = 0;
    All_Appointments* m_store = nullptr;
    // The next entry of the same date in the index's date index.
    An_Appointment* m_nextOnDate = nullptr;
    uint32_t m_sortGeneration = 0;
    // Order of arrival in the index (a session adds far fewer than 2^32).
    uint32_t m_serial = 0;
};

}  // namespace store

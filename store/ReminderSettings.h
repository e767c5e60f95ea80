// The reminder of one entry as the planner and the Configure Reminder dialog
// see it: the four values an entry stores, compared as one.
#pragma once

#include <cstdint>

namespace store {

struct ReminderSettings {
    int32_t minutes = 0;      // lead in minutes; -1 = no reminder
    int32_t on = 1;           // the reminder is enabled
    int32_t dayBefore = 0;    // also remind one day ahead
    int32_t noHighlight = 0;  // the day is not marked in the calendar views

    // The reminder of an entry made now: the default lead, on, nothing else.
    static ReminderSettings ForNewEntry(int32_t defaultMinutes) { return {defaultMinutes, 1, 0, 0}; }

    // As the dialog shows it: a stored lead of -1 is a switched-off reminder
    // of 0 minutes.
    ReminderSettings Shown() const { return minutes == -1 ? ReminderSettings{0, 0, dayBefore, noHighlight} : *this; }
    // As an entry stores what the dialog shows: a reminder switched off keeps
    // no lead.
    ReminderSettings Stored() const { return {on ? minutes : -1, on, dayBefore, noHighlight}; }
};

inline bool operator==(const ReminderSettings& a, const ReminderSettings& b)
{
    return a.minutes == b.minutes && a.on == b.on && a.dayBefore == b.dayBefore && a.noHighlight == b.noHighlight;
}
inline bool operator!=(const ReminderSettings& a, const ReminderSettings& b) { return !(a == b); }

}  // namespace store

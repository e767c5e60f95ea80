// What the store tells the rest of the program about itself, in its own
// terms: which entries changed, which reminder came due, what a search
// found. The store announces these here and nowhere else; the program turns
// them into window actions (shell/StoreEventWindows), tests record them.
// Without an observer the announcements go nowhere.
#pragma once

#include <string>

namespace store {

// A reminder to show, as its entry stands when it comes due.
struct DueReminder {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    std::string text;
    // The reminder a day ahead, not the one before the time itself.
    bool dayBefore = false;
};

class StoreEvents {
public:
    virtual ~StoreEvents() = default;

    // An entry of that date came in from a file (a load, an import):
    // whatever shows that date shows it without the entry.
    virtual void EntriesOfDateChanged(int year, int month, int day) = 0;
    // A repeating entry of that month made its copies: the month they
    // start in shows them only once it is drawn again.
    virtual void EntriesOfMonthChanged(int year, int month) = 0;
    // The timer of an entry's reminder fired and the entry is due: the
    // program comes forward, whether or not a reminder is shown.
    virtual void ReminderCameDue() = 0;
    // A reminder is to be shown now.
    virtual void ReminderToShow(const DueReminder& reminder) = 0;
    // A search of the entries' texts found exactly one entry, on that date.
    virtual void FoundOneEntry(int year, int month, int day) = 0;
};

// The program's one observer (not owned); null stops the announcements.
void SetStoreEvents(StoreEvents* events);
// The observer set, or one that does nothing.
StoreEvents& Announce();

}  // namespace store

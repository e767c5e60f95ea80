#include "store/StoreEvents.h"

namespace store {

namespace {

class NoObserver : public StoreEvents {
public:
    void EntriesOfDateChanged(int, int, int) override { }
    void EntriesOfMonthChanged(int, int) override { }
    void ReminderCameDue() override { }
    void ReminderToShow(const DueReminder&) override { }
    void FoundOneEntry(int, int, int) override { }
};

StoreEvents* g_events = nullptr;

}  // namespace

void SetStoreEvents(StoreEvents* events) { g_events = events; }

StoreEvents& Announce()
{
    if (g_events)
        return *g_events;
    // Never destroyed: a timer or a write finishing during the exit may
    // still announce.
    static NoObserver* quiet = new NoObserver;
    return *quiet;
}

}  // namespace store

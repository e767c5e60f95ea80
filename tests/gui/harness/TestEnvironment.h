// The process-wide seams a GUI test installs: the time zone, the clock, the
// store's host, the observer of its events and its one store, the working and notes folders, and the
// timer ids. Each Use call installs one for the test; Restore, which the
// destructor also runs, puts back every one that was installed, so no test
// leaves its seams to the next.
#pragma once

#include <cstdint>
#include <string>

namespace fw {
class TimeZoneRule;
}
namespace store {
class StoreHost;
class StoreEvents;
class All_Appointments;
}  // namespace store

namespace gui {

class TestEnvironment {
public:
    TestEnvironment() = default;
    ~TestEnvironment() { Restore(); }
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    void UseTimeZone(const fw::TimeZoneRule* zone);
    void UseClock(int64_t (*clock)());
    // Also starts the timer ids afresh, as a new program's would.
    void UseStoreHost(store::StoreHost* host);
    void UseStoreEvents(store::StoreEvents* events);
    void UseStore(store::All_Appointments* store);
    // Makes folder the current folder and the store's working folder.
    void UseWorkingFolder(const std::string& folder);
    // folder ends with a backslash.
    void UseNotesFolder(const std::string& folder);

    void Restore();

private:
    bool m_zone = false;
    bool m_clock = false;
    bool m_host = false;
    bool m_events = false;
    bool m_store = false;
    bool m_workingFolder = false;
    std::string m_oldWorkingFolder;
    bool m_notesFolder = false;
    std::string m_oldNotesFolder;
};

}  // namespace gui

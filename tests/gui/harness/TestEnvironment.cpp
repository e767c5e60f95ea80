/*
 * Each Use method installs one process-wide seam and sets a flag; Restore undoes only the flagged
 * ones, in the reverse of their declaration order, and then clears every flag, so a Restore called
 * by the test followed by the destructor's does nothing the second time.
 */
#include "tests/gui/harness/TestEnvironment.h"

#include <windows.h>

#include "fw/core/LocalTime.h"
#include "store/DataFolders.h"
#include "store/HeldDocuments.h"
#include "store/SaveFailures.h"
#include "store/StoreEvents.h"
#include "store/StoreHost.h"
#include "store/TheStore.h"
#include "store/TimerIds.h"

namespace gui {

void TestEnvironment::UseTimeZone(const fw::TimeZoneRule* zone)
{
    fw::SetTimeZone(zone);
    m_zone = true;
}

void TestEnvironment::UseClock(int64_t (*clock)())
{
    fw::SetClockForTest(clock);
    m_clock = true;
}

void TestEnvironment::UseStoreHost(store::StoreHost* host)
{
    // Timer ids start afresh whenever a host is installed here, and again when Restore removes it.
    store::TheTimerIds().Reset();
    store::SetStoreHost(host);
    m_host = true;
}

void TestEnvironment::UseStoreEvents(store::StoreEvents* events)
{
    store::SetStoreEvents(events);
    m_events = true;
}

void TestEnvironment::UseStore(store::All_Appointments* store)
{
    store::SetTheStore(store);
    m_store = true;
}

void TestEnvironment::UseWorkingFolder(const std::string& folder)
{
    // Only the first call saves the old folder, so after several calls Restore still returns to
    // the folder that was current before the test.
    if (!m_workingFolder) {
        char old[MAX_PATH] = {};
        GetCurrentDirectoryA(MAX_PATH, old);
        m_oldWorkingFolder = old;
    }
    SetCurrentDirectoryA(folder.c_str());
    // Told after the change, so the store records the folder just made current.
    store::RecordWorkingFolder();
    m_workingFolder = true;
}

void TestEnvironment::UseNotesFolder(const std::string& folder)
{
    if (!m_notesFolder)
        m_oldNotesFolder = store::NotesFolderPath();
    store::RecordNotesFolder(folder);
    m_notesFolder = true;
}

void TestEnvironment::Restore()
{
    if (m_notesFolder)
        store::RecordNotesFolder(m_oldNotesFolder);
    if (m_workingFolder) {
        SetCurrentDirectoryA(m_oldWorkingFolder.c_str());
        // Runs before the host is removed further down, so a test's own host still records the
        // restored folder; with no host nothing is recorded.
        if (store::HasStoreHost())
            store::RecordWorkingFolder();
    }
    if (m_store)
        store::SetTheStore(nullptr);
    if (m_events)
        store::SetStoreEvents(nullptr);
    if (m_host) {
        // The documents the test's windows left held, and the failures
        // not yet told, go with the test's host.
        store::DropHeldDocuments();
        store::DropSaveFailuresToTell();
        store::SetStoreHost(nullptr);
        store::TheTimerIds().Reset();
    }
    if (m_clock)
        fw::SetClockForTest(nullptr);
    if (m_zone)
        fw::SetTimeZone(nullptr);
    m_zone = m_clock = m_host = m_store = m_workingFolder = m_notesFolder = false;
}

}  // namespace gui

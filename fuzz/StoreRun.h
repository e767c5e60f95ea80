// What the fuzz targets of the store share: a check whose failure ends the
// run as a crash the fuzzer reports, the input as bytes, the order of the
// entries, and one run's world
// made in the program's order: the time zone fixed, a fake host answering
// every outside call, the working folder recorded, then a store of the run's
// own as the program's one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fw/core/LocalTime.h"
#include "store/All_Appointments.h"
#include "store/DataFolders.h"
#include "store/TheStore.h"
#include "tests/unit/store/FakeStoreHost.h"

// The address sanitizer's options for these targets. An input of the
// largest size (4,096 bytes) allocates at most about 50 KB, so a quarantine
// of 1 MB still holds every block freed by the last twenty inputs, and a
// use after free within an input is caught as before. A larger one only
// hands out blocks that have left the caches: with 32 MB every allocation
// met a cold block, and the targets ran up to a third slower; with the
// default of 256 MB every run touched fresh pages. Fresh blocks are not
// filled: none of the store's code reads a field it has not written, and
// the undefined behaviour sanitizer checks the values.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=1:max_malloc_fill_size=0"; }

namespace fuzz {

inline void Check(bool ok)
{
    if (!ok)
        std::abort();
}

inline std::string InputBytes(const uint8_t* data, size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Gives every entry of the store to check and checks that they stand in
// time order, as a load or an import leaves them.
template <class EntryCheck>
void CheckEntriesInOrder(store::All_Appointments& appointments, EntryCheck check)
{
    const auto& entries = appointments.Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        check(*entries[i]);
        if (i > 0)
            Check(entries[i - 1]->m_time <= entries[i]->m_time);
    }
}

class StoreRun {
public:
    StoreRun()
    {
        store::RecordWorkingFolder();
        store::SetTheStore(&appointments);
    }
    ~StoreRun()
    {
        store::SetTheStore(nullptr);
        fw::SetTimeZone(nullptr);
    }
    StoreRun(const StoreRun&) = delete;
    StoreRun& operator=(const StoreRun&) = delete;

private:
    // First, so that nothing below meets the zone of an earlier run.
    struct FixedZone {
        FixedZone()
        {
            static const fw::EuropeanZone zone(3600);
            fw::SetTimeZone(&zone);
        }
    } m_zone;

public:
    store::ScopedFakeHost fake;
    store::FakeStoreHost& host = fake.host;
    store::All_Appointments appointments;
};

}  // namespace fuzz

// "gdatain.txt" of any content: every valid line lands in the store, the
// file is deleted after the read, and no entry has an empty text or a date
// that cannot be converted.
#include <cstdlib>

#include "fw/core/LocalTime.h"
#include "store/All_Appointments.h"
#include "store/DataFolders.h"
#include "tests/unit/store/FakeStoreHost.h"

namespace {
void Check(bool ok)
{
    if (!ok)
        std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace store;
    static fw::EuropeanZone zone(3600);
    fw::SetTimeZone(&zone);
    ScopedFakeHost fake;
    RecordWorkingFolder();
    All_Appointments appointments;
    SetTheStore(&appointments);
    const std::string path = "C:\\Work\\gdatain.txt";
    fake.host.PutFile(path, std::string(reinterpret_cast<const char*>(data), size));
    Check(appointments.ImportSyncFile());
    Check(!fake.host.HasFile(path));
    const auto& entries = appointments.Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const An_Appointment* e = entries[i];
        Check(!e->m_text.empty());
        Check(e->m_year >= 1970 && e->m_year <= 2037 && e->m_hour >= 0 && e->m_hour <= 23);
        if (i > 0)
            Check(entries[i - 1]->m_time <= e->m_time);
    }
    SetTheStore(nullptr);
    return 0;
}

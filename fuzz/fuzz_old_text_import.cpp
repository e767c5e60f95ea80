// The old text form of any content, read through Restore: the import
// reports the lines it read and leaves the store sorted, with only
// convertible dates and merged texts of at most 180 characters beyond the
// lines' own.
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
    const std::string path = "D:\\backup.txt";
    fake.host.PutFile(path, std::string(reinterpret_cast<const char*>(data), size));
    appointments.ImportOldTextFile(&path, 1);
    Check(fake.host.messages.size() == 1);
    const auto& entries = appointments.Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const An_Appointment* e = entries[i];
        Check(e->m_year >= 1970 && e->m_year <= 2037 && e->m_month >= 1 && e->m_month <= 12);
        Check(e->m_text.size() <= 250);
        if (i > 0)
            Check(entries[i - 1]->m_time <= e->m_time);
    }
    SetTheStore(nullptr);
    return 0;
}

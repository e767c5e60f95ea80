// "gdatain.txt" of any content: every valid line lands in the store, the
// file is deleted after the read, and no entry has an empty text or a date
// that cannot be converted.
#include "fuzz/StoreRun.h"
#include "store/SyncExchange.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using fuzz::Check;
    fuzz::StoreRun run;
    const std::string path = "C:\\Work\\gdatain.txt";
    run.host.PutFile(path, fuzz::InputBytes(data, size));
    Check(store::ImportSyncFile(run.appointments));
    Check(!run.host.HasFile(path));
    fuzz::CheckEntriesInOrder(run.appointments, [](const store::An_Appointment& e) {
        Check(!e.m_text.empty());
        Check(e.m_year >= 1970 && e.m_year <= 2037 && e.m_hour >= 0 && e.m_hour <= 23);
    });
    return 0;
}

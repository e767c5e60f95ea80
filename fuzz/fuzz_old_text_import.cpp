// The old text form of any content, read through Restore: the import
// reports the lines it read and leaves the store sorted, with only
// convertible dates and texts no longer than the appointment file keeps.
#include "fuzz/StoreRun.h"
#include "store/OldTextImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using fuzz::Check;
    fuzz::StoreRun run;
    const std::string path = "D:\\backup.txt";
    run.host.PutFile(path, fuzz::InputBytes(data, size));
    store::ImportOldTextFile(run.appointments, &path, 1);
    Check(run.host.messages.size() == 1);
    fuzz::CheckEntriesInOrder(run.appointments, [](const store::An_Appointment& e) {
        Check(e.m_year >= 1970 && e.m_year <= 2037 && e.m_month >= 1 && e.m_month <= 12);
        Check(e.m_text.size() <= store::kEntryTextLimit);
    });
    return 0;
}

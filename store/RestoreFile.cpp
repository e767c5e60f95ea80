#include <cctype>

#include "fw/core/Format.h"
#include "store/All_Appointments.h"
#include "store/StoreHost.h"

namespace store {

bool All_Appointments::IsRecordFilePath(const std::string& path)
{
    static const char kExtension[] = ".bin";
    const std::size_t n = sizeof kExtension - 1;
    for (std::size_t at = 1; at + n <= path.size(); ++at) {
        std::size_t i = 0;
        while (i < n && std::tolower(static_cast<unsigned char>(path[at + i])) == kExtension[i])
            ++i;
        if (i == n)
            return true;
    }
    return false;
}

void All_Appointments::RestoreFromFile(const std::string& path)
{
    if (!IsRecordFilePath(path)) {
        // The import reports its own result and sorts.
        ImportOldTextFile(&path, 1);
        return;
    }
    int records = 0;
    const LoadResult result = LoadBinary(path, records);
    // The merged entries were appended: the windows expect the order of time.
    Sort();
    if (result != LoadResult::Loaded)
        return;
    TheStoreHost().ShowMessage(fw::Format("Restored %d entries from backup.", records),
                               storemb::kOk | storemb::kIconInformation);
}

}  // namespace store

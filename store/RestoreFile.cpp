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
    ChangeScope changes(*this);
    if (!IsRecordFilePath(path)) {
        // The import reports its own result and sorts.
        ImportOldTextFile(&path, 1);
        return;
    }
    int records = 0;
    LoadTally tally;
    const LoadResult result = LoadBinary(path, records, &tally);
    // The merged entries were appended: the windows expect the order of time.
    Sort();
    if (result == LoadResult::TooLarge)
        ReportTooLargeToRestore(path);
    if (result != LoadResult::Loaded)
        return;
    ReportRestored(path, tally.merged, tally.inAll - tally.unread, tally.leftOut);
}

std::string All_Appointments::LeftOutSentence(int leftOut)
{
    return fw::Format("%d entries were left out: each shares its date and time with an entry already in your "
                      "calendar, and joined to it the text would be longer than the %d characters LorvoCal keeps "
                      "of an entry.",
                      leftOut, static_cast<int>(kEntryTextLimit));
}

void All_Appointments::ReportRestored(const std::string& path, int merged, int usable, int leftOut)
{
    StoreHost& host = TheStoreHost();
    if (merged > 0 && leftOut > 0)
        host.ShowMessage(fw::Format("Restored %d entries from backup. ", merged) + LeftOutSentence(leftOut)
                             + " They are still in " + path + ".",
                         storemb::kOk | storemb::kIconExclamation);
    else if (leftOut > 0)
        host.ShowMessage("Nothing was restored from " + path + ". " + LeftOutSentence(leftOut)
                             + " They are still in that file.",
                         storemb::kOk | storemb::kIconExclamation);
    else if (merged > 0)
        host.ShowMessage(fw::Format("Restored %d entries from backup.", merged),
                         storemb::kOk | storemb::kIconInformation);
    else if (usable > 0)
        host.ShowMessage("Nothing was restored from " + path + ": every entry in it is already in your calendar.",
                         storemb::kOk | storemb::kIconInformation);
    else
        host.ShowMessage("Nothing was restored from " + path
                             + ": it holds no entries that LorvoCal can read. Your calendar is unchanged.",
                         storemb::kOk | storemb::kIconExclamation);
}

void All_Appointments::ReportTooLargeToRestore(const std::string& path)
{
    TheStoreHost().ShowMessage(
        fw::Format("The file %s is too large to restore: LorvoCal reads files of at most %d MB. Nothing was "
                   "restored, and your calendar is unchanged.",
                   path.c_str(), static_cast<int>(kMaxWholeFileBytes / (1024 * 1024))),
        storemb::kOk | storemb::kIconExclamation);
}

}  // namespace store

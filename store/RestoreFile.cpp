#include "store/RestoreFile.h"

#include <cctype>

#include "store/All_Appointments.h"
#include "store/LoadNotices.h"
#include "store/OldTextImport.h"

namespace store {

bool IsRecordFilePath(const std::string& path)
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

namespace {

// Merges the records of a chosen file, within an operation of its own.
Notice RestoreRecords(All_Appointments& store, const std::string& path)
{
    All_Appointments::ChangeScope changes(store);
    int records = 0;
    LoadTally tally;
    const LoadResult result = store.LoadBinary(path, records, &tally);
    // The merged entries were appended: the windows expect the order of time.
    store.Sort();
    if (result == LoadResult::TooLarge)
        return TooLargeToRestoreNotice(path);
    // A read error part-way leaves merged what came before it; a file that
    // gave nothing at all is not reported.
    const bool cutShort = result == LoadResult::Unreadable && tally.inAll > 0;
    if (result != LoadResult::Loaded && !cutShort)
        return Notice();
    RestoreCount count;
    count.merged = tally.merged;
    count.usable = tally.inAll - tally.unread;
    count.leftOut = tally.leftOut;
    count.cutShort = cutShort;
    count.read = records;
    return RestoredNotice(path, count);
}

}  // namespace

void RestoreFromFile(All_Appointments& store, const std::string& path)
{
    Notice notice;
    if (IsRecordFilePath(path)) {
        notice = RestoreRecords(store, path);
    } else {
        int lines = 0;
        notice = ImportOldText(store, &path, true, lines);
    }
    // Told after the operation: a save that comes while the box is up writes.
    Tell(notice);
}

}  // namespace store

#include "fw/core/LocalTime.h"
#include "store/All_Appointments.h"
#include "store/DataFolders.h"
#include "store/StoreHost.h"

namespace store {

namespace {
const char* const kWeekdayCopies[7] = {"LorvoCal.Sun.bin", "LorvoCal.Mon.bin", "LorvoCal.Tue.bin", "LorvoCal.Wed.bin",
                                       "LorvoCal.Thur.bin", "LorvoCal.Fri.bin", "LorvoCal.Sat.bin"};
}  // namespace

bool All_Appointments::LoadAtStartup()
{
    StoreHost& host = TheStoreHost();
    const std::string path = GetDataFilePath("LorvoCal.bin", 0);
    int n = 0;
    if (host.PathExists(path)) {
        const int weekday = fw::LocalTime(host.NowSeconds()).DayOfWeek();
        // The copy of the file as it was before this session is written from
        // the pieces the load reads, and only a whole read replaces the
        // previous copy. Like a file copy it is not flushed: the start would
        // wait for the disk.
        std::unique_ptr<SafeFileWriter> copy =
            host.BeginSafeWrite(GetDataFilePath("", 1) + kWeekdayCopies[weekday - 1], false);
        const LoadResult loaded = LoadBinary(path, n, copy.get());
        if (loaded == LoadResult::Unreadable)
            RememberUnreadable(path);
        else if (loaded == LoadResult::Loaded && copy)
            copy->Commit();
        return true;
    }
    std::string working = WorkingFolderPath();
    if (!working.empty() && working.back() != '\\')
        working += '\\';
    const std::string migrated = working + "LorvoCal.bin";
    if (host.PathExists(migrated)) {
        LoadResult r = LoadBinary(migrated, n);
        if (r == LoadResult::Missing)
            return false;
        if (r == LoadResult::Unreadable) {
            // Kept where it is, and no new data file is made that would
            // hide it at the next start.
            RememberUnreadable(migrated);
            return true;
        }
        host.MoveFileReplace(migrated, working + "LorvoCal.old.bin");
        return true;
    }
    ImportOldTextFile(nullptr, 0);
    return true;
}

}  // namespace store

#include "store/DataFile.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "fw/core/Format.h"
#include "fw/core/LocalTime.h"
#include "store/All_Appointments.h"
#include "store/DataFolders.h"
#include "store/OldTextImport.h"
#include "store/SettingsRecord.h"
#include "store/StoreHost.h"

namespace store {

namespace {
const char* const kWeekdayCopies[7] = {"LorvoCal.Sun.bin",  "LorvoCal.Mon.bin", "LorvoCal.Tue.bin", "LorvoCal.Wed.bin",
                                       "LorvoCal.Thur.bin", "LorvoCal.Fri.bin", "LorvoCal.Sat.bin"};

// The entries' times are 32-bit counts from 1970: a clock outside them
// names no date the store can keep.
bool ClockInKeptRange(int64_t now) { return now >= 0 && now <= fw::LocalTime::kMaxSeconds; }

// The weekday copy written last that holds entries, and how many; empty
// path when none does. A copy whose time cannot be told counts as older,
// in the order of the days from today back.
struct HeldCopy {
    std::string path;
    int entries = 0;
};
HeldCopy NewestWeekdayCopyWithEntries(StoreHost& host, int todayIndex)
{
    HeldCopy newest;
    bool newestTimed = false;
    std::int64_t newestTime = 0;
    const std::string folder = GetDataFilePath("", 1);
    for (int back = 0; back < 7; ++back) {
        const std::string path = folder + kWeekdayCopies[(todayIndex + 7 - back) % 7];
        const std::uint64_t records = host.FileSizeHint(path) / kAppointmentRecordSize;
        if (records == 0)
            continue;
        std::int64_t written = 0;
        const bool timed = host.FileWriteTime(path, written);
        if (!newest.path.empty() && (!timed || (newestTimed && written <= newestTime)))
            continue;
        newest.path = path;
        newest.entries = static_cast<int>(records);
        newestTimed = timed;
        newestTime = written;
    }
    return newest;
}

// Said only when a copy holds what the file does not: an empty calendar
// would otherwise hide that the entries are still there.
void ReportEmptyDataFile(StoreHost& host, const std::string& path, const HeldCopy& copy)
{
    if (copy.path.empty())
        return;
    host.ShowMessage(fw::Format("LorvoCal found your appointment file %s empty, so your calendar starts with no "
                                "entries. The newest copy of it that holds entries is %s, with %d %s: to take them "
                                "back, choose Restore under File > Backup and pick that file.",
                                path.c_str(), copy.path.c_str(), copy.entries, copy.entries == 1 ? "entry" : "entries"),
                     storemb::kOk | storemb::kIconExclamation);
}

// folder with one trailing backslash; empty stays empty.
std::string WithBackslash(std::string folder)
{
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    return folder.empty() ? folder : folder + '\\';
}

// What saves killed part-way left beside their files, in every folder the
// program writes to: the data and notes folders, the backup folder, the
// working folder (a session copy beside a file found there) and the
// temporary folder (the end of a session's rescue copies). The files
// themselves are whole, since a save replaces them only at its end.
void RemoveLeftTemporaryFilesEverywhere(StoreHost& host)
{
    const SettingsRecord& settings = TheSettings();
    const std::string backup(settings.BackupFolder, strnlen(settings.BackupFolder, sizeof settings.BackupFolder));
    std::string temporary;
    if (!host.EnvironmentVariable("TMP", temporary))
        host.EnvironmentVariable("TEMP", temporary);
    const std::string folders[] = {GetDataFilePath("", 1), NotesFolderPath(), backup.empty() ? "C:" : backup,
                                   WorkingFolderPath(), temporary};
    std::vector<std::string> done;
    for (const std::string& folder : folders) {
        const std::string path = WithBackslash(folder);
        if (path.empty())
            continue;
        // Windows names ignore letter case: each folder once.
        const std::string key = host.UpperCase(path);
        if (std::find(done.begin(), done.end(), key) != done.end())
            continue;
        done.push_back(key);
        host.RemoveLeftTemporaryFiles(path);
    }
}

void ReportClockOutside()
{
    TheStoreHost().ShowMessage("The computer's clock is set outside the dates LorvoCal can keep (1 January 1970 "
                               "to 19 January 2038). Your appointments are shown as they were saved, but dates and "
                               "reminders will be wrong: please set the clock right and start LorvoCal again.",
                               storemb::kOk | storemb::kIconExclamation);
}
}  // namespace

bool DataFile::LoadAtStartup()
{
    StoreHost& host = TheStoreHost();
    All_Appointments::ChangeScope changes(m_store);
    RemoveLeftTemporaryFilesEverywhere(host);
    const std::string path = GetDataFilePath("LorvoCal.bin", 0);
    const bool clockKept = ClockInKeptRange(host.NowSeconds());
    if (!clockKept)
        ReportClockOutside();
    int n = 0;
    LoadTally tally;
    if (host.PathExists(path)) {
        // The copy of the file as it was before this session is written once
        // the window is up (WriteWeekdayCopy), from the file the load read
        // whole: the start does not wait for the copy's writes. A clock
        // outside the dates kept names no weekday.
        const LoadResult loaded = m_store.LoadBinary(path, n, &tally);
        if (loaded == LoadResult::Unreadable || loaded == LoadResult::Busy || loaded == LoadResult::TooLarge) {
            RememberUnreadable(path, loaded == LoadResult::Busy);
            ReportUnreadableOnce();
        } else if (loaded == LoadResult::Loaded && (tally.unread > 0 || tally.leftOut > 0)) {
            // Never the previous copy's replacement: the damaged file is kept
            // on its own.
            if (!KeepDamagedFile(path, tally)) {
                RememberUnreadable(path);
                ReportUnreadableOnce();
            }
        } else if (loaded == LoadResult::Loaded && tally.inAll == 0) {
            // An empty file keeps the previous copy, which may be the last
            // one that holds the entries: the user hears of the newest that
            // can give them back.
            const int today = clockKept ? fw::LocalTime(host.NowSeconds()).DayOfWeek() - 1 : 0;
            ReportEmptyDataFile(host, path, NewestWeekdayCopyWithEntries(host, today));
        } else if (loaded == LoadResult::Loaded && clockKept) {
            const int weekday = fw::LocalTime(host.NowSeconds()).DayOfWeek();
            m_weekdayCopy = WeekdayCopy{path, GetDataFilePath("", 1) + kWeekdayCopies[weekday - 1],
                                        static_cast<std::uint64_t>(tally.inAll) * kAppointmentRecordSize};
        }
        // Read from the file the saves write, the entries are no change; read
        // from a file found elsewhere, they reach the data folder soon.
        if (path == GetDataFilePath("LorvoCal.bin", 1))
            m_saver.MarkChangesSaved();
        return true;
    }
    std::string working = WorkingFolderPath();
    if (!working.empty() && working.back() != '\\')
        working += '\\';
    const std::string migrated = working + "LorvoCal.bin";
    if (host.PathExists(migrated)) {
        LoadResult r = m_store.LoadBinary(migrated, n, &tally);
        if (r == LoadResult::Missing)
            return false;
        if (r == LoadResult::Unreadable || r == LoadResult::Busy || r == LoadResult::TooLarge) {
            // Kept where it is, and no new data file is made that would
            // hide it at the next start.
            RememberUnreadable(migrated, r == LoadResult::Busy);
            ReportUnreadableOnce();
            return true;
        }
        // The entries reach the data folder before the file that holds them
        // is moved aside: a kill or a failing disk in between leaves it
        // where the next start finds it again.
        const std::string old = working + "LorvoCal.old.bin";
        bool moved = false;
        if (WriteRecords(GetDataFilePath("LorvoCal.bin", 1), nullptr, true).result == FileSave::Saved) {
            m_saver.MarkChangesSaved();
            moved = host.MoveFileReplace(migrated, old);
        }
        // The old file keeps every byte of it under its new name.
        if (tally.unread > 0 || tally.leftOut > 0)
            ReportDamaged(migrated, tally, moved ? old : migrated);
        return true;
    }
    ImportOldTextFile(m_store, nullptr, 0);
    return true;
}

}  // namespace store

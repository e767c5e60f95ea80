#include "store/SyncExchange.h"

#include <string_view>

#include "fw/core/Format.h"
#include "fw/core/ParseInt.h"
#include "store/All_Appointments.h"
#include "store/DataFolders.h"
#include "store/KeptRange.h"
#include "store/StoreHost.h"

namespace store {

const char kSyncExportName[] = "gdataout.txt";
const char kSyncImportName[] = "gdatain.txt";

namespace {

// Exported: from one day back to 30 days ahead, both ends included.
constexpr int64_t kExportBackSeconds = 86400;
constexpr int64_t kExportAheadSeconds = 2592000;

}  // namespace

std::string FormatSyncExportLine(int year, int month, int day, int hour, int minute, const std::string& text)
{
    // %s ends at a zero byte; line feeds inside the text are not escaped,
    // but text mode turns each into CR LF like the one at the end.
    const std::string plain = text.substr(0, text.find('\0'));
    const std::string line = fw::Format("%d|%d|%d|%d|%d|", year, month, day, hour, minute) + plain + "\n";
    std::string out;
    out.reserve(line.size() + 8);
    for (char c : line) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

bool ParseSyncImportLine(const std::string& rawLine, SyncImportFields& f)
{
    // The fields are views of the line, and only the text is copied.
    std::string_view line(rawLine);
    line = line.substr(0, line.find('\0'));
    std::string_view fields[6];
    int found = 0;
    std::size_t pos = 0;
    while (found < 6) {
        pos = line.find_first_not_of('|', pos);
        if (pos == std::string_view::npos)
            break;
        std::size_t end = line.find('|', pos);
        if (end == std::string_view::npos)
            end = line.size();
        fields[found++] = line.substr(pos, end - pos);
        pos = end;
    }
    if (found < 6)
        return false;
    std::string_view text = fields[5];
    if (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    if (text.empty())
        return false;
    f.year = fw::ParseLeadingIntSaturating(fields[0]);
    f.month = fw::ParseLeadingIntSaturating(fields[1]);
    f.day = fw::ParseLeadingIntSaturating(fields[2]);
    f.hour = fw::ParseLeadingIntSaturating(fields[3]);
    f.minute = fw::ParseLeadingIntSaturating(fields[4]);
    f.text = text;
    return f.year >= kFirstKeptYear && f.year <= kLastKeptYear && f.month >= 1 && f.month <= 12 && f.day >= 1
           && f.day <= 31 && f.hour >= 0 && f.hour <= 23 && f.minute >= 0 && f.minute <= 59;
}

void ExportUpcomingForSync(EntryIndex& entries)
{
    StoreHost& host = TheStoreHost();
    const int64_t now = host.NowSeconds();
    const std::string path = GetExeFolder() + "\\" + kSyncExportName;
    // The old file goes first: a failed export must not leave last time's
    // entries for the peer to read.
    host.RemoveFile(path);
    std::string out;
    for (An_Appointment* entry : entries.Entries()) {
        const int64_t t = entry->m_time;
        if (t >= now - kExportBackSeconds && t <= now + kExportAheadSeconds)
            out += FormatSyncExportLine(entry->m_year, entry->m_month, entry->m_day, entry->m_hour, entry->m_minute,
                                        entry->m_text);
    }
    host.WriteFileSafely(path, out);
}

bool ImportSyncFile(All_Appointments& store)
{
    StoreHost& host = TheStoreHost();
    const std::string path = WorkingFolderPath() + "\\" + kSyncImportName;
    std::string bytes;
    switch (host.ReadWholeFile(path, bytes)) {
    case FileRead::Busy:
        return false;  // the peer is still writing it: the next tick tries again
    case FileRead::Missing:
        return true;
    case FileRead::Failed:
    case FileRead::TooLarge:
        // Its lines were not read: keep the file rather than lose them.
        return true;
    case FileRead::Ok:
        break;
    }
    // One reading of the clock arms the reminders of every line (under Wine
    // a reading costs more than the rest of a line's import; nothing here
    // shows a window, so it does not go stale), and the new entries are
    // sorted into place once, after the last line. Until then a line finds
    // the entry of its slot through the date index, which needs no order.
    const int64_t now = host.NowSeconds();
    All_Appointments::ChangeScope changes(store);
    bool added = false;
    ForEachSyncImportLine(bytes, [&store, now, &added](const std::string& line) {
        SyncImportFields f;
        int32_t time;
        // A slot without an occurrence time (before 1970 in UTC) would become
        // an entry that the next load drops: skipped as the other loaders do.
        if (!ParseSyncImportLine(line, f) || !OccurrenceTimeOf(f.year, f.month, f.day, f.hour, f.minute, time))
            return;
        if (An_Appointment* existing = store.FindAt(f.year, f.month, f.day, f.hour, f.minute)) {
            // A text that would not fit is left out, as by the other loaders;
            // the other calendar still holds it.
            store.MergeText(*existing, f.text);
            return;
        }
        An_Appointment* entry = new An_Appointment(store);
        entry->SetDateTimeText(f.year, f.month, f.day, f.hour, f.minute, f.text);
        entry->ScheduleReminderAt(now);
        added = true;
    });
    if (added)
        store.Sort();
    host.RemoveFile(path);
    return true;
}

}  // namespace store

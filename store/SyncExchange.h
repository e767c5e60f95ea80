// The two text files exchanged with the separate synchronisation program:
// "gdataout.txt" (written, in the program's folder) and "gdatain.txt" (read
// and deleted, in the working folder), and the store's exchange through
// them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace store {

class All_Appointments;
class EntryIndex;

// Writes the entries from a day back to 30 days ahead to "gdataout.txt",
// replacing the last export.
void ExportUpcomingForSync(EntryIndex& entries);
// Merges the lines of "gdatain.txt" into store and deletes the file. False
// while the peer is still writing it (try again later).
bool ImportSyncFile(All_Appointments& store);

extern const char kSyncExportName[];  // "gdataout.txt"
extern const char kSyncImportName[];  // "gdatain.txt"

// The peer's lines are read in pieces of at most this many characters.
constexpr std::size_t kSyncLinePiece = 4095;

// One exported line as it lands on disk: "%d|%d|%d|%d|%d|%s" and a line
// end, every line feed written as CR LF (text mode).
std::string FormatSyncExportLine(int year, int month, int day, int hour, int minute, const std::string& text);

struct SyncImportFields {
    int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
    std::string text;
};

// The fields of one line: runs of '|' count as one separator and a leading
// '|' is skipped; the text is the sixth field without its line feed. False
// when there are fewer than six fields, the text is empty, or the date and
// time cannot become an occurrence time.
bool ParseSyncImportLine(const std::string& line, SyncImportFields& fields);

// Hands the lines of a file image to take(line) as a text-mode reader with
// a 4096-byte buffer sees them: CR LF read as LF, each line with its line
// feed, a longer line in pieces of 4095 characters.
template <class Take>
void ForEachSyncImportLine(const std::string& bytes, Take take)
{
    std::string piece;
    piece.reserve(kSyncLinePiece);
    // The characters between two line feeds are copied in runs, not one by
    // one: a file of the peer's can be large.
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t feed = bytes.find('\n', at);
        const bool fed = feed != std::string::npos;
        if (!fed)
            feed = bytes.size();
        // The CR of a CR LF is dropped; a CR anywhere else is a character.
        const std::size_t end = fed && feed > at && bytes[feed - 1] == '\r' ? feed - 1 : feed;
        while (at < end) {
            const std::size_t run = std::min(end - at, kSyncLinePiece - piece.size());
            piece.append(bytes, at, run);
            at += run;
            if (piece.size() == kSyncLinePiece) {
                take(piece);
                piece.clear();
            }
        }
        if (fed) {
            piece += '\n';
            take(piece);
            piece.clear();
        }
        at = feed + 1;
    }
    if (!piece.empty())
        take(piece);
}

}  // namespace store

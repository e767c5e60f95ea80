// The text form of an older version ("LorvoCal.data" and its backups):
// '|'-separated lines, each followed by a line feed and 4 bytes that belong
// to no line. The program only reads this form: the start's import when
// there is no data file, and a restore of a file that holds no records.
#pragma once

#include "store/AppointmentRecord.h"
#include "store/LoadNotices.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace store {

class All_Appointments;

// Longer lines are skipped whole.
constexpr std::size_t kOldTextMaxLine = 250;

// The fields of one line (tokens 2 to 21; token 1, the timer id and the
// occurrence time are not used). Numbers saturate instead of overflowing.
using OldTextFields = AppointmentFields;

// Splits a line at every '|'; tokens beyond the end of the line are empty.
// A line holding a zero byte ends there.
void SplitOldTextLine(const std::string& line, OldTextFields& fields);

// Hands each line of a file image to take(line), in file order: a line runs
// to its line feed; the 4 bytes after it are dropped; a last line without a
// line feed, or followed by fewer than 4 bytes, ends the file. Returns the
// number of lines handed over.
template <class Take>
int ForEachOldTextLine(const std::string& bytes, Take take)
{
    int lines = 0;
    std::size_t pos = 0;
    std::string line;  // one buffer for every line
    for (;;) {
        const std::size_t feed = bytes.find('\n', pos);
        if (feed == std::string::npos)
            break;
        line.assign(bytes, pos, feed - pos);
        take(line);
        ++lines;
        if (bytes.size() - (feed + 1) < 4)
            break;
        pos = feed + 1 + 4;
    }
    return lines;
}

// Merges the lines of the old text file at path into store (path null:
// "LorvoCal.data" in the program's folder). Returns the number of lines
// handed to the merge.
int ImportOldTextFile(All_Appointments& store, const std::string* path, int showMessages);
// The same within an operation of its own, its message not yet told:
// restoring, it says what the import did, otherwise only what it left out.
// lines gets the number of lines handed to the merge.
Notice ImportOldText(All_Appointments& store, const std::string* path, bool restoring, int& lines);
// One line into store, its reminder armed by the clock reading now (read
// here when not given). added and merged (may be null) count a line that
// added an entry and one that joined its text to the entry of its slot;
// skipped and leftOut (may be null) one that could not be taken and one
// whose text would not fit the entry of its slot; cut (may be null) one
// that added or joined a text longer than an entry keeps. True when the
// line added an entry.
bool AddFromTextLine(All_Appointments& store, const std::string& line, int* added, int* merged);
bool AddFromTextLine(All_Appointments& store, const std::string& line, int* added, int* merged, int64_t now,
                     int* skipped = nullptr, int* leftOut = nullptr, int* cut = nullptr);

}  // namespace store

// The text form of an older version ("LorvoCal.data" and its backups):
// '|'-separated lines, each followed by a line feed and 4 bytes that belong
// to no line. The store only reads this form (All_Appointments::
// ImportOldTextFile and AddFromTextLine).
#pragma once

#include "store/AppointmentRecord.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace store {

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

}  // namespace store

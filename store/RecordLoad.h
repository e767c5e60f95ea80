// What a load of a file of records into the store did
// (All_Appointments::LoadBinary): the data file's load, a restore.
#pragma once

#include <cstddef>

namespace store {

// A file of records is read in pieces of this many (about 64 KB).
constexpr std::size_t kRecordsPerPiece = 320;

enum class LoadResult { Missing, Unreadable, Busy, TooLarge, Loaded };

// The records of a loaded file: in all (a partial one at the end counted),
// those of them not taken (out of range, no occurrence time, the partial
// one), those that added an entry or text, and those left out because
// their text would not fit the entry of their slot.
struct LoadTally {
    int inAll = 0;
    int unread = 0;
    int merged = 0;
    int leftOut = 0;
};

}  // namespace store

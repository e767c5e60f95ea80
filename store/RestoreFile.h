// Restoring a file the user chose (File > Backup > Restore): its records,
// or the lines of old text data, merged into the store.
#pragma once

#include <string>

namespace store {

class All_Appointments;

// True when ".bin" stands anywhere after the first character of path, in
// any letter case (a FAT disk may give "LORVOCAL.BIN"): a file of records;
// any other file is old text data.
bool IsRecordFilePath(const std::string& path);

// Merges the records or the old text lines of path into store, reports how
// many of them added an entry or text (or why none did), and leaves the
// store sorted. A record file that cannot be read is not reported and
// merges nothing; one too large to read is reported.
void RestoreFromFile(All_Appointments& store, const std::string& path);

}  // namespace store

// Saving a file so that a failure never costs the old one: the bytes go to
// a temporary file beside it, every write, the flush and the close are
// checked, and only then does the temporary replace the file. A save that
// fails removes its temporary; one that the program's death interrupts
// leaves it, under a name of the program's own ("~LorvoCal-" with four hex
// digits, ".tmp"), for the next start to remove.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "store/StoreHost.h"

namespace ui {

// True for a name (no folder) that the safe writer gives its temporaries.
bool IsSafeWriteTemporaryName(const std::string& name);

// True when both path and the temporary beside it fit the length the
// system's calls take; a save to a longer path could only fail.
bool FitsSafeWrite(const std::string& path);
// The longest folder path (without its last backslash) in which a file of
// that name can be saved.
std::size_t LongestFolderForSafeWrite(const std::string& name);

// Null when the temporary cannot be made. Without flush the data is not
// forced to the disk before the replace.
std::unique_ptr<store::SafeFileWriter> BeginSafeWrite(const std::string& path, bool flush);
// The whole of bytes, flushed; unless Saved, path keeps what it held.
store::FileSave WriteFileSafely(const std::string& path, const std::string& bytes);

// Deletes the temporaries that interrupted saves left in folder (which ends
// with a backslash): files with the writer's names only, nothing else.
void RemoveLeftTemporaryFiles(const std::string& folder);

}  // namespace ui

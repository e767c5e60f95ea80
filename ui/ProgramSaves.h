// The program's own side of the framework's safe writer (fw/win/SafeFile.h),
// shared by the store's host and the notes: the name its temporaries carry,
// and how a save ended in the store's words.
#pragma once

#include <string>

#include "fw/win/SafeFile.h"
#include "store/StoreHost.h"

namespace ui {

// Every temporary of the program's saves is "~LorvoCal-", four hex digits
// and ".tmp"; the start removes those that a killed save left in the data
// and notes folders, so every save of the program must name them so.
constexpr char kSaveTemporaryPrefix[] = "~LorvoCal-";

store::FileSave FileSaveOf(fw::SafeWrite ending);

// The whole of bytes at path through the program's temporaries, flushed;
// unless Saved, path keeps what it held.
store::FileSave SaveFileSafely(const std::string& path, const std::string& bytes);

}  // namespace ui

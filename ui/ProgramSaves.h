// The name every temporary of the program's saves carries: the safe writer
// (fw/win/SafeFile.h) is given it by the store's host, the one that writes
// the program's files, and by the backup.
#pragma once

namespace ui {

// Every temporary of the program's saves is "~LorvoCal-", four hex digits
// and ".tmp"; the start removes those that a killed save left in the data
// and notes folders, so every save of the program must name them so.
constexpr char kSaveTemporaryPrefix[] = "~LorvoCal-";

}  // namespace ui

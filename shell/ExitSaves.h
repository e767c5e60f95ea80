// What the program's end writes, before any of its windows goes: the close
// (File > Exit, the close box) and the end of the Windows session.
#pragma once

#include <string>
#include <vector>

#include "store/StoreHost.h"

struct ExitSaveFailure {
    std::string what;  // "appointments", "to-do lists", "notes", "settings"
    std::string path;
    store::FileSave result;
    // Changes that a closed window (notes of another date, the to-do
    // lists) left to be written.
    bool leftByClosedWindow = false;
};

// Writes now, on the window's thread, everything that is not yet on disk:
// the store, the to-do lists, the notes (also what closed windows left
// unwritten), the settings. Shows no box of its
// own. A session whose data file could not be read writes its appointments
// to its session copy instead (store/DataFile.h), and gives the copy's path
// in sessionCopy (may be null) once that holds them.
std::vector<ExitSaveFailure> SaveEverythingNow(std::string* sessionCopy = nullptr);

// The question of an exit whose saves failed: Yes tries again, No ends
// anyway, Cancel keeps LorvoCal open.
std::string ExitFailureQuestion(const std::vector<ExitSaveFailure>& failed, const std::string& sessionCopy);
// What tells where the appointments of a session went whose data file could
// not be read.
std::string SessionCopyNotice(const std::string& sessionCopy);

// At the end of the session, where no question can wait: what failed is
// written to the user's temporary folder, and the returned message names
// those copies (and what could not be written anywhere).
std::string WriteRescueCopies(const std::vector<ExitSaveFailure>& failed, const std::string& sessionCopy);

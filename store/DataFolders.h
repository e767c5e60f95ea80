// Where every data file of the program lives. When the program file lies on
// drive C the data go to the per-user folder "%APPDATA%\Lorvo Calendar\";
// otherwise they stay in the program's own folder.
#pragma once

#include <string>

namespace store {

// The program's folder, without a trailing backslash.
std::string GetExeFolder();

// The path of the data file name ("" for the data folder itself, with its
// trailing backslash). Writers pass noFallback 1. Readers pass 0: when the
// per-user file is missing, an existing "<user>.<name>" or "<name>" of the
// working folder recorded at start-up is taken instead.
std::string GetDataFilePath(const std::string& name, int noFallback);

// The working folder as it was when the store first asked for it (start-up),
// without a trailing backslash. A file dialog that changes the current
// folder later does not move it.
std::string WorkingFolderPath();
// Records the current folder as the working folder (start-up; tests).
void RecordWorkingFolder();

// The notes folder with its trailing backslash, as start-up recorded it:
// the data folder's "notes" (RecordNotesFolder).
const std::string& NotesFolderPath();
// Records the notes folder for the run (start-up; tests). folder ends with
// a backslash.
void RecordNotesFolder(const std::string& folder);

}  // namespace store

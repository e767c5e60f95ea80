// "settings.bin": the settings record read and written whole.
#pragma once

#include <string>

#include "store/ChangeSaver.h"
#include "store/SettingsRecord.h"

namespace store {

class StoreHost;

// The record from a file image. False, and the record untouched, unless the
// image is exactly 1648 bytes. Texts are terminated within their fields,
// the bitmap handles cleared (they mean nothing outside the run that made
// them); reserved and filler bytes stay as read.
bool SettingsFromFileBytes(const std::string& bytes, SettingsRecord& record);
std::string SettingsToFileBytes(const SettingsRecord& record);

enum class SettingsLoadResult {
    FirstRun,    // no file: the older installation's registry values were imported and saved
    Loaded,      // read from the file
    WrongSize,   // the defaults stay; the file is kept beside it as it was and
                 // replaced at the next save (kept as it is when no copy
                 // could be made)
    Unreadable,  // the file exists but could not be read: the defaults stay and
                 // the file is kept (see SettingsStore::Save)
};

// Loads and saves a settings record through the host, and remembers
// between the two whether the file may be replaced.
class SettingsFile {
public:
    // readPath: the settings file as readers find it; writePath: where the
    // record is written on the first run.
    SettingsLoadResult Load(SettingsRecord& record, StoreHost& host, const std::string& readPath,
                            const std::string& writePath);
    // False when nothing was written. A file that existed at loading but
    // could not be read is never replaced: its settings may be intact.
    bool Save(const SettingsRecord& record, StoreHost& host, const std::string& writePath);
    bool KeepsUnreadableFile() const { return m_keepUnreadableFile; }

private:
    // Keeps a file that could not be read from being replaced, when it is
    // the one the saves write, and tells the user.
    void KeepUnreadableFile(StoreHost& host, const std::string& readPath, const std::string& writePath,
                            const std::string& why);

    bool m_keepUnreadableFile = false;
};

// The program's record: TheSettings() from "settings.bin" in the data folder
// (the first run imports the registry and writes the file), and back.
SettingsLoadResult LoadSettings();
bool SaveSettings();
// The exit's save of the settings: Saved also when the file is kept
// because it could not be read (nothing is to be written then).
SaveOutcome SaveSettingsBeforeExit();

}  // namespace store

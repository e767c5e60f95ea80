/*
 * Loads and saves the program's settings as one fixed-size binary record, with defaults filled in
 * first. LoadSettings and SaveSettings route through a single static SettingsFile, so the flag
 * Load sets governs every later Save. If no file exists, registry values are imported and written
 * at once. A file of the wrong size is copied aside. An unreadable file at the write path blocks
 * saves over it for the rest of the session.
 */
#include "store/SettingsFile.h"

#include <cctype>
#include <cstring>

#include "store/ColourSet.h"
#include "store/DamagedCopy.h"
#include "store/DataFolders.h"
#include "store/RegistryImport.h"
#include "store/StoreHost.h"

namespace store {

namespace {

template <size_t N>
void Terminate(char (&field)[N])
{
    // Forces a NUL into the last byte, so a field filled to its full length from the file still
    // ends inside its array.
    field[N - 1] = '\0';
}

// Compares paths ignoring letter case and treating '/' and '\\' alike, so "C:/Data/settings.bin"
// matches "c:\\data\\SETTINGS.BIN"; paths of different lengths never match.
bool SamePath(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] == '/' ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(a[i])));
        char y = b[i] == '/' ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(b[i])));
        if (x != y)
            return false;
    }
    return true;
}

}  // namespace

bool SettingsFromFileBytes(const std::string& bytes, SettingsRecord& r)
{
    // Only an exact-size record is accepted; on any other size r is left untouched.
    if (bytes.size() != kSettingsRecordSize)
        return false;
    std::memcpy(&r, bytes.data(), kSettingsRecordSize);
    // Every reader of these fields treats them as C strings.
    Terminate(r.DailyWebsiteAddress);
    Terminate(r.MonthViewFont.lfFaceName);
    Terminate(r.PlannerFont.lfFaceName);
    Terminate(r.BackupFolder);
    for (auto& sound : r.SoundFiles)
        Terminate(sound);
    Terminate(r.PlannerBackgroundPath);
    Terminate(r.MonthBackgroundPath);
    // Bitmap handles stored in the file mean nothing in this process; Load loads fresh ones from
    // the paths.
    r.MonthBackgroundBitmap = 0;
    r.PlannerBackgroundBitmap = 0;
    return true;
}

std::string SettingsToFileBytes(const SettingsRecord& r)
{
    return std::string(reinterpret_cast<const char*>(&r), kSettingsRecordSize);
}

SettingsLoadResult SettingsFile::Load(SettingsRecord& r, StoreHost& host, const std::string& readPath,
                                      const std::string& writePath)
{
    // Defaults go in first, so every return path leaves r complete, even when the file is missing
    // or rejected.
    SetDefaultSettings(r, host.NowSeconds());
    // Cleared so each Load decides again whether later saves are blocked.
    m_keepUnreadableFile = false;
    if (!host.PathExists(readPath)) {
        ImportRegistrySettings(r, host);
        Save(r, host, writePath);
        CheckColorContrast(r);
        return SettingsLoadResult::FirstRun;
    }
    std::string bytes;
    const FileRead read = host.ReadWholeFile(readPath, bytes);
    // This size check runs only after a good read. If a damaged copy was kept, the flag stays
    // false and the next save may replace the file; without a copy, saves over it are blocked.
    if (read == FileRead::Ok && bytes.size() != kSettingsRecordSize) {
        // A cut or emptied file: the next save may replace it once a copy
        // of it stands beside it.
        const std::string copy = KeepDamagedCopy(host, readPath, "settings.damaged");
        if (copy.empty())
            KeepUnreadableFile(host, readPath, writePath, "");
        else
            host.ShowMessage("LorvoCal could not read its settings file " + readPath
                                 + ". The default settings are used. The file as it was is kept as " + copy + ".",
                             storemb::kOk | storemb::kIconExclamation);
        return SettingsLoadResult::WrongSize;
    }
    SettingsLoadResult result = SettingsLoadResult::Loaded;
    // A failed read skips the decoding, so the defaults stay in r.
    if (read != FileRead::Ok || !SettingsFromFileBytes(bytes, r)) {
        result = SettingsLoadResult::Unreadable;
        KeepUnreadableFile(host, readPath, writePath,
                           read == FileRead::Busy ? ": another program is still writing it" : "");
    }
    // Background bitmaps are loaded only for a non-empty path.
    if (r.MonthBackgroundPath[0])
        r.MonthBackgroundBitmap = host.LoadBitmapFile(r.MonthBackgroundPath);
    if (r.PlannerBackgroundPath[0])
        r.PlannerBackgroundBitmap = host.LoadBitmapFile(r.PlannerBackgroundPath);
    CheckColorContrast(r);
    return result;
}

void SettingsFile::KeepUnreadableFile(StoreHost& host, const std::string& readPath, const std::string& writePath,
                                      const std::string& why)
{
    // Only a file at the place of writing is at risk of being replaced.
    m_keepUnreadableFile = SamePath(readPath, writePath);
    // Said at once: the settings changed in this session would otherwise be
    // lost without a word.
    const std::string kept = m_keepUnreadableFile
                                 ? " It is left as it is, and settings changed in this session are not saved "
                                   "over it. Please check the file and start LorvoCal again."
                                 : "";
    host.ShowMessage("LorvoCal could not read its settings file " + readPath + why + ". The default settings are used."
                         + kept,
                     storemb::kOk | storemb::kIconExclamation);
}

bool SettingsFile::Save(const SettingsRecord& r, StoreHost& host, const std::string& writePath)
{
    // While set, nothing is written and the save reports failure.
    if (m_keepUnreadableFile)
        return false;
    return host.WriteFileSafely(writePath, SettingsToFileBytes(r)) == FileSave::Saved;
}

namespace {
const char kSettingsFileName[] = "settings.bin";

SettingsFile& TheSettingsFile()
{
    static SettingsFile file;
    return file;
}
}  // namespace

SettingsLoadResult LoadSettings()
{
    // Reads from folder index 0 and writes to index 1; both may name the same file.
    return TheSettingsFile().Load(TheSettings(), TheStoreHost(), GetDataFilePath(kSettingsFileName, 0),
                                  GetDataFilePath(kSettingsFileName, 1));
}

bool SaveSettings()
{
    return TheSettingsFile().Save(TheSettings(), TheStoreHost(), GetDataFilePath(kSettingsFileName, 1));
}

SaveOutcome SaveSettingsBeforeExit()
{
    const std::string path = GetDataFilePath(kSettingsFileName, 1);
    // A save held back on purpose counts as Saved, so exit reports no failure for it.
    return SaveOutcome{SaveSettings() || TheSettingsFile().KeepsUnreadableFile() ? FileSave::Saved : FileSave::NotOpened,
                       path};
}

}  // namespace store

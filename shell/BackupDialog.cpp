#include "shell/BackupDialog.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "fw/core/Format.h"
#include "fw/win/MessageBox.h"
#include "fw/win/SafeFile.h"
#include "fw/win/Seams.h"
#include "res/resource.h"
#include "shell/MainFrame.h"
#include "store/All_Appointments.h"
#include "store/DataFolders.h"
#include "store/SettingsRecord.h"
#include "store/TheStore.h"
#include "ui/ProgramSaves.h"

namespace {

const char kInstallFolder[] = "C:\\Program Files\\Lorvo Calendar";
// The file that Backup writes into the folder.
const char kBackupFileName[] = "LorvoCal.bin";

// The folder as Windows compares it: lower case, no trailing backslash.
std::string FolderKey(const std::string& folder)
{
    std::string key = folder;
    CharLowerBuffA(key.data(), static_cast<DWORD>(key.size()));
    while (!key.empty() && key.back() == '\\')
        key.pop_back();
    return key;
}

// The path as Windows resolves it (relative parts, short names), in the
// form FolderKey compares.
std::string PathKey(const std::string& path)
{
    std::string full(MAX_PATH, '\0');
    DWORD n = GetFullPathNameA(path.c_str(), MAX_PATH, full.data(), nullptr);
    full.resize(n > 0 && n < MAX_PATH ? n : 0);
    if (full.empty())
        full = path;
    std::string longName(MAX_PATH, '\0');
    n = GetLongPathNameA(full.c_str(), longName.data(), MAX_PATH);
    if (n > 0 && n < MAX_PATH) {
        longName.resize(n);
        full = longName;
    }
    return FolderKey(full);
}

const char kElsewhere[] = "Please save your backups in some other folder, on another disk or on a floppy disk.";

std::string CurrentFolder()
{
    DWORD size = GetCurrentDirectoryA(0, nullptr);
    std::string folder(size, '\0');
    DWORD n = size ? GetCurrentDirectoryA(size, folder.data()) : 0;
    folder.resize(n < size ? n : 0);
    return folder;
}

}  // namespace

std::string BackupFolderOrDefault()
{
    const store::SettingsRecord& s = store::TheSettings();
    const std::string folder(s.BackupFolder, strnlen(s.BackupFolder, sizeof s.BackupFolder));
    return folder.empty() ? "C:" : folder;
}

bool IsRefusedBackupFolder(const std::string& folder, const std::string& workingFolder)
{
    const std::string key = FolderKey(folder);
    return key == FolderKey(kInstallFolder) || (!workingFolder.empty() && key == FolderKey(workingFolder));
}

std::string OwnFilesRefusal(const std::string& folder)
{
    const std::string key = PathKey(folder);
    std::vector<std::string> ownFolders = {store::GetDataFilePath("", 1)};
    if (!store::NotesFolderPath().empty())
        ownFolders.push_back(store::NotesFolderPath());
    for (const std::string& own : ownFolders)
        if (key == PathKey(own))
            return folder + " is the folder in which LorvoCal keeps your appointments, to-do lists, notes and "
                            "settings: a backup there would replace them. "
                   + std::string(kElsewhere);
    // Every other file of the program in the data folder is refused with
    // it; the backup's name can only meet the appointment file found
    // elsewhere (an older version's in the working folder), or the one a
    // session could not read.
    std::vector<std::string> ownFiles = {store::GetDataFilePath(kBackupFileName, 0)};
    if (const store::All_Appointments* calendar = store::TheStore())
        ownFiles.push_back(calendar->File().UnreadablePath());
    const bool separated = !folder.empty() && folder.back() == '\\';
    const std::string target = folder + (separated ? "" : "\\") + kBackupFileName;
    const std::string targetKey = PathKey(target);
    for (const std::string& own : ownFiles)
        if (!own.empty() && targetKey == PathKey(own))
            return "The backup file " + target + " is one of LorvoCal's own files: a backup would replace it. "
                   + std::string(kElsewhere);
    return std::string();
}

std::size_t LongestBackupFolder()
{
    return std::min(Backup::kMaxFolder, fw::LongestFolderForSafeWrite(kBackupFileName, ui::kSaveTemporaryPrefix));
}

bool BackupFolderFits(const std::string& folder)
{
    if (folder.size() > Backup::kMaxFolder)
        return false;
    // A drive root ("E:\") already ends with its backslash.
    const bool separated = !folder.empty() && folder.back() == '\\';
    return fw::FitsSafeWrite(folder + (separated ? "" : "\\") + kBackupFileName, ui::kSaveTemporaryPrefix);
}

Backup::Backup() : ui::LookDialog(IDD_BACKUP), m_folder(BackupFolderOrDefault()) { }

void Backup::DoDataExchange(fw::DataExchange& dx)
{
    dx.Text(IDC_BACKUP_FOLDER, m_folder, static_cast<int>(kMaxFolder));
}

bool Backup::OnCmdMsg(UINT id, fw::CommandUpdate* update)
{
    // Location comes first here, so its number never reaches the
    // application's Quick Hints.
    static const fw::Command<Backup> kCommands[] = {
        {IDC_BACKUP_LOCATION, &Backup::OnLocation},
    };
    if (fw::DispatchCommand(this, kCommands, id, update))
        return true;
    // Backup and Restore are the main frame's whichever window owns the
    // dialog: opened while a day planner was the last active window, the
    // planner is its owner, and knows neither.
    if (id == IDC_BACKUP_BACKUP || id == IDC_BACKUP_RESTORE)
        if (CMainFrame* frame = TheMainFrame())
            return frame->RouteCommand(id, update);
    return fw::Dialog::OnCmdMsg(id, update);
}

void Backup::OnLocation()
{
    // The browser may change the working folder, and the program's relative
    // names (the help file, the old files) are resolved there.
    const std::string workingFolder = CurrentFolder();
    std::string path;
    CMainFrame* frame = TheMainFrame();
    HWND owner = frame ? frame->Handle() : Handle();
    // Cancel, or a choice that is no folder of the disk, changes nothing.
    if (fw::GetSeams().PickFolder(owner, "Select backup folder or disk", path) && !path.empty()) {
        const std::string ownFiles = OwnFilesRefusal(path);
        if (IsRefusedBackupFolder(path, workingFolder)) {
            fw::ShowMessage(kElsewhere);
        } else if (!ownFiles.empty()) {
            fw::ShowMessage(ownFiles, MB_OK | MB_ICONEXCLAMATION);
        } else if (!BackupFolderFits(path)) {
            // A shortened path would name another folder, and a backup in a
            // folder without room for its file could only fail.
            fw::ShowMessage(fw::Format("The path of this folder is too long (more than %d characters).\n"
                                       "Please choose a folder with a shorter path.",
                                       static_cast<int>(LongestBackupFolder())),
                            MB_OK | MB_ICONEXCLAMATION);
        } else {
            m_folder = path;
            UpdateData(false);
            store::SetSettingsText(store::TheSettings().BackupFolder, path.c_str());
        }
    }
    if (!workingFolder.empty())
        SetCurrentDirectoryA(workingFolder.c_str());
}

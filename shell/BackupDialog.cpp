#include "shell/BackupDialog.h"

#include <algorithm>
#include <cstring>

#include "fw/core/Format.h"
#include "fw/win/MessageBox.h"
#include "fw/win/SafeFile.h"
#include "fw/win/Seams.h"
#include "res/resource.h"
#include "shell/MainFrame.h"
#include "store/SettingsRecord.h"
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
    // application's Quick Hints; Backup and Restore go on to the owner.
    static const fw::Command<Backup> kCommands[] = {
        {IDC_BACKUP_LOCATION, &Backup::OnLocation},
    };
    return fw::DispatchCommand(this, kCommands, id, update) || fw::Dialog::OnCmdMsg(id, update);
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
        if (IsRefusedBackupFolder(path, workingFolder)) {
            fw::ShowMessage("Please save your backups in some other folder, on another disk or on a floppy disk.");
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

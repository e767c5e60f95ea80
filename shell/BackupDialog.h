// The Backup dialog: Backup and Restore of the appointments, and the
// folder the backups go to. Backup and Restore are the main frame's
// commands, which the dialog passes on to its owner; Location is the
// dialog's own and chooses the folder.
#pragma once

#include <windows.h>

#include <string>

#include "ui/LookDialog.h"

class Backup : public ui::LookDialog {
public:
    Backup();

    // The folder shown: the settings' backup folder, or "C:" when none is set.
    std::string m_folder;

    // What the settings' backup folder holds, without its terminator.
    static constexpr std::size_t kMaxFolder = 255;

    bool OnCmdMsg(UINT id, fw::CommandUpdate* update) override;

protected:
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    void OnLocation();
};

// The backup folder of the settings, or "C:" when none is set.
std::string BackupFolderOrDefault();
// The longest backup folder path taken: the settings' field, and room in
// it for the backup file and the temporary it is written through.
std::size_t LongestBackupFolder();
bool BackupFolderFits(const std::string& folder);
// True when folder is one the backups must not go to: the program's own
// installation folder or workingFolder. Windows paths ignore letter case,
// and a trailing backslash names the same folder.
bool IsRefusedBackupFolder(const std::string& folder, const std::string& workingFolder);
// Why a backup into folder would replace one of the program's own files
// (the folder is the data folder or the notes folder, or the backup file
// is a file the program reads or writes); empty when it would not.
std::string OwnFilesRefusal(const std::string& folder);

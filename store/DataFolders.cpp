#include "store/DataFolders.h"

#include "store/StoreHost.h"

namespace store {

namespace {

bool g_workingFolderKnown = false;
std::string g_workingFolder;
std::string g_notesFolder;

bool OnDriveC(const std::string& modulePath)
{
    return !modulePath.empty() && (modulePath[0] == 'c' || modulePath[0] == 'C');
}

std::string FolderOf(const std::string& modulePath)
{
    std::string::size_type slash = modulePath.find_last_of('\\');
    // The first character is never examined: a path without a backslash
    // after it keeps its first character.
    if (slash == std::string::npos || slash == 0)
        return modulePath.substr(0, 1);
    return modulePath.substr(0, slash);
}

}  // namespace

std::string GetExeFolder() { return FolderOf(TheStoreHost().ModulePath()); }

void RecordWorkingFolder()
{
    g_workingFolder = TheStoreHost().CurrentFolder();
    while (g_workingFolder.size() > 3 && g_workingFolder.back() == '\\')
        g_workingFolder.pop_back();
    g_workingFolderKnown = true;
}

std::string WorkingFolderPath()
{
    if (!g_workingFolderKnown)
        RecordWorkingFolder();
    return g_workingFolder;
}

const std::string& NotesFolderPath() { return g_notesFolder; }

void RecordNotesFolder(const std::string& folder) { g_notesFolder = folder; }

std::string GetDataFilePath(const std::string& name, int noFallback)
{
    StoreHost& host = TheStoreHost();
    std::string module = host.ModulePath();
    if (!OnDriveC(module))
        return FolderOf(module) + "\\" + name;

    std::string user = host.UserName();
    std::string base;
    if (!host.EnvironmentVariable("APPDATA", base))
        base = "C:";
    std::string folder = base + "\\Lorvo Calendar\\";
    if (!host.IsFolder(folder))
        host.MakeFolder(folder);  // a failure shows later, at the file itself
    std::string candidate = folder + name;
    if (noFallback)
        return candidate;

    if (host.PathExists(candidate))
        return candidate;
    // Resolved against the folder of start-up, as absolute paths, so that a
    // file dialog that changes the current folder cannot redirect a read.
    std::string working = WorkingFolderPath();
    if (!working.empty() && working.back() != '\\')
        working += '\\';
    std::string userFile = working + user + "." + name;
    if (host.PathExists(userFile))
        return userFile;
    std::string bare = working + name;
    if (host.PathExists(bare))
        return bare;
    return candidate;
}

}  // namespace store

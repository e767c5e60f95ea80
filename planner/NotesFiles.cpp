/*
 * Tests for, reads and writes the notes file of a date. Reading sorts its outcome into NotesRead,
 * so a folder in the file's place, a missing file and a file held by another program are told
 * apart. Saving trims first, then writes or removes through the store host.
 */
#include "planner/NotesFiles.h"

#include <windows.h>

#include "fw/core/Trim.h"
#include "store/StoreHost.h"

bool NotesFileExists(int year, int month, int day)
{
    // Any attributes count, so a folder at the path also reports a file.
    return ::GetFileAttributesA(DayNotesFile(year, month, day).c_str()) != INVALID_FILE_ATTRIBUTES;
}

NotesRead ReadNotesFile(const std::string& path, std::string& text)
{
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return NotesRead::Folder;
    // Shared as widely as a text editor shares it; a program that holds the
    // file without sharing it makes the open fail.
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // Only a missing file or a missing folder on the path means Missing; any other failure,
        // such as a sharing violation, keeps the file as Unreadable.
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? NotesRead::Missing
                                                                              : NotesRead::Unreadable;
    }
    std::string bytes;
    char buffer[4096];
    bool ok = true;
    for (;;) {
        DWORD got = 0;
        ok = ::ReadFile(file, buffer, sizeof buffer, &got, nullptr) != FALSE;
        if (!ok || got == 0)
            break;
        bytes.append(buffer, got);
    }
    ::CloseHandle(file);
    // A read that fails partway returns Unreadable and leaves text untouched.
    if (!ok)
        return NotesRead::Unreadable;
    text = NotesTextFromFile(bytes);
    return NotesRead::Read;
}

store::FileSave TrimAndSaveNotesFile(const std::string& path, std::string& text)
{
    text = fw::Trimmed(text);
    store::StoreHost& host = store::TheStoreHost();
    if (!NotesTextIsEmpty(text))
        return host.WriteFileSafely(path, NotesTextToFile(text));
    return host.RemoveFile(path) ? store::FileSave::Saved : store::FileSave::NotRemoved;
}

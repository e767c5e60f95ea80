#include "planner/NotesFiles.h"

#include <windows.h>

#include "fw/core/Format.h"
#include "fw/win/MessageBox.h"
#include "store/DataFolders.h"
#include "ui/SafeFile.h"

const char kNotesPlaceholder[] = "[Click here to enter notes for the day]";

std::string DayNotesFile(int year, int month, int day)
{
    return store::NotesFolderPath() + fw::Format("%d%02d%02d", year, month, day) + ".txt";
}

bool NotesFileExists(int year, int month, int day)
{
    return ::GetFileAttributesA(DayNotesFile(year, month, day).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string NotesTextToFile(const std::string& text)
{
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    return bytes;
}

std::string NotesTextFromFile(const std::string& bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\x1A')
            break;
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;  // the LF that follows stands for the pair
        text += c;
    }
    return text;
}

bool NotesTextIsEmpty(const std::string& trimmed)
{
    return trimmed.empty() || trimmed.compare(0, sizeof kNotesPlaceholder - 1, kNotesPlaceholder) == 0;
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

void Trim(std::string& text)
{
    size_t end = text.size();
    while (end > 0 && IsBlank(text[end - 1]))
        --end;
    size_t begin = 0;
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    text = text.substr(begin, end - begin);
}

}  // namespace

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
    if (!ok)
        return NotesRead::Unreadable;
    text = NotesTextFromFile(bytes);
    return NotesRead::Read;
}

bool SaveNotesFile(const std::string& path, std::string& text)
{
    Trim(text);
    if (!NotesTextIsEmpty(text)) {
        if (ui::WriteFileSafely(path, NotesTextToFile(text)))
            return true;
        fw::ShowMessage("Your notes could not be saved to\n" + path, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (::GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        return true;
    if (::DeleteFileA(path.c_str()))
        return true;
    fw::ShowMessage("Your emptied notes could not be removed from\n" + path, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

#include "planner/NotesFiles.h"

#include <windows.h>

#include <cstdio>
#include <memory>

#include "fw/core/Format.h"
#include "fw/win/MessageBox.h"
#include "store/DataFolders.h"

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

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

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

// Writes beside the old file and then replaces it, so a failed write leaves
// the previous notes intact.
bool WriteWhole(const std::string& path, const std::string& bytes)
{
    const std::string temporary = path + ".tmp";
    FILE* raw = std::fopen(temporary.c_str(), "wb");
    if (!raw)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), raw) == bytes.size();
    ok = std::fclose(raw) == 0 && ok;
    if (ok)
        ok = ::MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
    if (!ok)
        ::DeleteFileA(temporary.c_str());
    return ok;
}

}  // namespace

bool ReadNotesFile(const std::string& path, std::string& text)
{
    File file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return false;
    std::string bytes;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        bytes.append(buffer, got);
    text = NotesTextFromFile(bytes);
    return true;
}

bool SaveNotesFile(const std::string& path, std::string& text)
{
    Trim(text);
    if (!NotesTextIsEmpty(text)) {
        if (WriteWhole(path, NotesTextToFile(text)))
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

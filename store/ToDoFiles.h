// The three to-do lists and their files "per.bin", "wor.bin" and "oth.bin":
// each list is 22 rows of one line of text, kept in 22 records of 120 bytes
// (four little-endian int32 of the row's last rectangle, a 100-byte text
// field ending in NUL, four reserved zero bytes), with no header. A list
// whose file does not exist yet is carried over from an older
// installation's registry values and written at once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "store/ChangeSaver.h"

namespace store {

class File;
class StoreHost;

constexpr int kToDoListCount = 3;  // 0 Personal, 1 Work, 2 Other
constexpr int kToDoRowCount = 22;
constexpr std::size_t kToDoRecordBytes = 120;
constexpr std::size_t kToDoFileBytes = kToDoRowCount * kToDoRecordBytes;
// A row keeps at most this many characters, so its text always fits the
// record's field with its terminator.
constexpr std::size_t kToDoTextMaxChars = 99;

struct ToDoEntry {
    // The row's place as the last layout left it; no meaning between runs.
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    std::string text;
};
using ToDoRows = std::array<ToDoEntry, kToDoRowCount>;

// The file of a list (any list but 0 and 1 is "oth.bin") through
// GetDataFilePath: readers pass noFallback 0, the writer at close 1.
std::string ToDoListFileName(int list, int noFallback);

// The first 99 characters of text.
std::string CutToDoText(const std::string& text);

// Rows from a file image: every whole record of the first 22 fills its row
// (text up to the field's first NUL, at most 99 characters); the rows
// without a whole record are left as they are.
void ToDoRowsFromFileBytes(const std::string& bytes, ToDoRows& rows);
// The 2640-byte image: each record zero-filled, then the rectangle and the
// text (cut to 99 characters) with its NUL.
std::string ToDoRowsToFileBytes(const ToDoRows& rows);

// True when no row holds a text.
bool IsEmptyList(const ToDoRows& rows);

// Writes the list through a temporary file beside path, so a failed write
// leaves the old file as it was.
FileSave WriteToDoListFile(const std::string& path, const ToDoRows& rows, StoreHost& host);

// How the loading of one list ended.
enum class ToDoListLoad {
    Read,        // from its file
    Migrated,    // no file: from the registry rows (or empty), and written at once
    Unreadable,  // the file exists but could not be read: the list starts empty
};

// The three lists of the to-do window, loaded at its opening and written at
// its closing.
class ToDoLists {
public:
    ToDoLists() = default;

    // Fills the lists in the order Work, Personal, Other. registry reads the
    // older installation's rows of a list whose file is missing.
    void Load(StoreHost& host, File& registry);
    // Writes the three files. A list whose file could not be read at loading
    // is not written while the list is still empty, so the file stays as it
    // was; a list the user has filled since is written. A file that could
    // not be written leaves the others to be written; the outcome names the
    // first that failed.
    SaveOutcome Save(StoreHost& host) const;

    ToDoRows& operator[](int list) { return m_rows[Index(list)]; }
    const ToDoRows& operator[](int list) const { return m_rows[Index(list)]; }
    ToDoListLoad LoadResult(int list) const { return m_result[Index(list)]; }
    // The list as loaded is not what its file holds (a file cut inside a row,
    // or rows carried over from the registry that could not be written):
    // it is to be written although nobody changed it.
    bool FileBehindList(int list) const { return m_fileBehind[Index(list)]; }

    // The file of a list that could not be read at loading; empty otherwise.
    const std::string& UnreadablePath(int list) const { return m_unreadablePath[Index(list)]; }
    // The file that could not be read is kept beside itself as it was (or
    // has gone): the list may be written over it from now on.
    void UnreadableFileKept(int list) { m_result[Index(list)] = ToDoListLoad::Read; }

    // The one message about the files that could not be read at loading,
    // or not whole (a file cut inside a row is kept beside it, as it was,
    // before any save can write over it); empty when every file was read
    // whole or carried over.
    std::string UnreadableMessage() const;

private:
    static int Index(int list) { return list == 0 || list == 1 ? list : 2; }
    void LoadList(int list, StoreHost& host, File& registry);

    std::array<ToDoRows, kToDoListCount> m_rows{};
    std::array<ToDoListLoad, kToDoListCount> m_result{{ToDoListLoad::Read, ToDoListLoad::Read, ToDoListLoad::Read}};
    std::array<std::string, kToDoListCount> m_unreadablePath{};
    // A file cut inside a row: the copy kept of it, and the row (from 0).
    struct CutFile {
        std::string path;
        std::string kept;
        std::size_t row = 0;
    };
    std::array<CutFile, kToDoListCount> m_cut{};
    std::array<bool, kToDoListCount> m_fileBehind{};
};

}  // namespace store

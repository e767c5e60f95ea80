#include "store/ToDoFiles.h"

#include <algorithm>
#include <cstring>

#include "store/DamagedCopy.h"
#include "store/DataFolders.h"
#include "store/RegistryImport.h"
#include "store/StoreHost.h"

namespace store {

namespace {

constexpr std::size_t kTextOffset = 16;
constexpr std::size_t kTextFieldBytes = 100;

int32_t GetInt32(const char* p)
{
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8
                                | static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
}

void PutInt32(char* p, int32_t value)
{
    const auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

bool IsEmptyList(const ToDoRows& rows)
{
    for (const ToDoEntry& row : rows)
        if (!row.text.empty())
            return false;
    return true;
}

std::string ToDoListFileName(int list, int noFallback)
{
    const char* name = list == 0 ? "per.bin" : list == 1 ? "wor.bin" : "oth.bin";
    return GetDataFilePath(name, noFallback);
}

std::string CutToDoText(const std::string& text)
{
    return text.size() > kToDoTextMaxChars ? text.substr(0, kToDoTextMaxChars) : text;
}

void ToDoRowsFromFileBytes(const std::string& bytes, ToDoRows& rows)
{
    // A file cut short or grown past its records still gives every record
    // it holds whole.
    const std::size_t records = std::min<std::size_t>(bytes.size() / kToDoRecordBytes, kToDoRowCount);
    for (std::size_t k = 0; k < records; ++k) {
        const char* record = bytes.data() + k * kToDoRecordBytes;
        ToDoEntry& row = rows[k];
        row.left = GetInt32(record);
        row.top = GetInt32(record + 4);
        row.right = GetInt32(record + 8);
        row.bottom = GetInt32(record + 12);
        const char* text = record + kTextOffset;
        const void* nul = std::memchr(text, '\0', kToDoTextMaxChars);
        row.text.assign(text, nul ? static_cast<const char*>(nul) - text : kToDoTextMaxChars);
    }
}

std::string ToDoRowsToFileBytes(const ToDoRows& rows)
{
    std::string bytes(kToDoFileBytes, '\0');
    for (std::size_t k = 0; k < rows.size(); ++k) {
        char* record = &bytes[k * kToDoRecordBytes];
        const ToDoEntry& row = rows[k];
        PutInt32(record, row.left);
        PutInt32(record + 4, row.top);
        PutInt32(record + 8, row.right);
        PutInt32(record + 12, row.bottom);
        // A text holds no NUL of its own in practice; one that did ends there.
        const std::size_t n = std::min(std::strlen(row.text.c_str()), kToDoTextMaxChars);
        std::memcpy(record + kTextOffset, row.text.data(), n);
        static_assert(kToDoTextMaxChars < kTextFieldBytes, "the terminator fits the field");
    }
    return bytes;
}

FileSave WriteToDoListFile(const std::string& path, const ToDoRows& rows, StoreHost& host)
{
    return host.WriteFileSafely(path, ToDoRowsToFileBytes(rows));
}

void ToDoLists::Load(StoreHost& host, File& registry)
{
    for (int list : {1, 0, 2})
        LoadList(list, host, registry);
}

void ToDoLists::LoadList(int list, StoreHost& host, File& registry)
{
    const int i = Index(list);
    ToDoRows& rows = m_rows[i];
    rows = ToDoRows{};
    m_unreadablePath[i].clear();
    m_cut[i] = CutFile();
    m_fileBehind[i] = false;
    const std::string path = ToDoListFileName(list, 0);
    if (!host.PathExists(path)) {
        for (int r = 0; r < kToDoRowCount; ++r) {
            std::string text;
            if (registry.OpenToDoKey(r, list))
                registry.ReadString("notes", text);
            rows[r].text = CutToDoText(text);
        }
        // A failure is repaired by the list's save after the pause.
        m_fileBehind[i] = WriteToDoListFile(path, rows, host) != FileSave::Saved;
        m_result[i] = ToDoListLoad::Migrated;
        return;
    }
    // Only the first 22 records count: of a larger file, however large,
    // nothing more is read.
    std::string bytes;
    const FileRead read = host.ReadFileStart(path, kToDoFileBytes, bytes);
    std::string kept;
    if (read == FileRead::Ok && bytes.size() % kToDoRecordBytes != 0) {
        // Cut inside a row: the save writes the list whole, so the file as
        // it was is kept first; without a copy it is not read at all.
        const std::string name = list == 0 ? "per" : list == 1 ? "wor" : "oth";
        kept = KeepDamagedCopy(host, path, name + ".damaged");
    }
    if (read != FileRead::Ok || (bytes.size() % kToDoRecordBytes != 0 && kept.empty())) {
        m_result[i] = ToDoListLoad::Unreadable;
        m_unreadablePath[i] = path;
        return;
    }
    if (!kept.empty()) {
        m_cut[i] = CutFile{path, kept, bytes.size() / kToDoRecordBytes};
        // Written whole once the pause has passed, so that the cut is told
        // once and not kept again at every opening.
        m_fileBehind[i] = true;
    }
    ToDoRowsFromFileBytes(bytes, rows);
    m_result[i] = ToDoListLoad::Read;
}

SaveOutcome ToDoLists::Save(StoreHost& host) const
{
    SaveOutcome outcome;
    for (int list = 0; list < kToDoListCount; ++list) {
        if (m_result[list] == ToDoListLoad::Unreadable && IsEmptyList(m_rows[list]))
            continue;  // the file may still hold the rows nobody could read
        const std::string path = ToDoListFileName(list, 1);
        const FileSave result = WriteToDoListFile(path, m_rows[list], host);
        // The other files are still written; the first failure is told.
        if (result != FileSave::Saved && outcome.result == FileSave::Saved)
            outcome = SaveOutcome{result, path};
    }
    return outcome;
}

std::string ToDoLists::UnreadableMessage() const
{
    std::string files;
    int count = 0;
    for (int list = 0; list < kToDoListCount; ++list) {
        if (m_result[list] != ToDoListLoad::Unreadable)
            continue;
        files += "\n" + m_unreadablePath[list];
        ++count;
    }
    std::string text;
    if (count == 1)
        text = "The to-do list file could not be read:" + files
               + "\n\nIts list starts empty, and the file is kept as it is unless you fill the list; then a copy "
                 "of it as it was is kept beside it first.";
    else if (count > 1)
        text = "The to-do list files could not be read:" + files
               + "\n\nTheir lists start empty, and each file is kept as it is unless you fill its list; then a "
                 "copy of it as it was is kept beside it first.";
    for (const CutFile& cut : m_cut) {
        if (cut.kept.empty())
            continue;
        if (!text.empty())
            text += "\n\n";
        text += "LorvoCal could not read the whole of its to-do list file " + cut.path + ": it ends inside row "
                + std::to_string(cut.row + 1) + ". The file as it was is kept as " + cut.kept
                + ". The rows before it are in the list and are saved as usual.";
    }
    return text;
}

}  // namespace store

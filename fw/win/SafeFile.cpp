#include "fw/win/SafeFile.h"

#include <algorithm>
#include <utility>

#include "fw/core/Format.h"

namespace fw {

namespace {

const char kTemporarySuffix[] = ".tmp";
constexpr std::size_t kSuffixLength = sizeof kTemporarySuffix - 1;
constexpr std::size_t kHexDigits = 4;
// The longest path the ANSI calls take: MAX_PATH with its terminator.
constexpr std::size_t kLongestPath = MAX_PATH - 1;
// Names tried before a save gives up: each taken one is a temporary that
// an interrupted save left, or one being written right now.
constexpr unsigned kNameAttempts = 64;

std::size_t TemporaryNameLength(const std::string& prefix) { return prefix.size() + kHexDigits + kSuffixLength; }

// path up to and including its last separator ("C:" for "C:name"; empty
// for a bare name, which lies in the current folder).
std::string FolderPrefix(const std::string& path)
{
    const std::string::size_type cut = path.find_last_of("\\/");
    if (cut != std::string::npos)
        return path.substr(0, cut + 1);
    return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : std::string();
}

// Runs attempt until it works, a few short tries (about a third of a second
// in all) while another program holds the file; false when it never did.
template <typename Attempt>
bool TryWhileHeld(Attempt attempt)
{
    for (DWORD pause = 20;; pause *= 2) {
        if (attempt())
            return true;
        const DWORD error = GetLastError();
        if ((error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) || pause > 160)
            return false;
        Sleep(pause);
    }
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

}  // namespace

SafeFileWriter::SafeFileWriter(std::string path, std::string temp, HANDLE file, bool flush)
    : m_path(std::move(path)), m_temp(std::move(temp)), m_file(file), m_flush(flush)
{ }

SafeFileWriter::~SafeFileWriter()
{
    if (m_file != INVALID_HANDLE_VALUE)
        CloseHandle(m_file);
    if (m_committed)
        return;
    // A scanner or indexer that opened the new temporary may hold it for a
    // moment: tried again as the replace is, before it is left for the next
    // start's clean-up.
    TryWhileHeld([this] { return DeleteFileA(m_temp.c_str()) != 0; });
}

void SafeFileWriter::Write(const char* data, std::size_t size)
{
    std::size_t done = 0;
    while (m_ok && done < size) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size - done, 1u << 20));
        DWORD written = 0;
        m_ok = WriteFile(m_file, data + done, chunk, &written, nullptr) && written == chunk;
        done += written;
    }
}

SafeWrite SafeFileWriter::Commit()
{
    if (m_committed)
        return SafeWrite::Saved;
    if (m_file == INVALID_HANDLE_VALUE)
        return SafeWrite::WriteFailed;
    if (m_flush)
        m_ok = FlushFileBuffers(m_file) != 0 && m_ok;
    m_ok = CloseHandle(m_file) != 0 && m_ok;
    m_file = INVALID_HANDLE_VALUE;
    if (!m_ok)
        return SafeWrite::WriteFailed;
    // A file that another program has open for a moment (a virus scanner,
    // an indexer, a backup tool) refuses the replace until it lets go: a
    // few short tries, about a third of a second in all, before the save
    // counts as failed.
    m_committed = TryWhileHeld([this] {
        return MoveFileExA(m_temp.c_str(), m_path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    });
    return m_committed ? SafeWrite::Saved : SafeWrite::NotReplaced;
}

bool IsSafeWriteTemporaryName(const std::string& name, const std::string& prefix)
{
    if (name.size() != TemporaryNameLength(prefix)
        || lstrcmpiA(name.substr(0, prefix.size()).c_str(), prefix.c_str()) != 0
        || lstrcmpiA(name.substr(prefix.size() + kHexDigits).c_str(), kTemporarySuffix) != 0)
        return false;
    return std::all_of(name.begin() + prefix.size(), name.begin() + prefix.size() + kHexDigits, IsHexDigit);
}

bool FitsSafeWrite(const std::string& path, const std::string& prefix)
{
    return path.size() <= kLongestPath && FolderPrefix(path).size() + TemporaryNameLength(prefix) <= kLongestPath;
}

std::size_t LongestFolderForSafeWrite(const std::string& name, const std::string& prefix)
{
    return kLongestPath - 1 - std::max(name.size(), TemporaryNameLength(prefix));
}

std::unique_ptr<SafeFileWriter> BeginSafeWrite(const std::string& path, bool flush, const std::string& prefix)
{
    // Checked before anything is made: a name cut by the system would leave
    // a file that nothing removes.
    if (!FitsSafeWrite(path, prefix))
        return nullptr;
    const std::string folder = FolderPrefix(path);
    const unsigned start = GetTickCount() ^ GetCurrentProcessId();
    for (unsigned attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string temp = folder + prefix + fw::Format("%04X", (start + attempt) & 0xFFFFu) + kTemporarySuffix;
        HANDLE file = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            return std::unique_ptr<SafeFileWriter>(new SafeFileWriter(path, temp, file, flush));
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            return nullptr;
    }
    return nullptr;
}

SafeWrite WriteFileSafely(const std::string& path, const std::string& bytes, const std::string& prefix)
{
    std::unique_ptr<SafeFileWriter> writer = BeginSafeWrite(path, true, prefix);
    if (!writer)
        return SafeWrite::NoTemporary;
    writer->Write(bytes.data(), bytes.size());
    return writer->Commit();
}

void RemoveLeftTemporaryFiles(const std::string& folder, const std::string& prefix)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + prefix + "*" + kTemporarySuffix).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        // The pattern matches short names too, and more than four digits:
        // only the long name decides.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsSafeWriteTemporaryName(found.cFileName, prefix))
            DeleteFileA((folder + found.cFileName).c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

}  // namespace fw

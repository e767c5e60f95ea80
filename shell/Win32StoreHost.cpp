#include "shell/Win32StoreHost.h"

#include <shellapi.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "fw/core/LocalTime.h"
#include "fw/win/MessageBox.h"
#include "fw/win/SafeFile.h"
#include "fw/win/Timers.h"
#include "store/DataFolders.h"
#include "store/TimerIds.h"
#include "ui/ProgramSaves.h"

namespace shell {

namespace {

// How a safe write ended, in the store's words: a file that could not be
// replaced counts, as one without a temporary, as one not opened.
store::FileSave FileSaveOf(fw::SafeWrite ending)
{
    switch (ending) {
    case fw::SafeWrite::Saved:
        return store::FileSave::Saved;
    case fw::SafeWrite::NoTemporary:
    case fw::SafeWrite::NotReplaced:
        return store::FileSave::NotOpened;
    case fw::SafeWrite::WriteFailed:
        break;
    }
    return store::FileSave::WriteFailed;
}

store::FileSave SaveFileSafely(const std::string& path, const std::string& bytes)
{
    return FileSaveOf(fw::WriteFileSafely(path, bytes, ui::kSaveTemporaryPrefix));
}

// The store's writer over the framework's, with the program's temporaries.
class StoreFileWriter : public store::PieceFileWriter {
public:
    explicit StoreFileWriter(std::unique_ptr<fw::SafeFileWriter> file) : m_file(std::move(file)) { }
    void Write(const char* data, std::size_t size) override { m_file->Write(data, size); }
    store::FileSave Commit() override { return FileSaveOf(m_file->Commit()); }

private:
    std::unique_ptr<fw::SafeFileWriter> m_file;
};

// A folder as Windows compares it: lower case, no trailing separator.
std::string FolderKey(std::string folder)
{
    if (!folder.empty())
        CharLowerBuffA(folder.data(), static_cast<DWORD>(folder.size()));
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    return folder;
}

// A save into one of the program's own folders that has gone since the
// start (deleted, a profile moved) makes it again, so that the save and
// every one after it can succeed. No other folder is ever made: a path the
// user chose that has gone fails as it is.
void RemakeOwnFolderOf(const std::string& path)
{
    const std::string::size_type cut = path.find_last_of("\\/");
    if (cut == std::string::npos || cut == 0)
        return;
    const std::string folder = path.substr(0, cut);
    const DWORD attributes = GetFileAttributesA(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES || !store::HasStoreHost())
        return;
    const std::string key = FolderKey(folder);
    // The data folder is made again by asking for it.
    if (key == FolderKey(store::GetDataFilePath("", 1)))
        return;
    if (!store::NotesFolderPath().empty() && key == FolderKey(store::NotesFolderPath()))
        CreateDirectoryA(folder.c_str(), nullptr);
}

HKEY ToHkey(store::StoreRegKey key) { return reinterpret_cast<HKEY>(key); }

// The value's type and size, or false when it does not exist.
bool QueryValue(store::StoreRegKey key, const std::string& name, DWORD& type, DWORD& size)
{
    if (key == 0)
        return false;
    size = 0;
    type = REG_NONE;
    return RegQueryValueExA(ToHkey(key), name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
}

}  // namespace

Win32StoreHost::Win32StoreHost(HWND timerWindow) : m_timerWindow(nullptr) { SetTimerWindow(timerWindow); }

Win32StoreHost::~Win32StoreHost()
{
    if (m_timerWindow)
        KillTimers();
}

// The store's timers are marked as this host's in the framework's map, so
// that they end with it and no other timer of the window does.
void Win32StoreHost::KillTimers() { fw::KillOwnedCallbackTimers(m_timerWindow, this); }

bool Win32StoreHost::IsTimerArmed(unsigned id) const
{
    return m_timerWindow != nullptr && fw::HasCallbackTimer(m_timerWindow, id);
}

void Win32StoreHost::SetTimerWindow(HWND window)
{
    // Timers left on a former window are no longer the store's.
    if (m_timerWindow && m_timerWindow != window)
        KillTimers();
    m_timerWindow = window;
}

std::uint32_t Win32StoreHost::LoadBitmapFile(const std::string& path)
{
    HANDLE image = LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    // GDI handles carry 32 significant bits, also in 64-bit processes.
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(image));
}

std::int64_t Win32StoreHost::NowSeconds() { return fw::CurrentTimeSeconds(); }

void Win32StoreHost::Pause(unsigned milliseconds) { Sleep(milliseconds); }

std::string Win32StoreHost::UpperCase(const std::string& text)
{
    std::string upper(text);
    if (!upper.empty())
        CharUpperBuffA(upper.data(), static_cast<DWORD>(upper.size()));
    return upper;
}

void Win32StoreHost::BringInPages(void* at, std::size_t bytes)
{
    // Locking makes every page of the range present in one call; they stay
    // when it is unlocked. Beyond the process's quota of locked pages the
    // lock fails, and the pages come with their faults as before.
    if (VirtualLock(at, bytes))
        VirtualUnlock(at, bytes);
}

std::string Win32StoreHost::ModulePath()
{
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0)
            return std::string();
        if (n < buffer.size())
            return std::string(buffer.data(), n);
        if (buffer.size() >= 32768)
            return std::string(buffer.data(), n);
        buffer.resize(buffer.size() * 2);
    }
}

std::string Win32StoreHost::UserName()
{
    char buffer[257];
    DWORD size = sizeof buffer;
    if (!GetUserNameA(buffer, &size))
        return std::string();
    buffer[sizeof buffer - 1] = '\0';
    return buffer;
}

bool Win32StoreHost::EnvironmentVariable(const std::string& name, std::string& value)
{
    const DWORD needed = GetEnvironmentVariableA(name.c_str(), nullptr, 0);
    if (needed == 0)
        return false;
    std::vector<char> buffer(needed + 1);
    const DWORD n = GetEnvironmentVariableA(name.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0 || n >= buffer.size())
        return false;
    value.assign(buffer.data(), n);
    return true;
}

std::string Win32StoreHost::CurrentFolder()
{
    const DWORD needed = GetCurrentDirectoryA(0, nullptr);
    if (needed == 0)
        return std::string();
    std::vector<char> buffer(needed + 1);
    const DWORD n = GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
    std::string folder(buffer.data(), n < buffer.size() ? n : 0);
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    return folder;
}

bool Win32StoreHost::PathExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::uint64_t Win32StoreHost::FileSizeHint(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)
        || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return 0;
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool Win32StoreHost::FileWriteTime(const std::string& path, std::int64_t& seconds)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return false;
    // 100-ns steps since 1601; 1970 is 11,644,473,600 s later.
    const std::uint64_t steps = (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32)
                                | data.ftLastWriteTime.dwLowDateTime;
    seconds = static_cast<std::int64_t>(steps / 10000000u) - 11644473600LL;
    return true;
}

bool Win32StoreHost::IsFolder(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32StoreHost::MakeFolder(const std::string& path) { return CreateDirectoryA(path.c_str(), nullptr) != 0; }

bool Win32StoreHost::MoveFileReplace(const std::string& from, const std::string& to)
{
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED) != 0;
}

bool Win32StoreHost::RemoveFile(const std::string& path)
{
    if (DeleteFileA(path.c_str()))
        return true;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

namespace {

// Shared for reading only: a writer that still holds the file makes the open
// fail, so a half-written file is never taken for a whole one. Unless whole
// is false, a file too large to be read whole is not opened.
store::FileRead OpenForReading(const std::string& path, HANDLE& file, ULONGLONG& size, bool whole = true)
{
    file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        switch (GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
            return store::FileRead::Missing;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return store::FileRead::Busy;
        default:
            return store::FileRead::Failed;
        }
    }
    LARGE_INTEGER length;
    if (!GetFileSizeEx(file, &length)) {
        CloseHandle(file);
        return store::FileRead::Failed;
    }
    if (whole && static_cast<ULONGLONG>(length.QuadPart) > store::kMaxWholeFileBytes) {
        CloseHandle(file);
        return store::FileRead::TooLarge;
    }
    size = static_cast<ULONGLONG>(length.QuadPart);
    return store::FileRead::Ok;
}

// Fills buffer[0, want) unless the file ends first; false on a read error.
bool ReadFull(HANDLE file, char* buffer, size_t want, size_t& got)
{
    got = 0;
    while (got < want) {
        DWORD n = 0;
        if (!ReadFile(file, buffer + got, static_cast<DWORD>(want - got), &n, nullptr))
            return false;
        if (n == 0)
            break;
        got += n;
    }
    return true;
}

}  // namespace

store::FileRead Win32StoreHost::ReadWholeFile(const std::string& path, std::string& bytes)
{
    HANDLE file;
    ULONGLONG size = 0;
    store::FileRead result = OpenForReading(path, file, size);
    if (result != store::FileRead::Ok)
        return result;
    std::string data(static_cast<size_t>(size), '\0');
    size_t got = 0;
    // A file that changed its length since the open is not taken for whole.
    if (ReadFull(file, &data[0], data.size(), got) && got == data.size())
        bytes.swap(data);
    else
        result = store::FileRead::Failed;
    CloseHandle(file);
    return result;
}

store::FileRead Win32StoreHost::ReadFileInPieces(const std::string& path, std::size_t pieceBytes,
                                                 const PieceSink& consume)
{
    HANDLE file;
    ULONGLONG size = 0;
    store::FileRead result = OpenForReading(path, file, size);
    if (result != store::FileRead::Ok)
        return result;
    std::vector<char> piece(std::max<std::size_t>(pieceBytes, 1));
    for (;;) {
        size_t got = 0;
        if (!ReadFull(file, piece.data(), piece.size(), got)) {
            result = store::FileRead::Failed;
            break;
        }
        if (got > 0)
            consume(piece.data(), got);
        if (got < piece.size())
            break;
    }
    CloseHandle(file);
    return result;
}

store::FileRead Win32StoreHost::ReadFileStart(const std::string& path, std::size_t maxBytes, std::string& bytes)
{
    HANDLE file;
    ULONGLONG size = 0;
    store::FileRead result = OpenForReading(path, file, size, false);
    if (result != store::FileRead::Ok)
        return result;
    std::string data(static_cast<size_t>(std::min<ULONGLONG>(size, maxBytes)), '\0');
    size_t got = 0;
    if (ReadFull(file, &data[0], data.size(), got)) {
        data.resize(got);
        bytes.swap(data);
    } else {
        result = store::FileRead::Failed;
    }
    CloseHandle(file);
    return result;
}

store::FileSave Win32StoreHost::WriteFileSafely(const std::string& path, const std::string& bytes)
{
    RemakeOwnFolderOf(path);
    return SaveFileSafely(path, bytes);
}

std::unique_ptr<store::PieceFileWriter> Win32StoreHost::BeginSafeWrite(const std::string& path, bool flush)
{
    RemakeOwnFolderOf(path);
    std::unique_ptr<fw::SafeFileWriter> file = fw::BeginSafeWrite(path, flush, ui::kSaveTemporaryPrefix);
    if (!file)
        return nullptr;
    return std::make_unique<StoreFileWriter>(std::move(file));
}

fw::WriterThread& Win32StoreHost::Writer()
{
    if (!m_writer)
        m_writer = std::make_unique<fw::WriterThread>();
    return *m_writer;
}

void Win32StoreHost::WriteFileSafelyLater(const std::string& path, const std::string& bytes, WriteDone done)
{
    // The job takes its own copy of the path, and only reads the bytes.
    // A job that throws (no memory for the path) has written nothing. The
    // program's folders are looked up here, on the store's thread.
    RemakeOwnFolderOf(path);
    auto result = std::make_shared<store::FileSave>(store::FileSave::NotOpened);
    Writer().Post([path, &bytes, result] { *result = SaveFileSafely(path, bytes); },
                  [result, done = std::move(done)] { done(*result); });
}

void Win32StoreHost::GrowBytesLater(std::string& bytes, std::size_t size, GrowDone done)
{
    // A growth that fails for want of memory leaves the buffer as it was.
    Writer().Post([&bytes, size] { bytes.resize(size); }, std::move(done));
}

void Win32StoreHost::FinishWrites()
{
    if (m_writer)
        m_writer->Finish();
}

void Win32StoreHost::RemoveLeftTemporaryFiles(const std::string& folder)
{
    fw::RemoveLeftTemporaryFiles(folder, ui::kSaveTemporaryPrefix);
}

bool Win32StoreHost::RegOpenUserKey(const std::string& subKey, store::StoreRegKey& key)
{
    key = 0;
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, subKey.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return false;
    key = reinterpret_cast<store::StoreRegKey>(handle);
    return true;
}

void Win32StoreHost::RegCloseUserKey(store::StoreRegKey key)
{
    if (key != 0)
        RegCloseKey(ToHkey(key));
}

bool Win32StoreHost::RegGetString(store::StoreRegKey key, const std::string& name, std::size_t maxChars,
                                  std::string& text)
{
    DWORD type = 0, size = 0;
    if (!QueryValue(key, name, type, size) || type != REG_SZ)
        return false;
    // Room for maxChars characters, a terminator and one byte more, so that
    // a longer value shows itself even when it was stored unterminated.
    std::vector<char> buffer(maxChars + 2, '\0');
    DWORD got = static_cast<DWORD>(buffer.size());
    const LONG status
        = RegQueryValueExA(ToHkey(key), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &got);
    if (status != ERROR_SUCCESS || type != REG_SZ || got > buffer.size())
        return false;
    size_t length = 0;
    while (length < got && buffer[length] != '\0')
        ++length;
    if (length > maxChars)
        return false;
    text.assign(buffer.data(), length);
    return true;
}

bool Win32StoreHost::RegGetDword(store::StoreRegKey key, const std::string& name, std::uint32_t& value)
{
    DWORD type = 0, size = 0;
    if (!QueryValue(key, name, type, size) || type != REG_DWORD || size != sizeof(DWORD))
        return false;
    DWORD data = 0;
    DWORD got = sizeof data;
    if (RegQueryValueExA(ToHkey(key), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&data), &got)
            != ERROR_SUCCESS
        || type != REG_DWORD || got != sizeof data)
        return false;
    value = data;
    return true;
}

bool Win32StoreHost::RegGetBinary(store::StoreRegKey key, const std::string& name, void* buffer, std::size_t length)
{
    DWORD type = 0, size = 0;
    if (!QueryValue(key, name, type, size) || type != REG_BINARY || size != length)
        return false;
    std::vector<BYTE> data(length + 1);
    DWORD got = static_cast<DWORD>(data.size());
    if (RegQueryValueExA(ToHkey(key), name.c_str(), nullptr, &type, data.data(), &got) != ERROR_SUCCESS
        || type != REG_BINARY || got != length)
        return false;
    if (length)
        memcpy(buffer, data.data(), length);
    return true;
}

bool Win32StoreHost::ArmTimer(unsigned id, std::uint32_t periodMs)
{
    if (!m_timerWindow || id == 0)
        return false;
    // The id is the one asked for; SetTimer's answer only says whether it worked.
    // The store's callback may open message boxes, whose loops dispatch
    // further timers.
    return fw::SetCallbackTimer(
        m_timerWindow, id, periodMs, [this](UINT_PTR fired) { OnStoreTimer(static_cast<unsigned>(fired)); }, this);
}

void Win32StoreHost::DisarmTimer(unsigned id)
{
    if (m_timerWindow)
        fw::KillCallbackTimer(m_timerWindow, id);
}

void Win32StoreHost::OnStoreTimer(unsigned id) { store::ReminderTimerProc(id); }

bool Win32StoreHost::ArmSaveTimer(unsigned id, std::uint32_t periodMs, SaveTimerFired fired)
{
    if (!m_timerWindow || id == 0)
        return false;
    // Armed again, the id starts its period anew; it fires once.
    return fw::SetOneShotTimer(m_timerWindow, id, periodMs, [fired](UINT_PTR) { fired(); }, this);
}

void Win32StoreHost::DisarmSaveTimer(unsigned id)
{
    if (m_timerWindow)
        fw::KillCallbackTimer(m_timerWindow, id);
}

int Win32StoreHost::ShowMessage(const std::string& text, unsigned flags)
{
    // The store's flag and answer values are the Win32 ones.
    return fw::ShowMessage(text, flags);
}

bool Win32StoreHost::ShellOpen(const std::string& verb, const std::string& file, const std::string& parameters)
{
    HINSTANCE result = ShellExecuteA(nullptr, verb.empty() ? nullptr : verb.c_str(), file.c_str(),
                                     parameters.empty() ? nullptr : parameters.c_str(), nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace shell

// The platform services the store uses pass this one interface: the clock,
// process facts, files, the registry, timers on the main frame's window,
// message boxes and the shell. The program implements it over Win32; tests
// use an in-memory fake. What the store tells the windows goes the other way,
// as events (store/StoreEvents.h). The store itself never includes
// windows.h, so the Win32 values it needs are plain constants here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace store {

// Message-box flags and answers, numerically equal to the Win32 MB_* and
// ID* values so the host can pass them through unchanged.
namespace storemb {
constexpr unsigned kOk = 0x00000000u;
constexpr unsigned kOkCancel = 0x00000001u;
constexpr unsigned kYesNoCancel = 0x00000003u;
constexpr unsigned kYesNo = 0x00000004u;
constexpr unsigned kIconStop = 0x00000010u;
constexpr unsigned kIconQuestion = 0x00000020u;
constexpr unsigned kIconExclamation = 0x00000030u;
constexpr unsigned kIconInformation = 0x00000040u;

constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;
}  // namespace storemb

// How reading a whole file ended.
enum class FileRead {
    Ok,        // bytes holds the whole file
    Missing,   // no such file
    Busy,      // exists but another program holds it open for writing; try later
    Failed,    // exists but could not be read (access denied, a folder, a read error)
    TooLarge,  // exists but is larger than kMaxWholeFileBytes: nothing was read
};

// Files above this are never read whole: no data file of the program comes
// near it, and a damaged or mistaken one must not exhaust the memory.
constexpr std::uint64_t kMaxWholeFileBytes = 256u * 1024u * 1024u;

// How saving a file ended.
enum class FileSave {
    Saved,        // written and in place (or, where nothing is to be kept, removed)
    NotOpened,    // the file could not be opened for writing: no temporary beside it, or its replace refused
    WriteFailed,  // a write, the flush or the close failed after the file had opened
    NotRemoved,   // a file that was to go could not be deleted
};

// A file written through a temporary file in the same folder. Commit puts it
// in place and is Saved only when every write, the flush, the close and the
// replace worked; a writer destroyed without a successful Commit removes its
// temporary file and leaves the old file at the path as it was.
class PieceFileWriter {
public:
    virtual ~PieceFileWriter() = default;
    virtual void Write(const char* data, std::size_t size) = 0;
    virtual FileSave Commit() = 0;
};

// An open registry key under HKEY_CURRENT_USER; 0 is no key.
using StoreRegKey = std::uintptr_t;

class StoreHost {
public:
    virtual ~StoreHost() = default;

    // --- clock: seconds since 1970-01-01 UTC (local conversions go through
    // fw::LocalTime and its time-zone seam)
    virtual std::int64_t NowSeconds() = 0;
    // Waits that long: a file another program is still writing is tried
    // again a little later.
    virtual void Pause(unsigned milliseconds) = 0;

    // --- memory
    // Asks for the pages of a block of fresh memory all at once, before the
    // block is filled. Where the first touch of a page is dear (a virtual
    // machine's page faults), one request costs far less than a fault per
    // page; where it is not, the pages are simply left to the faults.
    virtual void BringInPages(void* /*at*/, std::size_t /*bytes*/) { }

    // --- text
    // text with its letters upper-cased as the program's ANSI code page
    // cases them (CharUpperBuff), so that a case-insensitive search also
    // matches letters beyond A to Z. By default the letters a to z only.
    virtual std::string UpperCase(const std::string& text);

    // --- process
    // The full path of the program file, as GetModuleFileName gives it.
    virtual std::string ModulePath() = 0;
    // The Windows user name; empty when it cannot be read.
    virtual std::string UserName() = 0;
    // False when the variable is not set.
    virtual bool EnvironmentVariable(const std::string& name, std::string& value) = 0;
    // The current directory, without a trailing backslash.
    virtual std::string CurrentFolder() = 0;

    // --- files (paths are Windows paths; relative ones resolve in the
    // current folder)
    virtual bool PathExists(const std::string& path) = 0;  // file or folder
    // The size of a file in bytes, to size what a read will fill; 0 when it
    // cannot be told. Only a hint: the read itself says what the file holds.
    virtual std::uint64_t FileSizeHint(const std::string& /*path*/) { return 0; }
    // When the file was last written, in seconds since 1970 UTC; false when
    // that cannot be told.
    virtual bool FileWriteTime(const std::string& /*path*/, std::int64_t& /*seconds*/) { return false; }
    virtual bool IsFolder(const std::string& path) = 0;
    virtual bool MakeFolder(const std::string& path) = 0;
    // Moves or renames, replacing an existing target.
    virtual bool MoveFileReplace(const std::string& from, const std::string& to) = 0;
    // True also when there was nothing to delete.
    virtual bool RemoveFile(const std::string& path) = 0;
    // Reads the whole file as bytes. It is opened so that a writer still
    // holding it gives Busy rather than a half-written read.
    virtual FileRead ReadWholeFile(const std::string& path, std::string& bytes) = 0;
    // Reads the file from its start in pieces of pieceBytes (only the last
    // may be shorter), handing each to consume as it arrives, so a large
    // file never needs one buffer of its size. Opened as ReadWholeFile opens
    // it. Failed after some pieces means a read error part-way through.
    using PieceSink = std::function<void(const char* data, std::size_t size)>;
    virtual FileRead ReadFileInPieces(const std::string& path, std::size_t pieceBytes, const PieceSink& consume) = 0;
    // Reads at most maxBytes from the start of the file, whatever its size
    // (no TooLarge): for a file of which only the first bytes count.
    virtual FileRead ReadFileStart(const std::string& path, std::size_t maxBytes, std::string& bytes) = 0;
    // Writes bytes to a temporary file in the same folder, checks every
    // write, the flush and the close, then replaces path with it. Unless
    // Saved the old file at path is untouched.
    virtual FileSave WriteFileSafely(const std::string& path, const std::string& bytes) = 0;
    // The same, piece by piece; null when the temporary file cannot be made.
    // Without flush the data is not forced to the disk before the replace:
    // for copies that a lost write must not cost the time of a flush.
    virtual std::unique_ptr<PieceFileWriter> BeginSafeWrite(const std::string& path, bool flush) = 0;
    // Writes bytes to path as WriteFileSafely does (a temporary file, every
    // write, the flush and the close checked, then put in place), without
    // the store's thread waiting for the disk: done(result) comes later on the
    // store's thread, after the done of every write begun before it. bytes
    // must stay alive and unchanged until then. Here the write is made at
    // once and done is called before the return; the program's host writes
    // on a thread of its own.
    using WriteDone = std::function<void(FileSave result)>;
    virtual void WriteFileSafelyLater(const std::string& path, const std::string& bytes, WriteDone done)
    {
        done(WriteFileSafely(path, bytes));
    }
    // Makes bytes size bytes long (zeros past its old end) the same way, in
    // turn with the writes: the first touch of a large buffer's fresh pages
    // then costs the writer, not the store's thread, which encodes into it
    // later. bytes is the writer's until done comes. Here it is done at once.
    using GrowDone = std::function<void()>;
    virtual void GrowBytesLater(std::string& bytes, std::size_t size, GrowDone done)
    {
        bytes.resize(size);
        done();
    }
    // Waits for every write and growth begun here and calls its done before
    // it returns: the exit must not end the process during a write.
    virtual void FinishWrites() { }
    // Removes from folder the temporary files that the program's own safe
    // writes leave behind when the program is killed during one; no other
    // file. folder ends with a backslash.
    virtual void RemoveLeftTemporaryFiles(const std::string& folder) = 0;

    // Loads a bitmap file (LoadImage, LR_LOADFROMFILE); 0 when it cannot be
    // loaded. The handle is a GDI handle cut to 32 bits (GDI handles carry 32
    // significant bits on 64-bit Windows too).
    virtual std::uint32_t LoadBitmapFile(const std::string& path) = 0;

    // --- registry, read only
    // Opens HKEY_CURRENT_USER\subKey for reading; false and key 0 when it
    // does not exist.
    virtual bool RegOpenUserKey(const std::string& subKey, StoreRegKey& key) = 0;
    virtual void RegCloseUserKey(StoreRegKey key) = 0;
    // True only when the value exists as REG_SZ of at most maxChars
    // characters; the text is read bounded and cut at its first zero.
    virtual bool RegGetString(StoreRegKey key, const std::string& name, std::size_t maxChars, std::string& text) = 0;
    // True only when the value exists as REG_DWORD.
    virtual bool RegGetDword(StoreRegKey key, const std::string& name, std::uint32_t& value) = 0;
    // True only when the value exists as REG_BINARY of exactly length bytes.
    virtual bool RegGetBinary(StoreRegKey key, const std::string& name, void* buffer, std::size_t length) = 0;

    // --- timers on the main frame's window. When one fires the host calls
    // store::ReminderTimerProc(id) (store/TimerIds.h) for ids armed here.
    virtual bool ArmTimer(unsigned id, std::uint32_t periodMs) = 0;
    virtual void DisarmTimer(unsigned id) = 0;
    // A save's one-shot timer (store/FileSaver.h), armed under id (the
    // store's kSaveTimerId, or one of the allocator's): fired runs once,
    // periodMs from now; armed again, it starts anew. False when it could
    // not be armed.
    using SaveTimerFired = std::function<void()>;
    virtual bool ArmSaveTimer(unsigned id, std::uint32_t periodMs, SaveTimerFired fired) = 0;
    virtual void DisarmSaveTimer(unsigned id) = 0;

    // --- user interface
    // A modal message box captioned with the application title; flags are
    // storemb::k* values, the answer a storemb::kId* value.
    virtual int ShowMessage(const std::string& text, unsigned flags) = 0;
    // A save's failure was recorded (store/SaveFailures.h): the program
    // tells it later, from its own message loop, never from inside the call.
    virtual void SaveFailureRecorded() { }
    // ShellExecute with the given verb (empty = default), file and
    // parameters, shown normally, no working folder.
    virtual bool ShellOpen(const std::string& verb, const std::string& file, const std::string& parameters) = 0;
};

// The one host of the program (not owned). The program sets it before the
// store is used; tests set their fake.
void SetStoreHost(StoreHost* host);
StoreHost& TheStoreHost();
bool HasStoreHost();
// The host's BringInPages, when there is a host: the store's blocks may be
// made before one is set.
void BringInPages(void* at, std::size_t bytes);

}  // namespace store

/*
 * Exercises the Windows store host against the real file system, registry, timers and message
 * loop: replacing saves through temporaries, whole, piece-wise and bounded-start reads, clearing
 * of leftover temporaries, path-length limits, typed registry reads, window timers, background
 * saves, message boxes and bitmap loading. TempFolder and ScratchKey give each test a folder or
 * registry key named by the process id, and their destructors remove it. PumpFor and PumpUntil run
 * the thread's message loop, which timer firings and the callbacks of later writes depend on.
 * Tests that change process-wide state (the store host, the notes folder, the message box handler)
 * set it back before they end.
 */
#include "fw/win/Timers.h"
#include "shell/Win32StoreHost.h"

#include "fw/win/MessageBox.h"
#include "fw/win/SafeFile.h"
#include "store/DataFolders.h"
#include "ui/ProgramSaves.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

namespace shell {
namespace {

// A folder of its own under the temporary folder, removed afterwards.
class TempFolder {
public:
    TempFolder()
    {
        // The folder name carries the process id, so test runs in parallel processes each get
        // their own folder.
        char base[MAX_PATH];
        GetTempPathA(MAX_PATH, base);
        m_path = std::string(base) + "lorvo_store_win_" + std::to_string(GetCurrentProcessId());
        // A failure here, for example because the folder already exists, is ignored; each test's
        // later expectations show whether the folder is usable.
        CreateDirectoryA(m_path.c_str(), nullptr);
    }
    ~TempFolder()
    {
        // Cleanup goes only one level deep. Each entry is tried both as a file and as an empty
        // folder, so an empty subfolder made by a test is removed too. The calls on "." and ".."
        // simply fail.
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((m_path + "\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                std::string file = m_path + "\\" + found.cFileName;
                // The attributes are cleared first because DeleteFileA refuses a read-only file.
                SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(file.c_str());
                RemoveDirectoryA(file.c_str());
            } while (FindNextFileA(search, &found));
            FindClose(search);
        }
        // The folder itself can be removed only once it is empty, so this comes after the loop.
        RemoveDirectoryA(m_path.c_str());
    }
    // Joins with a backslash, so `dir / "a\\b.bin"` names a path two levels down without creating
    // anything.
    std::string operator/(const std::string& name) const { return m_path + "\\" + name; }
    const std::string& path() const { return m_path; }
    // Names of the files in the folder.
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((m_path + "\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                // Folders, including "." and "..", are left out, so counts such as `Files().size()
                // == 1` refer to files only.
                if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    names.push_back(found.cFileName);
            } while (FindNextFileA(search, &found));
            FindClose(search);
        }
        return names;
    }

private:
    std::string m_path;
};

// Fails the current test with the path in the message, but still returns whatever was read, an
// empty string if nothing was, so the caller's comparison also runs.
std::string ReadBack(Win32StoreHost& host, const std::string& path)
{
    std::string bytes;
    EXPECT_EQ(host.ReadWholeFile(path, bytes), store::FileRead::Ok) << path;
    return bytes;
}

TEST(Win32StoreHostTest, ProcessFacts)
{
    Win32StoreHost host;
    const std::string module = host.ModulePath();
    // The module path must name the test executable itself.
    EXPECT_NE(module.find("test_store_win"), std::string::npos) << module;
    EXPECT_FALSE(host.UserName().empty());
    SetEnvironmentVariableA("LORVO_TEST_VARIABLE", "some value");
    std::string value;
    EXPECT_TRUE(host.EnvironmentVariable("LORVO_TEST_VARIABLE", value));
    EXPECT_EQ(value, "some value");
    SetEnvironmentVariableA("LORVO_TEST_VARIABLE", nullptr);
    // Because the variable is unset, a failed lookup must leave its output argument as it was;
    // "kept" shows that it did.
    value = "kept";
    EXPECT_FALSE(host.EnvironmentVariable("LORVO_TEST_VARIABLE", value));
    EXPECT_EQ(value, "kept");
    const std::string folder = host.CurrentFolder();
    ASSERT_FALSE(folder.empty());
    // The current folder is expected without a trailing separator, unlike the folder passed to
    // RemoveLeftTemporaryFiles below.
    EXPECT_NE(folder.back(), '\\');
    EXPECT_TRUE(host.IsFolder(folder));
    EXPECT_GT(host.NowSeconds(), 1600000000);
}

TEST(Win32StoreHostTest, FilesWriteReadCopyMoveAndDelete)
{
    TempFolder dir;
    Win32StoreHost host;
    const std::string path = dir / "data.bin";
    EXPECT_FALSE(host.PathExists(path));
    std::string bytes;
    EXPECT_EQ(host.ReadWholeFile(path, bytes), store::FileRead::Missing);
    // A missing parent folder reports Missing, the same as a missing file, not Failed.
    EXPECT_EQ(host.ReadWholeFile(dir / "no such folder\\x.bin", bytes), store::FileRead::Missing);

    // With 300000 bytes of the pattern `i * 7`, truncated, shifted or reordered blocks all differ
    // from the original.
    std::string content(300000, '\0');
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7);
    ASSERT_EQ(host.WriteFileSafely(path, content), store::FileSave::Saved);
    EXPECT_EQ(ReadBack(host, path), content);
    // Overwriting with shorter and then empty content shows the old file is replaced whole rather
    // than written over in place.
    ASSERT_EQ(host.WriteFileSafely(path, "second"), store::FileSave::Saved);
    EXPECT_EQ(ReadBack(host, path), "second");
    ASSERT_EQ(host.WriteFileSafely(path, ""), store::FileSave::Saved);
    EXPECT_EQ(ReadBack(host, path), "");
    // After three replacing saves, exactly one file remains, so each save removed its temporary.
    EXPECT_EQ(dir.Files().size(), 1u) << "no temporary file is left";

    ASSERT_EQ(host.WriteFileSafely(dir / "copy.bin", "third"), store::FileSave::Saved);
    EXPECT_TRUE(host.MoveFileReplace(dir / "copy.bin", dir / "moved.bin"));
    EXPECT_FALSE(host.PathExists(dir / "copy.bin"));
    EXPECT_TRUE(host.MoveFileReplace(dir / "moved.bin", path)) << "replaces an existing file";
    EXPECT_EQ(ReadBack(host, path), "third");

    EXPECT_TRUE(host.RemoveFile(path));
    EXPECT_FALSE(host.PathExists(path));
    EXPECT_TRUE(host.RemoveFile(path)) << "nothing to delete is no error";

    EXPECT_TRUE(host.MakeFolder(dir / "sub"));
    EXPECT_TRUE(host.IsFolder(dir / "sub"));
    EXPECT_FALSE(host.MakeFolder(dir / "sub"));
    // Reading a folder is Failed, which keeps it apart from the Missing case above.
    EXPECT_EQ(host.ReadWholeFile(dir / "sub", bytes), store::FileRead::Failed);
}

TEST(Win32StoreHostTest, FailedSafeSaveKeepsTheOldFile)
{
    TempFolder dir;
    Win32StoreHost host;
    const std::string path = dir / "keep.bin";
    ASSERT_EQ(host.WriteFileSafely(path, "precious"), store::FileSave::Saved);

    // A target that cannot be replaced: another program holds it open.
    HANDLE holder = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    // The holder shares only reading, so the host cannot replace or delete the file while it is
    // open.
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_EQ(host.WriteFileSafely(path, "damaged"), store::FileSave::NotOpened);
    CloseHandle(holder);
    EXPECT_EQ(ReadBack(host, path), "precious");
    EXPECT_EQ(dir.Files().size(), 1u) << "the temporary file is removed";

    EXPECT_EQ(host.WriteFileSafely(dir / "missing folder\\x.bin", "data"), store::FileSave::NotOpened);
    // BeginSafeWrite shows failure to open as a null writer rather than a writer that fails later.
    EXPECT_EQ(host.BeginSafeWrite(dir / "missing folder\\x.bin", true), nullptr);

    // A writer given up before its commit, and one whose commit cannot
    // replace the file.
    {
        auto writer = host.BeginSafeWrite(path, true);
        ASSERT_NE(writer, nullptr);
        writer->Write("half", 4);
    }
    holder = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    // The file is held again before this writer begins, so Write succeeds on the temporary and
    // only the replacing step in Commit fails.
    auto writer = host.BeginSafeWrite(path, false);
    ASSERT_NE(writer, nullptr);
    writer->Write("whole", 5);
    EXPECT_EQ(writer->Commit(), store::FileSave::NotOpened);
    CloseHandle(holder);
    // The writer is destroyed only after the holder is closed, and the check below expects no
    // temporary to remain.
    writer.reset();
    EXPECT_EQ(ReadBack(host, path), "precious");
    EXPECT_EQ(dir.Files().size(), 1u);
}

TEST(Win32StoreHostTest, FileStillBeingWrittenIsBusy)
{
    TempFolder dir;
    Win32StoreHost host;
    const std::string path = dir / "gdatain.txt";
    // Another writer holds the file open with sharing of reads and writes, which the host must
    // report as Busy.
    HANDLE writer = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                                0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(writer, "2025|3|", 7, &written, nullptr);
    std::string bytes = "untouched";
    EXPECT_EQ(host.ReadWholeFile(path, bytes), store::FileRead::Busy);
    // A Busy read leaves the caller's buffer as it was.
    EXPECT_EQ(bytes, "untouched");
    CloseHandle(writer);
    EXPECT_EQ(ReadBack(host, path), "2025|3|");
}

TEST(Win32StoreHostTest, PiecesAreFullButTheLastAndOpenAsAWholeRead)
{
    TempFolder dir;
    Win32StoreHost host;
    struct Case {
        // Each case gives the file size, the piece size asked for and the exact sizes the callback
        // must receive, in order.
        size_t fileBytes, pieceBytes;
        std::vector<size_t> pieces;
    } cases[] = {
        {0, 4, {}},
        {8, 4, {4, 4}},
        {10, 4, {4, 4, 2}},
        {3, 4, {3}},
        {300000, 65280, {65280, 65280, 65280, 65280, 38880}},
    };
    // The same path is rewritten for every case, so each read sees only that case's content.
    for (const Case& c : cases) {
        // For the last case, 300000 bytes in pieces of 65280 gives four full pieces (261120 bytes)
        // and a last piece of 300000 − 261120 = 38880. An empty file gives no call at all.
        std::string content(c.fileBytes, '\0');
        for (size_t i = 0; i < content.size(); ++i)
            content[i] = static_cast<char>(i * 13);
        const std::string path = dir / "pieces.bin";
        ASSERT_EQ(host.WriteFileSafely(path, content), store::FileSave::Saved);
        std::vector<size_t> sizes;
        std::string joined;
        EXPECT_EQ(host.ReadFileInPieces(path, c.pieceBytes,
                                        [&](const char* data, size_t size) {
                                            sizes.push_back(size);
                                            joined.append(data, size);
                                        }),
                  store::FileRead::Ok);
        EXPECT_EQ(sizes, c.pieces) << c.fileBytes << " bytes in pieces of " << c.pieceBytes;
        EXPECT_EQ(joined, content);
    }

    int calls = 0;
    auto count = [&](const char*, size_t) { ++calls; };
    EXPECT_EQ(host.ReadFileInPieces(dir / "missing.bin", 4, count), store::FileRead::Missing);
    const std::string held = dir / "held.bin";
    HANDLE writer = CreateFileA(held.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                                0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    EXPECT_EQ(host.ReadFileInPieces(held, 4, count), store::FileRead::Busy);
    CloseHandle(writer);
    ASSERT_TRUE(host.MakeFolder(dir / "sub"));
    EXPECT_EQ(host.ReadFileInPieces(dir / "sub", 4, count), store::FileRead::Failed);
    // None of the three failures (Missing, Busy, Failed) called the callback, not even with
    // partial data.
    EXPECT_EQ(calls, 0);
}

// A file of that size whose bytes cost nothing: all but its start is a hole.
bool MakeSparseFile(const std::string& path, const std::string& start, LONGLONG size)
{
    // Sharing 0 keeps other openers out until the size is set and the handle closed.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    LARGE_INTEGER end;
    end.QuadPart = size;
    const bool ok = WriteFile(file, start.data(), static_cast<DWORD>(start.size()), &written, nullptr)
                    && SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    CloseHandle(file);
    return ok;
}

// Over 256 MB a file is not read whole nor in pieces, and says why; its
// start is still read.
TEST(Win32StoreHostTest, AFileTooLargeToReadWholeStillGivesItsStart)
{
    TempFolder dir;
    Win32StoreHost host;
    const std::string path = dir / "huge.bin";
    const std::string start = "first row" + std::string(3000, 'x');
    // 300 MB is above the 256 MB bound, so the whole and piece-wise reads must both refuse it.
    ASSERT_TRUE(MakeSparseFile(path, start, LONGLONG{300} * 1024 * 1024));
    std::string bytes = "untouched";
    EXPECT_EQ(host.ReadWholeFile(path, bytes), store::FileRead::TooLarge);
    // A TooLarge read leaves the caller's buffer untouched.
    EXPECT_EQ(bytes, "untouched");
    int pieces = 0;
    EXPECT_EQ(host.ReadFileInPieces(path, 4096, [&](const char*, size_t) { ++pieces; }), store::FileRead::TooLarge);
    EXPECT_EQ(pieces, 0);
    // ReadFileStart reads the file's first 2640 bytes however large the file is. Here they are
    // "first row" followed by the first 2631 'x' characters.
    EXPECT_EQ(host.ReadFileStart(path, 2640, bytes), store::FileRead::Ok);
    EXPECT_EQ(bytes, start.substr(0, 2640));

    // Exactly 256 MB is read whole; a short file gives what it holds.
    ASSERT_TRUE(MakeSparseFile(path, "", LONGLONG{256} * 1024 * 1024));
    // `pieces` is still 0 here because of the check above. 256 MB in pieces of 64 MB gives exactly
    // 4 calls, which shows the bound lets this size through.
    EXPECT_EQ(host.ReadFileInPieces(path, 64 * 1024 * 1024, [&](const char*, size_t) { ++pieces; }),
              store::FileRead::Ok);
    EXPECT_EQ(pieces, 4);
    ASSERT_EQ(host.WriteFileSafely(path, "short"), store::FileSave::Saved);
    // Asking for more bytes than the file holds is not an error: the five bytes come back whole.
    EXPECT_EQ(host.ReadFileStart(path, 2640, bytes), store::FileRead::Ok);
    EXPECT_EQ(bytes, "short");
    EXPECT_EQ(host.ReadFileStart(dir / "missing.bin", 2640, bytes), store::FileRead::Missing);
    // Sharing 0 denies every other open, so ReadFileStart reports Busy just as the other reads do.
    HANDLE holder = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(host.ReadFileStart(path, 2640, bytes), store::FileRead::Busy);
    CloseHandle(holder);
    DeleteFileA(path.c_str());
}

// A save writes through a temporary of the program's own name beside its
// file; only such names are cleared at the next start, nothing else.
TEST(Win32StoreHostTest, TheStartRemovesOnlyTheTemporariesOfInterruptedSaves)
{
    TempFolder dir;
    Win32StoreHost host;
    {
        // The target does not exist yet, so the only file in the folder during the write is the
        // temporary.
        auto writer = host.BeginSafeWrite(dir / "LorvoCal.bin", true);
        ASSERT_NE(writer, nullptr);
        writer->Write("half", 4);
        const std::vector<std::string> during = dir.Files();
        ASSERT_EQ(during.size(), 1u);
        // The temporary's name must be one that IsSafeWriteTemporaryName recognises with the
        // program's save prefix, because that is the test the start-up cleanup uses.
        EXPECT_TRUE(fw::IsSafeWriteTemporaryName(during[0], ui::kSaveTemporaryPrefix)) << during[0];
        // A second save at the same moment gets a name of its own.
        auto other = host.BeginSafeWrite(dir / "settings.bin", true);
        ASSERT_NE(other, nullptr);
        // Two writers in progress at the same time hold two distinct temporaries.
        EXPECT_EQ(dir.Files().size(), 2u);
    }
    // Both writers were destroyed without Commit, and each removed its own temporary; neither
    // target was made.
    EXPECT_TRUE(dir.Files().empty());

    // The names in `own` differ only in letter case and hex digits. The names in `others` each
    // differ from that pattern in one way: too many or too few digits, a non-hex digit, an extra
    // extension, a leading character, or a different prefix or form altogether.
    const char* const own[] = {"~LorvoCal-1A2B.tmp", "~lorvocal-00ff.TMP", "~LorvoCal-0000.tmp"};
    const char* const others[] = {
        "~LorvoCal-12345.tmp", "~LorvoCal-12G4.tmp", "~LorvoCal-1A2B.tmp.txt", "x~LorvoCal-1A2B.tmp",
        "~LorvoCal-1A2.tmp",   "lvc1A2B.tmp",        "LorvoCal.bin",           "20240305.txt",
    };
    for (const char* name : own)
        ASSERT_EQ(host.WriteFileSafely(dir / name, "left by a kill"), store::FileSave::Saved);
    for (const char* name : others)
        ASSERT_EQ(host.WriteFileSafely(dir / name, "someone's"), store::FileSave::Saved);
    ASSERT_TRUE(CreateDirectoryA((dir / "~LorvoCal-9999.tmp").c_str(), nullptr));  // a folder is never ours
    // The folder is passed with a trailing backslash, as a folder prefix to which file names are
    // appended.
    host.RemoveLeftTemporaryFiles(dir.path() + "\\");
    std::vector<std::string> left = dir.Files();
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected(std::begin(others), std::end(others));
    std::sort(expected.begin(), expected.end());
    // Both lists are sorted because the order of FindNextFileA is not guaranteed.
    EXPECT_EQ(left, expected);
    EXPECT_TRUE(host.IsFolder(dir / "~LorvoCal-9999.tmp"));
    // Files that are not ours must keep their content, not only their names.
    for (const char* name : others)
        EXPECT_EQ(ReadBack(host, dir / name), "someone's") << name;
}

// A path with no room for its temporary is refused before anything is
// made, so that a save there never leaves a file behind.
TEST(Win32StoreHostTest, ASaveWithoutRoomForItsTemporaryLeavesNothing)
{
    TempFolder dir;
    Win32StoreHost host;
    // This is the longest folder path for which the target and its temporary both fit. The test
    // fixes it at 240 for this file name and prefix.
    const std::size_t longest = fw::LongestFolderForSafeWrite("LorvoCal.bin", ui::kSaveTemporaryPrefix);
    EXPECT_EQ(longest, 240u);
    // Folders of each length around the limit, nested in steps the system takes.
    for (std::size_t length : {longest - 1, longest, longest + 1, longest + 7, std::size_t{247}, std::size_t{255}}) {
        SCOPED_TRACE(length);
        std::string folder = dir.path();
        std::vector<std::string> made;
        // Each step adds a backslash and a name of `name` characters, so it grows the path by
        // `name + 1`.
        while (folder.size() < length) {
            const std::size_t remaining = length - folder.size();
            // A remaining length above 62 takes 61 characters (a 60-character name). At exactly 62
            // a 59-character name leaves 2, which a 1-character name then fills; a 60-character
            // name would leave 1, which needs an empty name. At 61 or less, `remaining - 1`
            // finishes the path exactly.
            const std::size_t name = remaining > 61 ? (remaining == 62 ? 59 : 60) : remaining - 1;
            folder += "\\" + std::string(name, 'f');
            // An already existing folder is fine because the same nested names are reused across
            // lengths. Any other failure stops the nesting, and the check below handles it.
            if (!CreateDirectoryA(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
                break;
            made.push_back(folder);
        }
        // If nesting stopped short, the save cannot be tried at this length. That is allowed only
        // above 247 characters.
        if (folder.size() != length || !host.IsFolder(folder)) {
            // Beyond 247 characters the system may refuse the folder itself.
            EXPECT_GT(length, 247u) << "the folder must be made to try the save";
        } else {
            const bool fits = length <= longest;
            // FitsSafeWrite and the real save must agree with the computed limit at every length
            // tried.
            EXPECT_EQ(fw::FitsSafeWrite(folder + "\\LorvoCal.bin", ui::kSaveTemporaryPrefix), fits);
            // At lengths above the limit the save is refused up front, and the listing below shows
            // that neither the target nor a temporary was left.
            EXPECT_EQ(host.WriteFileSafely(folder + "\\LorvoCal.bin", "entries") == store::FileSave::Saved, fits);
            WIN32_FIND_DATAA found;
            HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
            std::vector<std::string> names;
            if (search != INVALID_HANDLE_VALUE) {
                do {
                    // Unlike TempFolder::Files, this listing keeps subfolders, so anything a
                    // refused save created would show up. Only the dot entries are skipped.
                    if (std::strcmp(found.cFileName, ".") && std::strcmp(found.cFileName, ".."))
                        names.push_back(found.cFileName);
                } while (FindNextFileA(search, &found));
                FindClose(search);
            }
            EXPECT_EQ(names, fits ? std::vector<std::string>{"LorvoCal.bin"} : std::vector<std::string>{});
            DeleteFileA((folder + "\\LorvoCal.bin").c_str());
        }
        // Folders are removed deepest first, because RemoveDirectoryA works only on empty folders.
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            RemoveDirectoryA(it->c_str());
    }
}

class ScratchKey {
public:
    // The key name carries the process id, so parallel test processes do not share values.
    ScratchKey() : m_path("Software\\LorvoCalTest" + std::to_string(GetCurrentProcessId())) { }
    // RegDeleteTreeA removes the key together with all its subkeys and values.
    ~ScratchKey() { RegDeleteTreeA(HKEY_CURRENT_USER, m_path.c_str()); }
    // `sub` is appended to the key path as it is given, so it must start with a backslash.
    // ASSERT_EQ in a void method returns from Put only, not from the test.
    void Put(const std::string& sub, const char* name, DWORD type, const void* data, DWORD size)
    {
        HKEY key;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, (m_path + sub).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
        RegCloseKey(key);
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

TEST(Win32StoreHostTest, RegistryValuesAreReadByTypeAndBounded)
{
    ScratchKey scratch;
    // s255 sits exactly at the bound of 255 used in the RegGetString calls below, and s256 is one
    // character over it.
    const std::string s255(255, 's'), s256(256, 'l');
    // The sizes give the stored byte count: "hello" with 6 includes the terminating zero, "abc"
    // with 3 has none. "max" stores 256 bytes, 255 characters plus the zero.
    scratch.Put("\\v", "text", REG_SZ, "hello", 6);
    scratch.Put("\\v", "unterminated", REG_SZ, "abc", 3);
    scratch.Put("\\v", "max", REG_SZ, s255.c_str(), 256);
    scratch.Put("\\v", "max unterminated", REG_SZ, s255.c_str(), 255);
    scratch.Put("\\v", "long", REG_SZ, s256.c_str(), 257);
    scratch.Put("\\v", "long unterminated", REG_SZ, s256.c_str(), 256);
    // The stored value holds a zero in the middle. The table below expects reading to stop there
    // and give "ab".
    scratch.Put("\\v", "inner zero", REG_SZ, "ab\0cd", 6);
    const DWORD number = 0x9BFFFF;
    scratch.Put("\\v", "number", REG_DWORD, &number, 4);
    const unsigned char blob[60] = {1, 2, 3};
    // Both blobs start with 1, 2, 3 and are zero after that. One is 60 bytes and the other 59, to
    // test a binary read that needs the size to match exactly.
    scratch.Put("\\v", "blob", REG_BINARY, blob, 60);
    scratch.Put("\\v", "short blob", REG_BINARY, blob, 59);

    Win32StoreHost host;
    store::StoreRegKey key = 0;
    EXPECT_FALSE(host.RegOpenUserKey(scratch.path() + "\\missing", key));
    // A failed open leaves the key at 0, the value that means "no key".
    EXPECT_EQ(key, 0u);
    ASSERT_TRUE(host.RegOpenUserKey(scratch.path() + "\\v", key));
    ASSERT_NE(key, 0u);

    const struct {
        const char* name;
        bool present;
        std::string text;
    } strings[] = {{"text", true, "hello"},          {"unterminated", true, "abc"}, {"max", true, s255},
                   {"max unterminated", true, s255}, {"long", false, ""},           {"long unterminated", false, ""},
                   {"inner zero", true, "ab"},       {"number", false, ""},         {"absent", false, ""}};
    // A value that is absent, of the wrong type, or longer than 255 characters returns false and
    // leaves `text` as "unchanged". A value without a terminating zero is still read whole.
    for (const auto& c : strings) {
        std::string text = "unchanged";
        EXPECT_EQ(host.RegGetString(key, c.name, 255, text), c.present) << c.name;
        EXPECT_EQ(text, c.present ? c.text : std::string("unchanged")) << c.name;
    }

    std::uint32_t value = 0;
    EXPECT_TRUE(host.RegGetDword(key, "number", value));
    EXPECT_EQ(value, 0x9BFFFFu);
    // A REG_SZ value is not read as a number: the type is checked, not only the size.
    EXPECT_FALSE(host.RegGetDword(key, "text", value));

    unsigned char buffer[60] = {};
    EXPECT_TRUE(host.RegGetBinary(key, "blob", buffer, 60));
    EXPECT_EQ(buffer[2], 3);
    // A binary read succeeds only when the stored size equals the buffer size. Here 59 stored
    // bytes against a buffer of 60 fails, and so do 60 stored bytes against a buffer of 59.
    EXPECT_FALSE(host.RegGetBinary(key, "short blob", buffer, 60));
    EXPECT_FALSE(host.RegGetBinary(key, "blob", buffer, 59));
    // A REG_DWORD value is refused by the binary read even with a matching 4-byte buffer.
    EXPECT_FALSE(host.RegGetBinary(key, "number", buffer, 4));
    host.RegCloseUserKey(key);

    // Reading through key 0 returns false without touching the registry.
    EXPECT_FALSE(host.RegGetDword(0, "number", value)) << "no key reads nothing";
}

// A hidden window for the timers, and a host that records what fired.
class RecordingHost : public Win32StoreHost {
public:
    using Win32StoreHost::Win32StoreHost;
    // Ids in the order their timers fired, filled from OnStoreTimer on the thread that pumps
    // messages.
    std::vector<unsigned> fired;

protected:
    // This override is where the host delivers only the timers it armed itself; the timer set with
    // SetTimer below must never arrive here.
    void OnStoreTimer(unsigned id) override
    {
        fired.push_back(id);
        // Disarming on the first firing makes each timer count once. Without it, a 20 ms timer
        // would repeat during the 300 ms pump, and `fired` would no longer have exactly two
        // entries.
        DisarmTimer(id);
    }
};

HWND MakeHiddenWindow()
{
    // HWND_MESSAGE makes a message-only window, which is never shown. The built-in STATIC class
    // needs no registration.
    return CreateWindowExA(0, "STATIC", "timers", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr),
                           nullptr);
}

void PumpFor(DWORD milliseconds)
{
    const DWORD start = GetTickCount();
    MSG msg;
    // The unsigned subtraction still gives the elapsed time when the tick count wraps around.
    while (GetTickCount() - start < milliseconds) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // The short sleep between passes keeps the loop from spinning at full speed while it waits
        // for timers.
        Sleep(5);
    }
}

TEST(Win32StoreHostTest, TimersFireWithTheIdAskedFor)
{
    HWND window = MakeHiddenWindow();
    ASSERT_NE(window, nullptr);
    {
        RecordingHost host(window);
        ASSERT_TRUE(host.ArmTimer(3001u + 40000u, 20));
        ASSERT_TRUE(host.ArmTimer(17, 20));
        ASSERT_TRUE(host.ArmTimer(18, 20));
        // A timer disarmed before it fires is never delivered.
        host.DisarmTimer(18);
        EXPECT_FALSE(host.IsTimerArmed(18));
        EXPECT_TRUE(host.IsTimerArmed(17));
        // A timer on the same window that the store did not arm is not its.
        SetTimer(window, 99, 10, nullptr);
        PumpFor(300);
        KillTimer(window, 99);
        ASSERT_EQ(host.fired.size(), 2u);
        // Both timers are due after the same 20 ms, so either may fire first.
        EXPECT_TRUE((host.fired[0] == 17 && host.fired[1] == 43001) || (host.fired[0] == 43001 && host.fired[1] == 17));
        EXPECT_FALSE(host.ArmTimer(0, 10)) << "id 0 is no timer";
        // A 100000 ms callback timer on the same window never fires during the test. It only shows
        // that the host's destructor kills its own timers and not this one.
        ASSERT_TRUE(fw::SetCallbackTimer(window, 98, 100000, [](UINT_PTR) { }));
    }
    // The host's timers end with it; another callback of the window stays.
    EXPECT_FALSE(fw::HasCallbackTimer(window, 17));
    EXPECT_FALSE(fw::HasCallbackTimer(window, 43001));
    EXPECT_TRUE(fw::HasCallbackTimer(window, 98));
    fw::KillCallbackTimer(window, 98);
    // A host made without a window cannot arm timers.
    RecordingHost noWindow;
    EXPECT_FALSE(noWindow.ArmTimer(5, 10)) << "no window, no timer";
    DestroyWindow(window);
}

// Handles messages until condition holds or ten seconds pass.
template <class Condition>
bool PumpUntil(Condition condition)
{
    // The 10-second cap makes a write that never finishes fail the test instead of hanging it.
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > 10000)
            return false;
        // Each pass handles the pending messages, so callbacks posted to this thread run inside
        // PumpUntil.
        PumpFor(5);
    }
    return true;
}

// Bytes of the size of a data file of 100,000 entries, each write's own.
std::string BigBytes(char fill) { return std::string(20u << 20, fill); }

TEST(Win32StoreHostTest, LaterWritesAreMadeInOrderAndToldOnTheThreadThatAsked)
{
    TempFolder dir;
    Win32StoreHost host;
    const std::string path = dir / "LorvoCal.bin";
    const std::string first = BigBytes('1'), second = "second", third = BigBytes('3');
    std::vector<std::string> told;
    std::vector<DWORD> threads;
    // `done` builds one callback per write. It captures `which` by value, because each call's
    // label must outlive the call, and everything else by reference.
    auto done = [&](const char* which) {
        return [&, which](store::FileSave result) {
            told.push_back(std::string(which) + (result == store::FileSave::Saved ? " written" : " failed"));
            threads.push_back(GetCurrentThreadId());
        };
    };
    // All three writes go to the same path. The first and third are 20 MB, so the short second
    // write would finish first if the writes were not kept in order.
    host.WriteFileSafelyLater(path, first, done("first"));
    host.WriteFileSafelyLater(path, second, done("second"));
    host.WriteFileSafelyLater(path, third, done("third"));
    // Right after the calls, nothing has been told: results arrive only as posted messages, which
    // the pump below delivers.
    EXPECT_TRUE(told.empty()) << "told only through the thread's messages, never from within the call";

    ASSERT_TRUE(PumpUntil([&] { return told.size() == 3; }));
    EXPECT_EQ(told, (std::vector<std::string>{"first written", "second written", "third written"}));
    // Every callback ran on the test's own thread, not on the thread that did the writing.
    EXPECT_EQ(threads, std::vector<DWORD>(3, GetCurrentThreadId()));
    // Compared with EXPECT_TRUE so that a mismatch reports only the failure, without printing two
    // 20 MB strings.
    EXPECT_TRUE(ReadBack(host, path) == third) << "the last write begun is the file";
    EXPECT_EQ(dir.Files(), std::vector<std::string>{"LorvoCal.bin"}) << "no temporary file is left";
    // The extra pumping shows that no further messages report a write a second time.
    PumpFor(100);
    EXPECT_EQ(told.size(), 3u) << "each write is told once";
}

TEST(Win32StoreHostTest, ALaterWriteThatFailsKeepsTheOldFileWholeAndLeavesNoTemporary)
{
    TempFolder dir;
    Win32StoreHost host;
    const std::string path = dir / "LorvoCal.bin";
    const std::string old = BigBytes('o');
    ASSERT_EQ(host.WriteFileSafely(path, old), store::FileSave::Saved);
    // A target that cannot be replaced: another program holds it open.
    HANDLE holder = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    const std::string bytes = BigBytes('n');
    std::vector<store::FileSave> results;
    auto note = [&](store::FileSave result) { results.push_back(result); };
    host.WriteFileSafelyLater(path, bytes, note);
    // The second write fails because its folder does not exist, not because of a held file, and is
    // reported the same way.
    host.WriteFileSafelyLater(dir / "missing folder\\LorvoCal.bin", bytes, note);
    ASSERT_TRUE(PumpUntil([&] { return results.size() == 2; }));
    CloseHandle(holder);
    EXPECT_EQ(results, (std::vector<store::FileSave>{store::FileSave::NotOpened, store::FileSave::NotOpened}))
        << "the result is the safe writer's own";
    EXPECT_TRUE(ReadBack(host, path) == old);
    EXPECT_EQ(dir.Files(), std::vector<std::string>{"LorvoCal.bin"});
}

// A save that finds the notes folder gone (deleted after the start, a
// profile moved) makes it again, whichever way it writes; a folder that is
// not the program's own is never made.
TEST(Win32StoreHostTest, ASaveMakesTheNotesFolderAgainAndNoOtherFolder)
{
    TempFolder dir;
    Win32StoreHost host;
    store::SetStoreHost(&host);
    const std::string notes = dir / "notes";
    // The current notes folder is saved here and restored at the end, so later tests see the same
    // process-wide setting.
    const std::string before = store::NotesFolderPath();
    store::RecordNotesFolder(notes + "\\");
    const struct {
        const char* how;
        std::function<store::FileSave(const std::string& path)> write;
    } ways[] = {
        {"at once", [&](const std::string& path) { return host.WriteFileSafely(path, "notes"); }},
        {"later",
         [&](const std::string& path) {
             std::optional<store::FileSave> result;
             const std::string bytes = "notes";
             host.WriteFileSafelyLater(path, bytes, [&](store::FileSave r) { result = r; });
             // The result of PumpUntil is ignored. If the write never reports, value_or turns that
             // into NotOpened and the expectation fails.
             PumpUntil([&] { return result.has_value(); });
             return result.value_or(store::FileSave::NotOpened);
         }},
        {"in pieces",
         [&](const std::string& path) {
             // The piece writer stands for the third way of saving, through BeginSafeWrite, Write
             // and Commit.
             std::unique_ptr<store::PieceFileWriter> writer = host.BeginSafeWrite(path, true);
             if (!writer)
                 return store::FileSave::NotOpened;
             writer->Write("notes", 5);
             return writer->Commit();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        // The folder is removed before each way, so each way must make it again itself.
        RemoveDirectoryA(notes.c_str());
        ASSERT_FALSE(host.IsFolder(notes));
        EXPECT_EQ(way.write(notes + "\\20240315.txt"), store::FileSave::Saved);
        EXPECT_EQ(ReadBack(host, notes + "\\20240315.txt"), "notes");
        DeleteFileA((notes + "\\20240315.txt").c_str());

        // A missing folder that is not the recorded notes folder is not made, and the save reports
        // NotOpened.
        EXPECT_EQ(way.write(dir / "elsewhere\\20240315.txt"), store::FileSave::NotOpened);
        EXPECT_FALSE(host.IsFolder(dir / "elsewhere")) << "only the program's own folder is made";
    }
    RemoveDirectoryA(notes.c_str());
    store::RecordNotesFolder(before);
    store::SetStoreHost(nullptr);
}

// A scanner's hold on a file, let go of a little later.
DWORD WINAPI LetGoSoon(LPVOID held)
{
    // The 60 ms delay closes the handle only after the test thread has started destroying the
    // writer.
    Sleep(60);
    CloseHandle(static_cast<HANDLE>(held));
    return 0;
}

// A temporary that another program opened for a moment (a scanner) is
// still removed when the save that made it fails.
TEST(Win32StoreHostTest, AFailedSaveRemovesItsTemporaryOnceTheScannerLetsGo)
{
    TempFolder dir;
    Win32StoreHost host;
    const std::string path = dir / "LorvoCal.bin";
    ASSERT_EQ(host.WriteFileSafely(path, "old"), store::FileSave::Saved);
    std::unique_ptr<store::PieceFileWriter> writer = host.BeginSafeWrite(path, true);
    ASSERT_NE(writer, nullptr);
    writer->Write("new", 3);
    std::string temporary;
    // The temporary is the only file other than the target, so it is found by name.
    for (const std::string& name : dir.Files())
        if (name != "LorvoCal.bin")
            temporary = dir / name;
    ASSERT_FALSE(temporary.empty());
    // The file is held, so the replace fails; then a scanner opens the
    // closed temporary and lets go of it a little later.
    HANDLE holder = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    // The held target makes the replacement fail, which leaves the temporary closed but still in
    // the folder.
    EXPECT_EQ(writer->Commit(), store::FileSave::NotOpened);
    CloseHandle(holder);
    // Sharing only reading, this handle keeps the temporary from being deleted until LetGoSoon
    // closes it.
    HANDLE scanner = CreateFileA(temporary.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(scanner, INVALID_HANDLE_VALUE);
    HANDLE letGo = CreateThread(nullptr, 0, &LetGoSoon, scanner, 0, nullptr);
    ASSERT_NE(letGo, nullptr);
    // The writer's destruction meets the held temporary. The check below, made after the scanner
    // has let go, expects the temporary gone, so the writer must have kept trying rather than
    // giving up on the first refusal.
    writer.reset();
    // The thread is waited for so that the handle is surely closed before the folder is listed.
    WaitForSingleObject(letGo, INFINITE);
    CloseHandle(letGo);
    EXPECT_EQ(dir.Files(), std::vector<std::string>{"LorvoCal.bin"}) << "the temporary was tried again";
    EXPECT_EQ(ReadBack(host, path), "old");
}

TEST(Win32StoreHostTest, FinishingWaitsForTheWritesInFlightAndTellsThemFirst)
{
    TempFolder dir;
    const std::string bytes = BigBytes('x');
    std::vector<std::string> told;
    {
        Win32StoreHost host;
        host.WriteFileSafelyLater(dir / "a.bin", bytes, [&](store::FileSave r) {
            told.push_back(r == store::FileSave::Saved ? "a" : "a failed");
        });
        host.WriteFileSafelyLater(dir / "b.bin", bytes, [&](store::FileSave r) {
            told.push_back(r == store::FileSave::Saved ? "b" : "b failed");
        });
        // FinishWrites returns only after both writes are on disk and both callbacks have run on
        // this thread.
        host.FinishWrites();
        EXPECT_EQ(told, (std::vector<std::string>{"a", "b"})) << "both told before the exit goes on";
        for (const char* name : {"a.bin", "b.bin"})
            EXPECT_TRUE(ReadBack(host, dir / name) == bytes) << name << " is whole";
        // Messages still queued after FinishWrites must not report a write a second time.
        PumpFor(100);
        EXPECT_EQ(told.size(), 2u) << "the messages that follow tell nothing twice";

        // A host that goes with a write in flight finishes it first.
        host.WriteFileSafelyLater(dir / "c.bin", bytes, [&](store::FileSave r) {
            told.push_back(r == store::FileSave::Saved ? "c" : "c failed");
        });
    }
    // Destroying the host finished the third write and reported it before the destructor returned.
    EXPECT_EQ(told, (std::vector<std::string>{"a", "b", "c"}));
    std::string c;
    // A new host reads the file, because the one that wrote it no longer exists.
    Win32StoreHost reader;
    EXPECT_EQ(reader.ReadWholeFile(dir / "c.bin", c), store::FileRead::Ok);
    EXPECT_EQ(c.size(), bytes.size());
}

// Answers the message box of this thread with IDNO, from a thread timer
// that runs inside the box's own modal loop, and keeps its texts.
class BoxAnswerer {
public:
    // A timer with no window is a thread timer. MessageBox's modal loop dispatches its WM_TIMER,
    // so Tick runs while the box is open on this thread.
    BoxAnswerer() { m_timer = SetTimer(nullptr, 0, 20, &Tick); }
    ~BoxAnswerer() { KillTimer(nullptr, m_timer); }
    // These are static because the timer callback gets no object, only the standard timer
    // arguments.
    static std::string text, caption;

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        // Ticks before the box appears find a different active window, or none, and return.
        // "#32770" is the system's dialog class, which message boxes use.
        HWND box = GetActiveWindow();
        char name[32] = {};
        if (!box || !GetClassNameA(box, name, sizeof name) || std::strcmp(name, "#32770") != 0)
            return;
        char buffer[512] = {};
        GetWindowTextA(box, buffer, sizeof buffer);
        caption = buffer;
        // The test expects the control with this id to hold the box's message text.
        GetDlgItemTextA(box, 0xFFFF, buffer, sizeof buffer);
        text = buffer;
        // Posting a click of IDNO closes the box as if the user had pressed No, so ShowMessage
        // returns IDNO.
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
    }
    UINT_PTR m_timer;
};
std::string BoxAnswerer::text, BoxAnswerer::caption;

TEST(Win32StoreHostTest, MessageBoxIsCaptionedWithTheProgramName)
{
    BoxAnswerer answerer;
    Win32StoreHost host;
    EXPECT_EQ(host.ShowMessage("Delete the other entries?", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(BoxAnswerer::caption, "LorvoCal");
    EXPECT_EQ(BoxAnswerer::text, "Delete the other entries?");
}

TEST(Win32StoreHostTest, MessagesGoThroughTheProgramsOneMessageBox)
{
    std::string seen;
    UINT seenFlags = 0;
    // With a handler set, ShowMessage shows no window: the handler receives the text and flags and
    // gives the answer.
    fw::SetMessageBoxHandler([&](const std::string& text, const std::string&, UINT flags) {
        seen = text;
        seenFlags = flags;
        return IDYES;
    });
    Win32StoreHost host;
    EXPECT_EQ(
        host.ShowMessage("Restored 3 entries from backup.", store::storemb::kOk | store::storemb::kIconInformation),
        IDYES);
    // The handler is cleared before the checks so that later tests use the real box.
    fw::SetMessageBoxHandler(nullptr);
    EXPECT_EQ(seen, "Restored 3 entries from backup.");
    // The store's own flag constants must reach the handler as the matching Windows MB_ values.
    EXPECT_EQ(seenFlags, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
}

TEST(Win32StoreHostTest, BitmapsLoadFromFilesOrGiveZero)
{
    TempFolder dir;
    Win32StoreHost host;
    // A missing file gives 0, the value that means "no bitmap".
    EXPECT_EQ(host.LoadBitmapFile(dir / "none.bmp"), 0u);
    // A 2 x 2 24-bit bitmap file.
    std::string bmp;
    auto put32 = [&bmp](uint32_t v) { bmp.append(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&bmp](uint16_t v) { bmp.append(reinterpret_cast<const char*>(&v), 2); };
    bmp += "BM";
    // The file size is the 14-byte file header, the 40-byte info header and 16 bytes of pixels, 70
    // bytes in all.
    put32(14 + 40 + 16);
    put32(0);
    // The pixels start right after the two headers, at byte 54.
    put32(14 + 40);
    put32(40);
    put32(2);
    put32(2);
    put16(1);
    put16(24);
    // Compression 0 means uncompressed pixels. Each row holds 2 × 3 = 6 bytes, padded to 8, and
    // two rows give the 16 bytes of image size that follow.
    put32(0);
    put32(16);
    // The horizontal and vertical resolution in pixels per metre, which do not affect loading.
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    bmp += std::string(16, '\x40');
    ASSERT_EQ(host.WriteFileSafely(dir / "tiny.bmp", bmp), store::FileSave::Saved);
    const std::uint32_t handle = host.LoadBitmapFile(dir / "tiny.bmp");
    ASSERT_NE(handle, 0u);
    // The host returns the handle as 32 bits. Widening through int32_t sign-extends it back into a
    // pointer-sized HBITMAP.
    HBITMAP bitmap = reinterpret_cast<HBITMAP>(static_cast<intptr_t>(static_cast<int32_t>(handle)));
    BITMAP info;
    // GetObjectA fills a whole BITMAP only for a real bitmap handle, so this also checks the
    // handle.
    ASSERT_EQ(GetObjectA(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 2);
    // The test owns the loaded bitmap and deletes it itself.
    DeleteObject(bitmap);
}

}  // namespace
}  // namespace shell

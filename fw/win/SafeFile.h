// Saving a file so that a failure never costs the old one: the bytes go to
// a temporary file beside it, every write, the flush and the close are
// checked, and only then does the temporary replace the file. A save that
// fails removes its temporary; one that the program's death interrupts
// leaves it for the next start to remove. A temporary is named with the
// caller's prefix, four hex digits and ".tmp": a program passes its own
// prefix to every call, so that the clean-up takes its files and no other.
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>
#include <string>

namespace fw {

// How a safe write ended.
enum class SafeWrite {
    Saved,        // written and in place
    NoTemporary,  // no temporary could be made beside the file
    WriteFailed,  // a write, the flush or the close failed after the temporary had opened
    NotReplaced,  // the temporary was whole, but the file refused to be replaced (read-only, held)
};

// A file being written through its temporary. Commit puts it in place;
// destroyed without a Commit that saved, it removes its temporary, and the
// file keeps what it held.
class SafeFileWriter {
public:
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    void Write(const char* data, std::size_t size);
    SafeWrite Commit();

private:
    friend std::unique_ptr<SafeFileWriter> BeginSafeWrite(const std::string&, bool, const std::string&);
    SafeFileWriter(std::string path, std::string temp, HANDLE file, bool flush);

    std::string m_path;
    std::string m_temp;
    HANDLE m_file;
    bool m_flush;
    bool m_ok = true;
    bool m_committed = false;
};

// True for a name (no folder) that the safe writer gives its temporaries
// with that prefix.
bool IsSafeWriteTemporaryName(const std::string& name, const std::string& prefix);

// True when both path and the temporary beside it fit the length the
// system's calls take; a save to a longer path could only fail.
bool FitsSafeWrite(const std::string& path, const std::string& prefix);
// The longest folder path (without its last backslash) in which a file of
// that name can be saved.
std::size_t LongestFolderForSafeWrite(const std::string& name, const std::string& prefix);

// Null when the temporary cannot be made. Without flush the data is not
// forced to the disk before the replace.
std::unique_ptr<SafeFileWriter> BeginSafeWrite(const std::string& path, bool flush, const std::string& prefix);
// The whole of bytes, flushed; unless Saved, path keeps what it held.
SafeWrite WriteFileSafely(const std::string& path, const std::string& bytes, const std::string& prefix);

// Deletes the temporaries that interrupted saves left in folder (which ends
// with a backslash): files with the writer's names for that prefix only,
// nothing else.
void RemoveLeftTemporaryFiles(const std::string& folder, const std::string& prefix);

}  // namespace fw

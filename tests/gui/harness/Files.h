// Files as a test looks at them, and waiting with the message loop running
// for what the program writes to them (its saves run from timers).
#pragma once

#include <windows.h>

#include <string>

namespace gui {

// The whole file; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);
bool FileHolds(const std::string& path, const std::string& text);

// Run the loop until the file holds text somewhere, or holds exactly bytes;
// the time that took in ms, or -1 when it did not within timeoutMs.
long WaitForFileHolding(const std::string& path, const std::string& text, DWORD timeoutMs);
long WaitForFileBytes(const std::string& path, const std::string& bytes, DWORD timeoutMs);

// Holds a file open as another program would, so that it cannot be
// replaced: a save to it fails. Let go of at Release or the end.
class HeldFile {
public:
    explicit HeldFile(const std::string& path);
    ~HeldFile() { Release(); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool Held() const { return m_handle != INVALID_HANDLE_VALUE; }
    void Release();

private:
    HANDLE m_handle;
};

}  // namespace gui

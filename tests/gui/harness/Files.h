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

}  // namespace gui

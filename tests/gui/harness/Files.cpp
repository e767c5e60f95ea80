#include "tests/gui/harness/Files.h"

#include <functional>

#include "tests/gui/harness/Pump.h"

namespace gui {
namespace {

long MsUntil(const std::function<bool()>& condition, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    if (!PumpUntil(condition, timeoutMs))
        return -1;
    return static_cast<long>(GetTickCount() - start);
}

}  // namespace

std::string ReadFileBytes(const std::string& path)
{
    // Read as a user's other programs should: sharing delete too, so that a
    // save whose writer thread puts its file in place meanwhile is not
    // refused because of the test.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::string();
    std::string bytes;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

bool FileHolds(const std::string& path, const std::string& text)
{
    return ReadFileBytes(path).find(text) != std::string::npos;
}

long WaitForFileHolding(const std::string& path, const std::string& text, DWORD timeoutMs)
{
    return MsUntil([&] { return FileHolds(path, text); }, timeoutMs);
}

long WaitForFileBytes(const std::string& path, const std::string& bytes, DWORD timeoutMs)
{
    return MsUntil([&] { return ReadFileBytes(path) == bytes; }, timeoutMs);
}

HeldFile::HeldFile(const std::string& path)
    : m_handle(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr))
{
}

void HeldFile::Release()
{
    if (Held())
        CloseHandle(m_handle);
    m_handle = INVALID_HANDLE_VALUE;
}

}  // namespace gui

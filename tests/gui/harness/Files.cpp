#include "tests/gui/harness/Files.h"

#include <fstream>
#include <functional>
#include <iterator>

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
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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

}  // namespace gui

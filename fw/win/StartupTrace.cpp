#include "fw/win/StartupTrace.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>

namespace fw {

namespace {

struct Mark {
    const char* step;
    LARGE_INTEGER counter;
    FILETIME wall;  // the first mark only: ties the counter to the creation
};

constexpr int kMaxMarks = 64;
Mark g_marks[kMaxMarks];
int g_markCount = 0;
bool g_written = false;

int64_t Ticks(const FILETIME& t) { return (static_cast<int64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

}  // namespace

void MarkStartupStep(const char* step)
{
    if (g_written || g_markCount == kMaxMarks)
        return;
    Mark& mark = g_marks[g_markCount++];
    mark.step = step;
    if (g_markCount == 1)
        GetSystemTimeAsFileTime(&mark.wall);
    QueryPerformanceCounter(&mark.counter);
}

void WriteStartupTrace()
{
    if (g_written)
        return;
    g_written = true;
    char path[MAX_PATH] = {};
    const DWORD n = GetEnvironmentVariableA("LORVO_STARTUP_TRACE", path, sizeof path);
    if (n == 0 || n >= sizeof path || g_markCount == 0)
        return;
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        return;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    // 100 ns units from the creation to the first mark, then the counter.
    const double firstMs = static_cast<double>(Ticks(g_marks[0].wall) - Ticks(created)) / 10000.0;
    FILE* out = std::fopen(path, "ab");
    if (out == nullptr)
        return;
    for (int i = 0; i < g_markCount; ++i) {
        const double sinceFirst = static_cast<double>(g_marks[i].counter.QuadPart - g_marks[0].counter.QuadPart)
                                  * 1000.0 / static_cast<double>(frequency.QuadPart);
        std::fprintf(out, "%.2f %s\n", firstMs + sinceFirst, g_marks[i].step);
    }
    std::fputs("end\n", out);
    std::fclose(out);
}

}  // namespace fw

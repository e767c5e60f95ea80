/*
 * Keeps up to 32 start-up marks in fixed globals, each a step name and a performance-counter
 * reading, and appends them to the file named by the environment variable. The first call to
 * either function reads the variable and, when tracing, takes the wall-clock time that anchors the
 * counter. WriteStartupTrace then turns tracing off and ties the counter to the process's creation
 * time.
 */
#include "fw/win/StartupTrace.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>

namespace fw {

namespace {

struct Mark {
    const char* step;
    LARGE_INTEGER counter;
};

enum class Tracing { NotAsked, On, Off };

constexpr int kMaxMarks = 32;
Tracing g_tracing = Tracing::NotAsked;
char g_path[MAX_PATH] = {};
FILETIME g_firstWall = {};  // ties the counter to the process's creation
Mark g_marks[kMaxMarks];
int g_markCount = 0;

int64_t Ticks(const FILETIME& t) { return (static_cast<int64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

// Asked once, at the first mark: without the variable every later mark is
// one comparison.
bool TracingOn()
{
    if (g_tracing == Tracing::NotAsked) {
        const DWORD n = GetEnvironmentVariableA("LORVO_STARTUP_TRACE", g_path, sizeof g_path);
        // A missing variable (n is 0) counts as unset, and so does a value too long for the
        // buffer, for which GetEnvironmentVariableA returns the size it needs (at least MAX_PATH).
        g_tracing = n > 0 && n < sizeof g_path ? Tracing::On : Tracing::Off;
        if (g_tracing == Tracing::On)
            GetSystemTimeAsFileTime(&g_firstWall);
    }
    return g_tracing == Tracing::On;
}

}  // namespace

void MarkStartupStep(const char* step)
{
    if (!TracingOn() || g_markCount == kMaxMarks)
        return;
    Mark& mark = g_marks[g_markCount++];
    mark.step = step;
    QueryPerformanceCounter(&mark.counter);
}

void WriteStartupTrace()
{
    if (!TracingOn())
        return;
    // Turned off before any early return, so the trace is written at most once and later marks are
    // dropped.
    g_tracing = Tracing::Off;
    FILETIME created, exited, kernel, user;
    if (g_markCount == 0 || !GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        return;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    // 100 ns units from the creation to the first mark, then the counter.
    const double firstMs = static_cast<double>(Ticks(g_firstWall) - Ticks(created)) / 10000.0;
    FILE* out = std::fopen(g_path, "ab");
    if (out == nullptr)
        return;
    for (int i = 0; i < g_markCount; ++i) {
        // Example: with a frequency of 10,000,000 and a mark 25,000 counts after the first one,
        // sinceFirst is 2.5 ms, added to the creation-to-first-mark offset.
        const double sinceFirst = static_cast<double>(g_marks[i].counter.QuadPart - g_marks[0].counter.QuadPart)
                                  * 1000.0 / static_cast<double>(frequency.QuadPart);
        std::fprintf(out, "%.2f %s\n", firstMs + sinceFirst, g_marks[i].step);
    }
    std::fputs("end\n", out);
    std::fclose(out);
}

}  // namespace fw

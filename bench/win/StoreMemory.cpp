// The memory the store takes for 100,000 entries, in the Windows program's
// own build (the 32-bit one ships): writes the benchmarks' 100,000 records
// as a LorvoCal.bin in a temporary folder, then prints the process's working
// set and its committed private memory before the load, after it (loaded
// and sorted, as at start-up, through the program's own host) and after the
// store is gone, and the time the load took.
//   wine build/win32/bench/store_memory.exe
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/BenchRecords.h"
#include "shell/Win32StoreHost.h"
#include "store/All_Appointments.h"
#include "store/DataFolders.h"
#include "store/SettingsRecord.h"

namespace {

constexpr int kEntries = 100000;

struct Usage {
    double workingSetMB;
    double privateMB;
};

// The committed private pages of the address space: the heap's and the
// stacks', not the program's image. Counted page range by page range,
// because Wine reports no private bytes of a process.
double CommittedPrivateBytes()
{
    double bytes = 0;
    MEMORY_BASIC_INFORMATION info;
    const char* at = nullptr;
    while (VirtualQuery(at, &info, sizeof info) == sizeof info) {
        if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE)
            bytes += static_cast<double>(info.RegionSize);
        const char* next = static_cast<const char*>(info.BaseAddress) + info.RegionSize;
        if (next <= at)
            break;
        at = next;
    }
    return bytes;
}

Usage Measure()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return {static_cast<double>(counters.WorkingSetSize) / (1024.0 * 1024.0),
            CommittedPrivateBytes() / (1024.0 * 1024.0)};
}

void Print(const char* when, const Usage& u)
{
    std::printf("%-22s working set %7.1f MB   committed private %7.1f MB\n", when, u.workingSetMB, u.privateMB);
}

}  // namespace

int main()
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "lorvo_store_memory_" + std::to_string(GetCurrentProcessId());
    const std::string path = folder + "\\LorvoCal.bin";
    CreateDirectoryA(folder.c_str(), nullptr);

    shell::Win32StoreHost host;
    store::SetStoreHost(&host);
    store::SetDefaultSettings(store::TheSettings(), host.NowSeconds());
    store::RecordWorkingFolder();
    {
        // Written and let go of before the first figure.
        const std::string bytes = store::BenchRecords(kEntries);
        if (!host.WriteFileSafely(path, bytes)) {
            std::printf("could not write %s\n", path.c_str());
            return 1;
        }
    }

    // A first load and its release, so that the code of the load and the
    // heap's own tables count in the figure before, not as the store's.
    {
        store::All_Appointments warm;
        store::SetTheStore(&warm);
        warm.MergeRecords(store::BenchRecords(6));
        warm.Sort();
    }

    const Usage before = Measure();
    auto s = std::make_unique<store::All_Appointments>();
    store::SetTheStore(s.get());
    int read = 0;
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    s->LoadBinaryFile(path, &read);
    s->Sort();
    QueryPerformanceCounter(&end);
    const Usage loaded = Measure();
    const std::size_t entries = s->GetSize();
    s.reset();
    store::SetTheStore(nullptr);
    const Usage after = Measure();

    DeleteFileA(path.c_str());
    RemoveDirectoryA(folder.c_str());
    store::SetStoreHost(nullptr);

    std::printf("%d-bit build, %d records read, %u entries, loaded and sorted in %.1f ms\n",
                static_cast<int>(sizeof(void*) * 8), read, static_cast<unsigned>(entries),
                1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart));
    Print("before the load", before);
    Print("loaded and sorted", loaded);
    Print("store gone", after);
    std::printf("the store: working set %+.1f MB, committed private %+.1f MB (%.0f bytes an entry)\n",
                loaded.workingSetMB - before.workingSetMB, loaded.privateMB - before.privateMB,
                (loaded.privateMB - before.privateMB) * 1024.0 * 1024.0 / kEntries);
    return entries == static_cast<std::size_t>(kEntries) ? 0 : 1;
}

// The memory the store takes for 100,000 entries, in the Windows program's
// own build (the 32-bit one ships): writes the benchmarks' 100,000 records
// as a LorvoCal.bin in a temporary folder, then prints the process's working
// set and its committed private memory before the load, after it (loaded
// and sorted, as at start-up, through the program's own host), after the
// first save after a change (the buffer its saver keeps) and after the
// store is gone, and the time the load took.
//   wine build/win32/bench/store_memory.exe
// (scripts/bench-memory32 builds and runs the 32-bit one, under emulation
// where the kernel runs no 32-bit programs).
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/BenchRecords.h"
#include "fw/core/LocalTime.h"
#include "shell/Win32StoreHost.h"
#include "store/All_Appointments.h"
#include "store/An_Appointment.h"
#include "store/AppointmentRecord.h"
#include "store/DataFolders.h"
#include "store/SettingsRecord.h"
#include "store/TheStore.h"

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

// Gives back what VirtualAlloc gave.
struct Released {
    void operator()(char* memory) const { VirtualFree(memory, 0, MEM_RELEASE); }
};

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The best of three runs of `step`, in milliseconds. What a run returns is
// let go of after its time is taken.
template <typename Step>
double BestOf3(Step step)
{
    double best = 1e30;
    for (int i = 0; i < 3; ++i) {
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        [[maybe_unused]] auto kept = step();
        QueryPerformanceCounter(&end);
        best = std::min(best, Milliseconds(start, end));
    }
    return best;
}

// A store loaded from `path` as the start-up loads it, sorted or not.
std::unique_ptr<store::All_Appointments> Loaded(const std::string& path, bool sorted, unsigned& sink)
{
    auto s = std::make_unique<store::All_Appointments>();
    store::SetTheStore(s.get());
    s->LoadBinaryFile(path);
    if (sorted) {
        s->Sort();
        sink += static_cast<unsigned>(s->GetAt(0) != nullptr);
    }
    return s;
}

// Where the load's time goes: each step does what the one before it did
// and one thing more, so the differences are the costs of those things.
void PrintPhases(shell::Win32StoreHost& host, const std::string& path, const std::string& copyPath)
{
    constexpr std::size_t kPiece = 320 * store::kAppointmentRecordSize;
    unsigned sink = 0;
    const double read = BestOf3([&] {
        host.ReadFileInPieces(path, kPiece, [&](const char* data, std::size_t) { sink += data[0]; });
        return 0;
    });
    const double decode = BestOf3([&] {
        host.ReadFileInPieces(path, kPiece, [&](const char* data, std::size_t size) {
            store::AppointmentFields f;
            store::AppointmentTexts texts;
            for (std::size_t at = 0; at + store::kAppointmentRecordSize <= size; at += store::kAppointmentRecordSize) {
                store::DecodeRecordInPlace(reinterpret_cast<const unsigned char*>(data) + at, f, texts);
                sink += static_cast<unsigned>(f.day + texts.text.size());
            }
        });
        return 0;
    });
    const double times = BestOf3([&] {
        host.ReadFileInPieces(path, kPiece, [&](const char* data, std::size_t size) {
            store::AppointmentFields f;
            store::AppointmentTexts texts;
            for (std::size_t at = 0; at + store::kAppointmentRecordSize <= size; at += store::kAppointmentRecordSize) {
                store::DecodeRecordInPlace(reinterpret_cast<const unsigned char*>(data) + at, f, texts);
                int32_t t = 0;
                store::OccurrenceTimeOf(f.year, f.month, f.day, f.hour, f.minute, t);
                sink += static_cast<unsigned>(t);
            }
        });
        return 0;
    });
    const double load = BestOf3([&] { return Loaded(path, false, sink); });
    const double sorted = BestOf3([&] { return Loaded(path, true, sink); });
    store::SetTheStore(nullptr);
    const double copied = BestOf3([&] {
        std::unique_ptr<store::PieceFileWriter> copy = host.BeginSafeWrite(copyPath, false);
        host.ReadFileInPieces(path, kPiece, [&](const char* data, std::size_t size) { copy->Write(data, size); });
        return copy->Commit();
    });
    const double zone = BestOf3([&] {
        const fw::TimeZoneRule& rule = fw::CurrentTimeZone();
        for (int i = 0; i < kEntries; ++i)
            sink += static_cast<unsigned>(rule.OffsetAtUtc(1700000000 + 3600LL * i));
        return 0;
    });
    // Memory the system has not given the process a page of yet: the first
    // touch of each page is a fault, which a virtual machine makes dear.
    constexpr std::size_t kFreshBytes = 16u << 20;
    const double fresh = BestOf3([&] {
        char* memory = static_cast<char*>(VirtualAlloc(nullptr, kFreshBytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
        for (std::size_t at = 0; memory && at < kFreshBytes; at += 4096)
            memory[at] = 1;
        return std::unique_ptr<char, Released>(memory);
    });
    std::printf("where the time goes (best of 3 each, ms):\n"
                "  read the file in pieces      %7.1f\n"
                "  + decode every record        %7.1f\n"
                "  + the occurrence times       %7.1f\n"
                "  the load (entries, index)    %7.1f\n"
                "  the load and the sort        %7.1f\n"
                "  read and write the copy      %7.1f\n"
                "  %d time-zone offsets     %7.1f\n"
                "  touch 16 MB of fresh pages   %7.1f\n",
                read, decode, times, load, sorted, copied, kEntries, zone, fresh);
    if (sink == 1)
        std::printf("\n");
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
        if (host.WriteFileSafely(path, bytes) != store::FileSave::Saved) {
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
    // The first save after a change, as the program makes it: the saver's
    // buffer grows on the writer thread and is kept for the saves to come.
    s->NoteChange();
    s->Save(store::SaveKind::Periodic);
    host.FinishWrites();
    const bool savedWell = !s->HasUnsavedChanges();
    const Usage saved = Measure();
    s.reset();
    store::SetTheStore(nullptr);
    const Usage after = Measure();

    PrintPhases(host, path, folder + "\\LorvoCal.Mon.bin");
    DeleteFileA((folder + "\\LorvoCal.Mon.bin").c_str());
    DeleteFileA(path.c_str());
    RemoveDirectoryA(folder.c_str());
    store::SetStoreHost(nullptr);

    std::printf("%d-bit build, an entry %u bytes, %d records read, %u entries, loaded and sorted in %.1f ms\n",
                static_cast<int>(sizeof(void*) * 8), static_cast<unsigned>(sizeof(store::An_Appointment)), read,
                static_cast<unsigned>(entries),
                1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart));
    Print("before the load", before);
    Print("loaded and sorted", loaded);
    Print("after the first save", saved);
    Print("store gone", after);
    std::printf("the store: working set %+.1f MB, committed private %+.1f MB (%.0f bytes an entry)\n",
                loaded.workingSetMB - before.workingSetMB, loaded.privateMB - before.privateMB,
                (loaded.privateMB - before.privateMB) * 1024.0 * 1024.0 / kEntries);
    std::printf("the first save%s: working set %+.1f MB, committed private %+.1f MB (the kept buffer)\n",
                savedWell ? "" : " (failed)", saved.workingSetMB - loaded.workingSetMB, saved.privateMB - loaded.privateMB);
    return entries == static_cast<std::size_t>(kEntries) ? 0 : 1;
}

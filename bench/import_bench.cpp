// The two text imports at 10,000 and 100,000 lines into an empty store: the
// old text form read through Restore and the synchronisation peer's
// "gdatain.txt". The lines are on distinct slots, six a day from 1990 on,
// and every tenth merges its text into the slot of the line before it; in
// file order or shuffled. With wine_clock set, each reading of the clock
// costs 10 us, as it does under Wine. The counters are the time per line
// and the readings of the clock per import.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchHost.h"
#include "fw/core/Format.h"
#include "fw/core/LocalTime.h"
#include "store/All_Appointments.h"
#include "store/OldTextImport.h"
#include "store/SyncExchange.h"
#include "store/TheStore.h"
#include "store/TimerIds.h"

namespace store {
namespace {

const char kOldTextPath[] = "C:\\bench\\backup.txt";
const char kSyncPath[] = "C:\\Work\\gdatain.txt";
constexpr int64_t kWineClockNs = 10000;

BenchWorld& TheWorld()
{
    static BenchWorld world;
    return world;
}

struct Slot {
    int year, month, day, hour, minute;
};

// The slot of line i: a merging line takes the slot of the line before it.
Slot SlotOf(int i)
{
    if (i % 10 == 9)
        --i;
    Slot s{};
    fw::civil::CivilFromDays(fw::civil::DaysFromCivil(1990, 1, 1) + i / 6, s.year, s.month, s.day);
    s.hour = 8 + (i % 6) * 2;
    s.minute = (i % 2) * 30;
    return s;
}

// The lines of a file in their order, each made by line(i, slot).
template <class MakeLine>
std::string FileOf(int count, bool shuffled, MakeLine line)
{
    std::vector<int> order(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        order[static_cast<std::size_t>(i)] = i;
    if (shuffled)
        std::shuffle(order.begin(), order.end(), std::mt19937(2024));
    std::string out;
    for (int i : order)
        out += line(i, SlotOf(i));
    return out;
}

std::string TextOf(int i) { return "Appointment number " + std::to_string(i) + std::string(i % 40, 'x'); }

std::string OldTextFile(int count, bool shuffled)
{
    return FileOf(count, shuffled, [](int i, const Slot& s) {
        // A line feed, then the 4 bytes that belong to no line.
        return fw::Format("0|%d|%d|%d|%d|%d|%d|0|0|0|15|||", s.year, s.month, s.day, s.hour, s.minute, s.day)
               + TextOf(i) + "|0|0|0|200|0|1|0\nXXXX";
    });
}

std::string SyncFile(int count, bool shuffled)
{
    return FileOf(count, shuffled, [](int i, const Slot& s) {
        return fw::Format("%d|%d|%d|%d|%d|", s.year, s.month, s.day, s.hour, s.minute) + TextOf(i) + "\r\n";
    });
}

enum class Import { OldText, Sync };

// One import into a fresh store, until the order is looked at as the
// windows do next; the file is put in place beforehand, untimed.
double ImportSeconds(Import kind, const std::string& bytes, int& clockReads)
{
    BenchWorld& w = TheWorld();
    const std::string path = kind == Import::OldText ? kOldTextPath : kSyncPath;
    w.host.PutFile(path, bytes);
    auto s = std::make_unique<All_Appointments>();
    SetTheStore(s.get());
    const int readsBefore = w.host.clockReads;
    const double start = ThreadSeconds();
    if (kind == Import::OldText)
        ImportOldTextFile(*s, &path, 0);
    else
        ImportSyncFile(*s);
    benchmark::DoNotOptimize(s->GetAt(0));
    const double seconds = ThreadSeconds() - start;
    clockReads = w.host.clockReads - readsBefore;
    s.reset();
    SetTheStore(nullptr);
    // The reminders armed for the few entries due soon.
    w.host.timers.clear();
    TheTimerIds().Reset();
    return seconds;
}

void RunImport(benchmark::State& state, Import kind)
{
    BenchWorld& w = TheWorld();
    const int lines = static_cast<int>(state.range(0));
    const bool shuffled = state.range(1) != 0;
    const std::string bytes = kind == Import::OldText ? OldTextFile(lines, shuffled) : SyncFile(lines, shuffled);
    w.host.clockCostNs = state.range(2) ? kWineClockNs : 0;
    int clockReads = 0;
    double total = 0;
    for (auto _ : state) {
        const double seconds = ImportSeconds(kind, bytes, clockReads);
        total += seconds;
        state.SetIterationTime(seconds);
    }
    w.host.clockCostNs = 0;
    state.counters["ns_per_line"] = total / static_cast<double>(state.iterations()) / lines * 1e9;
    state.counters["clock_reads"] = static_cast<double>(clockReads);
}

void BM_OldTextImport(benchmark::State& state) { RunImport(state, Import::OldText); }
void BM_SyncImport(benchmark::State& state) { RunImport(state, Import::Sync); }

BENCHMARK(BM_OldTextImport)
    ->ArgNames({"lines", "shuffled", "wine_clock"})
    ->ArgsProduct({{10000, 100000}, {0, 1}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SyncImport)
    ->ArgNames({"lines", "shuffled", "wine_clock"})
    ->ArgsProduct({{10000, 100000}, {0, 1}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace store

BENCHMARK_MAIN();

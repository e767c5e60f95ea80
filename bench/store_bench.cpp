// The store at 100,000 entries: loading with the merge rule against plain
// reading and decoding, expanding a series into a full store against an
// empty one, the month view's 42 highlight questions, deletion, search and
// the memory one store takes; the week view's and the year view's layout
// over a full store beside an empty one.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/BenchHost.h"
#include "bench/BenchRecords.h"
#include "fw/core/LocalTime.h"
#include "planner/layout/WeekLayout.h"
#include "planner/layout/YearGrid.h"
#include "store/All_Appointments.h"
#include "store/DataFolders.h"
#include "store/TextSearch.h"
#include "store/TheStore.h"
#include "store/TimerIds.h"

namespace store {
namespace {

constexpr int kEntries = 100000;
const char kFile[] = "C:\\bench\\LorvoCal.bin";

BenchWorld& TheWorld()
{
    static BenchWorld world;
    return world;
}

const std::string& RecordFile()
{
    static const std::string bytes = BenchRecords(kEntries);
    return bytes;
}

std::unique_ptr<All_Appointments> LoadedStore()
{
    BenchWorld& w = TheWorld();
    w.host.PutFile(kFile, RecordFile());
    auto s = std::make_unique<All_Appointments>();
    SetTheStore(s.get());
    s->LoadBinaryFile(kFile);
    s->Sort();
    s->GetAt(0);
    return s;
}

// The floor of a load: the file read in the loader's pieces and every
// record decoded into values that are kept.
double ReadAndDecodeSeconds()
{
    BenchWorld& w = TheWorld();
    const double start = ThreadSeconds();
    std::vector<AppointmentFields> decoded;
    AppointmentRecord r;
    w.host.ReadFileInPieces(kFile, 320 * kAppointmentRecordSize, [&](const char* data, std::size_t size) {
        for (std::size_t at = 0; at + kAppointmentRecordSize <= size; at += kAppointmentRecordSize) {
            std::memcpy(r.bytes, data + at, kAppointmentRecordSize);
            decoded.emplace_back();
            DecodeRecord(r, decoded.back());
        }
    });
    benchmark::DoNotOptimize(decoded.data());
    return ThreadSeconds() - start;
}

// The load with the merge rule into an empty store, as at start-up.
double LoadWithMergeSeconds()
{
    auto s = std::make_unique<All_Appointments>();
    SetTheStore(s.get());
    const double start = ThreadSeconds();
    s->LoadBinaryFile(kFile);
    const double seconds = ThreadSeconds() - start;
    s.reset();
    SetTheStore(nullptr);
    return seconds;
}

void BM_ReadAndDecode100k(benchmark::State& state)
{
    TheWorld().host.PutFile(kFile, RecordFile());
    for (auto _ : state)
        state.SetIterationTime(ReadAndDecodeSeconds());
}
BENCHMARK(BM_ReadAndDecode100k)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LoadWithMerge100k(benchmark::State& state)
{
    TheWorld().host.PutFile(kFile, RecordFile());
    for (auto _ : state)
        state.SetIterationTime(LoadWithMergeSeconds());
}
BENCHMARK(BM_LoadWithMerge100k)->UseManualTime()->Unit(benchmark::kMillisecond);

// The two alternating from one warm state: after a warm-up of each, five
// rounds of both, the order swapped every round, so that each meets the
// memory the other has just given back. The counters are the spread of
// the five rounds' ratios and the best time of each.
void BM_LoadRatio(benchmark::State& state)
{
    TheWorld().host.PutFile(kFile, RecordFile());
    constexpr int kRounds = 5;
    std::vector<double> ratios;
    double bestDecode = 1e9, bestMerge = 1e9;
    for (auto _ : state) {
        // Twice: the first rounds settle where the C library takes the
        // memory from.
        for (int warm = 0; warm < 2; ++warm) {
            ReadAndDecodeSeconds();
            LoadWithMergeSeconds();
        }
        ratios.clear();
        for (int round = 0; round < kRounds; ++round) {
            double decode, merge;
            if (round % 2 == 0) {
                decode = ReadAndDecodeSeconds();
                merge = LoadWithMergeSeconds();
            } else {
                merge = LoadWithMergeSeconds();
                decode = ReadAndDecodeSeconds();
            }
            ratios.push_back(merge / decode);
            bestDecode = std::min(bestDecode, decode);
            bestMerge = std::min(bestMerge, merge);
        }
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["ratio_min"] = ratios.front();
    state.counters["ratio_median"] = ratios[kRounds / 2];
    state.counters["ratio_max"] = ratios.back();
    state.counters["decode_ms"] = bestDecode * 1000;
    state.counters["merge_ms"] = bestMerge * 1000;
}
BENCHMARK(BM_LoadRatio)->Iterations(1)->Unit(benchmark::kMillisecond);

// A daily series of 1000 copies at 23:45 from 1 January 2033, into an empty
// store (arg 0) or the 100,000-entry one (arg 1). Each run uses a slot of
// its own, so no copy conflicts with an earlier run.
double ExpandSeconds(All_Appointments& s, int run, bool thenSort)
{
    An_Appointment* e = new An_Appointment(s);
    e->SetDateTimeText(2033, 1, 1, 23, 45 - (run % 40), "Daily stand-up");
    e->m_repeatKind = kRepeatDaily;
    e->m_remindMinutes = -1;
    int32_t until = 0;
    OccurrenceTimeOf(2035, 12, 31, 23, 59, until);
    e->m_repeatUntil = until;
    auto start = std::chrono::steady_clock::now();
    e->ExpandRepeats();
    if (thenSort) {
        // What the day planner's commit does next: sort, and the month view
        // looks at the order.
        s.Sort();
        benchmark::DoNotOptimize(s.GetAt(0));
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Expand1000(benchmark::State& state)
{
    TheWorld();
    std::unique_ptr<All_Appointments> s = state.range(0) ? LoadedStore() : std::make_unique<All_Appointments>();
    SetTheStore(s.get());
    const bool thenSort = state.range(1) != 0;
    int run = 0;
    for (auto _ : state)
        state.SetIterationTime(ExpandSeconds(*s, run++, thenSort));
    state.counters["entries_after"] = static_cast<double>(s->GetSize());
    SetTheStore(nullptr);
}
BENCHMARK(BM_Expand1000)
    ->ArgNames({"full", "sort"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The save after a pause in the changes at 100,000 entries, as the window's
// thread makes it: every record encoded into one buffer and handed to the
// host's writer (the time). The write follows, untimed, as the program's
// writer thread makes it: kept in memory (disk 0) or a real file with its
// flush and rename (disk 1, in the benchmark's working folder); its mean is
// the counter write_ms.
void BM_Save100k(benchmark::State& state)
{
    BenchWorld& w = TheWorld();
    std::unique_ptr<All_Appointments> s = LoadedStore();
    char folder[] = "save-bench-XXXXXX";
    const bool disk = state.range(0) != 0;
    if (disk && !::mkdtemp(folder)) {
        state.SkipWithError("no folder for the file");
        return;
    }
    w.host.diskFolder = disk ? folder : "";
    w.host.holdWrites = true;
    double writeSeconds = 0;
    for (auto _ : state) {
        s->NoteChange();
        const auto start = std::chrono::steady_clock::now();
        SaveTimerProc();
        const auto handed = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(handed - start).count());
        w.host.FinishWrites();
        writeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - handed).count();
    }
    state.counters["write_ms"] = writeSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["unsaved_after"] = s->HasUnsavedChanges() ? 1 : 0;
    w.host.holdWrites = false;
    if (disk) {
        ::unlink((std::string(folder) + "/LorvoCal.bin").c_str());
        ::rmdir(folder);
    }
    w.host.diskFolder.clear();
    s.reset();
    SetTheStore(nullptr);
}
BENCHMARK(BM_Save100k)
    ->ArgNames({"disk"})
    ->Arg(0)
    ->Arg(1)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_HighlightedMonth(benchmark::State& state)
{
    auto s = LoadedStore();
    int month = 0;
    for (auto _ : state) {
        // The 42 cells of a month view: a few days of the month before, the
        // month, the first days of the next.
        const int y = 1995 + month / 12, m = 1 + month % 12;
        month = (month + 1) % 360;
        int start = fw::civil::DaysFromCivil(y, m, 1) - 3;
        int lit = 0;
        for (int i = 0; i < 42; ++i) {
            int yy, mm, dd;
            fw::civil::CivilFromDays(start + i, yy, mm, dd);
            lit += s->HasHighlightedEntryOnDate(yy, mm, dd);
        }
        benchmark::DoNotOptimize(lit);
    }
    SetTheStore(nullptr);
}
BENCHMARK(BM_HighlightedMonth)->Unit(benchmark::kMicrosecond);

void BM_DeleteDate(benchmark::State& state)
{
    auto s = LoadedStore();
    int day = 0;
    for (auto _ : state) {
        int y, m, d;
        fw::civil::CivilFromDays(fw::civil::DaysFromCivil(1991, 1, 1) + day++, y, m, d);
        s->DeleteDate(y, m, d);
    }
    SetTheStore(nullptr);
}
BENCHMARK(BM_DeleteDate)->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_RemoveWithFollowUps(benchmark::State& state)
{
    auto s = LoadedStore();
    std::size_t i = 0;
    for (auto _ : state) {
        An_Appointment* e = s->GetAt(i);
        i += 5;
        s->RemoveAppointment(e, 0, nullptr);
    }
    SetTheStore(nullptr);
}
BENCHMARK(BM_RemoveWithFollowUps)->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_FindText(benchmark::State& state)
{
    auto s = LoadedStore();
    for (auto _ : state)
        FindText(*s, "number 4242", 1);  // a handful of matches: the results file
    SetTheStore(nullptr);
}
BENCHMARK(BM_FindText)->Unit(benchmark::kMillisecond);

// What a paint of the week view computes: 28 days of 2010 with their lines,
// the pages they would print on and the text they copy; over an empty store
// (arg 0) or the 100,000-entry one (arg 1).
void BM_WeekViewLayout28(benchmark::State& state)
{
    TheWorld();
    std::unique_ptr<All_Appointments> s = state.range(0) ? LoadedStore() : std::make_unique<All_Appointments>();
    SetTheStore(s.get());
    planner::DayNumber first = 0;
    planner::WeekStartOf(2010, 6, 9, false, first);
    int week = 0;
    std::size_t lines = 0;
    for (auto _ : state) {
        planner::WeekLayout w = planner::LayOutWeek(*s, first + 7 * (week++ % 20), 28, false, false);
        lines = planner::WeekClipboardText(w).size() + planner::PaginateWeek(planner::LineCounts(w)).size();
        benchmark::DoNotOptimize(lines);
    }
    SetTheStore(nullptr);
}
BENCHMARK(BM_WeekViewLayout28)->ArgNames({"full"})->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What a paint of the year view computes: the cells of the twelve months and
// the marked days.
void BM_YearViewLayout(benchmark::State& state)
{
    TheWorld();
    std::unique_ptr<All_Appointments> s = state.range(0) ? LoadedStore() : std::make_unique<All_Appointments>();
    SetTheStore(s.get());
    planner::YearGrid grid;
    int year = 0;
    for (auto _ : state) {
        grid.Layout(2000 + year % 30, 22, 18, false);
        planner::YearMarks marks = planner::MarkedDays(*s, 2000 + year++ % 30);
        benchmark::DoNotOptimize(marks.day[6][15]);
    }
    SetTheStore(nullptr);
}
BENCHMARK(BM_YearViewLayout)->ArgNames({"full"})->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_MemoryOf100k(benchmark::State& state)
{
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::size_t before = mallinfo2().uordblks;
        state.ResumeTiming();
        auto s = LoadedStore();
        state.PauseTiming();
        bytes = mallinfo2().uordblks - before;
        s.reset();
        SetTheStore(nullptr);
        state.ResumeTiming();
    }
    state.counters["MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["bytes_per_entry"] = static_cast<double>(bytes) / kEntries;
}
BENCHMARK(BM_MemoryOf100k)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace store

// "store_bench --write-data FILE" writes the benchmark's 100,000 records as
// a LorvoCal.bin, for the start-up benchmark; otherwise the benchmarks run.
int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--write-data") == 0) {
        const std::string& bytes = store::RecordFile();
        std::FILE* out = std::fopen(argv[2], "wb");
        const bool written = out != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
        if (out != nullptr && std::fclose(out) != 0)
            return 1;
        return written ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

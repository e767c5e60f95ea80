// The benchmarks' host and world: the fake host without its call log (it is
// not the observer of the store's events, which go nowhere), reads as from
// the system's cache and a clock that may be given the cost of a reading
// under Wine; the time zone, the settings and the working folder set once.
#pragma once

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FakeStoreHost.h"
#include "fw/core/LocalTime.h"
#include "store/DataFolders.h"

namespace store {

class BenchHost : public FakeStoreHost {
public:
    bool RemoveFile(const std::string& path) override
    {
        files.erase(Resolve(path));
        return true;
    }
    FileSave WriteFileSafely(const std::string& path, const std::string& bytes) override
    {
        if (!diskFolder.empty())
            return WriteToDisk(bytes) ? FileSave::Saved : FileSave::WriteFailed;
        files[Resolve(path)] = bytes;
        return FileSave::Saved;
    }
    // With diskFolder set, a safe write goes to a real file there as the
    // program's writer does it: a temporary file, one write, a flush to the
    // disk, a close and a rename over the target.
    bool WriteToDisk(const std::string& bytes)
    {
        const std::string temp = diskFolder + "/LorvoCal.bin.tmp", target = diskFolder + "/LorvoCal.bin";
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return false;
        bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        ok = ::fsync(fd) == 0 && ok;
        ok = ::close(fd) == 0 && ok;
        return ok && ::rename(temp.c_str(), target.c_str()) == 0;
    }
    std::string diskFolder;
    bool ShellOpen(const std::string&, const std::string&, const std::string&) override { return true; }
    void RemoveLeftTemporaryFiles(const std::string&) override { }
    // As a read from the system's cache: each piece is copied into one
    // buffer, and the file is never held twice.
    FileRead ReadFileInPieces(const std::string& path, std::size_t pieceBytes, const PieceSink& consume) override
    {
        auto it = files.find(Resolve(path));
        if (it == files.end())
            return FileRead::Missing;
        const std::string& bytes = it->second;
        piece.resize(pieceBytes);
        for (std::size_t at = 0; at < bytes.size(); at += pieceBytes) {
            const std::size_t n = std::min(pieceBytes, bytes.size() - at);
            std::memcpy(piece.data(), bytes.data() + at, n);
            consume(piece.data(), n);
        }
        return FileRead::Ok;
    }
    // With clockCostNs set, a reading of the clock takes that long, as a
    // reading of the C library's clock does under Wine (about 10 us).
    std::int64_t NowSeconds() override
    {
        if (clockCostNs > 0) {
            timespec start{}, t{};
            clock_gettime(CLOCK_MONOTONIC, &start);
            do
                clock_gettime(CLOCK_MONOTONIC, &t);
            while ((t.tv_sec - start.tv_sec) * 1000000000LL + (t.tv_nsec - start.tv_nsec) < clockCostNs);
        }
        return FakeStoreHost::NowSeconds();
    }
    std::vector<char> piece;
    std::int64_t clockCostNs = 0;
};

struct BenchWorld {
    BenchWorld()
    {
        fw::SetTimeZone(&zone);
        host.now = 1262304000;  // 2010: no reminder of the data is due
        SetStoreHost(&host);
        SetDefaultSettings(TheSettings(), host.now);
        TheSettings().DefaultRemindMinutes = 15;
        RecordWorkingFolder();
    }
    fw::EuropeanZone zone{3600};
    BenchHost host;
};

// The time this thread spends, page faults included: on a shared machine
// the wall clock also counts the other programs that ran meanwhile.
inline double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace store

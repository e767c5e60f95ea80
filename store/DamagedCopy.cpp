/*
 * Finds a free, time-stamped name beside a file and copies the file to it in 64 KB pieces through
 * the host's safe writer, returning the copy's path, or empty when any step fails.
 */
#include "store/DamagedCopy.h"

#include "fw/core/Format.h"
#include "fw/core/LocalTime.h"
#include "store/StoreHost.h"

namespace store {

namespace {

constexpr std::size_t kCopyPieceBytes = 64 * 1024;
constexpr int kMaxCopyNames = 1000;

}  // namespace

std::string FreeCopyName(StoreHost& host, const std::string& path, const std::string& stemName,
                         const std::string& extension)
{
    const std::size_t slash = path.find_last_of("\\/");
    // With no separator in path, the folder is empty and the name has no folder part.
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string stem = folder + stemName;
    const int64_t now = host.NowSeconds();
    // Outside the range LocalTime accepts, the time stamp is left out and the bare stem is used.
    if (now >= 0 && now <= fw::LocalTime::kMaxSeconds) {
        const fw::LocalTime t(now);
        stem += fw::Format("-%04d%02d%02d-%02d%02d", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute());
    }
    for (int n = 1; n <= kMaxCopyNames; ++n) {
        // Example: stem "X-20261215-0831" tries "X-20261215-0831.bin", then
        // "X-20261215-0831-2.bin", and so on up to "-1000"; the first one that does not exist is
        // returned.
        const std::string name
            = (n == 1 ? stem : fw::Format("%s-%d", stem.c_str(), n)) + extension;
        if (!host.PathExists(name))
            return name;
    }
    return std::string();
}

std::string KeepDamagedCopy(StoreHost& host, const std::string& path, const std::string& stem)
{
    const std::string kept = FreeCopyName(host, path, stem);
    if (kept.empty())
        return kept;
    // A null writer means no copy can be made, and the caller gets an empty path.
    std::unique_ptr<PieceFileWriter> copy = host.BeginSafeWrite(kept, true);
    if (!copy)
        return std::string();
    const FileRead read = host.ReadFileInPieces(path, kCopyPieceBytes,
                                                [&](const char* data, std::size_t size) { copy->Write(data, size); });
    // A failed read or a failed commit both return empty, so a caller only gets a path for a copy
    // whose commit succeeded.
    if (read != FileRead::Ok || copy->Commit() != FileSave::Saved)
        return std::string();
    return kept;
}

}  // namespace store

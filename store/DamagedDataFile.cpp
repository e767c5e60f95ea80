// A data file of which the start-up load could not take every record (some
// damaged, or left out because their text would not fit the entry of their
// slot): the file as it was is kept beside it under a name that says so,
// before any save can write over it, and the user is told where.
#include "fw/core/Format.h"
#include "fw/core/LocalTime.h"
#include "store/All_Appointments.h"
#include "store/StoreHost.h"

namespace store {

namespace {

constexpr std::size_t kCopyPieceBytes = 64 * 1024;
constexpr int kMaxCopyNames = 1000;

// "LorvoCal.damaged-20261215-0831.bin" (or "LorvoCal.left-out-…") in the
// file's folder, by the local time of now; "-2", "-3" and on when that name
// is taken. Empty when every name is taken.
std::string FreeCopyName(const std::string& path, const char* what)
{
    StoreHost& host = TheStoreHost();
    const std::size_t slash = path.find_last_of("\\/");
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string stem = folder + "LorvoCal." + what;
    const int64_t now = host.NowSeconds();
    if (now >= 0 && now <= fw::LocalTime::kMaxSeconds) {
        const fw::LocalTime t(now);
        stem += fw::Format("-%04d%02d%02d-%02d%02d", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute());
    }
    for (int n = 1; n <= kMaxCopyNames; ++n) {
        const std::string name = n == 1 ? stem + ".bin" : fw::Format("%s-%d.bin", stem.c_str(), n);
        if (!host.PathExists(name))
            return name;
    }
    return std::string();
}

}  // namespace

bool All_Appointments::KeepDamagedFile(const std::string& path, const LoadTally& tally)
{
    StoreHost& host = TheStoreHost();
    const std::string kept = FreeCopyName(path, tally.unread > 0 ? "damaged" : "left-out");
    if (kept.empty())
        return false;
    std::unique_ptr<SafeFileWriter> copy = host.BeginSafeWrite(kept, true);
    if (!copy)
        return false;
    const FileRead read = host.ReadFileInPieces(path, kCopyPieceBytes,
                                                [&](const char* data, std::size_t size) { copy->Write(data, size); });
    if (read != FileRead::Ok || copy->Commit() != FileSave::Saved)
        return false;
    m_damagedDataFile = true;
    m_damagedCopyPath = kept;
    ReportDamaged(path, tally, kept);
    return true;
}

void All_Appointments::ReportDamaged(const std::string& path, const LoadTally& tally, const std::string& kept)
{
    std::string text
        = tally.unread > 0
              ? fw::Format("LorvoCal could not read %d of the %d entries in your appointment file %s.", tally.unread,
                           tally.inAll, path.c_str())
              : "LorvoCal could not take every entry of your appointment file " + path + ".";
    if (tally.leftOut > 0)
        text += " " + LeftOutSentence(tally.leftOut);
    text += " The file as it was is kept as " + kept + ".";
    text += tally.unread > 0 ? " The entries that could be read are in your calendar and are saved as usual."
                             : " The other entries are in your calendar and are saved as usual.";
    TheStoreHost().ShowMessage(text, storemb::kOk | storemb::kIconExclamation);
}

}  // namespace store

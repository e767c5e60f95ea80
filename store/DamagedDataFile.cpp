// A data file of which the start-up load could not take every record (some
// damaged, or left out because their text would not fit the entry of their
// slot): the file as it was is kept beside it under a name that says so,
// before any save can write over it, and the user is told where.
#include "store/DataFile.h"

#include "fw/core/Format.h"
#include "store/DamagedCopy.h"
#include "store/LoadNotices.h"
#include "store/StoreHost.h"

namespace store {

bool DataFile::KeepDamagedFile(const std::string& path, const LoadTally& tally)
{
    const std::string kept
        = KeepDamagedCopy(TheStoreHost(), path, tally.unread > 0 ? "LorvoCal.damaged" : "LorvoCal.left-out");
    if (kept.empty())
        return false;
    m_damagedCopyPath = kept;
    ReportDamaged(path, tally, kept);
    return true;
}

void DataFile::ReportDamaged(const std::string& path, const LoadTally& tally, const std::string& kept)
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

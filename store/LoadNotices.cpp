/*
 * Builds the messages of loads and restores as Notice values, each a text with box flags, and Tell
 * shows one through the host. RestoredNotice gives a short information message when nothing was
 * left out, cut or stopped. Otherwise it gives a warning built from the sentence helpers: what was
 * restored, then the read error, the cut texts, the left-out entries and where their full texts
 * still are.
 */
#include "store/LoadNotices.h"

#include "fw/core/Format.h"
#include "store/An_Appointment.h"
#include "store/StoreHost.h"

namespace store {

void Tell(const Notice& notice)
{
    // Empty text means there is nothing to tell, so no box is shown.
    if (!notice.text.empty())
        TheStoreHost().ShowMessage(notice.text, notice.flags);
}

namespace {

// Only exactly 1 takes the singular: 1 gives "1 entry", 3 gives "3 entries".
std::string EntryCount(int n) { return n == 1 ? std::string("1 entry") : fw::Format("%d entries", n); }

}  // namespace

std::string LeftOutSentence(int leftOut)
{
    const char* const why = leftOut == 1 ? " was left out: it shares" : " were left out: each shares";
    return fw::Format("%s%s its date and time with an entry already in your calendar, and joined to it the text "
                      "would be longer than the %d characters LorvoCal keeps of an entry.",
                      EntryCount(leftOut).c_str(), why, static_cast<int>(kEntryTextLimit));
}

std::string CutSentence(int cut)
{
    const char* const why = cut == 1 ? " was cut: its text was" : " were cut: their texts were";
    return fw::Format("%s%s longer than the %d characters LorvoCal keeps of an entry.", EntryCount(cut).c_str(), why,
                      static_cast<int>(kEntryTextLimit));
}

std::string StillInSentence(const std::string& where, int leftOut, int cut)
{
    // The wording is singular only when the two counts add up to 1. For example, leftOut 1 and cut
    // 0 gives "It is still in", while leftOut 1 and cut 1 gives "Their whole texts are still in".
    const bool one = leftOut + cut == 1;
    if (cut > 0)
        return (one ? "Its whole text is still in " : "Their whole texts are still in ") + where + ".";
    return (one ? "It is still in " : "They are still in ") + where + ".";
}

Notice RestoredNotice(const std::string& path, const RestoreCount& c)
{
    const unsigned info = storemb::kOk | storemb::kIconInformation;
    const unsigned warning = storemb::kOk | storemb::kIconExclamation;
    if (!c.cutShort && c.leftOut == 0 && c.cut == 0) {
        if (c.merged > 0)
            return Notice{fw::Format("Restored %d entries from backup.", c.merged), info};
        // Usable records but none merged means every one was a duplicate of an entry already
        // present.
        if (c.usable > 0)
            return Notice{"Nothing was restored from " + path + ": every entry in it is already in your calendar.",
                          info};
        return Notice{"Nothing was restored from " + path
                          + ": it holds no entries that LorvoCal can read. Your calendar is unchanged.",
                      warning};
    }
    // What was restored first, then what was not and why.
    const bool some = c.merged > 0;
    std::string text
        = some ? fw::Format("Restored %d entries from backup.", c.merged) : "Nothing was restored from " + path + ".";
    // The path is named here only when the first sentence did not name it, which is the case when
    // some entries were restored.
    if (c.cutShort)
        text += (some ? " The file " + path : std::string(" The file"))
                + " could not be read whole: a read error stopped the restore "
                + (c.read > 0 ? "after its first " + EntryCount(c.read) : std::string("at its first entry"))
                + ", and the rest of the file is not in your calendar.";
    if (c.cut > 0)
        text += " " + CutSentence(c.cut);
    if (c.leftOut > 0)
        text += " " + LeftOutSentence(c.leftOut);
    if (c.cut > 0 || c.leftOut > 0)
        text += " " + StillInSentence(some ? path : std::string("that file"), c.leftOut, c.cut);
    return Notice{text, warning};
}

Notice TooLargeToRestoreNotice(const std::string& path)
{
    // The limit is shown in whole megabytes, rounded down by integer division.
    return Notice{fw::Format("The file %s is too large to restore: LorvoCal reads files of at most %d MB. Nothing "
                             "was restored, and your calendar is unchanged.",
                             path.c_str(), static_cast<int>(kMaxWholeFileBytes / (1024 * 1024))),
                  storemb::kOk | storemb::kIconExclamation};
}

}  // namespace store

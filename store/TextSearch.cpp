#include "store/TextSearch.h"

#include <string>

#include "fw/core/Format.h"
#include "store/DataFolders.h"
#include "store/DateText.h"
#include "store/EntryIndex.h"
#include "store/StoreEvents.h"
#include "store/StoreHost.h"

namespace store {

namespace {

constexpr int kMatchLimit = 2000;
// What the box of a search stopped at its limit shows of the results: a
// box taller than the screen hides its end and its button (and the system
// drops a text of 32,767 characters or more), so the lines are few enough
// for a small screen, long entry texts included; the file holds them all.
constexpr std::size_t kLinesInTheBox = 30;
constexpr std::size_t kResultCharactersInTheBox = 2400;

std::string ResultLine(const An_Appointment& e)
{
    std::string time;
    FormatTime(e.m_hour, e.m_minute, time, SettingMilitaryTime() ? 1 : 0);
    const char* month = ShortMonthName(e.m_month);
    return fw::Format("%s %d, %d at %s  %s", month ? month : "", static_cast<int>(e.m_day), static_cast<int>(e.m_year),
                      time.c_str(), e.m_text.c_str())
           + "\r\n";
}

std::string SearchResultsPath() { return GetDataFilePath("SearchResults.txt", 1); }

// The results file replaced by results; false when it could not be written.
bool SaveSearchResults(const std::string& results)
{
    StoreHost& host = TheStoreHost();
    const std::string path = SearchResultsPath();
    host.RemoveFile(path);
    return host.WriteFileSafely(path, results) == FileSave::Saved;
}

// The box of a search that reached its limit: the opening, the first of
// the result lines, whole, and where the file of them is. moreMatches: the
// search stopped with matches left over, so the file holds only the first.
std::string LotsOfEntriesMessage(const std::string& text, const std::string& results, bool saved, bool moreMatches)
{
    std::size_t cut = 0;
    std::size_t lines = 0;
    for (std::size_t end = results.find("\r\n");
         end != std::string::npos && end + 2 <= kResultCharactersInTheBox && lines < kLinesInTheBox;
         end = results.find("\r\n", end + 2), ++lines)
        cut = end + 2;
    std::string message = "Found lots of entries with the text \"" + text
                          + ". Try searching with a more unique text string. Here are some of the entries:\n\n"
                          + results.substr(0, cut);
    if (saved)
        message += std::string(moreMatches ? "\nThe first " : "\nAll ") + std::to_string(kMatchLimit)
                   + " entries are listed in " + SearchResultsPath() + ".";
    return message;
}

// Opens the results in Notepad.
void WriteSearchResults(const std::string& results)
{
    SaveSearchResults(results);  // Notepad reports a missing file itself
    // Quoted: the per-user folder holds a blank.
    TheStoreHost().ShellOpen("open", "notepad.exe", "\"" + SearchResultsPath() + "\"");
}

}  // namespace

void FindText(EntryIndex& index, const std::string& text, int ignoreCase)
{
    StoreHost& host = TheStoreHost();
    const std::string needle = ignoreCase ? host.UpperCase(text) : text;
    const std::vector<An_Appointment*>& entries = index.Entries();
    std::string results;
    int matches = 0;
    bool moreMatches = false;
    int year = 0, month = 0, day = 0;
    for (std::size_t i = entries.size(); i-- > 0;) {
        const An_Appointment& e = *entries[i];
        bool hit = ignoreCase ? host.UpperCase(e.m_text).find(needle) != std::string::npos
                              : e.m_text.find(needle) != std::string::npos;
        if (!hit)
            continue;
        // One match past the limit tells whether the results are all there are.
        if (matches == kMatchLimit) {
            moreMatches = true;
            break;
        }
        results += ResultLine(e);
        if (matches++ == 0) {
            year = e.m_year;
            month = e.m_month;
            day = e.m_day;
        }
    }

    const unsigned info = storemb::kOk | storemb::kIconInformation;
    if (matches == 0) {
        host.ShowMessage("No entries with the text \"" + text + "\" could be found.", info);
    } else if (matches == 1) {
        host.ShowMessage("Found one entry with the text \"" + text + "\":\n" + results, info);
        Announce().FoundOneEntry(year, month, day);
    } else if (matches < kMatchLimit) {
        WriteSearchResults(results);
    } else {
        // The box cannot carry every line: the file holds the results.
        host.ShowMessage(LotsOfEntriesMessage(text, results, SaveSearchResults(results), moreMatches), info);
    }
}

}  // namespace store

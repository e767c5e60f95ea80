#include <cctype>

#include "fw/core/Format.h"
#include "store/All_Appointments.h"
#include "store/DataFolders.h"
#include "store/DateText.h"
#include "store/StoreHost.h"

namespace store {

namespace {

constexpr int kMatchLimit = 2000;

std::string Upper(const std::string& s)
{
    std::string r(s);
    for (char& c : r)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

std::string ResultLine(const An_Appointment& e)
{
    std::string time;
    FormatTime(e.m_hour, e.m_minute, time, SettingMilitaryTime() ? 1 : 0);
    const char* month = ShortMonthName(e.m_month);
    return fw::Format("%s %d, %d at %s  %s", month ? month : "", static_cast<int>(e.m_day), static_cast<int>(e.m_year),
                      time.c_str(), e.m_text.c_str())
           + "\r\n";
}

}  // namespace

void All_Appointments::FindText(const std::string& text, int ignoreCase)
{
    const std::string needle = ignoreCase ? Upper(text) : text;
    Materialize();
    std::string results;
    int matches = 0;
    int year = 0, month = 0, day = 0;
    for (std::size_t i = m_items.size(); i-- > 0 && matches < kMatchLimit;) {
        const An_Appointment& e = *m_items[i];
        bool hit = ignoreCase ? Upper(e.m_text).find(needle) != std::string::npos
                              : e.m_text.find(needle) != std::string::npos;
        if (!hit)
            continue;
        results += ResultLine(e);
        if (matches++ == 0) {
            year = e.m_year;
            month = e.m_month;
            day = e.m_day;
        }
    }

    StoreHost& host = TheStoreHost();
    const unsigned info = storemb::kOk | storemb::kIconInformation;
    if (matches == 0) {
        host.ShowMessage("No entries with the text \"" + text + "\" could be found.", info);
    } else if (matches == 1) {
        host.ShowMessage("Found one entry with the text \"" + text + "\":\n" + results, info);
        host.OpenDayPlanner(year, month, day);
    } else if (matches < kMatchLimit) {
        WriteSearchResults(results);
    } else {
        host.ShowMessage("Found lots of entries with the text \"" + text
                             + ". Try searching with a more unique text string. Here are some of the entries:\n\n"
                             + results,
                         info);
    }
}

void All_Appointments::WriteSearchResults(const std::string& results)
{
    StoreHost& host = TheStoreHost();
    const std::string path = GetDataFilePath("SearchResults.txt", 1);
    host.RemoveFile(path);
    host.WriteFileSafely(path, results);  // Notepad reports a missing file itself
    // Quoted: the per-user folder holds a blank.
    host.ShellOpen("open", "notepad.exe", "\"" + path + "\"");
}

}  // namespace store

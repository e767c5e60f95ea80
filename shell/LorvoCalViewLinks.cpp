// Where the month view meets the store and the windows around it.
#include <windows.h>

#include <algorithm>

#include "planner/NotesFiles.h"
#include "planner/ViewWeek.h"
#include "res/resource.h"
#include "shell/LorvoCalView.h"
#include "shell/MainFrame.h"
#include "store/All_Appointments.h"
#include "store/ColourSet.h"
#include "store/TheStore.h"
#include "ui/DialogLook.h"
#include "ui/SoundPlayers.h"

namespace monthlinks {

// --- the store

namespace {

// Every function below reaches the store through this and checks for null first, so with no store
// set each one does nothing, marks nothing, or returns null or an empty list.
store::All_Appointments* Store() { return store::TheStore(); }

}  // namespace

void SortStore()
{
    if (store::All_Appointments* all = Store())
        all->Sort();
}

// The array is indexed by day number, so slot 0 always stays false and slots 1 to 31 hold each
// day's answer. With no store, all 32 are false; a highlighted entry on the 15th sets marked[15].
void MarkHighlightedDays(int year, int month, bool (&marked)[32])
{
    store::All_Appointments* all = Store();
    for (int d = 0; d < 32; ++d)
        marked[d] = all != nullptr && d >= 1 && all->HasHighlightedEntryOnDate(year, month, d);
}

const store::An_Appointment* FirstEntryOnDate(int year, int month, int day)
{
    store::All_Appointments* all = Store();
    return all != nullptr ? all->FindOnDate(year, month, day, 0) : nullptr;
}

void EntryDate(const store::An_Appointment& entry, int& year, int& month, int& day)
{
    year = entry.m_year;
    month = entry.m_month;
    day = entry.m_day;
}

// Only the run of entries that follows first in the store's order and shares its date is
// collected. The loop stops at the first entry of another date, so same-day entries further on are
// left out.
std::vector<EntryLine> EntryLinesFrom(const store::An_Appointment& first)
{
    std::vector<EntryLine> lines;
    store::All_Appointments* all = Store();
    if (all == nullptr)
        return lines;
    // first is looked up by address, so it must be an entry the store itself holds; anything else
    // gives npos and an empty list.
    const std::size_t from = all->IndexOf(&first);
    if (from == store::All_Appointments::npos)
        return lines;
    const std::vector<store::An_Appointment*>& entries = all->Entries();
    auto at = entries.begin() + static_cast<std::ptrdiff_t>(from);
    const store::ColourRef background = store::TheSettings().ColorBackground;
    for (; at != entries.end(); ++at) {
        store::An_Appointment& e = **at;
        if (e.m_year != first.m_year || e.m_month != first.m_month || e.m_day != first.m_day)
            break;
        store::AdjustTextContrast(background, e.m_color);
        lines.push_back(EntryLine{e.m_hour, e.m_minute, e.m_text, e.m_color});
    }
    return lines;
}

// --- the other windows

bool NotesFileExists(int year, int month, int day) { return ::NotesFileExists(year, month, day); }

void PlayClickSound() { ::PlayClickSound(); }

void OpenYearView()
{
    // The command is sent to the top-level window around the month view, where the main frame's
    // table maps ID_VIEW_YEAR to OpenYearView.
    if (CLorvoCalView* view = TheMonthView())
        ::SendMessageA(::GetAncestor(view->Handle(), GA_ROOT), WM_COMMAND, ID_VIEW_YEAR, 0);
}

void OpenWeekView(int year, int month, int day)
{
    if (TheMainFrame() != nullptr)
        TheMainFrame()->OpenWeekView(TheWeekView(), year, month, day);
}

void LayoutMainWindow()
{
    if (TheMainFrame() != nullptr)
        TheMainFrame()->LayoutMainWindow();
}

HBITMAP SelectMonthBackground(HBITMAP current) { return SelectBackgroundImage(false, current); }

}  // namespace monthlinks

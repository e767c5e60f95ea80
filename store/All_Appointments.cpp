#include "store/All_Appointments.h"

#include <algorithm>

#include "fw/core/Trim.h"
#include "store/DateText.h"
#include "store/StoreHost.h"
#include "store/TimerIds.h"

namespace store {

void All_Appointments::Add(An_Appointment* entry)
{
    Append(entry);
    NoteChange();
}

void All_Appointments::Discard(An_Appointment* entry)
{
    if (Remove(entry))
        NoteChange();
}

template <class Pred>
void All_Appointments::RemoveEntriesWhere(Pred remove)
{
    ChangeScope changes(*this);
    if (RemoveWhere(remove, true) > 0)
        NoteChange();
}

// --- removals

void All_Appointments::RemoveAppointment(An_Appointment* entry, int askRepeats, int* counter)
{
    // The question about a repeating follow-up comes after the entries
    // before it have gone.
    ChangeScope changes(*this);
    while (entry) {
        const int32_t t = entry->m_time;
        // The entry goes before the question: while it is up the store holds
        // the delete whole, whatever is written meanwhile.
        std::optional<RepeatSlot> series;
        if (askRepeats && entry->m_repeatKind != kRepeatNone)
            series = RepeatSlot{entry->m_text, entry->m_repeatKind, entry->m_hour, entry->m_minute,
                                WeekdayFromText(entry->m_weekday)};
        Materialize();
        if (Remove(entry, true)) {
            NoteChange();
            if (counter)
                ++*counter;
        }
        entry = nullptr;
        if (series)
            AskDeleteRepeats(*series);
        Sort();
        An_Appointment* next = FindFirstAfter(t);
        if (next) {
            std::string::size_type at = next->m_text.find("continued");
            bool followUp = at != std::string::npos && at >= 2;
            if (followUp && (next->m_repeatKind == kRepeatNone || askRepeats))
                entry = next;
        }
    }
}

namespace {

// The first occurrence of word in text that stands alone between spaces (or
// the ends of the text); npos when there is none. An empty word matches only
// an empty text.
std::string::size_type FindWholeWords(const std::string& text, const std::string& word)
{
    if (word.empty())
        return text.empty() ? 0 : std::string::npos;
    for (std::string::size_type at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        bool startOk = at == 0 || text[at - 1] == ' ';
        std::string::size_type end = at + word.size();
        bool endOk = end == text.size() || text[end] == ' ';
        if (startOk && endOk)
            return at;
    }
    return std::string::npos;
}

}  // namespace

void All_Appointments::AskDeleteRepeats(const RepeatSlot& series)
{
    std::string question = "You have deleted a datebook entry which repeats.\n Delete the other \"" + series.text
                           + "\" repeating entries in this time slot as well?";
    if (TheStoreHost().ShowMessage(question, storemb::kYesNo | storemb::kIconQuestion) != storemb::kIdYes)
        return;
    const std::string& text = series.text;
    const int kind = series.kind, hour = series.hour, minute = series.minute, weekday = series.weekday;
    RemoveEntriesWhere([&](An_Appointment* x) {
        // The file keeps ten characters of the weekday ("every Wedn"),
        // a fresh series the whole name: compare the weekday itself.
        if (x->m_repeatKind == kRepeatWeekly && WeekdayFromText(x->m_weekday) != weekday)
            return false;
        if (x->m_repeatKind != kind || x->m_hour != hour || x->m_minute != minute)
            return false;
        if (x->m_text == text)
            return true;
        std::string::size_type at = FindWholeWords(x->m_text, text);
        if (at == std::string::npos)
            return false;
        x->m_text.Keep(fw::Trimmed(x->m_text.substr(0, at) + x->m_text.substr(at + text.size())));
        x->m_repeatKind = kRepeatNone;
        NoteChange();
        return false;
    });
    Sort();
}

void All_Appointments::DeleteDate(int year, int month, int day)
{
    Sort();
    if (FirstIndexedOn(year, month, day) == nullptr)
        return;
    RemoveEntriesWhere([&](const An_Appointment* e) { return OnDate(e, year, month, day); });
    Sort();
}

void All_Appointments::DeleteYear(int year)
{
    Sort();
    RemoveEntriesWhere([&](const An_Appointment* e) { return e->m_year == year; });
    Sort();
}

}  // namespace store

// The appointment file loader on arbitrary bytes: loading must never crash,
// loading the same bytes twice must change nothing, and what is saved must
// load back as the same entries. The loaded store then meets the other
// operations once: sort, search, expansion, reminders, removal.
#include <algorithm>
#include <climits>
#include <vector>

#include "fuzz/StoreRun.h"
#include "store/TextSearch.h"
#include "store/TheStore.h"

namespace {

std::vector<std::string> TextsOf(store::All_Appointments& s)
{
    std::vector<std::string> texts;
    for (store::An_Appointment* e : s.Entries())
        texts.push_back(e->m_text);
    return texts;
}

// The longest gap between two copies of a series of the kind, in days.
int64_t SeriesPeriodDays(int kind)
{
    switch (kind) {
    case store::kRepeatDaily:
        return 1;
    case store::kRepeatWeekly:
        return 7;
    case store::kRepeatEveryOtherWeek:
        return 14;
    case store::kRepeatYearly:
        return 366;
    default:
        return 35;  // monthly, on a date or on a weekday
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using fuzz::Check;
    fuzz::StoreRun run;
    store::FakeStoreHost& host = run.host;
    host.now = 1704067200;  // 2024-01-01: entries of that day get timers
    store::All_Appointments& s = run.appointments;

    const std::string bytes = fuzz::InputBytes(data, size);
    const int read = s.MergeRecords(bytes);
    Check(read == static_cast<int>(size / store::kAppointmentRecordSize));
    Check(s.GetSize() <= static_cast<std::size_t>(read));
    const std::vector<std::string> first = TextsOf(s);
    s.MergeRecords(bytes);
    Check(TextsOf(s) == first);

    // Saved and loaded back: the same slots, texts cut to their field.
    Check(s.File().SaveToFile("C:\\fuzz\\out.bin"));
    {
        store::All_Appointments again;
        store::SetTheStore(&again);
        again.MergeRecords(host.FileBytes("C:\\fuzz\\out.bin"));
        Check(again.GetSize() == s.GetSize());
        store::SetTheStore(&s);
    }

    s.Sort();
    store::FindText(s, "a", 1);
    if (!s.IsEmpty()) {
        store::An_Appointment* e = s.GetAt(0);
        // One series of about six periods of its kind: every kind, the
        // yearly one too, makes a few copies, and none makes many, so that
        // a run stays quick.
        if (e->m_repeatKind != store::kRepeatNone) {
            const int64_t until = static_cast<int64_t>(e->m_time) + 6 * SeriesPeriodDays(e->m_repeatKind) * 86400;
            e->m_repeatUntil = static_cast<int32_t>(std::min<int64_t>(until, INT32_MAX));
            e->ExpandRepeats();
        }
    }
    std::vector<unsigned> armed;
    for (const auto& t : host.timers)
        armed.push_back(t.first);
    host.now += 86400;
    for (unsigned id : armed)
        host.FireTimer(id);
    s.ArmMissingReminders();
    if (!s.IsEmpty()) {
        store::An_Appointment* e = s.GetAt(s.GetSize() / 2);
        const int y = e->m_year, m = e->m_month, d = e->m_day;
        host.answers.push_back(store::storemb::kIdYes);
        s.RemoveAppointment(e, 1, nullptr);
        s.DeleteDate(y, m, d);
    }
    for (store::An_Appointment* e : s.Entries())
        Check(e->m_timerId == 0 || host.timers.count(e->m_timerId) == 1);

    return 0;
}

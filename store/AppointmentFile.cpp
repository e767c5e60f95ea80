// Files of records merged into the store: the data file's load, a restore,
// and the records of a buffer; each record merged as every loader merges.
#include <algorithm>

#include "store/All_Appointments.h"
#include "store/KeptRange.h"
#include "store/StoreEvents.h"
#include "store/StoreHost.h"

namespace store {

namespace {

// A data file that another program holds open for writing (a copy or a
// synchronisation tool) is tried again for about three seconds.
constexpr int kBusyRetries = 12;
constexpr unsigned kBusyPauseMs = 250;

}  // namespace

All_Appointments::TextMerge All_Appointments::MergeText(An_Appointment& into, std::string_view text)
{
    text = FitEntryText(text);
    if (into.m_text.find(text) != EntryText::npos)  // an empty text is always contained
        return TextMerge::Contained;
    if (into.m_text.size() + 1 + text.size() > kEntryTextLimit)
        return TextMerge::LeftOut;
    into.m_text += ' ';
    into.m_text += text;
    NoteChange();
    return TextMerge::Joined;
}

LoadResult All_Appointments::LoadBinary(const std::string& path, int& recordsRead, LoadTally* tally)
{
    recordsRead = 0;
    if (tally)
        *tally = LoadTally();
    ChangeScope changes(*this);
    StoreHost& host = TheStoreHost();
    if (!host.PathExists(path))
        return LoadResult::Missing;
    // Merged piece by piece: a buffer of the whole file is slower to get than
    // the file is to read. A read error part-way through leaves the records
    // before it in memory; the file counts as unreadable all the same, so it
    // is never saved over. Busy comes at the open, before any piece.
    int skipped = 0;
    int merged = 0;
    int leftOut = 0;
    std::size_t bytesRead = 0;
    // The array is sized once for the file's records, not grown by doublings
    // that copy it over fresh memory.
    const std::uint64_t records = std::min(host.FileSizeHint(path), kMaxWholeFileBytes) / kAppointmentRecordSize;
    Reserve(static_cast<std::size_t>(records));
    FileRead read = FileRead::Busy;
    for (int attempt = 0; read == FileRead::Busy && attempt <= kBusyRetries; ++attempt) {
        if (attempt > 0)
            host.Pause(kBusyPauseMs);
        read = host.ReadFileInPieces(path, kRecordsPerPiece * kAppointmentRecordSize,
                                     [&](const char* data, std::size_t size) {
                                         bytesRead += size;
                                         recordsRead += MergeRecords(data, size, &skipped, &merged, &leftOut);
                                     });
    }
    if (tally) {
        const int partial = bytesRead % kAppointmentRecordSize != 0 ? 1 : 0;
        tally->inAll = recordsRead + partial;
        tally->unread = skipped + partial;
        tally->merged = merged;
        tally->leftOut = leftOut;
    }
    switch (read) {
    case FileRead::Ok:
        return LoadResult::Loaded;
    case FileRead::Busy:
        return LoadResult::Busy;
    case FileRead::TooLarge:
        return LoadResult::TooLarge;
    default:
        return LoadResult::Unreadable;
    }
}

bool All_Appointments::LoadBinaryFile(const std::string& path, int* recordsRead)
{
    int n = 0;
    LoadResult r = LoadBinary(path, n);
    if (recordsRead)
        *recordsRead = n;
    return r != LoadResult::Missing;
}

int All_Appointments::MergeRecords(const std::string& bytes) { return MergeRecords(bytes.data(), bytes.size()); }

int All_Appointments::MergeRecords(const char* data, std::size_t size, int* skipped, int* merged, int* leftOut)
{
    ChangeScope changes(*this);
    const std::size_t count = size / kAppointmentRecordSize;  // a partial tail is ignored
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data);
    AppointmentFields f;
    AppointmentTexts texts;
    // One reading of the clock arms the reminders of the whole piece.
    const int64_t now = TheStoreHost().NowSeconds();
    for (std::size_t i = 0; i < count; ++i) {
        DecodeRecordInPlace(bytes + i * kAppointmentRecordSize, f, texts);
        const Loaded loaded = AddFromFields(f, texts, now);
        if (skipped && loaded == Loaded::Skipped)
            ++*skipped;
        if (merged && (loaded == Loaded::Added || loaded == Loaded::Merged))
            ++*merged;
        if (leftOut && loaded == Loaded::LeftOut)
            ++*leftOut;
    }
    return static_cast<int>(count);
}

bool All_Appointments::StorableSlot(int year, int month, int day, int hour, int minute)
{
    return year >= kFirstKeptYear && year <= kLastKeptYear && month >= 1 && month <= 12 && day >= 1 && day <= 31
           && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59;
}

All_Appointments::Loaded All_Appointments::AddFromFields(const AppointmentFields& f, const AppointmentTexts& texts,
                                                         int64_t now)
{
    int32_t time;
    if (!StorableSlot(f.year, f.month, f.day, f.hour, f.minute)
        || !OccurrenceTimeOf(f.year, f.month, f.day, f.hour, f.minute, time))
        return Loaded::Skipped;

    if (An_Appointment* existing = FindAt(f.year, f.month, f.day, f.hour, f.minute)) {
        const TextMerge merge = MergeText(*existing, texts.text);
        return merge == TextMerge::Joined    ? Loaded::Merged
               : merge == TextMerge::LeftOut ? Loaded::LeftOut
                                             : Loaded::AlreadyThere;
    }

    // Made at its date, so that it is indexed once; its texts go to the
    // store's blocks.
    An_Appointment* e = new An_Appointment(*this, f.year, f.month, f.day, f.hour, f.minute);
    e->m_text.KeepIn(LoadedTexts(), texts.text);
    // A kind this program does not know is read as no repeat.
    e->m_repeatKind = f.repeatKind >= kRepeatNone && f.repeatKind <= kRepeatYearly ? f.repeatKind : kRepeatNone;
    e->m_ordinal.AssignIn(LoadedTexts(), texts.ordinal);
    e->m_weekday.AssignIn(LoadedTexts(), texts.weekday);
    e->m_originalDay = f.originalDay;
    e->m_remindDayBefore = f.remindDayBefore;
    e->m_color = static_cast<ColourRef>(f.red & 0xFF) | static_cast<ColourRef>(f.green & 0xFF) << 8
                 | static_cast<ColourRef>(f.blue & 0xFF) << 16;
    e->m_repeatUntil = f.repeatUntil;
    e->m_remindMinutes = f.remindMinutes;
    e->m_remindOn = f.remindOn;
    e->m_externalMark = f.externalMark;
    e->m_noHighlight = f.noHighlight;
    // ScheduleReminder, with the occurrence time already computed above.
    e->SetTime(time);
    e->ArmReminderAt(now, true);
    Announce().EntriesOfDateChanged(e->m_year, e->m_month, e->m_day);
    return Loaded::Added;
}

}  // namespace store

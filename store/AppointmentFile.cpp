#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "fw/core/Format.h"
#include "fw/core/LocalTime.h"
#include "store/All_Appointments.h"
#include "store/DataFolders.h"
#include "store/KeptRange.h"
#include "store/StoreEvents.h"
#include "store/StoreHost.h"
#include "store/TheStore.h"
#include "store/TimerIds.h"

namespace store {

namespace {

constexpr std::size_t kRecordsPerPiece = 320;  // about 64 KB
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

void All_Appointments::EncodeEntryAt(const An_Appointment& e, unsigned char* record)
{
    AppointmentFields f;
    f.year = e.m_year;
    f.month = e.m_month;
    f.day = e.m_day;
    f.hour = e.m_hour;
    f.minute = e.m_minute;
    f.originalDay = e.m_originalDay;
    f.repeatKind = e.m_repeatKind;
    f.timerId = static_cast<int32_t>(e.m_timerId);
    f.time = e.m_time;
    f.remindMinutes = e.m_remindMinutes;
    f.remindDayBefore = e.m_remindDayBefore;
    f.red = static_cast<int32_t>(e.m_color & 0xFF);
    f.green = static_cast<int32_t>((e.m_color >> 8) & 0xFF);
    f.blue = static_cast<int32_t>((e.m_color >> 16) & 0xFF);
    f.repeatUntil = e.m_repeatUntil;
    f.remindOn = e.m_remindOn;
    f.externalMark = e.m_externalMark;
    f.noHighlight = e.m_noHighlight;
    // The texts go from the entry into the record with no copy between.
    EncodeRecordAt(f, AppointmentTexts{e.m_ordinal.view(), e.m_weekday.view(), e.m_text.view()}, record);
}

bool All_Appointments::SaveToFile(const std::string& path, int* written, bool removeWhenEmpty)
{
    const SaveOutcome outcome = WriteRecords(path, written, removeWhenEmpty);
    if (outcome.result == FileSave::Saved)
        return true;
    TheStoreHost().ShowMessage(SaveFailureMessage("appointment data", outcome, SaveAdvice::None), storemb::kOk);
    return false;
}

int All_Appointments::EncodeRecords(std::string& bytes)
{
    const std::vector<An_Appointment*>& entries = Entries();
    // Encoded straight into one buffer, written in one go. Within its
    // capacity the buffer's memory is used again: no page of it is fresh.
    bytes.resize(entries.size() * kAppointmentRecordSize);
    unsigned char* const out = reinterpret_cast<unsigned char*>(&bytes[0]);
    std::size_t at = 0;
    int count = 0;
    for (const An_Appointment* e : entries) {
        // Every year the loaders accept is kept (store/KeptRange.h).
        if (e->m_year < kFirstKeptYear || e->m_year > kLastKeptYear)
            continue;
        EncodeEntryAt(*e, out + at);
        at += kAppointmentRecordSize;
        ++count;
    }
    bytes.resize(at);
    return count;
}

SaveOutcome All_Appointments::WriteRecords(const std::string& path, int* written, bool removeWhenEmpty)
{
    StoreHost& host = TheStoreHost();
    if (written)
        *written = 0;
    if (IsEmpty() && removeWhenEmpty)
        return SaveOutcome{host.RemoveFile(path) ? FileSave::Saved : FileSave::NotRemoved, path};
    std::string bytes;
    const int count = EncodeRecords(bytes);
    // Written to a temporary file and then put in place: a failure keeps the
    // previous file whole.
    const FileSave result = host.WriteFileSafely(path, bytes);
    if (result == FileSave::Saved && written)
        *written = count;
    return SaveOutcome{result, path};
}

bool All_Appointments::Save(SaveKind kind)
{
    // The process may end right after the exit's save: a write in flight is
    // finished (and its result told) first, so that this one can begin.
    if (kind == SaveKind::Final && HasStoreHost())
        TheStoreHost().FinishWrites();
    if (WriteRefused())
        return false;
    return m_saver.SaveNow(kind);
}

std::string All_Appointments::SavePath() const { return GetDataFilePath("LorvoCal.bin", 1); }

SavedForm All_Appointments::Serialize(SaveKind, std::string& bytes)
{
    // The copy of the file this session began with goes first.
    WriteWeekdayCopy();
    // A damaged file is kept in its copy; the data file then holds what was
    // read of it, even when that is nothing.
    if (IsEmpty() && !DataFileDamaged())
        return SavedForm::Removal;
    EncodeRecords(bytes);
    return SavedForm::Bytes;
}

bool All_Appointments::WriteRefused()
{
    // Saving now would replace (or, with an empty store, delete) a file
    // whose appointments never reached memory.
    if (DataFileUnreadable())
        ReportUnreadableOnce();
    return DataFileUnreadable();
}

bool All_Appointments::SavesAfterChanges() const { return HasStoreHost() && TheStore() == this; }

void All_Appointments::NoteChange()
{
    if (m_changeScopes == 0)
        m_saver.NoteChange();
    else
        m_saver.CountChange();
}

void All_Appointments::OnSaveTimer() { m_saver.OnTimer(); }

SaveOutcome All_Appointments::SaveBeforeExit()
{
    if (DataFileUnreadable())
        return SaveOutcome{FileSave::NotOpened, m_unreadable->path};
    return m_saver.WriteNowUntold(true);
}

void SaveTimerProc()
{
    if (All_Appointments* store = TheStore())
        store->OnSaveTimer();
}

void All_Appointments::RememberUnreadable(const std::string& path, bool busy)
{
    m_unreadable = UnreadableDataFile{path, busy};
}

const std::string& All_Appointments::UnreadablePath() const
{
    static const std::string none;
    return m_unreadable ? m_unreadable->path : none;
}

void All_Appointments::ReportUnreadableOnce()
{
    if (!m_unreadable || m_unreadable->reported)
        return;
    m_unreadable->reported = true;
    const std::string why = m_unreadable->busy ? ": another program is still writing it" : "";
    const std::string what = m_unreadable->busy ? "close that program" : "check the file";
    TheStoreHost().ShowMessage("LorvoCal could not read your appointment file " + m_unreadable->path + why
                                   + ". It is left as it is, and the appointments of this session are not saved "
                                     "over it. Please "
                                   + what + " and start LorvoCal again.",
                               storemb::kOk | storemb::kIconExclamation);
}

bool All_Appointments::WriteBackup(const std::string& folder)
{
    StoreHost& host = TheStoreHost();
    const std::string path = folder + "LorvoCal.bin";
    if (IsEmpty()) {
        // An empty store leaves an existing backup alone: it may be the only
        // copy of entries lost since.
        const std::string kept
            = host.PathExists(path) ? " The backup file that is there is left as it was." : std::string();
        host.ShowMessage("Your calendar has no entries, so nothing was written to the backup file \"" + path + "\"."
                             + kept,
                         storemb::kOk | storemb::kIconInformation);
        return true;
    }
    int written = 0;
    const bool ok = SaveToFile(path, &written);
    if (ok)
        host.ShowMessage(fw::Format("Wrote %d entries to the backup file \"%s\"", written, path.c_str()),
                         storemb::kOk | storemb::kIconInformation);
    return ok;
}

All_Appointments::LoadResult All_Appointments::LoadBinary(const std::string& path, int& recordsRead, LoadTally* tally)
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

void All_Appointments::WriteWeekdayCopy()
{
    if (!m_weekdayCopy)
        return;
    // Taken first: whatever happens below, it is never tried again.
    const WeekdayCopy pending = std::move(*m_weekdayCopy);
    m_weekdayCopy.reset();
    StoreHost& host = TheStoreHost();
    // Like a file copy it is not flushed: nothing waits for the disk.
    std::unique_ptr<PieceFileWriter> copy = host.BeginSafeWrite(pending.to, false);
    if (!copy)
        return;
    std::uint64_t bytes = 0;
    const FileRead read = host.ReadFileInPieces(pending.from, kRecordsPerPiece * kAppointmentRecordSize,
                                                [&](const char* data, std::size_t size) {
                                                    copy->Write(data, size);
                                                    bytes += size;
                                                });
    // A file that changed since the load is not the one this session began
    // with; the copy that is there stays. The writer removes its temporary.
    if (read == FileRead::Ok && bytes == pending.bytes)
        copy->Commit();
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

bool All_Appointments::AddFromBinaryRecord(const AppointmentRecord& record, bool* skipped)
{
    AppointmentFields f;
    AppointmentTexts texts;
    DecodeRecordInPlace(record.bytes, f, texts);
    const Loaded loaded = AddFromFields(f, texts, TheStoreHost().NowSeconds());
    if (skipped)
        *skipped = loaded == Loaded::Skipped;
    return loaded == Loaded::Added;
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

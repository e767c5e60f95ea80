#include "store/DataFile.h"

#include <memory>
#include <utility>

#include "fw/core/Format.h"
#include "store/All_Appointments.h"
#include "store/DamagedCopy.h"
#include "store/DataFolders.h"
#include "store/KeptRange.h"
#include "store/StoreHost.h"
#include "store/TheStore.h"

namespace store {

namespace {

// The entry's record into the kAppointmentRecordSize bytes at record.
void EncodeEntryAt(const An_Appointment& e, unsigned char* record)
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

}  // namespace

bool DataFile::SaveToFile(const std::string& path, int* written, bool removeWhenEmpty)
{
    const SaveOutcome outcome = WriteRecords(path, written, removeWhenEmpty);
    if (outcome.result == FileSave::Saved)
        return true;
    TheStoreHost().ShowMessage(SaveFailureMessage("appointment data", outcome, SaveAdvice::None), storemb::kOk);
    return false;
}

int DataFile::EncodeRecords(std::string& bytes)
{
    const std::vector<An_Appointment*>& entries = m_store.Entries();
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

SaveOutcome DataFile::WriteRecords(const std::string& path, int* written, bool removeWhenEmpty)
{
    StoreHost& host = TheStoreHost();
    if (written)
        *written = 0;
    if (m_store.IsEmpty() && removeWhenEmpty)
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

bool DataFile::Save(SaveKind kind)
{
    // The process may end right after the exit's save: a write in flight is
    // finished (and its result told) first, so that this one can begin.
    if (kind == SaveKind::Final && HasStoreHost())
        TheStoreHost().FinishWrites();
    if (WriteRefused())
        return false;
    return m_saver.SaveNow(kind);
}

std::string DataFile::SavePath() const
{
    // A file that could not be read is never written: the session saves to
    // its copy beside it.
    if (m_unreadable)
        return m_unreadable->sessionCopy;
    return GetDataFilePath("LorvoCal.bin", 1);
}

SavedForm DataFile::Serialize(SaveKind, std::string& bytes)
{
    if (m_unreadable) {
        // The copy holds what this session made: until it has changed
        // something there is no copy to make.
        if (!m_unreadable->copyWritten && !HasUnsavedChanges())
            return SavedForm::Nothing;
        // Never removed: an empty copy still says the session emptied it.
        EncodeRecords(bytes);
        return SavedForm::Bytes;
    }
    // The copy of the file this session began with goes first.
    WriteWeekdayCopy();
    // A damaged file is kept in its copy; the data file then holds what was
    // read of it, even when that is nothing.
    if (m_store.IsEmpty() && !Damaged())
        return SavedForm::Removal;
    EncodeRecords(bytes);
    return SavedForm::Bytes;
}

void DataFile::Written()
{
    if (m_unreadable)
        m_unreadable->copyWritten = true;
}

bool DataFile::WriteRefused()
{
    // Without a session copy, saving would have nowhere to go but over a
    // file whose appointments never reached memory.
    if (!m_unreadable || !m_unreadable->sessionCopy.empty())
        return false;
    ReportUnreadableOnce();
    return true;
}

bool DataFile::OperationUnderWay() const { return m_store.OperationUnderWay(); }

bool DataFile::SavesAfterChanges() const { return HasStoreHost() && TheStore() == &m_store; }

std::size_t DataFile::BytesAhead() const { return m_store.GetSize() * kAppointmentRecordSize; }

SaveOutcome DataFile::SaveBeforeExit()
{
    if (m_unreadable && m_unreadable->sessionCopy.empty())
        return SaveOutcome{FileSave::NotOpened, m_unreadable->path};
    // The session copy is written only when the session changed something.
    return m_saver.WriteNowUntold(!m_unreadable);
}

void SaveTimerProc()
{
    if (All_Appointments* store = TheStore())
        store->OnSaveTimer();
}

void DataFile::RememberUnreadable(const std::string& path, bool busy)
{
    m_unreadable.emplace(path, busy);
    // Named now, by the time of the start, so that the first message can
    // say where the session goes; the file is made by the first save.
    m_unreadable->sessionCopy = FreeCopyName(TheStoreHost(), path, "LorvoCal.unsaved");
}

const std::string& DataFile::UnreadablePath() const
{
    static const std::string none;
    return m_unreadable ? m_unreadable->path : none;
}

const std::string& DataFile::SessionCopyPath() const
{
    static const std::string none;
    return m_unreadable ? m_unreadable->sessionCopy : none;
}

void DataFile::ReportUnreadableOnce()
{
    if (!m_unreadable || m_unreadable->reported)
        return;
    m_unreadable->reported = true;
    const std::string why = m_unreadable->busy ? ": another program is still writing it" : "";
    const std::string what = m_unreadable->busy ? "close that program" : "check the file";
    const std::string& copy = m_unreadable->sessionCopy;
    const std::string text
        = copy.empty() ? "LorvoCal could not read your appointment file " + m_unreadable->path + why
                             + ". It is left as it is, and the appointments of this session are not saved over it. "
                               "Please "
                             + what + " and start LorvoCal again."
                       : "LorvoCal could not read your appointment file " + m_unreadable->path + why
                             + ". It is left as it is: the appointments of this session are saved as you go to "
                             + copy + " instead. Please " + what
                             + " and start LorvoCal again; Restore in File > Backup then brings them back.";
    TheStoreHost().ShowMessage(text, storemb::kOk | storemb::kIconExclamation);
}

bool DataFile::WriteBackup(const std::string& folder)
{
    StoreHost& host = TheStoreHost();
    const std::string path = folder + "LorvoCal.bin";
    if (m_store.IsEmpty()) {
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

void DataFile::WriteWeekdayCopy()
{
    if (!m_weekdayCopy)
        return;
    // Taken first: whatever happens below, it is never tried again.
    const WeekdayCopy pending = std::move(*m_weekdayCopy);
    m_weekdayCopy.reset();
    StoreHost& host = TheStoreHost();
    // The bytes live until the writer is done with them.
    auto bytes = std::make_shared<std::string>();
    bytes->reserve(static_cast<std::size_t>(pending.bytes));
    const FileRead read = host.ReadFileInPieces(pending.from, kRecordsPerPiece * kAppointmentRecordSize,
                                                [&](const char* data, std::size_t size) { bytes->append(data, size); });
    // A file that changed since the load is not the one this session began
    // with; the copy that is there stays.
    if (read != FileRead::Ok || bytes->size() != pending.bytes)
        return;
    // Through the writer every save takes, flushed before it replaces last
    // week's copy, and ahead of the data file's save that follows it. A
    // failure keeps last week's copy and is not told: the data file itself
    // is whole.
    host.WriteFileSafelyLater(pending.to, *bytes, [bytes](FileSave) { });
}

}  // namespace store

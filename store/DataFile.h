// The appointment file "LorvoCal.bin" of the one store: the start's load of
// it, its saves after a change and at the ends of the session, the backup
// and the weekday copy, and the states the start can leave it in. The store
// (All_Appointments) holds it and counts the changes it saves; the entries
// it writes are the store's.
//
// The states are optional values: a data file that could not be read at
// all (never written over for the rest of the session), the copy a damaged
// file was kept in (the file counts as damaged when there is one), and the
// weekday copy still to be written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "store/FileSaver.h"
#include "store/RecordLoad.h"
#include "store/TimerIds.h"

namespace store {

class All_Appointments;

class DataFile : private FileSaverSource {
public:
    explicit DataFile(All_Appointments& store) : m_store(store) { }
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    // --- the start
    // Loads the data file into the store (or the one of an older version
    // from the working folder, or the old text data); false when a file of
    // the working folder went missing meanwhile.
    bool LoadAtStartup();
    // Copies the data file, as the start-up load found and read it whole, to
    // the copy named after today's weekday. The start asks for it once its
    // window is up, and every save of the data file asks first, so the copy
    // never holds what this session wrote. Does nothing after the first call
    // or when the load left nothing to copy.
    void WriteWeekdayCopy();
    // True once a load found a data file that exists but could not be read:
    // saves then leave that file alone, and the session's appointments go to
    // its session copy instead.
    bool Unreadable() const { return m_unreadable.has_value(); }
    // Empty unless Unreadable.
    const std::string& UnreadablePath() const;
    // The session copy beside the unreadable file ("LorvoCal.unsaved-
    // YYYYMMDD-HHMM.bin", named when the load met the file), which every
    // save of this session writes; empty unless Unreadable, and when no free
    // name was found (then nothing is saved).
    const std::string& SessionCopyPath() const;
    // True once a save of this session has written its session copy.
    bool SessionCopyWritten() const { return m_unreadable && m_unreadable->copyWritten; }
    // True once the start-up load skipped records of the data file; the file
    // as it was is then kept at DamagedCopyPath().
    bool Damaged() const { return !m_damagedCopyPath.empty(); }
    const std::string& DamagedCopyPath() const { return m_damagedCopyPath; }

    // --- saves (All_Appointments::Save and SaveBeforeExit say when)
    bool Save(SaveKind kind);
    SaveOutcome SaveBeforeExit();
    // A change of the store's entries; counted only while an operation of
    // the store is under way, whose end arms the save timer (OperationEnded).
    void NoteChange(bool inOperation)
    {
        if (inOperation)
            m_saver.CountChange();
        else
            m_saver.NoteChange();
    }
    void OperationEnded() { m_saver.ArmPause(); }
    bool HasUnsavedChanges() const { return m_saver.HasUnsavedChanges(); }
    void OnSaveTimer() { m_saver.OnTimer(); }

    // --- the store's records in other files
    // written (may be null) gets the number of records written. An empty
    // store deletes the file unless removeWhenEmpty is false; then the file
    // is written with no records. A failure is told.
    bool SaveToFile(const std::string& path, int* written = nullptr, bool removeWhenEmpty = true);
    // folder ends with a backslash.
    bool WriteBackup(const std::string& folder);
    // The records of the entries the file keeps, as the file holds them,
    // into bytes (its memory used again); returns their number.
    int EncodeRecords(std::string& bytes);

private:
    // What the saver needs: the data file, the store's records (or the
    // file's removal when the store is empty), and whether it may be
    // written.
    std::string SavePath() const override;
    SavedForm Serialize(SaveKind kind, std::string& bytes) override;
    void Written() override;
    bool WriteRefused() override;
    bool OperationUnderWay() const override;
    // Only the program's one store saves to the data file after a change.
    bool SavesAfterChanges() const override;
    std::size_t BytesAhead() const override;
    // Writes the store's records to path (an empty store removes the file
    // when removeWhenEmpty).
    SaveOutcome WriteRecords(const std::string& path, int* written, bool removeWhenEmpty);
    void RememberUnreadable(const std::string& path, bool busy = false);
    void ReportUnreadableOnce();
    // Keeps the data file at path as it was, beside it under a name of its
    // own, when the load could not take all of it (damaged records, texts
    // left out), and tells the user; false when no copy could be made.
    bool KeepDamagedFile(const std::string& path, const LoadTally& tally);
    static void ReportDamaged(const std::string& path, const LoadTally& tally, const std::string& kept);

    All_Appointments& m_store;
    // The data file that could not be read at the start: the session
    // never writes over it.
    struct UnreadableDataFile {
        UnreadableDataFile(std::string file, bool heldByWriter) : path(std::move(file)), busy(heldByWriter) { }
        std::string path;
        bool busy = false;         // another program was still writing it
        bool reported = false;     // the user has been told
        std::string sessionCopy;   // where the session's saves go instead
        bool copyWritten = false;  // a save has written it
    };
    std::optional<UnreadableDataFile> m_unreadable;
    // Where a damaged data file was kept as it was; empty when it was whole.
    std::string m_damagedCopyPath;
    // The weekday copy still to be written, if any.
    struct WeekdayCopy {
        std::string from;         // the data file it copies
        std::string to;           // the copy's path
        std::uint64_t bytes = 0;  // what the load read of the data file
    };
    std::optional<WeekdayCopy> m_weekdayCopy;

    // It keeps the bytes of the data file's last write for the next one: a
    // buffer of fresh pages costs the window more than its encoding.
    FileSaver m_saver{*this, "appointment data", kSaveTimerId};
};

}  // namespace store

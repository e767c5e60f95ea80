// The one store of all entries of the running program. It builds on the
// entry index (store/EntryIndex.h), whose array and lookups every caller
// reaches through it, and holds the appointment file (store/DataFile.h).
// Its own part is what changes entries: removals, the repeat expansion, the
// reminders and the merge that every loader goes through. Each change is
// counted here and reaches the data file soon after. Restore, the imports,
// sync and search are functions over the store in headers of their own
// (store/RestoreFile.h, OldTextImport.h, SyncExchange.h, TextSearch.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "store/An_Appointment.h"
#include "store/AppointmentRecord.h"
#include "store/DataFile.h"
#include "store/EntryIndex.h"
#include "store/RecordLoad.h"

namespace store {

class All_Appointments : public EntryIndex {
public:
    All_Appointments() = default;

    // --- removals
    // Removes entry and the "(continued)" entries that follow it in time;
    // counter (may be null) counts the entries destroyed.
    void RemoveAppointment(An_Appointment* entry, int askRepeats, int* counter);
    // A removed repeating entry's series: its text, kind, time of day and
    // weekday (WeekdayFromText).
    struct RepeatSlot {
        std::string text;
        int kind, hour, minute, weekday;
    };
    // Asks whether the other occurrences of a removed repeating entry go too.
    void AskDeleteRepeats(const RepeatSlot& series);
    void DeleteDate(int year, int month, int day);
    void DeleteYear(int year);

    // --- repeat expansion
    // True (and the copy destroyed) when another entry holds the copy's slot.
    bool CheckRepeatConflict(An_Appointment* copy);
    // Takes an entry out of the array and destroys it; nothing else.
    void Discard(An_Appointment* entry);

    // --- reminders
    void ArmMissingReminders();
    void RearmActiveReminders();

    // --- the appointment file "LorvoCal.bin" (store/DataFile.h)
    DataFile& File() { return m_file; }
    const DataFile& File() const { return m_file; }
    // The data file, whether or not anything changed: at exit and the end
    // of the session (Final), and every 3 hours (Periodic). Nothing is
    // written while an operation of the store is under way (a save never
    // holds half of one), except by the program's end. True when the file
    // holds the store now; a periodic save whose write has gone to the
    // writer thread returns false, and its result is told when it comes.
    bool Save(SaveKind kind = SaveKind::Final) { return m_file.Save(kind); }
    // The exit's save: a write in flight ends first, then the data file is
    // written at once, also inside an operation (the end of a session cannot
    // wait for it; every modal point of an operation holds a whole state).
    // Shows no message; a failure leaves the changes pending. Not for a data
    // file that could not be read (DataFile::Unreadable).
    SaveOutcome SaveBeforeExit() { return m_file.SaveBeforeExit(); }

    // --- saving soon after a change (store/FileSaver.h)
    // A change of the entries: counted, and the save timer is armed again,
    // so that it fires once the changes pause for kSavePauseMs
    // (store/SavePause.h). Adding, removing and the entry's setters count by
    // themselves; a caller that writes an entry's field in place (a text, a
    // colour) tells it. An operation (ChangeScope) arms the timer once, at
    // its end, if changes are then unsaved.
    void NoteChange() { m_file.NoteChange(OperationUnderWay()); }
    bool HasUnsavedChanges() const { return m_file.HasUnsavedChanges(); }
    // The save timer's tick: the data file is written when something changed
    // since the last good save and no operation is under way (then the tick
    // comes again after another pause). A failure keeps the changes, tries
    // again a minute later, at the next change, the 3-hour save or the
    // exit, and is told once until a save works again.
    void OnSaveTimer() { m_file.OnSaveTimer(); }
    // True while an operation of the store is under way.
    bool OperationUnderWay() const { return m_changeScopes > 0; }

    // --- files of records merged into the store
    // False when path does not exist. recordsRead (may be null) gets the
    // number of complete records read.
    bool LoadBinaryFile(const std::string& path, int* recordsRead = nullptr);
    // Merges every complete record of bytes; returns how many were read.
    // skipped (may be null) gets the number of those that could not be
    // taken (fields out of range, no occurrence time).
    // merged (may be null) gets the number of those that added an entry or
    // text to the store; leftOut (may be null) those whose text would not
    // fit the entry of their slot (TextMerge::LeftOut).
    int MergeRecords(const std::string& bytes);
    int MergeRecords(const char* data, std::size_t size, int* skipped = nullptr, int* merged = nullptr,
                     int* leftOut = nullptr);
    // True when the date and time fields lie in the years the files keep.
    static bool StorableSlot(int year, int month, int day, int hour, int minute);

    // --- shared by the loaders: the data file, a restore, the imports
    enum class TextMerge { Contained, Joined, LeftOut };
    // Appends a space and text (what an entry keeps of it) to the entry's
    // text unless the entry already holds it. A joined text that would not
    // fit kEntryTextLimit is left out: the entry stays as it was, and the
    // caller says so, since the file that brought the text still holds it.
    TextMerge MergeText(An_Appointment& into, std::string_view text);
    // An operation of the store: the saves wait until it is over, whatever
    // modal loop runs inside it (a question, a conflict's message), so that
    // the file never holds half of it; its changes arm the save timer once,
    // at its end (a load makes a hundred thousand of them). The start-up
    // load of the data file marks its entries saved before its end, so it
    // arms nothing.
    class ChangeScope {
    public:
        explicit ChangeScope(All_Appointments& store) : m_store(store) { ++store.m_changeScopes; }
        ~ChangeScope()
        {
            if (--m_store.m_changeScopes == 0)
                m_store.m_file.OperationEnded();
        }
        ChangeScope(const ChangeScope&) = delete;
        ChangeScope& operator=(const ChangeScope&) = delete;

    private:
        All_Appointments& m_store;
    };
    // What a loaded record or line did to the store.
    enum class Loaded { Skipped, Added, Merged, AlreadyThere, LeftOut };
    // A loaded record or line: merged into the entry of its slot when there
    // is one (MergeText), otherwise added as a new entry with its reminder
    // armed. Skipped for a slot that has no occurrence time. The texts of
    // the fields are not used: they come as views of the bytes read. now is
    // the clock, read once for a batch of them: on some systems a reading
    // costs more than the rest of a record's load.
    Loaded AddFromFields(const AppointmentFields& fields, const AppointmentTexts& texts, int64_t now);
    // Merges the records of the file at path, within an operation of its
    // own; recordsRead gets the number of complete records read and tally
    // (may be null) is filled. A file that another program is still writing
    // is tried again for a few seconds before it counts as Busy.
    LoadResult LoadBinary(const std::string& path, int& recordsRead, LoadTally* tally = nullptr);

private:
    friend class An_Appointment;

    // Appends; called only by the entry's constructors.
    void Add(An_Appointment* entry);
    // Removes the entries for which remove(entry) is true, their timers
    // killed, within an operation of its own.
    template <class Pred>
    void RemoveEntriesWhere(Pred remove);

    int m_changeScopes = 0;
    DataFile m_file{*this};
};

}  // namespace store

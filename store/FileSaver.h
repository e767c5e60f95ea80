// The one object behind every file that is saved after the user's changes
// (the appointments, each to-do list, the notes of a date). Its owner, a
// document the program holds below its windows, only says what the file is
// and turns what it holds into the file's bytes, on the window's thread;
// the saver does the rest: it counts the changes, arms its one-shot timers
// on the host's timer window so that they are written once they pause, or
// at the latest kSaveCapMs after the first of them (store/ChangeSaver.h
// holds when), hands the bytes to the host's one writer thread, takes its
// one result back, records a failure to be told once (store/SaveFailures.h)
// and tries again a minute later, and makes the periodic, the closing and
// the final saves. It shows no box. The bytes are encoded into a buffer the
// saver keeps, whose capacity survives from one save to the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "store/ChangeSaver.h"

namespace store {

// What a serializer made of the owner's data.
enum class SavedForm {
    Bytes,    // the file holds these bytes
    Removal,  // there is nothing to keep: the file goes
    Nothing,  // leave the file as it is (it holds what the owner holds, or must not be replaced)
    NotYet,   // the file cannot be replaced yet: a failure to open it, the changes kept
};

// What the owner of a saved file supplies.
class FileSaverSource {
public:
    // The file, as the writes name it and the messages show it.
    virtual std::string SavePath() const = 0;
    // What the owner holds now, on the window's thread; bytes is the saver's
    // buffer, to be filled from its start.
    virtual SavedForm Serialize(SaveKind kind, std::string& bytes) = 0;
    // The last Serialize's bytes are in the file.
    virtual void Written() { }
    // True while an operation is under way whose half must not reach the
    // file (it may run a modal loop, in which the timers tick).
    virtual bool OperationUnderWay() const { return false; }
    // True when the file must not be written now (the owner tells why):
    // nothing is written and the changes stay pending.
    virtual bool WriteRefused() { return false; }
    // False when this owner's changes are saved only when it is asked to
    // (no timer after a change).
    virtual bool SavesAfterChanges() const { return true; }
    // About how many bytes the next Serialize fills: the saver has its
    // buffer grown to that off the window's thread, ahead of the save.
    virtual std::size_t BytesAhead() const { return 0; }

protected:
    ~FileSaverSource() = default;
};

class FileSaver : private ChangeSaverClient {
public:
    // what: the data the file holds, for the messages. timerId: the id of
    // its timer on the host's timer window; 0 takes one of the allocator's.
    FileSaver(FileSaverSource& source, std::string what, unsigned timerId = 0);
    ~FileSaver();
    FileSaver(const FileSaver&) = delete;
    FileSaver& operator=(const FileSaver&) = delete;

    // A change: counted, the pause starts anew, and the buffer is grown
    // ahead when it would not hold the next save.
    void NoteChange();
    // Counted only; an owner that makes many changes at once calls
    // ArmPause at their end (which also grows the buffer ahead).
    void CountChange() { m_policy.CountChange(); }
    void ArmPause();
    bool HasUnsavedChanges() const { return m_policy.HasUnsavedChanges(); }
    // What was just read from the file is what the file holds.
    void MarkChangesSaved() { m_policy.MarkChangesSaved(); }
    bool Writing() const { return m_policy.Writing(); }

    // Its timer fired (the host calls it; the store's tick too): writes
    // what changed, unless the source refuses.
    void OnTimer();
    // Its cap timer fired: the same, for changes that have not paused.
    void OnCapTimer();
    // Saves now (ChangeSaver::SaveNow); a closing or final save first waits
    // for a write in flight. True when it has written well.
    bool SaveNow(SaveKind kind);
    // The owner closes: writes what changed now (SaveKind::Close; Final
    // when the program ends, after which nothing tries again).
    bool SaveChangesNow(bool programEnds);
    // The program's exit: waits for a write in flight, then writes what is
    // pending (also unchanged with evenUnchanged), and shows no message. A
    // failure keeps the changes pending, so that a later try can write them.
    SaveOutcome WriteNowUntold(bool evenUnchanged);

    const std::string& What() const { return m_what; }

private:
    void ArmSaveTimer(std::uint32_t periodMs) override;
    void ArmCapTimer(std::uint32_t periodMs) override;
    bool OperationUnderWay() const override { return m_source.OperationUnderWay(); }
    void BeginWrite(SaveKind kind) override;
    std::string SavedPath() const override { return m_source.SavePath(); }
    // Has the buffer grown to what the next save needs, off this thread.
    void GrowBufferAhead();
    void WaitForWrites();

    FileSaverSource& m_source;
    std::string m_what;
    unsigned m_timerId;
    bool m_ownTimerId;
    unsigned m_capTimerId;
    ChangeSaver m_policy;
    // The buffer the bytes are encoded into; the writer's while a write or
    // its growth is in flight.
    std::string m_bytes;
    bool m_growing = false;
};

}  // namespace store

// The save that follows the user's changes, one piece for every file saved
// that way (the appointments, the to-do lists, the notes): the changes are
// counted, one timer of the owner writes them once they pause, a second one
// writes them at the latest kSaveCapMs after the first change not yet on
// disk however the changes go on, a write that fails keeps them and is
// tried again on its own, and a failure is recorded to be told once
// (store/SaveFailures.h) until a save has worked again. Nothing here shows
// a box: the program tells the failure later, from its own message loop.
//
// A write has two phases: the owner begins it (BeginWrite) and ends it with
// EndWrite, at once or later (a write on another thread), so the saver
// knows when a write is really in progress. Only a tick inside a write is
// refused; a failure's message box being up is no write in progress.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "store/SavePause.h"
#include "store/StoreHost.h"

namespace store {

// Once a save has failed, the changes are tried again this long after it
// while they stay pending (a later change tries sooner, after the pause).
constexpr std::uint32_t kSaveRetryMs = 60000;

// Why a save was asked for.
enum class SaveKind {
    AfterPause,  // the changes paused (or the retry after a failure)
    Periodic,    // the main frame's 3-hour save
    Close,       // the owner closes or shows other data: a failure keeps the changes, tried again
    Final,       // the program ends: nothing tries again
};

// How a write ended, and the file it was writing when it failed.
struct SaveOutcome {
    FileSave result = FileSave::Saved;
    std::string path;
};

// The text that tells a failed save of what ("appointment data", ...). The
// retry, the final save and the backup each say what follows.
enum class SaveAdvice { Retry, Final, None };
std::string SaveFailureMessage(const std::string& what, const SaveOutcome& outcome, SaveAdvice advice);

// What the owner of the file supplies.
class ChangeSaverClient {
public:
    // Arms the owner's one save timer, periodMs from now (armed again, it
    // starts anew); it fires once, and its tick calls ChangeSaver::OnTimer.
    virtual void ArmSaveTimer(std::uint32_t periodMs) = 0;
    // Arms the owner's cap timer the same way; its tick calls
    // ChangeSaver::OnCapTimer.
    virtual void ArmCapTimer(std::uint32_t periodMs) = 0;
    // True while an operation is under way whose half must not reach the
    // file (it may run a modal loop, in which the timers tick).
    virtual bool OperationUnderWay() const { return false; }
    // Writes what the owner holds now and ends with ChangeSaver::EndWrite.
    // A throw from it is a write that failed at its start.
    virtual void BeginWrite(SaveKind kind) = 0;
    // The file named in the message of a write that failed at its start.
    virtual std::string SavedPath() const { return std::string(); }

protected:
    ~ChangeSaverClient() = default;
};

class ChangeSaver {
public:
    // what: the data the file holds, for the failure message.
    ChangeSaver(ChangeSaverClient& client, std::string what) : m_client(client), m_what(std::move(what)) { }
    ChangeSaver(const ChangeSaver&) = delete;
    ChangeSaver& operator=(const ChangeSaver&) = delete;

    // A change: counted, the pause starts anew, and the cap starts when it
    // is the first change not yet on disk.
    void NoteChange();
    // Counted only; an owner that makes many changes at once calls
    // ArmPause at their end.
    void CountChange() { ++m_changes; }
    // Starts the pause anew (and the cap, when it is not running) when
    // changes are pending.
    void ArmPause();
    bool HasUnsavedChanges() const { return m_changes != m_savedChanges; }
    // What was just read from the file is what the file holds: the changes
    // so far count as saved.
    void MarkChangesSaved() { m_savedChanges = m_changes; }
    bool Writing() const { return m_writing; }

    // The owner's save timer fired.
    void OnTimer();
    // The owner's cap timer fired: the changes have waited kSaveCapMs.
    void OnCapTimer();
    // A save that does not wait for the pause, written whether or not
    // anything changed (a Close only when something did). Nothing is written while a write is in progress or
    // an operation is under way (the pause then comes again). True when
    // the write began and has ended well.
    bool SaveNow(SaveKind kind);

    // SaveNow without a message: how the write ended (Saved when it did not
    // begin, with nothing to write). A failure keeps the changes.
    SaveOutcome SaveNowUntold(SaveKind kind);
    // Ends the write that BeginWrite began.
    void EndWrite(const SaveOutcome& outcome);

    // A failure has been recorded to be told and no save has worked since.
    bool FailureTold() const { return m_failureTold; }

private:
    void Begin(SaveKind kind);
    void ArmCap();

    ChangeSaverClient& m_client;
    std::string m_what;
    // Changes counted, those the file holds, and those the write in
    // progress takes.
    std::uint64_t m_changes = 0;
    std::uint64_t m_savedChanges = 0;
    std::uint64_t m_writingChanges = 0;
    bool m_writing = false;
    // The cap runs for the changes not yet taken by a write.
    bool m_capArmed = false;
    SaveKind m_writingKind = SaveKind::AfterPause;
    bool m_lastWriteOk = true;
    SaveOutcome m_lastOutcome;
    // The write in progress tells no failure.
    bool m_untold = false;
    // A failure was recorded: the next ones stay quiet until a save works.
    bool m_failureTold = false;
};

}  // namespace store

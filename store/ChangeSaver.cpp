#include "store/ChangeSaver.h"

#include "store/SaveFailures.h"
#include "store/TimerIds.h"

namespace store {

std::string SaveFailureMessage(const std::string& what, const SaveOutcome& outcome, SaveAdvice advice)
{
    std::string text = "LorvoCal had a problem saving your " + what;
    switch (outcome.result) {
    case FileSave::WriteFailed:
        text += ", writing failed in file: ";
        break;
    case FileSave::NotRemoved:
        text += ", unable to remove file: ";
        break;
    default:
        text += ", unable to open file: ";
        break;
    }
    text += outcome.path;
    const char* check = " Please check that the disk has room and that the file and its folder can be written.";
    if (advice == SaveAdvice::Retry)
        text += std::string("\n\nYour changes are kept: LorvoCal tries again in a minute, at your next change and "
                            "when it closes.")
                + check;
    else if (advice == SaveAdvice::Final)
        text += std::string("\n\nThe file keeps what it held before.") + check;
    return text;
}

void ChangeSaver::NoteChange()
{
    ++m_changes;
    ArmCap();
    m_client.ArmSaveTimer(kSavePauseMs);
}

void ChangeSaver::ArmPause()
{
    if (!HasUnsavedChanges())
        return;
    ArmCap();
    m_client.ArmSaveTimer(kSavePauseMs);
}

// Typing that never pauses still reaches the disk: the cap is not started
// anew by the changes that follow the first.
void ChangeSaver::ArmCap()
{
    if (m_capArmed)
        return;
    m_capArmed = true;
    m_client.ArmCapTimer(kSaveCapMs);
}

void ChangeSaver::OnCapTimer()
{
    m_capArmed = false;
    OnTimer();
}

void ChangeSaver::OnTimer()
{
    // Half an operation never reaches the file, and a tick inside a write
    // starts none of its own: both wait for another pause.
    if (m_writing || m_client.OperationUnderWay()) {
        m_client.ArmSaveTimer(kSavePauseMs);
        return;
    }
    if (HasUnsavedChanges())
        Begin(SaveKind::AfterPause);
}

bool ChangeSaver::SaveNow(SaveKind kind)
{
    // A window that closes writes only what was changed: a file nobody
    // touched is left as it is, held or read-only as it may be.
    if (kind == SaveKind::Close && !HasUnsavedChanges())
        return true;
    // Every modal point of an operation holds a whole state, so the
    // program's end writes even inside one: the end of a Windows session
    // cannot wait for the operation's box to close.
    const bool refusedByOperation = kind != SaveKind::Final && m_client.OperationUnderWay();
    if (m_writing || refusedByOperation) {
        ArmPause();
        return false;
    }
    Begin(kind);
    return !m_writing && m_lastWriteOk;
}

SaveOutcome ChangeSaver::SaveNowUntold(SaveKind kind)
{
    m_lastOutcome = SaveOutcome{};
    m_untold = true;
    const bool saved = SaveNow(kind);
    m_untold = false;
    if (!saved && m_lastOutcome.result == FileSave::Saved)
        return SaveOutcome{FileSave::NotOpened, m_client.SavedPath()};  // it could not begin
    return m_lastOutcome;
}

void ChangeSaver::Begin(SaveKind kind)
{
    m_writing = true;
    // The changes after this one start a cap of their own.
    m_capArmed = false;
    m_writingKind = kind;
    m_writingChanges = m_changes;
    try {
        m_client.BeginWrite(kind);
    } catch (...) {
        // No memory for the bytes, no thread to write them: a write that
        // failed, told and tried again like any other, never one that
        // stays in progress for the rest of the run.
        EndWrite(SaveOutcome{FileSave::WriteFailed, m_client.SavedPath()});
    }
}

void ChangeSaver::EndWrite(const SaveOutcome& outcome)
{
    if (!m_writing)
        return;
    m_writing = false;
    m_lastOutcome = outcome;
    m_lastWriteOk = outcome.result == FileSave::Saved;
    if (m_lastWriteOk) {
        m_savedChanges = m_writingChanges;
        m_failureTold = false;
        return;
    }
    const bool final = m_writingKind == SaveKind::Final;
    const bool retry = !final && HasUnsavedChanges();
    if (retry)
        m_client.ArmSaveTimer(kSaveRetryMs);
    // Nothing tries again after a final save: its failure is always told.
    if (m_untold || (m_failureTold && !final))
        return;
    m_failureTold = true;
    RecordSaveFailure(SaveFailureMessage(m_what, outcome, retry ? SaveAdvice::Retry : SaveAdvice::Final));
}

}  // namespace store

#include "store/FileSaver.h"

#include <utility>

#include "store/StoreHost.h"
#include "store/TimerIds.h"

namespace store {

FileSaver::FileSaver(FileSaverSource& source, std::string what, unsigned timerId)
    : m_source(source),
      m_what(what),
      m_timerId(timerId != 0 ? timerId : TheTimerIds().Allocate()),
      m_ownTimerId(timerId == 0),
      m_capTimerId(TheTimerIds().Allocate()),
      m_policy(*this, std::move(what))
{
}

FileSaver::~FileSaver()
{
    if (HasStoreHost()) {
        // The writer may still hold the buffer.
        if (m_growing || m_policy.Writing())
            WaitForWrites();
        TheStoreHost().DisarmSaveTimer(m_timerId);
        TheStoreHost().DisarmSaveTimer(m_capTimerId);
    }
    if (m_ownTimerId)
        TheTimerIds().Release(m_timerId);
    TheTimerIds().Release(m_capTimerId);
}

// The save that comes after the pause encodes into a buffer whose pages
// are there.
void FileSaver::NoteChange()
{
    m_policy.NoteChange();
    GrowBufferAhead();
}

void FileSaver::ArmPause()
{
    m_policy.ArmPause();
    if (m_policy.HasUnsavedChanges())
        GrowBufferAhead();
}

void FileSaver::ArmSaveTimer(std::uint32_t periodMs)
{
    // Without a timer the changes wait for the next save asked for.
    if (!m_source.SavesAfterChanges() || !HasStoreHost())
        return;
    TheStoreHost().ArmSaveTimer(m_timerId, periodMs, [this] { OnTimer(); });
}

void FileSaver::ArmCapTimer(std::uint32_t periodMs)
{
    if (!m_source.SavesAfterChanges() || !HasStoreHost())
        return;
    TheStoreHost().ArmSaveTimer(m_capTimerId, periodMs, [this] { OnCapTimer(); });
}

void FileSaver::OnTimer()
{
    if (!m_policy.HasUnsavedChanges() || m_source.WriteRefused())
        return;
    m_policy.OnTimer();
}

void FileSaver::OnCapTimer()
{
    if (!m_policy.HasUnsavedChanges() || m_source.WriteRefused())
        return;
    m_policy.OnCapTimer();
}

void FileSaver::GrowBufferAhead()
{
    const std::size_t needed = m_source.BytesAhead();
    if (needed == 0 || !m_source.SavesAfterChanges() || !HasStoreHost() || m_growing || m_policy.Writing() || m_bytes.capacity() >= needed)
        return;
    // An eighth more, so that a few new entries do not ask again.
    m_growing = true;
    try {
        TheStoreHost().GrowBytesLater(m_bytes, needed + needed / 8, [this] { m_growing = false; });
    } catch (...) {
        // Not grown ahead: the save grows it itself.
        m_growing = false;
    }
}

void FileSaver::WaitForWrites()
{
    if (HasStoreHost())
        TheStoreHost().FinishWrites();
    m_growing = false;
}

void FileSaver::BeginWrite(SaveKind kind)
{
    // Without a host nothing can be written: a failure like any other.
    if (!HasStoreHost()) {
        m_policy.EndWrite(SaveOutcome{FileSave::NotOpened, m_source.SavePath()});
        return;
    }
    StoreHost& host = TheStoreHost();
    if (m_growing)
        WaitForWrites();
    const std::string path = m_source.SavePath();
    switch (m_source.Serialize(kind, m_bytes)) {
    case SavedForm::Nothing:
        m_policy.EndWrite(SaveOutcome{FileSave::Saved, path});
        return;
    case SavedForm::NotYet:
        m_policy.EndWrite(SaveOutcome{FileSave::NotOpened, path});
        return;
    case SavedForm::Removal: {
        const bool removed = host.RemoveFile(path);
        if (removed)
            m_source.Written();
        m_policy.EndWrite(SaveOutcome{removed ? FileSave::Saved : FileSave::NotRemoved, path});
        return;
    }
    case SavedForm::Bytes:
        break;
    }
    if (kind == SaveKind::Close || kind == SaveKind::Final) {
        // Nothing comes after these to take a result later.
        const FileSave result = host.WriteFileSafely(path, m_bytes);
        if (result == FileSave::Saved)
            m_source.Written();
        m_policy.EndWrite(SaveOutcome{result, path});
        return;
    }
    // The window does not wait for the disk; the buffer is left alone
    // until the result comes back.
    host.WriteFileSafelyLater(path, m_bytes, [this, path](FileSave result) {
        if (result == FileSave::Saved)
            m_source.Written();
        m_policy.EndWrite(SaveOutcome{result, path});
    });
}

bool FileSaver::SaveNow(SaveKind kind)
{
    if ((kind == SaveKind::Close || kind == SaveKind::Final) && (m_growing || m_policy.Writing()))
        WaitForWrites();
    return m_policy.SaveNow(kind);
}

bool FileSaver::SaveChangesNow(bool programEnds)
{
    if (!m_policy.HasUnsavedChanges())
        return true;
    return SaveNow(programEnds ? SaveKind::Final : SaveKind::Close);
}

SaveOutcome FileSaver::WriteNowUntold(bool evenUnchanged)
{
    if (m_growing || m_policy.Writing())
        WaitForWrites();
    if (!evenUnchanged && !m_policy.HasUnsavedChanges())
        return SaveOutcome{FileSave::Saved, m_source.SavePath()};
    return m_policy.SaveNowUntold(SaveKind::Final);
}

}  // namespace store

#include "store/FileSaver.h"

#include <memory>
#include <utility>

#include "store/StoreHost.h"
#include "store/TimerIds.h"

namespace store {

// The bytes a gone owner could not write, with the saver that keeps trying.
class LeftChanges final : private FileSaverSource {
public:
    LeftChanges(std::string path, const std::string& what) : m_path(std::move(path)), saver(*this, what) { }

    std::string SavePath() const override { return m_path; }
    SavedForm Serialize(SaveKind, std::string& bytes) override
    {
        bytes = m_kept;
        return m_form;
    }
    // Nothing of it is in use: it may go.
    bool Done() const { return !saver.HasUnsavedChanges() && !saver.Writing() && saver.m_telling == 0; }

    std::string m_path;
    SavedForm m_form = SavedForm::Nothing;
    std::string m_kept;
    FileSaver saver;
};

namespace {

std::vector<std::unique_ptr<LeftChanges>>& LeftBehind()
{
    // Never destroyed: at the process's end the host may be gone.
    static auto* left = new std::vector<std::unique_ptr<LeftChanges>>;
    return *left;
}

// Those written since go; never one whose write or message is under way.
void DropWrittenLeftChanges()
{
    auto& left = LeftBehind();
    for (auto it = left.begin(); it != left.end();)
        it = (*it)->Done() ? left.erase(it) : it + 1;
}

// Restores a count when its scope ends, however it ends.
class Counting {
public:
    explicit Counting(int& count) : m_count(count) { ++m_count; }
    ~Counting() { --m_count; }
    Counting(const Counting&) = delete;
    Counting& operator=(const Counting&) = delete;

private:
    int& m_count;
};

}  // namespace

FileSaver::FileSaver(FileSaverSource& source, std::string what, unsigned timerId)
    : m_source(source),
      m_what(what),
      m_timerId(timerId != 0 ? timerId : TheTimerIds().Allocate()),
      m_ownTimerId(timerId == 0),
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
    }
    if (m_ownTimerId)
        TheTimerIds().Release(m_timerId);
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

void FileSaver::OnTimer()
{
    if (!m_policy.HasUnsavedChanges() || m_source.WriteRefused())
        return;
    m_policy.OnTimer();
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

void FileSaver::ShowSaveFailure(const std::string& message)
{
    if (!HasStoreHost())
        return;
    Counting telling(m_telling);
    TheStoreHost().ShowMessage(message, storemb::kOk);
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

void FileSaver::LeaveChangesBehind()
{
    if (m_growing || m_policy.Writing())
        WaitForWrites();
    if (!m_policy.HasUnsavedChanges())
        return;
    auto left = std::make_unique<LeftChanges>(m_source.SavePath(), m_what);
    left->m_form = m_source.Serialize(SaveKind::Close, left->m_kept);
    m_policy.MarkChangesSaved();
    if (left->m_form == SavedForm::Nothing)
        return;
    left->saver.m_policy.TakeOverFailedChanges(m_policy.FailureTold());
    DropWrittenLeftChanges();
    LeftBehind().push_back(std::move(left));
}

bool FileSaver::TakeBackLeftChanges(SavedForm& form, std::string& bytes)
{
    const std::string path = m_source.SavePath();
    auto& left = LeftBehind();
    for (auto it = left.begin(); it != left.end(); ++it) {
        LeftChanges& kept = **it;
        if (kept.m_path != path || kept.saver.m_telling != 0)
            continue;
        if (kept.saver.Writing())
            kept.saver.WaitForWrites();
        const bool pending = kept.saver.HasUnsavedChanges();
        if (pending) {
            form = kept.m_form;
            bytes = std::move(kept.m_kept);
            m_policy.TakeOverFailedChanges(kept.saver.m_policy.FailureTold());
        }
        left.erase(it);
        return pending;
    }
    return false;
}

std::vector<UntoldSave> WriteLeftChangesNow()
{
    std::vector<UntoldSave> failed;
    // By index: nothing is added meanwhile, and nothing goes before the end.
    auto& left = LeftBehind();
    for (std::size_t i = 0; i < left.size(); ++i) {
        FileSaver& saver = left[i]->saver;
        const SaveOutcome outcome = saver.WriteNowUntold(false);
        if (outcome.result != FileSave::Saved)
            failed.push_back(UntoldSave{saver.What(), outcome});
    }
    DropWrittenLeftChanges();
    return failed;
}

bool WriteLeftChangesCopy(const std::string& path, const std::string& copyPath)
{
    for (const auto& left : LeftBehind())
        if (left->m_path == path && left->saver.HasUnsavedChanges() && left->m_form == SavedForm::Bytes)
            return TheStoreHost().WriteFileSafely(copyPath, left->m_kept) == FileSave::Saved;
    return false;
}

bool HasLeftChanges()
{
    for (const auto& left : LeftBehind())
        if (left->saver.HasUnsavedChanges())
            return true;
    return false;
}

}  // namespace store

namespace store {

void DropLeftChanges() { LeftBehind().clear(); }

}  // namespace store

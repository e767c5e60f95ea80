#include "store/ToDoDocument.h"

#include "store/DamagedCopy.h"
#include "store/FileSaver.h"
#include "store/RegistryImport.h"
#include "store/StoreHost.h"

namespace store {

class ToDoDocument::ListFile final : private FileSaverSource {
public:
    ListFile(ToDoLists& lists, int list) : m_lists(lists), m_list(list) { }

    std::string SavePath() const override { return ToDoListFileName(m_list, 1); }
    SavedForm Serialize(SaveKind, std::string& bytes) override
    {
        if (m_lists.LoadResult(m_list) == ToDoListLoad::Unreadable) {
            // A file that could not be read may still hold the rows nobody
            // could read; it is written only once the list has been filled,
            // and only after a copy of it as it was has been kept.
            if (IsEmptyList(m_lists[m_list]))
                return SavedForm::Nothing;
            if (!KeepUnreadFile())
                return SavedForm::NotYet;
        }
        bytes = ToDoRowsToFileBytes(m_lists[m_list]);
        return SavedForm::Bytes;
    }

    ToDoLists& m_lists;
    const int m_list;
    FileSaver saver{*this, "to-do list"};

private:
    // True once the file that could not be read is kept beside itself, or
    // is gone; false while it can still not be copied.
    bool KeepUnreadFile()
    {
        StoreHost& host = TheStoreHost();
        const std::string path = m_lists.UnreadablePath(m_list);
        const std::string name = m_list == 0 ? "per" : m_list == 1 ? "wor" : "oth";
        if (host.PathExists(path) && KeepDamagedCopy(host, path, name + ".damaged").empty())
            return false;
        m_lists.UnreadableFileKept(m_list);
        return true;
    }
};

namespace {

ToDoDocument* g_held = nullptr;

}  // namespace

ToDoDocument* HeldToDoDocument() { return g_held; }

ToDoDocument::ToDoDocument()
{
    File registry;
    m_lists.Load(TheStoreHost(), registry);
    m_loadMessage = m_lists.UnreadableMessage();
    for (int list = 0; list < kToDoListCount; ++list) {
        m_files[list] = std::make_unique<ListFile>(m_lists, list);
        // A file that does not hold its list (cut inside a row, or not
        // written at its migration) is written although nobody changed it.
        if (m_lists.FileBehindList(list))
            m_files[list]->saver.NoteChange();
    }
    g_held = this;
}

ToDoDocument::~ToDoDocument()
{
    if (g_held == this)
        g_held = nullptr;
}

ToDoDocument& ToDoDocument::Bind()
{
    ReleaseIdleDocuments();
    ToDoDocument* document = g_held;
    if (!document)
        document = static_cast<ToDoDocument*>(&HoldDocument(std::make_unique<ToDoDocument>()));
    document->HeldDocument::Bind();
    return *document;
}

void ToDoDocument::Unbind(bool programEnds)
{
    // At the program's end its own exit has written, asked and told
    // already: what still fails is not told again.
    for (const auto& file : m_files)
        if (programEnds)
            file->saver.WriteNowUntold(false);
        else
            file->saver.SaveChangesNow(false);
    HeldDocument::Unbind();
    ReleaseIdleDocuments();
}

void ToDoDocument::NoteChange(int list) { m_files[list == 0 || list == 1 ? list : 2]->saver.NoteChange(); }

std::string ToDoDocument::TakeLoadMessage()
{
    std::string message;
    message.swap(m_loadMessage);
    return message;
}

bool ToDoDocument::HasUnsavedChanges() const
{
    for (const auto& file : m_files)
        if (file->saver.HasUnsavedChanges())
            return true;
    return false;
}

bool ToDoDocument::Writing() const
{
    for (const auto& file : m_files)
        if (file->saver.Writing())
            return true;
    return false;
}

void ToDoDocument::SavePeriodically()
{
    for (const auto& file : m_files)
        if (file->saver.HasUnsavedChanges())
            file->saver.SaveNow(SaveKind::Periodic);
}

SaveOutcome ToDoDocument::WriteNow()
{
    SaveOutcome first;
    for (const auto& file : m_files) {
        const SaveOutcome outcome = file->saver.WriteNowUntold(false);
        if (outcome.result != FileSave::Saved && first.result == FileSave::Saved)
            first = outcome;
    }
    return first;
}

void ToDoDocument::ForEachFileImage(const FileImage& image)
{
    for (int list = 0; list < kToDoListCount; ++list) {
        // The rows of a file nobody could read are not written over it,
        // nor anywhere, while the list is empty.
        if (m_lists.LoadResult(list) == ToDoListLoad::Unreadable && IsEmptyList(m_lists[list]))
            continue;
        image(ToDoListFileName(list, 1), ToDoRowsToFileBytes(m_lists[list]));
    }
}

}  // namespace store

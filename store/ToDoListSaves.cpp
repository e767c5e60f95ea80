#include "store/ToDoListSaves.h"

namespace store {

class ToDoListSaves::ListFile final : private FileSaverSource {
public:
    ListFile(ToDoLists& lists, int list) : m_lists(lists), m_list(list) { }

    std::string SavePath() const override { return ToDoListFileName(m_list, 1); }
    SavedForm Serialize(SaveKind, std::string& bytes) override
    {
        // A file that could not be read may still hold the rows nobody
        // could read; it is written only once the list has been filled.
        if (m_lists.LoadResult(m_list) == ToDoListLoad::Unreadable && IsEmptyList(m_lists[m_list]))
            return SavedForm::Nothing;
        bytes = ToDoRowsToFileBytes(m_lists[m_list]);
        return SavedForm::Bytes;
    }

    ToDoLists& m_lists;
    const int m_list;
    // Declared after m_lists and m_list, so both are set before the saver is built from *this.
    FileSaver saver{*this, "to-do list"};
};

ToDoListSaves::ToDoListSaves(ToDoLists& lists)
{
    for (int list = 0; list < kToDoListCount; ++list)
        m_files[list] = std::make_unique<ListFile>(lists, list);
}

void ToDoListSaves::NoteFilesBehindLists()
{
    for (const auto& file : m_files)
        if (file->m_lists.FileBehindList(file->m_list))
            file->saver.NoteChange();
}

ToDoListSaves::~ToDoListSaves() = default;

void ToDoListSaves::NoteChange(int list) { m_files[list == 0 || list == 1 ? list : 2]->saver.NoteChange(); }

bool ToDoListSaves::HasUnsavedChanges() const
{
    for (const auto& file : m_files)
        if (file->saver.HasUnsavedChanges())
            return true;
    return false;
}

void ToDoListSaves::SaveChanged(bool programEnds)
{
    for (const auto& file : m_files)
        file->saver.SaveChangesNow(programEnds);
}

SaveOutcome ToDoListSaves::SaveChangedUntold()
{
    SaveOutcome first;
    for (const auto& file : m_files) {
        const SaveOutcome outcome = file->saver.WriteNowUntold(false);
        // first stays Saved until a failure comes, so only the earliest failure is kept while the
        // later lists are still written.
        if (outcome.result != FileSave::Saved && first.result == FileSave::Saved)
            first = outcome;
    }
    return first;
}

void ToDoListSaves::LeaveChangesBehind()
{
    for (const auto& file : m_files)
        file->saver.LeaveChangesBehind();
}

void ToDoListSaves::TakeBackLeftChanges()
{
    for (const auto& file : m_files) {
        SavedForm form = SavedForm::Nothing;
        std::string bytes;
        if (file->saver.TakeBackLeftChanges(form, bytes))
            file->m_lists.PutRows(file->m_list, bytes);
    }
}

}  // namespace store

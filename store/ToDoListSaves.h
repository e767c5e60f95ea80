// The saves of the to-do window's three lists: one saver for each list's
// file (store/FileSaver.h), so that a change of one list writes that file
// only, and a list nobody changed is never rewritten.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "store/FileSaver.h"
#include "store/ToDoFiles.h"

namespace store {

class ToDoListSaves {
public:
    // lists: the window's, which outlive this.
    explicit ToDoListSaves(ToDoLists& lists);
    ~ToDoListSaves();
    ToDoListSaves(const ToDoListSaves&) = delete;
    ToDoListSaves& operator=(const ToDoListSaves&) = delete;

    // A row of that list changed: its file is written once the changes pause.
    void NoteChange(int list);
    // After the lists were loaded: a list whose file does not hold it (cut
    // inside a row, or not written at its migration) counts as changed.
    void NoteFilesBehindLists();
    bool HasUnsavedChanges() const;
    // Writes now each list that changed (FileSaver::SaveChangesNow: a
    // failure keeps the list's changes and tries again a minute later,
    // unless the program ends).
    void SaveChanged(bool programEnds = false);
    // The exit's save of the lists that changed, with no message: the first
    // failure, or Saved.
    SaveOutcome SaveChangedUntold();
    // The window goes: what could not be written is left to be tried again.
    void LeaveChangesBehind();
    // Puts into the lists what an earlier window left unwritten; those
    // lists are then pending here.
    void TakeBackLeftChanges();

private:
    class ListFile;
    std::array<std::unique_ptr<ListFile>, kToDoListCount> m_files;
};

}  // namespace store

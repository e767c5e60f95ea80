// The three to-do lists as the program holds them (store/HeldDocuments.h):
// read from "per.bin", "wor.bin" and "oth.bin" when no document is held,
// one saver for each list's file (store/FileSaver.h), so that a change of
// one list writes that file only, and a list nobody changed is never
// rewritten. The to-do window binds to it while it is open and shows its
// rows; what it could not write yet stays here after the window has gone.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "store/HeldDocuments.h"
#include "store/ToDoFiles.h"

namespace store {

class ToDoDocument final : public HeldDocument {
public:
    // The held lists, loaded (the Work, Personal and Other files, a missing
    // one carried over from the older installation's registry rows and
    // written at once) when none are held; bound until Unbind.
    static ToDoDocument& Bind();
    // The window closes: the lists that changed are written now (when the
    // program ends, with no message: its exit has told); what fails stays
    // pending here, tried again a minute later.
    void Unbind(bool programEnds);

    ToDoLists& Lists() { return m_lists; }
    const ToDoLists& Lists() const { return m_lists; }
    // A row of that list changed: its file is written once the changes pause.
    void NoteChange(int list);
    // The message about the files the load could not read, once: empty
    // after the first call, and when every file was read whole.
    std::string TakeLoadMessage();

    std::string What() const override { return "to-do lists"; }
    bool HasUnsavedChanges() const override;
    bool Writing() const override;
    void SavePeriodically() override;
    SaveOutcome WriteNow() override;
    void ForEachFileImage(const FileImage& image) override;

    ~ToDoDocument() override;
    ToDoDocument();

private:
    class ListFile;
    ToDoLists m_lists;
    std::array<std::unique_ptr<ListFile>, kToDoListCount> m_files;
    std::string m_loadMessage;
};

// The held to-do lists, or null.
ToDoDocument* HeldToDoDocument();

}  // namespace store

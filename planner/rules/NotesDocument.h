// The notes of one date as the program holds them (store/HeldDocuments.h):
// read from the date's notes file when no document of that file is held,
// with its one saver (store/FileSaver.h). The notes window binds to the
// document of the date it shows and hands it every change of its editor;
// what is not on disk yet stays here when the window closes or shows
// another date, and shows again when it comes back to this one.
#pragma once

#include <string>

#include "store/FileSaver.h"
#include "store/HeldDocuments.h"

// How reading a notes file ended.
enum class NotesRead {
    Read,        // the text holds the notes
    Missing,     // no notes for the date
    Unreadable,  // a file is there but could not be read (another program holds it, a read error)
    Folder,      // a folder stands where the file would be
};

class NotesDocument final : public store::HeldDocument, private store::FileSaverSource {
public:
    // The held notes of the file at path, read from it when none are held;
    // bound until Unbind.
    static NotesDocument& Bind(const std::string& path);
    // The window closes or shows another date: what changed is written now
    // (when the program ends, with no message: its exit has told); what
    // fails stays pending here.
    void Unbind(bool programEnds);

    const std::string& Path() const { return m_path; }
    // The notes as typed (trimmed at each save).
    const std::string& Text() const { return m_text; }
    // The editor's text, at every change: a change when it differs from
    // what the file holds. Refused while the file is kept unread.
    void SetText(const std::string& text);
    // Writes now what changed (Esc in the window).
    void SaveChangesNow() { m_saver.SaveChangesNow(false); }

    NotesRead ReadResult() const { return m_read; }
    // True while the notes file could not be read and is kept as it is:
    // never written over nor deleted, and the notes cannot change.
    bool FileKeptUnread() const { return m_read == NotesRead::Unreadable || m_read == NotesRead::Folder; }
    // Reads a file kept unread again (the other program may have let go).
    void ReadAgain();

    std::string What() const override { return "notes"; }
    bool HasUnsavedChanges() const override { return m_saver.HasUnsavedChanges(); }
    bool Writing() const override { return m_saver.Writing(); }
    void SavePeriodically() override;
    store::SaveOutcome WriteNow() override { return m_saver.WriteNowUntold(false); }
    void ForEachFileImage(const FileImage& image) override;

    explicit NotesDocument(std::string path);

private:
    void Read();
    std::string SavePath() const override { return m_path; }
    store::SavedForm Serialize(store::SaveKind kind, std::string& bytes) override;
    void Written() override { m_fileText = m_writtenText; }

    std::string m_path;
    std::string m_text;
    // The notes as their file holds them, trimmed: as last read or written.
    // A pause writes only a text that differs from it.
    std::string m_fileText;
    // The text of the last Serialize, the file's once it is written.
    std::string m_writtenText;
    NotesRead m_read = NotesRead::Missing;
    store::FileSaver m_saver{*this, "notes"};
};

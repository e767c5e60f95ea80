#include "planner/rules/NotesDocument.h"

#include <memory>
#include <utility>

#include "fw/core/Trim.h"
#include "planner/rules/NotesFileRules.h"
#include "store/StoreHost.h"

NotesDocument::NotesDocument(std::string path) : m_path(std::move(path)) { Read(); }

NotesDocument& NotesDocument::Bind(const std::string& path)
{
    store::ReleaseIdleDocuments();
    NotesDocument* document = nullptr;
    for (store::HeldDocument* held : store::HeldDocuments())
        if (auto* notes = dynamic_cast<NotesDocument*>(held); notes && notes->m_path == path)
            document = notes;
    if (!document)
        document = static_cast<NotesDocument*>(&store::HoldDocument(std::make_unique<NotesDocument>(path)));
    document->HeldDocument::Bind();
    return *document;
}

void NotesDocument::Unbind(bool programEnds)
{
    // At the program's end its own exit has written, asked and told
    // already: what still fails is not told again.
    if (programEnds)
        m_saver.WriteNowUntold(false);
    else
        m_saver.SaveChangesNow(false);
    HeldDocument::Unbind();
    store::ReleaseIdleDocuments();
}

void NotesDocument::Read()
{
    store::StoreHost& host = store::TheStoreHost();
    std::string bytes;
    if (host.IsFolder(m_path)) {
        m_read = NotesRead::Folder;
    } else {
        switch (host.ReadWholeFile(m_path, bytes)) {
        case store::FileRead::Ok:
            m_read = NotesRead::Read;
            break;
        case store::FileRead::Missing:
            m_read = NotesRead::Missing;
            break;
        default:
            m_read = NotesRead::Unreadable;
            break;
        }
    }
    m_text = m_read == NotesRead::Read ? NotesTextFromFile(bytes) : std::string();
    m_fileText = fw::Trimmed(m_text);
    m_saver.MarkChangesSaved();
}

void NotesDocument::ReadAgain()
{
    if (FileKeptUnread())
        Read();
}

void NotesDocument::SetText(const std::string& text)
{
    if (FileKeptUnread() || text == m_text)
        return;
    m_text = text;
    // A text typed back to what the file holds is no change.
    if (fw::Trimmed(m_text) != m_fileText)
        m_saver.NoteChange();
}

void NotesDocument::SavePeriodically()
{
    if (m_saver.HasUnsavedChanges())
        m_saver.SaveNow(store::SaveKind::Periodic);
}

store::SavedForm NotesDocument::Serialize(store::SaveKind kind, std::string& bytes)
{
    // A file that could not be read may hold notes nobody has seen: neither
    // the empty page nor anything else replaces or deletes it. A pause
    // writes only a text that differs from the file's, so a date nobody
    // typed on gets no file.
    if (FileKeptUnread())
        return store::SavedForm::Nothing;
    m_text = fw::Trimmed(m_text);
    if ((kind == store::SaveKind::AfterPause || kind == store::SaveKind::Periodic) && m_text == m_fileText)
        return store::SavedForm::Nothing;
    m_writtenText = m_text;
    if (NotesTextIsEmpty(m_text))
        return store::SavedForm::Removal;
    bytes = NotesTextToFile(m_text);
    return store::SavedForm::Bytes;
}

void NotesDocument::ForEachFileImage(const FileImage& image)
{
    const std::string text = fw::Trimmed(m_text);
    if (FileKeptUnread() || NotesTextIsEmpty(text))
        return;
    // In the notes file's own form, so that a copy reads back as one.
    image(m_path, NotesTextToFile(text));
}

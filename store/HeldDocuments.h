// What the user typed into the to-do lists and the notes belongs to a
// document that the program holds below its windows, one object per file
// (or set of files) with its savers, for as long as a window shows it or
// it has changes not on disk. A window binds to the document when it opens
// (the same object while one is held, so that it shows the latest text
// whatever a write in flight is doing) and unbinds when it closes; nothing
// is handed over between windows. The 3-hour save, the program's exit and
// the end of the session write every held document, shown or not.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "store/ChangeSaver.h"

namespace store {

class HeldDocument {
public:
    virtual ~HeldDocument() = default;
    HeldDocument(const HeldDocument&) = delete;
    HeldDocument& operator=(const HeldDocument&) = delete;

    // What it holds, as the exit's messages name it ("to-do lists", "notes").
    virtual std::string What() const = 0;
    virtual bool HasUnsavedChanges() const = 0;
    // True while a write of it is in flight.
    virtual bool Writing() const = 0;
    // The 3-hour save: what changed, written as after a pause.
    virtual void SavePeriodically() = 0;
    // The program's exit: what changed, written now with no message; the
    // first failure, or Saved. A failure keeps the changes pending.
    virtual SaveOutcome WriteNow() = 0;
    // Each of its files with the bytes it holds for it (the end of the
    // session's rescue copies); a file it leaves as it is is not given.
    using FileImage = std::function<void(const std::string& path, const std::string& bytes)>;
    virtual void ForEachFileImage(const FileImage& image) = 0;

    bool Bound() const { return m_bindings > 0; }

protected:
    HeldDocument() = default;
    void Bind() { ++m_bindings; }
    void Unbind()
    {
        if (m_bindings > 0)
            --m_bindings;
    }

private:
    int m_bindings = 0;
};

// Holds document from now on; the reference stays valid while it is held.
HeldDocument& HoldDocument(std::unique_ptr<HeldDocument> document);
// The held documents, oldest first.
std::vector<HeldDocument*> HeldDocuments();
// Lets go of the documents that no window shows, with nothing pending and
// no write in flight. Called only where no saver is on the stack.
void ReleaseIdleDocuments();

// How the exit's write of one document ended.
struct DocumentFailure {
    HeldDocument* document;
    SaveOutcome outcome;
};
// Writes every held document now, with no message; the failures. The
// documents written whole and not shown are let go.
std::vector<DocumentFailure> WriteHeldDocumentsNow();
// The 3-hour save of every held document.
void SaveHeldDocumentsPeriodically();
// Forgets every document unwritten, before the host goes (tests).
void DropHeldDocuments();

}  // namespace store

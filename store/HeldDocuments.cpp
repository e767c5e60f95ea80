/*
 * Keeps every held document in one process-wide list of owning pointers, in the order they were
 * held. The free functions hand out raw pointers, write or save each document in turn, and erase
 * entries. ReleaseIdleDocuments erases only documents that are unbound, have nothing pending and
 * are not writing, and WriteHeldDocumentsNow calls it only after every write has succeeded.
 */
#include "store/HeldDocuments.h"

#include <utility>

namespace store {

namespace {

std::vector<std::unique_ptr<HeldDocument>>& Held()
{
    // Never destroyed: at the process's end the host may be gone.
    static auto* held = new std::vector<std::unique_ptr<HeldDocument>>;
    return *held;
}

}  // namespace

HeldDocument& HoldDocument(std::unique_ptr<HeldDocument> document)
{
    Held().push_back(std::move(document));
    // The reference stays valid when the vector grows, because growth moves the unique_ptr, not
    // the document it owns.
    return *Held().back();
}

std::vector<HeldDocument*> HeldDocuments()
{
    std::vector<HeldDocument*> documents;
    for (const auto& held : Held())
        documents.push_back(held.get());
    return documents;
}

void ReleaseIdleDocuments()
{
    auto& held = Held();
    // erase returns the next element, so the iterator is advanced only when nothing was erased.
    for (auto it = held.begin(); it != held.end();)
        it = !(*it)->Bound() && !(*it)->HasUnsavedChanges() && !(*it)->Writing() ? held.erase(it) : it + 1;
}

std::vector<DocumentFailure> WriteHeldDocumentsNow()
{
    std::vector<DocumentFailure> failed;
    // By index: a write adds or removes no document.
    auto& held = Held();
    for (std::size_t i = 0; i < held.size(); ++i) {
        const SaveOutcome outcome = held[i]->WriteNow();
        if (outcome.result != FileSave::Saved)
            failed.push_back(DocumentFailure{held[i].get(), outcome});
    }
    if (failed.empty())
        ReleaseIdleDocuments();
    return failed;
}

void SaveHeldDocumentsPeriodically()
{
    auto& held = Held();
    for (std::size_t i = 0; i < held.size(); ++i)
        held[i]->SavePeriodically();
}

void DropHeldDocuments() { Held().clear(); }

}  // namespace store

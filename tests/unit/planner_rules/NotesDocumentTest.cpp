// The notes of a date as the program holds them below the notes window: the
// window that shows the date again binds to the same document while its
// changes are not on disk, the exit writes it whether a window shows it or
// not, and a file that could not be read is never written over.
#include "planner/rules/NotesDocument.h"

#include <gtest/gtest.h>

#include "planner/rules/NotesFileRules.h"
#include "store/SaveFailures.h"
#include "tests/unit/store/FakeStoreHost.h"

namespace {

const std::string kPath = "C:\\Notes\\20240315.txt";

class NotesDocumentTest : public ::testing::Test {
protected:
    store::FakeStoreHost& host() { return fake.host; }
    void FirePauses()
    {
        std::vector<unsigned> ids;
        for (const auto& [id, timer] : host().saveTimers)
            if (timer.period != store::kSaveCapMs)
                ids.push_back(id);
        for (unsigned id : ids)
            host().FireSaveTimer(id);
    }

    store::ScopedFakeHost fake;
};

TEST_F(NotesDocumentTest, TheDateShownAgainIsTheDocumentItsChangesStayIn)
{
    host().PutFile(kPath, "Old");
    NotesDocument& shown = NotesDocument::Bind(kPath);
    EXPECT_EQ(shown.Text(), "Old");
    shown.SetText("Old\r\nand new ");
    host().unwritable.insert(store::FakeStoreHost::NormalKey(kPath));
    shown.Unbind(false);
    EXPECT_EQ(host().FileBytes(kPath), "Old") << "the held file keeps what it held";
    EXPECT_TRUE(host().messages.empty()) << "no box from the close";
    EXPECT_EQ(store::TakeSaveFailuresToTell().size(), 1u);

    NotesDocument& again = NotesDocument::Bind(kPath);
    EXPECT_EQ(&again, &shown);
    EXPECT_EQ(again.Text(), "Old\r\nand new") << "as typed, trimmed at the save";
    again.Unbind(false);

    host().unwritable.clear();
    EXPECT_TRUE(store::WriteHeldDocumentsNow().empty()) << "written though no window shows it";
    EXPECT_EQ(host().FileBytes(kPath), "Old\r\r\nand new") << "in the notes file's own form";
    EXPECT_TRUE(store::HeldDocuments().empty());
}

TEST_F(NotesDocumentTest, AFileThatCouldNotBeReadIsNeverWrittenOver)
{
    host().PutFile(kPath, "Unseen");
    host().busy.insert(store::FakeStoreHost::NormalKey(kPath));
    NotesDocument& notes = NotesDocument::Bind(kPath);
    EXPECT_TRUE(notes.FileKeptUnread());
    EXPECT_EQ(notes.Text(), "");
    notes.SetText("typed over it");
    EXPECT_FALSE(notes.HasUnsavedChanges()) << "nothing can change them";
    int images = 0;
    notes.ForEachFileImage([&](const std::string&, const std::string&) { ++images; });
    EXPECT_EQ(images, 0);
    notes.Unbind(true);
    EXPECT_EQ(host().FileBytes(kPath), "Unseen");

    host().busy.clear();
    NotesDocument& readable = NotesDocument::Bind(kPath);
    EXPECT_EQ(readable.Text(), "Unseen") << "let go, it is read at the next showing";
    readable.Unbind(false);
}

TEST_F(NotesDocumentTest, NotesTypedWithoutAPauseReachTheFileAtTheCap)
{
    NotesDocument& notes = NotesDocument::Bind(kPath);
    std::string text;
    for (int key = 0; key < 12; ++key)
        notes.SetText(text += "x");
    unsigned cap = 0;
    for (const auto& [id, timer] : host().saveTimers)
        if (timer.period == store::kSaveCapMs)
            cap = id;
    ASSERT_NE(cap, 0u);
    ASSERT_TRUE(host().FireSaveTimer(cap));
    EXPECT_EQ(host().FileBytes(kPath), std::string(12, 'x'));
    // An emptied page removes the file after the pause.
    notes.SetText("  ");
    FirePauses();
    EXPECT_FALSE(host().HasFile(kPath));
    notes.Unbind(false);
}

}  // namespace

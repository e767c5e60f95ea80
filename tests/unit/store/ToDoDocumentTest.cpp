// The to-do lists as the program holds them below the window: a window that
// opens again finds the latest rows whatever the saving is doing, the exit
// writes them whether a window shows them or not, a file that could not be
// read is kept before the first row replaces it, and nothing of a document
// is used after it has been let go (the native tree runs this under ASan).
#include "store/ToDoDocument.h"

#include <gtest/gtest.h>

#include <cstring>

#include "FakeStoreHost.h"
#include "fw/core/LocalTime.h"
#include "store/DataFolders.h"
#include "store/SaveFailures.h"

namespace store {
namespace {

const std::string kFolder = "C:\\Users\\Tester\\AppData\\Roaming\\Lorvo Calendar\\";
const std::string kPer = kFolder + "per.bin";

std::string Rows(const std::string& first)
{
    ToDoRows rows{};
    rows[0].text = first;
    return ToDoRowsToFileBytes(rows);
}

std::string FirstRow(const std::string& bytes)
{
    ToDoRows rows{};
    ToDoRowsFromFileBytes(bytes, rows);
    return rows[0].text;
}

class ToDoDocumentTest : public ::testing::Test {
protected:
    ToDoDocumentTest()
    {
        RecordWorkingFolder();
        fw::SetTimeZone(&m_utc);
        host().now = 1710497700;  // 2024-03-15 10:15 UTC
        for (const char* name : {"per.bin", "wor.bin", "oth.bin"})
            host().PutFile(kFolder + name, Rows(std::string("Old ") + name));
    }
    ~ToDoDocumentTest() override { fw::SetTimeZone(nullptr); }

    FakeStoreHost& host() { return fake.host; }
    // The window types into row 0 of "Personal".
    static void Type(ToDoDocument& document, const std::string& text)
    {
        document.Lists()[0][0].text = text;
        document.NoteChange(0);
    }
    // Fires every armed save timer that is not a cap, as the window would.
    void FirePauses()
    {
        std::vector<unsigned> ids;
        for (const auto& [id, timer] : host().saveTimers)
            if (timer.period != kSaveCapMs)
                ids.push_back(id);
        for (unsigned id : ids)
            host().FireSaveTimer(id);
    }
    void FailWrites(bool fail)
    {
        if (fail)
            host().unwritable.insert(FakeStoreHost::NormalKey(kPer));
        else
            host().unwritable.clear();
    }

    fw::FixedOffsetZone m_utc{0};
    ScopedFakeHost fake;
};

// The window closes while the saving is in one state or another and opens
// again: it shows what was typed, and the exit writes it.
TEST_F(ToDoDocumentTest, AWindowThatOpensAgainShowsTheLatestRows)
{
    enum class Saving { Fine, WriteInFlight, Failing };
    for (Saving saving : {Saving::Fine, Saving::WriteInFlight, Saving::Failing}) {
        SCOPED_TRACE(static_cast<int>(saving));
        ToDoDocument& first = ToDoDocument::Bind();
        ASSERT_EQ(first.Lists()[0][0].text, "Old per.bin");
        Type(first, "Typed before the close");
        if (saving == Saving::WriteInFlight) {
            host().holdWrites = true;
            FirePauses();
            ASSERT_TRUE(first.Writing());
            Type(first, "Typed during the write");
        }
        FailWrites(saving == Saving::Failing);
        first.Unbind(false);
        host().holdWrites = false;

        ToDoDocument& again = ToDoDocument::Bind();
        const std::string latest = saving == Saving::WriteInFlight ? "Typed during the write" : "Typed before the close";
        EXPECT_EQ(again.Lists()[0][0].text, latest);
        if (saving == Saving::Failing) {
            EXPECT_EQ(&again, &first) << "the document with changes not on disk is the one held";
        }
        again.Unbind(false);
        FailWrites(false);
        EXPECT_TRUE(WriteHeldDocumentsNow().empty());
        EXPECT_EQ(FirstRow(host().FileBytes(kPer)), latest);
        EXPECT_EQ(HeldToDoDocument(), nullptr) << "written whole and shown by no window, it is let go";
        host().PutFile(kPer, Rows("Old per.bin"));
    }
}

// No window shows the lists when the program ends: the exit still writes
// them, or names them as failed with the bytes of every list for the rescue
// copies.
TEST_F(ToDoDocumentTest, TheExitWritesTheListsNoWindowShows)
{
    ToDoDocument& document = ToDoDocument::Bind();
    Type(document, "Typed");
    FailWrites(true);
    document.Unbind(false);
    ASSERT_EQ(HeldToDoDocument(), &document);

    const std::vector<DocumentFailure> failed = WriteHeldDocumentsNow();
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].document, &document);
    EXPECT_EQ(failed[0].document->What(), "to-do lists");
    EXPECT_EQ(failed[0].outcome.path, kPer);
    std::vector<std::string> images;
    failed[0].document->ForEachFileImage([&](const std::string& path, const std::string& bytes) {
        images.push_back(path);
        if (path == kPer) {
            EXPECT_EQ(FirstRow(bytes), "Typed");
        }
    });
    EXPECT_EQ(images, (std::vector<std::string>{kPer, kFolder + "wor.bin", kFolder + "oth.bin"}));

    FailWrites(false);
    EXPECT_TRUE(WriteHeldDocumentsNow().empty());
    EXPECT_EQ(FirstRow(host().FileBytes(kPer)), "Typed");
    EXPECT_EQ(host().FileBytes(kFolder + "wor.bin"), Rows("Old wor.bin")) << "a list nobody changed is left alone";
}

// A list whose file could not be read starts empty; the first row typed
// into it replaces the file only once a copy of it as it was is kept.
TEST_F(ToDoDocumentTest, AnUnreadFileIsKeptAsADamagedCopyBeforeTheFirstRowReplacesIt)
{
    host().busy.insert(FakeStoreHost::NormalKey(kPer));
    ToDoDocument& document = ToDoDocument::Bind();
    EXPECT_EQ(document.Lists()[0][0].text, "");
    EXPECT_NE(document.TakeLoadMessage().find(kPer), std::string::npos);
    EXPECT_TRUE(document.TakeLoadMessage().empty()) << "told once";

    // Still held by the other program: no copy can be made, nothing is
    // written, and the failure is recorded to be told.
    Type(document, "New row");
    FirePauses();
    EXPECT_EQ(host().FileBytes(kPer), Rows("Old per.bin"));
    EXPECT_TRUE(document.HasUnsavedChanges());
    const std::vector<std::string> told = TakeSaveFailuresToTell();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(kFolder + "per.bin"), std::string::npos);

    // Let go: the retry keeps the file first, then writes the row.
    host().busy.clear();
    FirePauses();
    EXPECT_EQ(host().FileBytes(kFolder + "per.damaged-20240315-1015.bin"), Rows("Old per.bin"));
    EXPECT_EQ(FirstRow(host().FileBytes(kPer)), "New row");
    EXPECT_FALSE(document.HasUnsavedChanges());
    Type(document, "Second row");
    FirePauses();
    EXPECT_FALSE(host().HasFile(kFolder + "per.damaged-20240315-1015-2.bin")) << "kept once";
    document.Unbind(false);
}

// A failure is told from the program's loop after the document that failed
// has been let go: only its text is used then.
TEST_F(ToDoDocumentTest, AFailureIsToldAfterItsDocumentHasGone)
{
    ToDoDocument& document = ToDoDocument::Bind();
    Type(document, "Typed");
    FailWrites(true);
    FirePauses();
    EXPECT_TRUE(host().messages.empty()) << "no box from inside the save";
    document.Unbind(false);
    FailWrites(false);
    FirePauses();  // the retry a minute later writes it
    EXPECT_EQ(FirstRow(host().FileBytes(kPer)), "Typed");
    ReleaseIdleDocuments();
    EXPECT_EQ(HeldToDoDocument(), nullptr);
    EXPECT_TRUE(host().saveTimers.empty()) << "its savers' timers went with it";
    host().TellSaveFailures();
    ASSERT_EQ(host().messages.size(), 1u);
    EXPECT_NE(host().messages[0].text.find(kPer), std::string::npos);
}

}  // namespace
}  // namespace store

// The one saver of a file: what happens when a write cannot even start,
// what a closing owner writes, and what its failed changes become once the
// owner has gone.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "FakeStoreHost.h"
#include "store/FileSaver.h"

namespace store {
namespace {

const char kPage[] = "C:\\Data\\page.bin";

// A host whose writer can fail to start, as a thread that cannot be made or
// a buffer that cannot be had would make it.
class StartFailingHost : public FakeStoreHost {
public:
    int laterWritesThatThrow = 0;
    int growthsThatThrow = 0;
    int growths = 0;
    void WriteFileSafelyLater(const std::string& path, const std::string& bytes, WriteDone done) override
    {
        if (laterWritesThatThrow > 0) {
            --laterWritesThatThrow;
            throw std::runtime_error("no writer thread");
        }
        FakeStoreHost::WriteFileSafelyLater(path, bytes, std::move(done));
    }
    void GrowBytesLater(std::string& bytes, std::size_t size, GrowDone done) override
    {
        ++growths;
        if (growthsThatThrow > 0) {
            --growthsThatThrow;
            throw std::bad_alloc();
        }
        FakeStoreHost::GrowBytesLater(bytes, size, std::move(done));
    }
};

// A page of text saved to kPage; an empty page removes the file.
class Page : public FileSaverSource {
public:
    std::string text;
    int serializesThatThrow = 0;
    std::size_t ahead = 0;
    std::string SavePath() const override { return kPage; }
    SavedForm Serialize(SaveKind, std::string& bytes) override
    {
        if (serializesThatThrow > 0) {
            --serializesThatThrow;
            throw std::bad_alloc();
        }
        if (text.empty())
            return SavedForm::Removal;
        bytes = text;
        return SavedForm::Bytes;
    }
    std::size_t BytesAhead() const override { return ahead; }
    void Type(const std::string& more)
    {
        text += more;
        saver.NoteChange();
    }
    FileSaver saver{*this, "page"};
};

class FileSaverTest : public testing::Test {
protected:
    FileSaverTest()
    {
        SetDefaultSettings(TheSettings(), host.now);
        TheTimerIds().Reset();
        SetStoreHost(&host);
    }
    ~FileSaverTest() override
    {
        DropLeftChanges();
        SetStoreHost(nullptr);
        TheTimerIds().Reset();
    }
    // The one save timer armed, fired; false when none or more are armed.
    bool FireTheSaveTimer()
    {
        if (host.saveTimers.size() != 1)
            return false;
        return host.FireSaveTimer(host.saveTimers.begin()->first);
    }
    std::uint32_t ArmedPeriod() const
    {
        return host.saveTimers.size() == 1 ? host.saveTimers.begin()->second.period : 0;
    }

    StartFailingHost host;
};

TEST_F(FileSaverTest, AWriteThatCannotStartIsAFailureToldOnceAndTriedAgain)
{
    const struct {
        const char* where;
        int serializeThrows;
        int laterWriteThrows;
        int growthThrows;
        bool failed;  // a growth ahead that cannot be had is no failed save
    } cases[] = {
        {"the bytes cannot be made", 2, 0, 0, true},
        {"the writer cannot take them", 0, 2, 0, true},
        {"the buffer cannot grow ahead", 0, 0, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        host.files.clear();
        host.messages.clear();
        Page page;
        page.ahead = 4096;
        page.serializesThatThrow = c.serializeThrows;
        host.laterWritesThatThrow = c.laterWriteThrows;
        host.growthsThatThrow = c.growthThrows;

        page.Type("First line");
        EXPECT_EQ(ArmedPeriod(), kSavePauseMs);
        ASSERT_TRUE(FireTheSaveTimer());
        EXPECT_FALSE(page.saver.Writing()) << "no write stays in progress";
        if (!c.failed) {
            EXPECT_EQ(host.FileBytes(kPage), "First line");
            EXPECT_TRUE(host.messages.empty());
            continue;
        }
        EXPECT_FALSE(host.HasFile(kPage));
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_NE(host.messages[0].text.find("writing failed in file: C:\\Data\\page.bin"), std::string::npos);
        EXPECT_NE(host.messages[0].text.find("tries again"), std::string::npos);
        EXPECT_TRUE(page.saver.HasUnsavedChanges());
        EXPECT_EQ(ArmedPeriod(), kSaveRetryMs);

        // The retry fails the same way: not told again.
        ASSERT_TRUE(FireTheSaveTimer());
        EXPECT_EQ(host.messages.size(), 1u);
        // Then it works: everything typed is there.
        page.Type(", second");
        ASSERT_TRUE(FireTheSaveTimer());
        EXPECT_EQ(host.FileBytes(kPage), "First line, second");
        EXPECT_FALSE(page.saver.HasUnsavedChanges());
        EXPECT_EQ(host.messages.size(), 1u);
    }
}

TEST_F(FileSaverTest, AClosingOwnerWritesOnlyWhatChanged)
{
    const struct {
        const char* typed;
        bool writable;
        std::size_t writes;
        std::size_t messages;
    } cases[] = {
        {"", false, 0, 0},     // nothing typed: a read-only file gives no box
        {"", true, 0, 0},      // nor is a writable one rewritten
        {"Typed", true, 1, 0},
        {"Typed", false, 2, 1},  // tried at each close, told once
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.writable ? " writable" : " held"));
        host.calls.clear();
        host.messages.clear();
        host.unwritable.clear();
        if (!c.writable)
            host.unwritable.insert(FakeStoreHost::NormalKey(kPage));
        Page page;
        page.text = "As read";
        if (*c.typed)
            page.Type(c.typed);
        page.saver.SaveNow(SaveKind::Close);
        page.saver.SaveNow(SaveKind::Close);  // a second close (Esc, then the window's end)
        EXPECT_EQ(host.CountCalls(std::string("WriteFile ") + kPage), c.writes);
        EXPECT_EQ(host.messages.size(), c.messages);
        page.saver.LeaveChangesBehind();
        DropLeftChanges();
    }
}

TEST_F(FileSaverTest, WhatAGoneOwnerCouldNotWriteIsWrittenLater)
{
    enum class Then { RetryTimer, Exit, ExitStillHeld, NewOwnerTakesIt };
    for (Then then : {Then::RetryTimer, Then::Exit, Then::ExitStillHeld, Then::NewOwnerTakesIt}) {
        SCOPED_TRACE(static_cast<int>(then));
        DropLeftChanges();
        host.files.clear();
        host.messages.clear();
        host.saveTimers.clear();
        host.unwritable = {FakeStoreHost::NormalKey(kPage)};
        {
            Page page;
            page.Type("Typed before the close");
            EXPECT_FALSE(page.saver.SaveNow(SaveKind::Close));
            ASSERT_EQ(host.messages.size(), 1u);
            EXPECT_NE(host.messages[0].text.find("tries again in a minute"), std::string::npos);
            page.saver.LeaveChangesBehind();
            EXPECT_FALSE(page.saver.HasUnsavedChanges());
        }
        ASSERT_TRUE(HasLeftChanges()) << "the window has gone, the text has not";
        EXPECT_EQ(ArmedPeriod(), kSaveRetryMs);
        if (then != Then::ExitStillHeld)
            host.unwritable.clear();
        switch (then) {
        case Then::RetryTimer:
            ASSERT_TRUE(FireTheSaveTimer());
            break;
        case Then::Exit:
            EXPECT_TRUE(WriteLeftChangesNow().empty());
            break;
        case Then::ExitStillHeld: {
            // Failed a second time, unwritable still at the exit: no box,
            // the caller is told.
            ASSERT_TRUE(FireTheSaveTimer());
            const std::vector<UntoldSave> failed = WriteLeftChangesNow();
            ASSERT_EQ(failed.size(), 1u);
            EXPECT_EQ(failed[0].what, "page");
            EXPECT_EQ(failed[0].outcome.path, kPage);
            EXPECT_EQ(failed[0].outcome.result, FileSave::NotOpened);
            EXPECT_TRUE(HasLeftChanges());
            EXPECT_EQ(host.messages.size(), 1u);
            continue;
        }
        case Then::NewOwnerTakesIt: {
            Page again;
            SavedForm form = SavedForm::Nothing;
            std::string bytes;
            ASSERT_TRUE(again.saver.TakeBackLeftChanges(form, bytes));
            EXPECT_EQ(form, SavedForm::Bytes);
            EXPECT_EQ(bytes, "Typed before the close");
            EXPECT_FALSE(HasLeftChanges());
            EXPECT_TRUE(again.saver.HasUnsavedChanges());
            again.text = bytes;
            host.unwritable = {FakeStoreHost::NormalKey(kPage)};
            ASSERT_TRUE(FireTheSaveTimer());
            EXPECT_EQ(host.messages.size(), 1u) << "a failure told once is not told again";
            host.unwritable.clear();
            EXPECT_TRUE(again.saver.SaveNow(SaveKind::Close));
            break;
        }
        }
        EXPECT_EQ(host.FileBytes(kPage), "Typed before the close");
        EXPECT_FALSE(HasLeftChanges());
        EXPECT_EQ(host.messages.size(), 1u) << "one failure, one box";
    }
}

}  // namespace
}  // namespace store

// The one saver of a file: what happens when a write cannot even start,
// what a closing owner writes, typing that never pauses, and a failure
// told after its saver has gone.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "FakeStoreHost.h"
#include "store/FileSaver.h"
#include "store/SaveFailures.h"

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
        DropSaveFailuresToTell();
        SetStoreHost(nullptr);
        TheTimerIds().Reset();
    }
    // The armed timer that is not the cap (the pause or the retry), fired
    // as the window would fire it; false when there is none.
    bool FireTheSaveTimer() { return Fire([](std::uint32_t period) { return period != kSaveCapMs; }); }
    bool FireTheCap() { return Fire([](std::uint32_t period) { return period == kSaveCapMs; }); }
    // The period of the armed timer that is not the cap; 0 when none.
    std::uint32_t ArmedPeriod() const
    {
        for (const auto& [id, timer] : host.saveTimers)
            if (timer.period != kSaveCapMs)
                return timer.period;
        return 0;
    }
    int CapArmings() const
    {
        int n = 0;
        for (const auto& arming : host.saveArmings)
            n += arming.second == kSaveCapMs ? 1 : 0;
        return n;
    }
    // The failures recorded, told as the main frame tells them from its
    // loop; the number of boxes so far.
    std::size_t Told()
    {
        host.TellSaveFailures();
        return host.messages.size();
    }

    StartFailingHost host;

private:
    template <typename Which>
    bool Fire(Which which)
    {
        for (const auto& [id, timer] : host.saveTimers)
            if (which(timer.period))
                return host.FireSaveTimer(id);
        return false;
    }

public:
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
        host.saveFailuresPosted = 0;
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
            EXPECT_EQ(Told(), 0u);
            continue;
        }
        EXPECT_FALSE(host.HasFile(kPage));
        EXPECT_TRUE(host.messages.empty()) << "no box from inside the save";
        EXPECT_EQ(host.saveFailuresPosted, 1);
        ASSERT_EQ(Told(), 1u);
        EXPECT_NE(host.messages[0].text.find("writing failed in file: C:\\Data\\page.bin"), std::string::npos);
        EXPECT_NE(host.messages[0].text.find("tries again"), std::string::npos);
        EXPECT_TRUE(page.saver.HasUnsavedChanges());
        EXPECT_EQ(ArmedPeriod(), kSaveRetryMs);

        // The retry fails the same way: not told again.
        ASSERT_TRUE(FireTheSaveTimer());
        EXPECT_EQ(Told(), 1u);
        // Then it works: everything typed is there.
        page.Type(", second");
        ASSERT_TRUE(FireTheSaveTimer());
        EXPECT_EQ(host.FileBytes(kPage), "First line, second");
        EXPECT_FALSE(page.saver.HasUnsavedChanges());
        EXPECT_EQ(Told(), 1u);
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
        EXPECT_EQ(Told(), c.messages);
    }
}

// Thirty keys a second apart never give the pause: the cap writes them at
// the latest 10 seconds after the first, and the keys after that write
// start a cap of their own.
TEST_F(FileSaverTest, TypingThatNeverPausesReachesTheFileAtTheCap)
{
    Page page;
    for (int key = 0; key < 10; ++key)
        page.Type("k");
    EXPECT_EQ(CapArmings(), 1);
    EXPECT_FALSE(host.HasFile(kPage)) << "no pause came";
    ASSERT_TRUE(FireTheCap());
    EXPECT_EQ(host.FileBytes(kPage), "kkkkkkkkkk") << "on disk while the typing goes on";
    for (int key = 0; key < 20; ++key)
        page.Type("m");
    EXPECT_EQ(CapArmings(), 2);
    ASSERT_TRUE(FireTheCap());
    EXPECT_EQ(host.FileBytes(kPage), "kkkkkkkkkk" + std::string(20, 'm'));
    EXPECT_FALSE(page.saver.HasUnsavedChanges());
    // The pause that follows the last key finds nothing more to write.
    const std::size_t writes = host.CountCalls(std::string("WriteFile ") + kPage);
    ASSERT_TRUE(FireTheSaveTimer());
    EXPECT_EQ(host.CountCalls(std::string("WriteFile ") + kPage), writes);
}

// The message of a failure is recorded as text: the saver that failed may
// be gone (its window closed, its document let go) when the program tells
// it, and nothing of it is used then (ASan would see it).
TEST_F(FileSaverTest, AFailureIsToldAfterItsSaverHasGone)
{
    host.unwritable.insert(FakeStoreHost::NormalKey(kPage));
    {
        auto page = std::make_unique<Page>();
        page->Type("Typed");
        EXPECT_FALSE(page->saver.SaveNow(SaveKind::Close));
        EXPECT_TRUE(host.messages.empty());
    }
    ASSERT_EQ(Told(), 1u);
    EXPECT_NE(host.messages[0].text.find("unable to open file: C:\\Data\\page.bin"), std::string::npos);
    EXPECT_TRUE(host.saveTimers.empty()) << "the gone saver's timers are disarmed";
}

}  // namespace
}  // namespace store

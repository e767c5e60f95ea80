// The one piece behind every save that follows a change: when it writes,
// when it waits, when at the latest, when it tries again, and how often a
// failure is recorded to be told (never shown from inside the save).
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "store/ChangeSaver.h"
#include "store/SaveFailures.h"
#include "store/SavePause.h"

namespace store {
namespace {

// An owner whose writes end as scripted, at once unless told to hold them.
class Owner : public ChangeSaverClient {
public:
    Owner() { DropSaveFailuresToTell(); }
    ~Owner() { DropSaveFailuresToTell(); }
    ChangeSaver saver{*this, "test data"};
    std::vector<std::uint32_t> armed;  // every arming of the timer, its period
    int capArmings = 0;
    bool operation = false;
    std::deque<FileSave> results;  // the next writes' ends; none left: Saved
    bool holdWrites = false;       // a write ends only at EndHeld (a writer thread)
    std::vector<SaveKind> writes;
    int beginsThatThrow = 0;  // the next writes fail to start with bad_alloc

    void ArmSaveTimer(std::uint32_t periodMs) override { armed.push_back(periodMs); }
    void ArmCapTimer(std::uint32_t periodMs) override
    {
        EXPECT_EQ(periodMs, kSaveCapMs);
        ++capArmings;
    }
    bool OperationUnderWay() const override { return operation; }
    void BeginWrite(SaveKind kind) override
    {
        writes.push_back(kind);
        if (beginsThatThrow > 0) {
            --beginsThatThrow;
            throw std::bad_alloc();
        }
        if (!holdWrites)
            EndHeld();
    }
    void EndHeld()
    {
        FileSave result = FileSave::Saved;
        if (!results.empty()) {
            result = results.front();
            results.pop_front();
        }
        saver.EndWrite(SaveOutcome{result, "C:\\Data\\test.bin"});
    }
    // The failures told so far, as the program's loop tells them once the
    // save has returned.
    const std::vector<std::string>& Messages()
    {
        for (std::string& message : TakeSaveFailuresToTell())
            messages.push_back(std::move(message));
        return messages;
    }
    std::string SavedPath() const override { return "C:\\Data\\test.bin"; }
    std::uint32_t LastArmed() const { return armed.empty() ? 0 : armed.back(); }

private:
    std::vector<std::string> messages;
};

TEST(ChangeSaver, TenFailingPausesTellOnceAndEachArmsTheRetry)
{
    Owner owner;
    owner.saver.NoteChange();
    EXPECT_EQ(owner.LastArmed(), kSavePauseMs);
    for (int i = 0; i < 10; ++i) {
        owner.results.push_back(FileSave::NotOpened);
        owner.saver.OnTimer();
        EXPECT_EQ(owner.LastArmed(), kSaveRetryMs) << "tried again on its own, pause " << i;
        EXPECT_TRUE(owner.saver.HasUnsavedChanges());
    }
    EXPECT_EQ(owner.writes.size(), 10u);
    ASSERT_EQ(owner.Messages().size(), 1u) << "ten failing pauses, one box";
    EXPECT_NE(owner.Messages()[0].find("C:\\Data\\test.bin"), std::string::npos) << "it names the file";
    EXPECT_NE(owner.Messages()[0].find("tries again"), std::string::npos) << "it says what happens next";

    // A change after the failure tries after the pause, not a minute later.
    owner.results.push_back(FileSave::NotOpened);
    owner.saver.NoteChange();
    EXPECT_EQ(owner.LastArmed(), kSavePauseMs);
    owner.saver.OnTimer();

    // The retry that works ends the failure; the next failure is told again.
    owner.saver.OnTimer();
    EXPECT_FALSE(owner.saver.HasUnsavedChanges());
    const std::size_t armings = owner.armed.size();
    owner.saver.OnTimer();
    EXPECT_EQ(owner.writes.size(), 12u) << "a tick with nothing pending writes nothing";
    EXPECT_EQ(owner.armed.size(), armings) << "and arms nothing";
    owner.saver.NoteChange();
    owner.results.push_back(FileSave::WriteFailed);
    owner.saver.OnTimer();
    EXPECT_EQ(owner.Messages().size(), 2u);
}

TEST(ChangeSaver, NoTickWritesWhileAnOperationIsUnderWay)
{
    Owner owner;
    owner.saver.NoteChange();
    owner.operation = true;
    for (int i = 0; i < 3; ++i) {
        owner.armed.clear();
        owner.saver.OnTimer();
        EXPECT_EQ(owner.LastArmed(), kSavePauseMs) << "the tick comes again after another pause";
    }
    EXPECT_FALSE(owner.saver.SaveNow(SaveKind::Periodic));
    EXPECT_TRUE(owner.writes.empty()) << "half an operation never reaches the file";
    owner.operation = false;
    owner.saver.OnTimer();
    EXPECT_EQ(owner.writes.size(), 1u);
    EXPECT_FALSE(owner.saver.HasUnsavedChanges());
}

// The operations hold a whole state at each of their modal points, and the
// end of a Windows session cannot wait for one to end.
TEST(ChangeSaver, TheProgramsEndWritesEvenInsideAnOperation)
{
    Owner owner;
    owner.saver.NoteChange();
    owner.operation = true;
    EXPECT_TRUE(owner.saver.SaveNow(SaveKind::Final));
    EXPECT_EQ(owner.writes.size(), 1u);
    EXPECT_FALSE(owner.saver.HasUnsavedChanges());
}

TEST(ChangeSaver, OnlyATickInsideAWriteIsRefused)
{
    Owner owner;
    owner.holdWrites = true;
    owner.saver.NoteChange();
    owner.saver.OnTimer();
    ASSERT_TRUE(owner.saver.Writing());
    owner.saver.NoteChange();  // typed while the bytes are on their way
    owner.armed.clear();
    owner.saver.OnTimer();
    EXPECT_EQ(owner.writes.size(), 1u) << "no second write inside the first";
    EXPECT_EQ(owner.LastArmed(), kSavePauseMs);
    EXPECT_FALSE(owner.saver.SaveNow(SaveKind::Final));
    owner.EndHeld();
    EXPECT_TRUE(owner.saver.HasUnsavedChanges()) << "the change made during the write is still to be written";
    owner.holdWrites = false;
    owner.saver.OnTimer();
    EXPECT_FALSE(owner.saver.HasUnsavedChanges());
}

TEST(ChangeSaver, AFailureIsRecordedNotShownAndItsToldStateHoldsNoSaveBack)
{
    // The box of a failed pause is up (told by the program's loop) while
    // the session ends, and the file can be written again by then.
    Owner owner;
    owner.saver.NoteChange();
    owner.results.push_back(FileSave::NotOpened);
    owner.saver.OnTimer();
    ASSERT_EQ(owner.Messages().size(), 1u) << "recorded once the write has ended, for the loop to tell";
    EXPECT_TRUE(owner.saver.FailureTold());
    owner.saver.NoteChange();
    EXPECT_TRUE(owner.saver.SaveNow(SaveKind::Final));
    ASSERT_EQ(owner.writes.size(), 2u);
    EXPECT_EQ(owner.writes[1], SaveKind::Final);
    EXPECT_FALSE(owner.saver.HasUnsavedChanges());
    EXPECT_EQ(owner.Messages().size(), 1u);
}

// A change reaches the file at the latest kSaveCapMs after the first change
// not yet on disk, however the changes go on: the cap is armed by the first
// and never started anew by those that follow, and the changes that come
// after a write begins start a cap of their own.
TEST(ChangeSaver, ChangesThatNeverPauseAreWrittenAtTheCap)
{
    Owner owner;
    for (int key = 0; key < 30; ++key)
        owner.saver.NoteChange();  // one a second, never the pause
    EXPECT_EQ(owner.capArmings, 1) << "the first change starts the cap, the others do not";
    EXPECT_TRUE(owner.writes.empty());
    owner.saver.OnCapTimer();
    ASSERT_EQ(owner.writes.size(), 1u) << "written at the cap";
    EXPECT_FALSE(owner.saver.HasUnsavedChanges());

    owner.saver.NoteChange();
    EXPECT_EQ(owner.capArmings, 2) << "the next change not on disk starts the cap again";
    // The pause comes first this time: its write takes the change, and the
    // cap's tick finds nothing left.
    owner.saver.OnTimer();
    owner.saver.OnCapTimer();
    EXPECT_EQ(owner.writes.size(), 2u);

    // Typed while a write is in flight: a cap of its own, whose tick inside
    // the write waits for another pause.
    owner.holdWrites = true;
    owner.saver.NoteChange();
    owner.saver.OnTimer();
    ASSERT_TRUE(owner.saver.Writing());
    const int armings = owner.capArmings;
    owner.saver.NoteChange();
    EXPECT_EQ(owner.capArmings, armings + 1);
    owner.armed.clear();
    owner.saver.OnCapTimer();
    EXPECT_EQ(owner.writes.size(), 3u);
    EXPECT_EQ(owner.LastArmed(), kSavePauseMs);
    owner.EndHeld();
    owner.holdWrites = false;
    owner.saver.OnTimer();
    EXPECT_FALSE(owner.saver.HasUnsavedChanges());
}

TEST(ChangeSaver, TheFinalAndPeriodicSavesWriteEvenUnchanged)
{
    const struct {
        SaveKind kind;
        bool toldAgain;   // after a failure already told
        bool retryArmed;  // with changes pending
    } cases[] = {
        {SaveKind::Periodic, false, true},
        {SaveKind::Final, true, false},  // nothing tries again after it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Owner owner;
        EXPECT_TRUE(owner.saver.SaveNow(c.kind));
        EXPECT_EQ(owner.writes.size(), 1u);

        owner.saver.NoteChange();
        owner.results = {FileSave::NotOpened, FileSave::NotOpened};
        owner.saver.OnTimer();
        ASSERT_EQ(owner.Messages().size(), 1u);
        owner.armed.clear();
        EXPECT_FALSE(owner.saver.SaveNow(c.kind));
        EXPECT_EQ(owner.Messages().size(), c.toldAgain ? 2u : 1u);
        EXPECT_EQ(owner.LastArmed() == kSaveRetryMs, c.retryArmed);
        if (c.toldAgain) {
            EXPECT_NE(owner.Messages()[1].find("keeps what it held before"), std::string::npos);
        }
    }
}

TEST(ChangeSaver, AThrowAtAWritesStartIsAFailedWriteToldAndTriedAgain)
{
    const struct {
        SaveKind kind;
        bool retried;  // on its own, after the retry's wait
    } cases[] = {
        {SaveKind::AfterPause, true},
        {SaveKind::Periodic, true},
        {SaveKind::Close, true},
        {SaveKind::Final, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Owner owner;
        owner.beginsThatThrow = 1;
        owner.saver.NoteChange();
        if (c.kind == SaveKind::AfterPause)
            owner.saver.OnTimer();
        else
            EXPECT_FALSE(owner.saver.SaveNow(c.kind));
        EXPECT_FALSE(owner.saver.Writing()) << "no write stays in progress after the throw";
        EXPECT_TRUE(owner.saver.HasUnsavedChanges());
        ASSERT_EQ(owner.Messages().size(), 1u);
        EXPECT_NE(owner.Messages()[0].find("writing failed in file: C:\\Data\\test.bin"), std::string::npos);
        EXPECT_EQ(owner.LastArmed() == kSaveRetryMs, c.retried);

        // Saving goes on: the next save writes.
        owner.saver.OnTimer();
        EXPECT_EQ(owner.writes.size(), 2u);
        EXPECT_FALSE(owner.saver.HasUnsavedChanges());
    }
}

TEST(ChangeSaver, TheMessageSaysWhatFailed)
{
    const struct {
        FileSave result;
        const char* says;
    } cases[] = {
        {FileSave::NotOpened, "LorvoCal had a problem saving your appointment data, unable to open file: C:\\x.bin"},
        {FileSave::WriteFailed, "LorvoCal had a problem saving your appointment data, writing failed in file: C:\\x.bin"},
        {FileSave::NotRemoved, "LorvoCal had a problem saving your appointment data, unable to remove file: C:\\x.bin"},
    };
    for (const auto& c : cases) {
        const SaveOutcome outcome{c.result, "C:\\x.bin"};
        EXPECT_EQ(SaveFailureMessage("appointment data", outcome, SaveAdvice::None), c.says);
        EXPECT_EQ(SaveFailureMessage("appointment data", outcome, SaveAdvice::Retry).rfind(c.says, 0), 0u);
    }
}

}  // namespace
}  // namespace store

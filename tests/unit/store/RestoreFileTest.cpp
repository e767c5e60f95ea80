// Restoring a file the user chose: records or old text by its name, the
// count reported, the store left in order of time.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "StoreFixture.h"
#include "store/RestoreFile.h"

namespace store {
namespace {

class RestoreFileTest : public StoreTest {
protected:
    // Compares adjacent pairs by m_time; equal times count as in order, and an empty or one-entry
    // store is sorted.
    bool IsSorted()
    {
        const auto& entries = store.Entries();
        for (std::size_t i = 1; i < entries.size(); ++i)
            if (entries[i - 1]->m_time > entries[i]->m_time)
                return false;
        return true;
    }
};

TEST_F(RestoreFileTest, TheNameDecidesBetweenRecordsAndOldText)
{
    struct Case {
        const char* path;
        bool records;
    } cases[] = {
        {"E:\\backup\\LorvoCal.bin", true},
        {"E:\\BACKUP\\LORVOCAL.BIN", true},  // a FAT disk's spelling
        {"E:\\backup\\LorvoCal.Bin", true},
        {"E:\\backup\\backup.bin.data", true},  // ".bin" anywhere after the first character
        {"E:\\x.data", false},
        {"E:\\backup.001", false},
        {".bin", false},  // only at the first character
        {"x.bi", false},
        {"", false},
        {"a.bin", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsRecordFilePath(c.path), c.records) << c.path;
}

TEST_F(RestoreFileTest, RecordFilesReportWhatTheyMergedAndLeaveTheStoreSorted)
{
    // 500 entries already there; ten records of later and earlier days.
    for (int i = 0; i < 500; ++i)
        Make(Date{2024, 1 + i % 12, 1 + i % 28}, At{i % 24, 0}, "Entry " + std::to_string(i));
    store.Sort();
    std::string file;
    for (int i = 0; i < 10; ++i)
        file += OneRecord(Date{2023 + i % 3, 12 - i, 28 - i}, At{9, 30}, "Restored " + std::to_string(i));
    struct Case {
        const char* path;
        std::string message;
    } cases[] = {
        {"E:\\Backup\\LorvoCal.bin", "Restored 10 entries from backup."},  // the file's merged records, not the store
        // The same records again merge into their entries and change nothing.
        {"E:\\BACKUP\\LORVOCAL.BIN",
         "Nothing was restored from E:\\BACKUP\\LORVOCAL.BIN: every entry in it is already in your calendar."},
        {"E:\\backup.bin.data",
         "Nothing was restored from E:\\backup.bin.data: every entry in it is already in your calendar."},
    };
    for (const Case& c : cases) {
        // The same ten records under each name in turn, the first two names of different case.
        host.PutFile(c.path, file);
        host.messages.clear();
        RestoreFromFile(store, c.path);
        ASSERT_EQ(host.messages.size(), 1u) << c.path;
        EXPECT_EQ(host.messages[0].text, c.message);
        EXPECT_EQ(host.messages[0].flags, storemb::kOk | storemb::kIconInformation);
        // 500 plus the ten merged on the first restore; the later restores add none.
        EXPECT_EQ(store.GetSize(), 510u);
        EXPECT_TRUE(IsSorted()) << c.path;
    }
}

// The count is of what the file added to the calendar: new entries and new
// texts on entries already there; a file of which nothing could be used
// says so.
TEST_F(RestoreFileTest, TheReportCountsWhatWasMergedAndSaysWhenNothingCouldBeUsed)
{
    Make(Date{2024, 5, 17}, At{9, 30}, "Dentist");
    Make(Date{2024, 5, 18}, At{9, 30}, "Lunch");
    store.Sort();
    std::mt19937 random(24);
    // Fifty records' worth of random bytes from a fixed seed, so every run reads the same noise.
    std::string noise(50 * kAppointmentRecordSize, '\0');
    // Filled byte by byte, each taking the low byte of one draw.
    for (char& c : noise)
        c = static_cast<char>(random());
    const std::string nothing = ": it holds no entries that LorvoCal can read. Your calendar is unchanged.";
    struct Case {
        const char* path;
        std::string bytes;
        std::string message;
        unsigned flags;
    } cases[] = {
        {"E:\\noise.bin", noise, std::string("Nothing was restored from E:\\noise.bin") + nothing,
         storemb::kOk | storemb::kIconExclamation},
        {"E:\\noise.data", noise, std::string("Nothing was restored from E:\\noise.data") + nothing,
         storemb::kOk | storemb::kIconExclamation},
        {"E:\\empty.bin", "", std::string("Nothing was restored from E:\\empty.bin") + nothing,
         storemb::kOk | storemb::kIconExclamation},
        {"E:\\short.bin", std::string(100, '\1'), std::string("Nothing was restored from E:\\short.bin") + nothing,
         storemb::kOk | storemb::kIconExclamation},
        // Contained, merged into an entry, new, and noise: two merged.
        {"E:\\mixed.bin",
         OneRecord(Date{2024, 5, 17}, At{9, 30}, "Dentist") + OneRecord(Date{2024, 5, 18}, At{9, 30}, "with Ann")
             + OneRecord(Date{2024, 5, 19}, At{9, 30}, "New") + noise.substr(0, 3 * kAppointmentRecordSize),
         "Restored 2 entries from backup.", storemb::kOk | storemb::kIconInformation},
        {"E:\\mixed.data",
         OldTextLine(Date{2024, 5, 17}, At{9, 30}, "Dentist") + OldTextLine(Date{2024, 5, 20}, At{9, 30}, "Old text")
             + OldTextLine(Date{2024, 13, 1}, At{9, 30}, "Month 13"),
         "Restored 1 entries from backup.", storemb::kOk | storemb::kIconInformation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        host.PutFile(c.path, c.bytes);
        host.messages.clear();
        RestoreFromFile(store, c.path);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, c.message);
        EXPECT_EQ(host.messages[0].flags, c.flags);
    }
    // The store keeps all cases' merges: Lunch's text extended, New on 19 May and Old text on 20
    // May.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Dentist", "Lunch with Ann", "New", "Old text"}));
}

// A file over the size a whole read takes (256 MB) is named as too large,
// not as missing, whichever its kind; nothing of it is merged.
TEST_F(RestoreFileTest, AFileTooLargeToReadIsReportedAsTooLarge)
{
    Make(Date{2024, 6, 1}, At{8, 0}, "Kept");
    for (const char* path : {"E:\\huge.bin", "E:\\huge.data"}) {
        SCOPED_TRACE(path);
        host.PutFile(path, OneRecord(Date{2024, 5, 17}, At{9, 30}, "Never read"));
        // The host reports this file as too large, though its bytes are a single valid record.
        host.tooLarge.insert(host.Resolve(path));
        host.messages.clear();
        RestoreFromFile(store, path);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, std::string("The file ") + path
                                             + " is too large to restore: LorvoCal reads files of at most 256 MB. "
                                               "Nothing was restored, and your calendar is unchanged.");
        EXPECT_EQ(host.messages[0].flags, storemb::kOk | storemb::kIconExclamation);
        // Only the entry made before the restore remains after each try.
        EXPECT_EQ(Texts(), std::vector<std::string>{"Kept"});
    }
}

TEST_F(RestoreFileTest, OtherNamesAreImportedAsOldText)
{
    Make(Date{2024, 6, 1}, At{8, 0}, "Later");
    store.Sort();
    host.PutFile("E:\\x.data", OldTextLine(Date{2024, 5, 17}, At{9, 30}, "Dentist")
                                   + OldTextLine(Date{2024, 5, 18}, At{10, 0}, "Lunch"));
    RestoreFromFile(store, "E:\\x.data");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Restored 2 entries from backup.");
    ASSERT_EQ(store.GetSize(), 3u);
    // The restored 17 May entry is placed before the 6 June one.
    EXPECT_EQ(store.GetAt(0)->m_text, "Dentist");
    EXPECT_TRUE(IsSorted());

    host.messages.clear();
    RestoreFromFile(store, "E:\\gone.data");
    ASSERT_EQ(host.messages.size(), 1u);
    // A missing file gets its own message, with no icon flag.
    EXPECT_EQ(host.messages[0].text, "The file E:\\gone.data was not found!");
    EXPECT_EQ(host.messages[0].flags, storemb::kOk);
}

TEST_F(RestoreFileTest, AnUnreadableRecordFileChangesNothingAndSaysNothing)
{
    Make(Date{2024, 6, 1}, At{8, 0}, "Kept");
    store.Sort();
    host.PutFile("E:\\locked.bin", OneRecord(Date{2024, 5, 17}, At{9, 30}, "Never read"));
    // The host fails any read of this file.
    host.unreadable.insert(host.Resolve("E:\\locked.bin"));
    RestoreFromFile(store, "E:\\locked.bin");
    // An unreadable chosen file shows no message and leaves the store as it was.
    EXPECT_TRUE(host.messages.empty());
    ASSERT_EQ(store.GetSize(), 1u);
    EXPECT_EQ(store.GetAt(0)->m_text, "Kept");
    // The unreadable state belongs to the store's own data file, which this restore must not set.
    EXPECT_FALSE(store.File().Unreadable()) << "a chosen file is not the data file";
}

// A read error part-way leaves merged what came before it: the report says
// what that was and that the file could not be read whole.
TEST_F(RestoreFileTest, ARestoreCutShortByAReadErrorSaysWhatItMerged)
{
    const std::string file = OneRecord(Date{2024, 5, 17}, At{9, 30}, "First")
                             + OneRecord(Date{2024, 5, 18}, At{9, 30}, "Second")
                             + OneRecord(Date{2024, 5, 19}, At{9, 30}, "Third");
    const std::string rest = ", and the rest of the file is not in your calendar.";
    const struct {
        const char* what;
        std::size_t failAfter;
        bool firstAlreadyThere;
        std::string message;
        std::vector<std::string> texts;
    } cases[] = {
        {"inside the third record", 2 * kAppointmentRecordSize + 50, false,
         "Restored 2 entries from backup. The file E:\\cut.bin could not be read whole: a read error stopped the "
         "restore after its first 2 entries"
             + rest,
         {"First", "Second", "Kept"}},
        {"after the first record", kAppointmentRecordSize, false,
         "Restored 1 entries from backup. The file E:\\cut.bin could not be read whole: a read error stopped the "
         "restore after its first 1 entry"
             + rest,
         {"First", "Kept"}},
        {"inside the first record", 50, false,
         "Nothing was restored from E:\\cut.bin. The file could not be read whole: a read error stopped the restore "
         "at its first entry"
             + rest,
         {"Kept"}},
        {"after what the calendar holds", kAppointmentRecordSize, true,
         "Nothing was restored from E:\\cut.bin. The file could not be read whole: a read error stopped the restore "
         "after its first 1 entry"
             + rest,
         {"First", "Kept"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.firstAlreadyThere)
            Make(Date{2024, 5, 17}, At{9, 30}, "First");
        // Kept on 6 June sorts after the May records, as every expected text list shows.
        Make(Date{2024, 6, 1}, At{8, 0}, "Kept");
        host.PutFile("E:\\cut.bin", file);
        // Byte count after which the host fails the read of this file.
        host.failReadAfter[host.Resolve("E:\\cut.bin")] = c.failAfter;
        host.messages.clear();
        RestoreFromFile(store, "E:\\cut.bin");
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, c.message);
        EXPECT_EQ(host.messages[0].flags, storemb::kOk | storemb::kIconExclamation);
        EXPECT_EQ(Texts(), c.texts);
        EXPECT_TRUE(IsSorted());
        EXPECT_FALSE(store.File().Unreadable()) << "a chosen file is not the data file";
        // Removes everything made or merged this iteration, all in 2024, so each case starts
        // empty.
        store.DeleteYear(2024);
    }
}

// The report of a restore or an import comes after its operation has
// ended: a save while it is up (the pause's tick, the 3-hour save) writes
// what was restored.
TEST_F(RestoreFileTest, ASaveWhileTheReportIsUpWritesWhatWasRestored)
{
    const struct {
        const char* path;
        std::string bytes;
    } files[] = {
        {"E:\\LorvoCal.bin", OneRecord(Date{2024, 5, 17}, At{9, 30}, "Restored")},
        {"E:\\old.data", OldTextLine(Date{2024, 5, 17}, At{9, 30}, "Restored")},
    };
    const struct {
        const char* what;
        std::function<bool(All_Appointments&, FakeStoreHost&)> save;
    } saves[] = {
        {"the pause's tick", [](All_Appointments&, FakeStoreHost& h) { return h.FireSaveTimer(); }},
        {"the 3-hour save", [](All_Appointments& s, FakeStoreHost&) { return s.Save(SaveKind::Periodic); }},
    };
    for (const auto& f : files) {
        for (const auto& save : saves) {
            SCOPED_TRACE(std::string(f.path) + ", " + save.what);
            All_Appointments fresh;
            SetTheStore(&fresh);
            // Any data file left by the previous pair is removed, so what is read back is only
            // what this save wrote.
            host.files.erase(host.Resolve(kDataFile));
            host.PutFile(f.path, f.bytes);
            host.messages.clear();
            bool saved = false;
            std::string written;
            // Runs while the report is shown: it saves and reads the data file at that moment.
            host.whileMessageUp = [&](const std::string&) {
                saved = save.save(fresh, host);
                written = host.FileBytes(kDataFile);
            };
            RestoreFromFile(fresh, f.path);
            ASSERT_EQ(host.messages.size(), 1u);
            EXPECT_EQ(host.messages[0].text, "Restored 1 entries from backup.");
            EXPECT_TRUE(saved);
            // Exactly one record on disk: the restored entry and nothing else.
            EXPECT_EQ(written.size(), kAppointmentRecordSize);
            EXPECT_NE(written.find("Restored"), std::string::npos);
            // The save during the report left nothing unsaved, and nothing after it marked the
            // store changed again.
            EXPECT_FALSE(fresh.HasUnsavedChanges());
            SetTheStore(&store);
        }
    }
}

}  // namespace
}  // namespace store

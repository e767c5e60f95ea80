// No text enters the store longer than the appointment file keeps it: what
// a session shows is what the next start reads back, whichever way the text
// came in, and a joined text that would not fit is left out with a word.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "StoreFixture.h"
#include "store/OldTextImport.h"
#include "store/RestoreFile.h"
#include "store/SyncExchange.h"

namespace store {
namespace {

// Longer than the 100 characters an entry keeps, so any way it enters must cut it to 100.
const std::string kLong(150, 'L');
const std::string k100(100, 'h');
// Joined with a space to kFifteen this makes 93 + 1 + 15 = 109, past the limit.
const std::string k93(93, 'n');
const std::string kFifteen = "fifteen letters";  // 15

class EntryTextLimitTest : public StoreTest {
protected:
    // The texts a fresh store reads back from what this one saved.
    std::vector<std::string> TextsAfterRestart()
    {
        // Saves, then reads the data file into a fresh store installed as current, and puts the
        // fixture's store back before returning.
        EXPECT_TRUE(store.Save());
        All_Appointments next;
        SetTheStore(&next);
        next.MergeRecords(host.FileBytes(kDataFile));
        std::vector<std::string> texts;
        for (An_Appointment* e : next.Entries())
            texts.push_back(e->m_text);
        SetTheStore(&store);
        return texts;
    }
    // A record whose text field holds 101 characters and no terminator.
    static std::string UnterminatedRecord(Date date, At time)
    {
        std::string record = OneRecord(date, time, "");
        // Overwrites the whole text field, terminator included, so a reader must stop on its own
        // at 100 characters; the case below expects 100 'u'.
        std::memset(&record[recordat::kText], 'u', recordat::kTextSize);
        return record;
    }
    void Sync(const std::string& lines)
    {
        // The sync import reads this file from the working folder.
        host.PutFile(WorkingFolderPath() + "\\gdatain.txt", lines);
        EXPECT_TRUE(ImportSyncFile(store));
    }
    // Year|month|day|hour|minute|text, always at kDay and kNine, so each line lands in the slot
    // that Make fills in the cases.
    static std::string SyncLine(const std::string& text) { return "2025|3|4|9|30|" + text + "\n"; }
    const Date kDay{2025, 3, 4};
    const At kNine{9, 30};
};

TEST_F(EntryTextLimitTest, EveryWayATextEntersTheStoreKeepsToTheRecord)
{
    const struct {
        const char* way;
        std::function<void()> bring;
        std::vector<std::string> texts;
    } cases[] = {
        {"a new entry's text", [&] { Make(kDay, kNine, kLong); }, {kLong.substr(0, 100)}},
        {"a text set in place",
         [&] { Make(kDay, kNine, "short")->SetText(kLong); },
         {kLong.substr(0, 100)}},
        {"a record with no terminator", [&] { store.MergeRecords(UnterminatedRecord(kDay, kNine)); },
         {std::string(100, 'u')}},
        {"two records of one slot that fit",
         [&] { store.MergeRecords(OneRecord(kDay, kNine, std::string(49, 'a')) + OneRecord(kDay, kNine, "b")); },
         {std::string(49, 'a') + " b"}},
        {"two records of one slot that would not fit",
         [&] { store.MergeRecords(OneRecord(kDay, kNine, k93) + OneRecord(kDay, kNine, kFifteen)); },
         {k93}},
        {"an old text line", [&] { AddFromTextLine(store, OldTextLine(kDay, kNine, kLong), nullptr, nullptr); },
         {kLong.substr(0, 100)}},
        {"an old text line joined past the limit",
         [&] {
             Make(kDay, kNine, k93);
             AddFromTextLine(store, OldTextLine(kDay, kNine, kFifteen), nullptr, nullptr);
         },
         {k93}},
        {"an old text line whose cut text the entry holds",
         [&] {
             AddFromTextLine(store, OldTextLine(kDay, kNine, kLong), nullptr, nullptr);
             AddFromTextLine(store, OldTextLine(kDay, kNine, kLong), nullptr, nullptr);
         },
         {kLong.substr(0, 100)}},
        {"a synchronised line", [&] { Sync(SyncLine(kLong)); }, {kLong.substr(0, 100)}},
        {"a synchronised line joined within the limit",
         [&] {
             Make(kDay, kNine, std::string(84, 's'));
             Sync(SyncLine(kFifteen));
         },
         {std::string(84, 's') + " " + kFifteen}},
        {"a synchronised line joined past the limit",
         [&] {
             Make(kDay, kNine, k93);
             Sync(SyncLine(kFifteen));
         },
         {k93}},
        {"the copies of a series",
         [&] {
             An_Appointment* e = Make(kDay, kNine, kLong, kRepeatDaily);
             e->m_repeatUntil = TimeOf(Date{2025, 3, 6}, kNine);
             e->ExpandRepeats();
         },
         {kLong.substr(0, 100), kLong.substr(0, 100), kLong.substr(0, 100)}},
    };
    // Each case starts from an empty 2025, must show the expected texts, and must read back the
    // same after a save and a fresh load.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        c.bring();
        store.Sort();
        EXPECT_EQ(Texts(), c.texts);
        EXPECT_EQ(TextsAfterRestart(), c.texts) << "the next start reads what the session shows";
        // Clears the cases' year so the next case finds its slots empty.
        store.DeleteYear(2025);
    }
}

// Restore joins a backup's text to the entry of its slot only where the
// joined text fits; what does not fit stays in the backup, uncounted, and
// the message says how many and where.
TEST_F(EntryTextLimitTest, RestoreLeavesOutWhatWouldNotFitAndSaysSo)
{
    // Restoring the first backup: fifteen letters at nine would pass the limit and is left out,
    // "New" goes into a free slot, and "added" joins "Lunch". That makes two restored. In the
    // second backup, "Lunch" is already what its entry holds, so nothing is restored. In the
    // old-text backup, two lines at nine are left out and only "Old" is restored.
    const std::string why = " its date and time with an entry already in your calendar, and joined to it the text "
                            "would be longer than the 100 characters LorvoCal keeps of an entry.";
    const std::string one = "1 entry was left out: it shares" + why;
    const std::string two = "2 entries were left out: each shares" + why;
    const struct {
        const char* path;
        std::string bytes;
        std::string message;
        std::vector<std::string> texts;
    } cases[] = {
        {"E:\\backup\\LorvoCal.bin",
         OneRecord(kDay, kNine, kFifteen) + OneRecord(kDay, At{10, 0}, "New") + OneRecord(kDay, At{11, 0}, "added"),
         "Restored 2 entries from backup. " + one + " It is still in E:\\backup\\LorvoCal.bin.",
         {k93, "New", "Lunch added"}},
        {"E:\\backup\\only.bin", OneRecord(kDay, kNine, kFifteen) + OneRecord(kDay, At{11, 0}, "Lunch"),
         "Nothing was restored from E:\\backup\\only.bin. " + one + " It is still in that file.",
         {k93, "Lunch"}},
        {"E:\\backup\\old.data",
         OldTextLine(kDay, kNine, kFifteen) + OldTextLine(kDay, kNine, "second one")
             + OldTextLine(kDay, At{10, 0}, "Old"),
         "Restored 1 entries from backup. " + two + " They are still in E:\\backup\\old.data.",
         {k93, "Old", "Lunch"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Make(kDay, kNine, k93);
        Make(kDay, At{11, 0}, "Lunch");
        host.PutFile(c.path, c.bytes);
        host.messages.clear();
        RestoreFromFile(store, c.path);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, c.message);
        // A left-out entry raises the message from information to exclamation.
        EXPECT_EQ(host.messages[0].flags, storemb::kOk | storemb::kIconExclamation);
        EXPECT_EQ(Texts(), c.texts);
        EXPECT_EQ(TextsAfterRestart(), c.texts);
        store.DeleteYear(2025);
    }
}

// An old text line holds up to 250 characters, an entry 100 of its text:
// the import says how many texts it cut, in the words it uses for those it
// left out, and that the file still holds them whole.
TEST_F(EntryTextLimitTest, TheOldTextImportSaysHowManyTextsItCut)
{
    // In the four import cases, a 150-character line is cut, and so is a 101-character line. One
    // cut plus one left out share a single closing sentence in the plural. A text of exactly 100
    // is whole and gives an information message only. Texts are checked in time order: eight,
    // nine, ten, eleven and so on.
    const std::string limit = " longer than the 100 characters LorvoCal keeps of an entry.";
    const std::string leftOut = " 1 entry was left out: it shares its date and time with an entry already in your "
                                "calendar, and joined to it the text would be longer than the 100 characters "
                                "LorvoCal keeps of an entry.";
    const At kEight{8, 0}, kTen{10, 0};
    const struct {
        const char* what;
        std::string lines;
        std::string message;
        unsigned icon;
        std::vector<std::string> texts;
    } cases[] = {
        {"one cut among four",
         OldTextLine(kDay, kEight, kLong) + OldTextLine(kDay, kTen, "b") + OldTextLine(kDay, At{12, 0}, "c")
             + OldTextLine(kDay, At{13, 0}, "d"),
         "Restored 4 entries from backup. 1 entry was cut: its text was" + limit
             + " Its whole text is still in E:\\old.data.",
         storemb::kIconExclamation,
         {kLong.substr(0, 100), k93, "b", "Lunch", "c", "d"}},
        {"two cut", OldTextLine(kDay, kEight, kLong) + OldTextLine(kDay, kTen, std::string(101, 't')),
         "Restored 2 entries from backup. 2 entries were cut: their texts were" + limit
             + " Their whole texts are still in E:\\old.data.",
         storemb::kIconExclamation,
         {kLong.substr(0, 100), k93, std::string(100, 't'), "Lunch"}},
        {"one cut, one left out", OldTextLine(kDay, kEight, kLong) + OldTextLine(kDay, kNine, kFifteen),
         "Restored 1 entries from backup. 1 entry was cut: its text was" + limit + leftOut
             + " Their whole texts are still in E:\\old.data.",
         storemb::kIconExclamation,
         {kLong.substr(0, 100), k93, "Lunch"}},
        {"a text of 100 is whole", OldTextLine(kDay, kEight, k100), "Restored 1 entries from backup.",
         storemb::kIconInformation,
         {k100, k93, "Lunch"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Make(kDay, kNine, k93);
        Make(kDay, At{11, 0}, "Lunch");
        host.PutFile("E:\\old.data", c.lines);
        host.messages.clear();
        RestoreFromFile(store, "E:\\old.data");
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, c.message);
        EXPECT_EQ(host.messages[0].flags, storemb::kOk | c.icon);
        EXPECT_EQ(Texts(), c.texts);
        store.DeleteYear(2025);
    }
}

// Two records of one slot in the data file whose texts do not fit joined:
// the second is left out, the file as the start found it is kept under a
// name of its own before any save, and the user is told where.
TEST_F(EntryTextLimitTest, TheStartLeavesOutWhatWouldNotFitKeepsTheFileAndSaysWhere)
{
    // The start keeps the file under a "left-out" name stamped with the clock's date and minute
    // from SetNow below.
    const char kFolder[] = "C:\\Users\\Tester\\AppData\\Roaming\\Lorvo Calendar\\";
    const std::string kept = std::string(kFolder) + "LorvoCal.left-out-20250304-0815.bin";
    SetNow(kDay, At{8, 15});
    const std::string file
        = OneRecord(kDay, kNine, k93) + OneRecord(kDay, kNine, kFifteen) + OneRecord(kDay, At{10, 0}, "Kept");
    host.PutFile(kDataFile, file);

    EXPECT_TRUE(store.File().LoadAtStartup());
    store.Sort();
    EXPECT_EQ(Texts(), (std::vector<std::string>{k93, "Kept"}));
    // The kept file holds all three records exactly as the start found them.
    EXPECT_EQ(host.FileBytes(kept), file);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text,
              "LorvoCal could not take every entry of your appointment file " + std::string(kDataFile)
                  + ". 1 entry was left out: it shares its date and time with an entry already in your "
                    "calendar, and joined to it the text would be longer than the 100 characters LorvoCal keeps of "
                    "an entry. The file as it was is kept as "
                  + kept + ". The other entries are in your calendar and are saved as usual.");
    // A save after the load writes only what was taken; the kept file must still hold the original
    // three records.
    EXPECT_EQ(TextsAfterRestart(), (std::vector<std::string>{k93, "Kept"}));
    EXPECT_EQ(host.FileBytes(kept), file) << "no save touches the kept file";
}

// One record with month 13 cannot be read, and one joined text would not fit. Both are told in a
// single message, and the kept copy takes the damaged name, not the left-out one.
TEST_F(EntryTextLimitTest, DamagedRecordsAndTextsLeftOutAreToldInOneMessage)
{
    SetNow(kDay, At{8, 15});
    host.PutFile(kDataFile, OneRecord(kDay, kNine, k93) + OneRecord(kDay, kNine, kFifteen)
                                + OneRecord(Date{2025, 13, 1}, kNine, "month 13"));
    EXPECT_TRUE(store.File().LoadAtStartup());
    ASSERT_EQ(host.messages.size(), 1u);
    const std::string& text = host.messages[0].text;
    EXPECT_EQ(text.find("LorvoCal could not read 1 of the 3 entries"), 0u) << text;
    EXPECT_NE(text.find(". 1 entry was left out: it shares "), std::string::npos) << text;
    EXPECT_NE(text.find("LorvoCal.damaged-20250304-0815.bin"), std::string::npos) << text;
}

// The old text data the first start imports is never written: the message
// names it as the file that still holds what was left out.
TEST_F(EntryTextLimitTest, TheFirstStartsOldTextImportSaysWhatItLeftOut)
{
    // The old text data beside the program is imported on the first start; the message names that
    // file as still holding the entry that was left out.
    const std::string data = GetExeFolder() + "\\LorvoCal.data";
    host.PutFile(data, OldTextLine(kDay, kNine, k93) + OldTextLine(kDay, kNine, kFifteen));
    EXPECT_TRUE(store.File().LoadAtStartup());
    EXPECT_EQ(Texts(), std::vector<std::string>{k93});
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text,
              "LorvoCal could not take every entry of your old appointment file " + data
                  + ". 1 entry was left out: it shares its date and time with an entry already in your "
                    "calendar, and joined to it the text would be longer than the 100 characters LorvoCal keeps of "
                    "an entry. It is still in that file.");
}

}  // namespace
}  // namespace store

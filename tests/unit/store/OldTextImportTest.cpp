/*
 * Tests how the old pipe-separated text data file becomes calendar entries. ImportOldTextFile
 * reads a whole file from the fake host, and AddFromTextLine adds or merges a single line into the
 * store. A golden fixture checks field by field what each line becomes. Hand-built files check
 * ordering, merging, the 100-character text limit, reporting, clock reads and damaged input. Every
 * line ends in a line feed followed by four bytes that belong to no line, which is why each built
 * line ends with "\nXXXX".
 */
#include <fstream>
#include <iterator>
#include <random>

#include "StoreFixture.h"
#include "store/OldTextImport.h"

namespace store {
namespace {

// Reads in binary mode so carriage returns and zero bytes reach the importer unchanged. A missing
// fixture fails the test with its name but still returns an empty string.
std::string ReadFixture(const std::string& name)
{
    std::ifstream in(std::string(LORVO_FIXTURES_DIR) + "/store/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class OldTextImportTest : public StoreTest {
protected:
    const std::string kDefaultPath = "C:\\Program Files\\Lorvo Calendar\\LorvoCal.data";
    const std::string kBackupPath = "D:\\Backups\\old backup.txt";

    // Passes when m_time never decreases from one entry to the next. Equal times pass too, so the
    // order among them is not checked here.
    bool IsSorted()
    {
        const auto& entries = store.Entries();
        for (size_t i = 1; i < entries.size(); ++i)
            if (entries[i - 1]->m_time > entries[i]->m_time)
                return false;
        return true;
    }
};

TEST_F(OldTextImportTest, GoldenFileBecomesTheseEntries)
{
    host.PutFile(kDefaultPath, ReadFixture("data_oldtext.data"));
    // With a null path the file put at kDefaultPath is read. The result is the count of lines
    // read, nine here, not the count of entries made.
    EXPECT_EQ(ImportOldTextFile(store, nullptr, 0), 9);
    EXPECT_TRUE(host.messages.empty()) << "the start-up import reports nothing";
    // Nine lines read give five entries, because merged, contained, too-long and out-of-range
    // lines add none.
    ASSERT_EQ(store.GetSize(), 5u);

    An_Appointment* lunch = store.FindAt(2024, 5, 17, 12, 0);
    ASSERT_NE(lunch, nullptr);
    EXPECT_EQ(lunch->m_text, "Lunch Call Bob") << "merged once; \"Call\" is already contained";

    An_Appointment* dentist = store.FindAt(2024, 5, 17, 9, 30);
    ASSERT_NE(dentist, nullptr);
    EXPECT_EQ(dentist->m_text, "Dentist");
    EXPECT_EQ(dentist->m_remindMinutes, 15);
    EXPECT_EQ(dentist->m_color, 0xFF0000u) << "blue";
    EXPECT_EQ(dentist->m_originalDay, 17);
    EXPECT_EQ(dentist->m_remindOn, 1);
    EXPECT_EQ(dentist->m_noHighlight, 0);
    EXPECT_EQ(dentist->m_time, TimeOf(Date{2024, 5, 17}, At{9, 30}));

    An_Appointment* gym = store.FindAt(2024, 5, 20, 18, 0);
    ASSERT_NE(gym, nullptr);
    EXPECT_EQ(gym->m_repeatKind, kRepeatWeekly);
    EXPECT_EQ(gym->m_weekday, "every Monday");
    EXPECT_EQ(gym->m_originalDay, 20);
    EXPECT_EQ(gym->m_remindMinutes, 30);
    EXPECT_EQ(gym->m_remindDayBefore, 1);
    EXPECT_EQ(gym->m_color, 0x1E140Au);
    EXPECT_EQ(gym->m_repeatUntil, 1735689600);

    // Lines of 251 and 250 characters sit on either side of the line-length limit. That limit
    // counts the whole line, while the text field is cut on its own to 100 characters.
    EXPECT_EQ(store.FindOnDate(2024, 5, 1, 0), nullptr) << "the line of 251 characters is skipped";
    An_Appointment* longest = store.FindAt(2024, 5, 2, 8, 0);
    ASSERT_NE(longest, nullptr) << "the line of 250 characters is read";
    EXPECT_EQ(longest->m_text, std::string(100, 'K')) << "of its 222 characters, what an entry keeps";

    An_Appointment* marked = store.FindAt(2024, 5, 16, 7, 0);
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->m_color, 0x0000FFu) << "red 511 gives 255";
    EXPECT_EQ(marked->m_externalMark, 1) << "the carriage return after the digits is ignored";
    EXPECT_EQ(marked->m_remindOn, 0);

    EXPECT_EQ(store.FindOnDate(2024, 6, 1, 0), nullptr) << "a last line without a line feed is not read";
    // 1969 is before 1970, the earliest storable year, so that line is skipped.
    EXPECT_EQ(store.FindOnDate(1969, 12, 31, 0), nullptr);
}

TEST_F(OldTextImportTest, RestoreReportsTheLinesMergedAndLeavesTheStoreSorted)
{
    // This entry is later than every imported line, so it stays last only if imported entries are
    // inserted in time order rather than appended.
    Make(Date{2030, 1, 1}, At{9, 0}, "Later");
    host.PutFile(kBackupPath, ReadFixture("data_oldtext.data"));
    const std::string path = kBackupPath;
    // With a path and 1, the result is reported in one message. The return value is still the nine
    // lines read.
    EXPECT_EQ(ImportOldTextFile(store, &path, 1), 9);
    ASSERT_EQ(host.messages.size(), 1u);
    // Of the nine lines read, the six that added to the calendar: five new
    // entries and one text merged into the entry of its slot; the others
    // are skipped (too long, out of range). The text of 222 characters was
    // cut to what an entry keeps.
    EXPECT_EQ(store.GetSize(), 6u);
    // The count in the message is new entries plus merged texts, 5 + 1. The cut text is reported
    // together with the backup path where the full text remains.
    EXPECT_EQ(host.messages[0].text, "Restored 6 entries from backup. 1 entry was cut: its text was longer than the "
                                     "100 characters LorvoCal keeps of an entry. Its whole text is still in "
                                         + kBackupPath + ".");
    // A cut text adds the exclamation icon; the missing-file message below carries kOk alone.
    EXPECT_EQ(host.messages[0].flags, storemb::kOk | storemb::kIconExclamation);
    EXPECT_TRUE(IsSorted());
    EXPECT_EQ(store.Entries().back()->m_text, "Later");
}

// Lines out of time order, merging into entries that earlier lines made,
// and on two slots of one time: the store ends in time order with the
// equal times in file order, and one reading of the clock arms the
// reminders of every line.
TEST_F(OldTextImportTest, LinesInAnyOrderEndSortedWithOneReadingOfTheClock)
{
    // Builds one line from a slot, a lead and a text. The second-to-last field, reminder on, is 1,
    // and a lead of -1 means no reminder.
    auto line = [](const char* slot, int remindMinutes, const char* text) {
        return std::string("0|") + slot + "|0|0|0|0|" + std::to_string(remindMinutes) + "|||" + text
               + "|0|0|0|0|0|1|0\nXXXX";
    };
    // April 31 is accepted and lands at the same time as May 1 12:00, so the two keep file order
    // between Earliest (May 1 7:00) and Due. The second 2024-5-20 9:00 line merges into "Late".
    host.PutFile(kBackupPath, line("2024|5|20|9|0", -1, "Late") + line("2024|5|17|10|0", 30, "Due")
                                  + line("2024|5|20|9|0", -1, "again") + line("2024|4|31|12|0", -1, "Apr 31")
                                  + line("2024|5|1|12|0", -1, "May 1") + line("2024|5|1|7|0", -1, "Earliest"));
    // Only Due has a lead. From 9:00 on May 17, its reminder at 9:30 is half an hour ahead.
    SetNow(Date{2024, 5, 17}, At{9, 0});
    const int readsBefore = host.clockReads;
    const std::string path = kBackupPath;
    EXPECT_EQ(ImportOldTextFile(store, &path, 0), 6);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Earliest", "Apr 31", "May 1", "Due", "Late again"}));
    EXPECT_TRUE(IsSorted());
    EXPECT_EQ(host.clockReads - readsBefore, 1);
    ASSERT_EQ(host.timers.size(), 1u);
    EXPECT_EQ(host.timers.begin()->second, 30u * 60u * 1000u) << "10:00 less 30 minutes, from 9:00";
}

TEST_F(OldTextImportTest, MissingFileIsReportedOnlyWhenAsked)
{
    // No file is put on the host, so both calls find nothing. The quiet start-up call returns 0
    // and shows no message.
    EXPECT_EQ(ImportOldTextFile(store, nullptr, 0), 0);
    EXPECT_TRUE(host.messages.empty());
    const std::string path = kBackupPath;
    EXPECT_EQ(ImportOldTextFile(store, &path, 1), 0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "The file D:\\Backups\\old backup.txt was not found!");
    EXPECT_EQ(host.messages[0].flags, storemb::kOk);
    EXPECT_EQ(store.GetSize(), 0u);
}

TEST_F(OldTextImportTest, TextsKeepToTheRecordAndAddedAndMergedLinesAreCounted)
{
    int added = 0, merged = 0;
    const std::string head = "0|2024|5|17|9|0|0|0|0|0|-1|||";
    // AddFromTextLine returns true only when it makes a new entry. A merged or left-out line
    // returns false, and the two counters tell those cases apart.
    EXPECT_TRUE(AddFromTextLine(store, head + std::string(50, 'a'), &added, &merged));
    EXPECT_FALSE(AddFromTextLine(store, head + std::string(40, 'b'), &added, &merged));
    EXPECT_FALSE(AddFromTextLine(store, head + std::string(40, 'b'), &added, &merged));
    // Joined it would pass the 100 characters an entry keeps: left out.
    EXPECT_FALSE(AddFromTextLine(store, head + std::string(9, 'c'), &added, &merged));
    // After the merge the text is 50 + 1 + 40 = 91 characters. A space and nine more would make
    // 101, over the limit, so the fourth line changes nothing and is counted nowhere.
    EXPECT_EQ(added, 1);
    EXPECT_EQ(merged, 1) << "the second line once; the third is contained";
    EXPECT_EQ(store.FindAt(2024, 5, 17, 9, 0)->m_text, std::string(50, 'a') + " " + std::string(40, 'b'));
    // A new entry keeps only the first 100 of its 150 characters.
    EXPECT_TRUE(AddFromTextLine(store, "0|2024|5|18|9|0|0|0|0|0|-1|||" + std::string(150, 'd'), &added, &merged));
    EXPECT_EQ(store.FindAt(2024, 5, 18, 9, 0)->m_text, std::string(100, 'd'));
}

// Lines are read by the data file's rules: a repeat kind this program does
// not know is no repeat, and a slot without an occurrence time is skipped.
TEST_F(OldTextImportTest, LinesFollowTheDataFileRules)
{
    EXPECT_TRUE(AddFromTextLine(store, "0|2024|5|17|9|0|0|9|0|0|-1|||Odd kind|0|0|0|0|0|1|0", nullptr, nullptr));
    ASSERT_NE(store.FindAt(2024, 5, 17, 9, 0), nullptr);
    EXPECT_EQ(store.FindAt(2024, 5, 17, 9, 0)->m_repeatKind, kRepeatNone);
    // Half an hour after midnight on 1 January 1970, an hour east of UTC.
    EXPECT_FALSE(AddFromTextLine(store, "0|1970|1|1|0|30|0|0|0|0|-1|||Too early|0|0|0|0|0|1|0", nullptr, nullptr));
    // StorableSlot accepts 1970-01-01 00:00, as the line tests show. The rejection therefore comes
    // from the occurrence time falling before the epoch, not from the slot check.
    EXPECT_EQ(store.GetSize(), 1u);
}

TEST_F(OldTextImportTest, EachEntryAddedTellsItsDate)
{
    AddFromTextLine(store, "0|2024|5|17|9|0|0|0|0|0|-1|||Seen|0|0|0|0|0|1|0", nullptr, nullptr);
    AddFromTextLine(store, "0|2024|5|18|9|0|0|0|0|0|-1|||Unseen|0|0|0|0|0|1|0", nullptr, nullptr);
    AddFromTextLine(store, "0|1970|1|1|0|30|0|0|0|0|-1|||Too early|0|0|0|0|0|1|0", nullptr, nullptr);
    EXPECT_EQ(host.events, (std::vector<std::string>{"EntriesOfDateChanged 2024-5-17", "EntriesOfDateChanged 2024-5-18"}))
        << "one event for each entry added, none for a line left out";
}

TEST_F(OldTextImportTest, BadFilesGiveAClearResultAndLoseNothingValid)
{
    const std::string good = "0|2024|5|17|9|0|0|0|0|0|-1|||Kept|0|0|0|0|0|1|0\nXXXX";
    // A fixed seed gives the same noise on every run, so a failure can be reproduced.
    std::mt19937 random(106);
    std::string noise(5000, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"zero-filled", std::string(4096, '\0') + "\nXXXX" + good},
        {"line of 100 KB", std::string(100 * 1024, '7') + "\nXXXX" + good},
        {"random", noise + "\nXXXX" + good},
        {"out-of-range fields", "0|2024|99|99|99|99|99|99|99|99|99|||x|99|99|99|99|99|99|99\nXXXX"
                                "0|-2147483648|1|1|0|0\nXXXX0|2024|5|17|9|0|99999999999|-99999999999|0|0|"
                                "99999999999|1st|x|Kept|99|999|-999|0|99999999999|7|-7\nXXXX"
                                    + good},
        {"unterminated", std::string(300, 'z')},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        // Each file goes into a fresh store made the current one, so no entry from one case can
        // satisfy the next. SetTheStore(&store) at the end of the loop puts the fixture's store
        // back.
        All_Appointments fresh;
        SetTheStore(&fresh);
        host.PutFile(kDefaultPath, f.bytes);
        ImportOldTextFile(fresh, nullptr, 0);
        // Every file but the unterminated one ends with the good line after its own "\nXXXX", so
        // that line must survive whatever came before it. In the out-of-range case, a line with
        // saturated fields already holds "Kept" in the same slot, and the good line is then
        // contained.
        if (std::string(f.name) != "unterminated") {
            An_Appointment* kept = fresh.FindAt(2024, 5, 17, 9, 0);
            ASSERT_NE(kept, nullptr);
            EXPECT_EQ(kept->m_text, "Kept");
        } else {
            // Three hundred bytes without a line feed form no line at all.
            EXPECT_EQ(fresh.GetSize(), 0u);
        }
        SetTheStore(&store);
    }
}

}  // namespace
}  // namespace store

/*
 * Tests the sync exchange of the store against the fake host. ExportUpcomingForSync writes the
 * entries near the host's clock to the out file, and ImportSyncFile reads the in file, merges its
 * lines into the store and deletes the file. StoreTest supplies the store, the fake host and the
 * fixed zone. Each test sets host.now and the host's files or failure sets before the call, then
 * inspects the host's files, timers and clock reads and the store's entries. Golden files under
 * the fixtures folder pin the exact bytes on both sides.
 */
#include <fstream>
#include <iterator>
#include <random>

#include "StoreFixture.h"
#include "store/SyncExchange.h"

namespace store {
namespace {

// Reads a golden file as raw bytes; binary mode keeps the CRLF line ends that the export is
// compared against. A missing file fails the check and returns an empty string.
std::string ReadFixture(const std::string& name)
{
    std::ifstream in(std::string(LORVO_FIXTURES_DIR) + "/store/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const char kOutPath[] = "C:\\Program Files\\Lorvo Calendar\\gdataout.txt";
const char kInPath[] = "C:\\Work\\gdatain.txt";

using SyncExchangeTest = StoreTest;

TEST_F(SyncExchangeTest, ExportWritesTheGoldenFileAndItReadsBack)
{
    SetNow(Date{2025, 3, 4}, At{12, 0});
    // Outside the window on both sides (summer time starts on 30 March, so
    // 30 days ahead of noon is 13:00 local).
    Make(Date{2025, 3, 3}, At{11, 30}, "Too old");
    // This entry lies exactly one day before now, so it is the earliest moment still inside the
    // window.
    Make(Date{2025, 3, 3}, At{12, 0}, "Yesterday noon");
    Make(Date{2025, 3, 4}, At{9, 30}, "Dentist|with bar");
    Make(Date{2025, 4, 3}, At{13, 0}, "Thirty days");
    Make(Date{2025, 4, 3}, At{13, 30}, "Too far");
    store.Sort();
    // The export must replace these stale contents wholly, not append to them.
    host.PutFile(kOutPath, "last time's entries");

    ExportUpcomingForSync(store);
    const std::string golden = ReadFixture("gdataout.txt");
    EXPECT_EQ(host.FileBytes(kOutPath), golden);

    // The other way: the peer's reading of the same lines.
    std::vector<SyncImportFields> read;
    // The peer's side cuts the golden bytes into lines and parses each one; lines that fail to
    // parse are dropped here.
    ForEachSyncImportLine(golden, [&read](const std::string& line) {
        SyncImportFields f;
        if (ParseSyncImportLine(line, f))
            read.push_back(f);
    });
    // Only the three entries inside the window were written, so the peer reads back three.
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].text, "Yesterday noon");
    EXPECT_EQ(read[1].text, "Dentist") << "a '|' in a text is not escaped";
    EXPECT_EQ(read[2].year, 2025);
    EXPECT_EQ(read[2].month, 4);
    EXPECT_EQ(read[2].day, 3);
    EXPECT_EQ(read[2].hour, 13);
    EXPECT_EQ(read[2].text, "Thirty days");
}

TEST_F(SyncExchangeTest, ExportWindowIsOneDayBackToThirtyDaysAheadInclusive)
{
    An_Appointment* e = Make(Date{2025, 6, 10}, At{9, 0}, "Edge");
    const int64_t t = e->m_time;
    // Now moves around one fixed entry. 86400 s is one day back and 2592000 s (30 × 86400) is
    // thirty days ahead; each edge is included, and one second past it is excluded.
    const struct {
        int64_t now;
        bool exported;
    } cases[] = {{t + 86400, true}, {t + 86401, false}, {t - 2592000, true}, {t - 2592001, false}, {t, true}};
    for (const auto& c : cases) {
        host.now = c.now;
        ExportUpcomingForSync(store);
        // Each call rewrites the out file, so an excluded entry leaves it empty rather than
        // holding the previous case's line.
        EXPECT_EQ(host.FileBytes(kOutPath), c.exported ? "2025|6|10|9|0|Edge\r\n" : "") << c.now - t;
    }
}

TEST_F(SyncExchangeTest, FailedExportLeavesNoOldFile)
{
    Make(Date{2025, 6, 10}, At{9, 0}, "Edge");
    host.PutFile(kOutPath, "stale");
    // With every write failing, the stale out file must be gone afterwards rather than kept.
    host.failAllWrites = true;
    ExportUpcomingForSync(store);
    EXPECT_FALSE(host.HasFile(kOutPath));
}

TEST_F(SyncExchangeTest, ImportOfTheGoldenFileMergesAndDeletes)
{
    // A 90-character entry already at 5 March 8:00 receives the file's last line, which is
    // appended after a space.
    Make(Date{2025, 3, 5}, At{8, 0}, std::string(90, 'p'));
    host.PutFile(kInPath, ReadFixture("gdatain.txt"));
    EXPECT_TRUE(ImportSyncFile(store));
    EXPECT_FALSE(host.HasFile(kInPath)) << "deleted after a complete read";

    An_Appointment* dentist = store.FindAt(2025, 3, 4, 9, 30);
    ASSERT_NE(dentist, nullptr);
    EXPECT_EQ(dentist->m_text, "Dentist Bring X-rays");
    EXPECT_EQ(dentist->m_time, TimeOf(Date{2025, 3, 4}, At{9, 30}));
    // Imported entries take their reminder and colour from the settings, not the -1 reminder that
    // Make sets.
    EXPECT_EQ(dentist->m_remindMinutes, SettingDefaultRemindMinutes());
    EXPECT_EQ(dentist->m_color, SettingColorText());
    An_Appointment* standup = store.FindAt(2025, 3, 4, 10, 0);
    ASSERT_NE(standup, nullptr) << "2025||3|4|10|0 reads as 4 March 10:00";
    EXPECT_EQ(standup->m_text, "Standup");
    EXPECT_EQ(store.FindAt(2025, 3, 4, 11, 0), nullptr) << "an empty text is skipped";
    // A line dated before 1970 adds no entry.
    EXPECT_EQ(store.FindOnDate(1969, 1, 1, 0), nullptr);
    // The last line keeps its last character.
    EXPECT_EQ(store.FindAt(2025, 3, 5, 8, 0)->m_text, std::string(90, 'p') + " Last line");
    // The store holds the merged Dentist entry, Standup and the long entry, and nothing more.
    EXPECT_EQ(store.GetSize(), 3u);
    const auto& entries = store.Entries();
    for (size_t i = 1; i < entries.size(); ++i)
        EXPECT_LE(entries[i - 1]->m_time, entries[i]->m_time);

    // Imported entries go out again as the peer wrote them.
    SetNow(Date{2025, 3, 4}, At{12, 0});
    // With now at 4 March noon, all three entries fall inside the window and go out with their
    // merged texts unchanged.
    ExportUpcomingForSync(store);
    EXPECT_EQ(host.FileBytes(kOutPath), "2025|3|4|9|30|Dentist Bring X-rays\r\n2025|3|4|10|0|Standup\r\n2025|3|5|8|0|"
                                            + std::string(90, 'p') + " Last line\r\n");
}

// Lines out of time order, merging into entries that earlier lines of the
// same file made, into a slot the store holds twice, and on two slots of
// one time: the store ends in time order, each line merged where it would
// have been had the store been sorted after every line, and the clock read
// once for the reminders of all of them.
TEST_F(SyncExchangeTest, LinesInAnyOrderEndSortedAndMergedAsLineByLine)
{
    Make(Date{2025, 3, 1}, At{8, 0}, "Existing");
    Make(Date{2025, 3, 10}, At{9, 0}, "Twin one");
    Make(Date{2025, 3, 10}, At{9, 0}, "Twin two");
    store.Sort();
    ASSERT_EQ(store.GetSize(), 3u);
    // Now is 5 March 8:00, so Middle at 9:00 lies exactly one hour ahead.
    SetNow(Date{2025, 3, 5}, At{8, 0});
    const int readsBefore = host.clockReads;
    host.PutFile(kInPath, "2025|3|20|9|0|Late\r\n"
                          "2025|3|5|9|0|Middle\r\n"    // due in an hour
                          "2025|3|10|9|0|Merged\r\n"   // the first twin in the order takes it
                          "2025|3|20|9|0|again\r\n"    // into the entry of the first line
                          "2025|2|31|12|0|Feb 31\r\n"  // the time of 3 March 12:00
                          "2025|3|3|12|0|Mar 3\r\n"
                          "2025|3|5|9|0|Middle\r\n"  // already contained
                          "2025|3|1|7|0|Earliest\r\n"
                          "2025|3|10|9|0|Twin\r\n");  // contained in the first twin
    EXPECT_TRUE(ImportSyncFile(store));

    // Feb 31 and Mar 3 share one time yet stay two entries. Merged went into Twin one only, and
    // the second Late line was appended to the entry the first Late line created.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Earliest", "Existing", "Feb 31", "Mar 3", "Middle", "Twin one Merged",
                                                 "Twin two", "Late again"}));
    const auto& entries = store.Entries();
    for (size_t i = 1; i < entries.size(); ++i)
        EXPECT_LE(entries[i - 1]->m_time, entries[i]->m_time);
    // The clock is read once for all nine lines, not once per line.
    EXPECT_EQ(host.clockReads - readsBefore, 1);
    ASSERT_EQ(host.timers.size(), 1u);
    // The only armed timer is Middle's, set to 3600 × 1000 ms, which is one hour.
    EXPECT_EQ(host.timers.begin()->second, 3600u * 1000u);
    EXPECT_EQ(store.FindByTimerId(host.timers.begin()->first)->m_text, "Middle");
}

TEST_F(SyncExchangeTest, FileStillBeingWrittenIsLeftForTheNextTick)
{
    host.PutFile(kInPath, "2025|3|4|9|30|Dentist\r\n");
    // While the path is busy, the import returns false and leaves both the file and the store
    // untouched. Once the path is cleared, the same file imports and is deleted.
    host.busy.insert(FakeStoreHost::NormalKey(kInPath));
    EXPECT_FALSE(ImportSyncFile(store));
    EXPECT_TRUE(host.HasFile(kInPath));
    EXPECT_EQ(store.GetSize(), 0u);

    host.busy.clear();
    EXPECT_TRUE(ImportSyncFile(store));
    EXPECT_FALSE(host.HasFile(kInPath));
    EXPECT_EQ(store.GetSize(), 1u);
}

TEST_F(SyncExchangeTest, UnreadableFileIsKeptAndMissingFileIsNoError)
{
    // When there is no in file, there is nothing to do, and the result is still true.
    EXPECT_TRUE(ImportSyncFile(store));
    host.PutFile(kInPath, "2025|3|4|9|30|Dentist\r\n");
    // An unreadable file also gives true, but the file is kept.
    host.unreadable.insert(FakeStoreHost::NormalKey(kInPath));
    EXPECT_TRUE(ImportSyncFile(store));
    EXPECT_TRUE(host.HasFile(kInPath)) << "lines not read are not thrown away";
    EXPECT_EQ(store.GetSize(), 0u);
}

TEST_F(SyncExchangeTest, TheFileIsReadFromTheWorkingFolderOfStartUp)
{
    host.PutFile(kInPath, "2025|3|4|9|30|Dentist\r\n");
    // The host's current folder moves away, yet the in file is still found in the folder that
    // RecordWorkingFolder captured when the fixture was built.
    host.currentFolder = "D:\\Somewhere a dialog went";
    EXPECT_TRUE(ImportSyncFile(store));
    EXPECT_EQ(store.GetSize(), 1u);
}

TEST_F(SyncExchangeTest, BadFilesGiveAClearResultAndLoseNothingValid)
{
    // The fixed seed 107 gives the same noise bytes on every run.
    std::mt19937 random(107);
    std::string noise(20000, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    const std::string good = "2025|3|4|9|30|Kept\r\n";
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"zero-filled", std::string(8192, '\0') + "\n" + good},
        {"line of 100 KB", std::string(100 * 1024, '|') + "\n" + std::string(100 * 1024, 'q') + "\n" + good},
        {"random", noise + "\n" + good},
        {"out-of-range fields", "99999999999|-5|40|25|61|x\n2025|3|4|9|30\n" + good},
        // 23:30 UTC the day before 1970 in this zone: no occurrence time.
        {"a slot before the first time", "1970|1|1|0|30|Too early\n" + good},
    };
    // Each bad file ends with one good line. The import must return true, still add that line, and
    // give every entry a positive time.
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        // Each case gets a fresh store made current with SetTheStore, so earlier cases' entries
        // stay out.
        All_Appointments fresh;
        SetTheStore(&fresh);
        host.PutFile(kInPath, f.bytes);
        EXPECT_TRUE(ImportSyncFile(fresh));
        An_Appointment* kept = fresh.FindAt(2025, 3, 4, 9, 30);
        ASSERT_NE(kept, nullptr);
        // Only the last four characters are compared, so text merged in ahead of "Kept" still
        // passes.
        EXPECT_EQ(kept->m_text.substr(kept->m_text.size() - 4), "Kept");
        for (An_Appointment* e : fresh.Entries())
            EXPECT_GT(e->m_time, 0) << e->m_text << ": every entry has its time";
        // Points the global back at the fixture's store before fresh is destroyed at the end of
        // the iteration.
        SetTheStore(&store);
    }
}

}  // namespace
}  // namespace store

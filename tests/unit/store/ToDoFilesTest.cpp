#include "store/ToDoFiles.h"

#include <cstring>

#include <gtest/gtest.h>

#include "FakeStoreHost.h"
#include "fw/core/LocalTime.h"
#include "store/DataFolders.h"
#include "store/RegistryImport.h"

namespace store {
namespace {

const std::string kFolder = "C:\\Users\\Tester\\AppData\\Roaming\\Lorvo Calendar\\";
const std::string kRegistryRoot = "SOFTWARE\\Quellmar\\LorvoCal\\ToDo\\";
const char* const kFiles[3] = {"per.bin", "wor.bin", "oth.bin"};

// One record as the file holds it.
std::string Record(int32_t left, int32_t top, int32_t right, int32_t bottom, const std::string& text)
{
    // Bytes 0 to 15 hold left, top, right and bottom, lowest byte first; -1 becomes FF FF FF FF
    // through the unsigned cast.
    std::string r(kToDoRecordBytes, '\0');
    const int32_t v[4] = {left, top, right, bottom};
    for (int i = 0; i < 4; ++i)
        for (int b = 0; b < 4; ++b)
            r[4 * i + b] = static_cast<char>((static_cast<uint32_t>(v[i]) >> (8 * b)) & 0xFF);
    // Text longer than 100 bytes is cut here, and shorter text leaves the rest of the field zero,
    // so a text of exactly 100 has no terminator.
    std::memcpy(&r[16], text.data(), std::min<std::size_t>(text.size(), 100));
    return r;
}

// A file of count records whose row k reads "row k".
std::string Records(int count)
{
    std::string bytes;
    for (int k = 0; k < count; ++k)
        bytes += Record(0, k * 20, 500, k * 20 + 20, "row " + std::to_string(k));
    return bytes;
}

class ToDoFilesTest : public ::testing::Test {
protected:
    ToDoFilesTest() { RecordWorkingFolder(); }

    FakeStoreHost& host() { return fake.host; }
    std::string PathOf(int list) const { return kFolder + kFiles[list]; }
    void PutAllFiles(const std::string& bytes)
    {
        for (int list = 0; list < 3; ++list)
            host().PutFile(PathOf(list), bytes);
    }
    void Load()
    {
        // Load reads the registry through this File only for a list whose file is missing.
        File registry(host());
        lists.Load(host(), registry);
    }

    ScopedFakeHost fake;
    ToDoLists lists;
};

TEST_F(ToDoFilesTest, TheListsHaveTheirOwnFilesInTheDataFolder)
{
    EXPECT_EQ(ToDoListFileName(0, 1), PathOf(0));
    EXPECT_EQ(ToDoListFileName(1, 1), PathOf(1));
    EXPECT_EQ(ToDoListFileName(2, 1), PathOf(2));
    // Index 7 lands on the Other file, as any index past 1 does.
    EXPECT_EQ(ToDoListFileName(7, 1), PathOf(2)) << "any other list is Other";
}

TEST_F(ToDoFilesTest, AFileGivesEveryWholeRecordItHoldsUpToTwentyTwo)
{
    const struct {
        std::size_t size;
        int rowsFilled;
    } cases[] = {
        {0, 0},     {1200, 10}, {2640, 22}, {2641, 22},  // a stray byte behind the records does not cost the list
        {3000, 22},                                      // 25 records: the first 22 count
        {1250, 10},                                      // half a record at the end is let go
        {119, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size));
        // Records(25) is 3000 bytes, so each size is a prefix of it. With 1250, ten whole records
        // (1200 bytes) load and the 50 trailing bytes are dropped. With 119, not even one record
        // fits.
        std::string bytes = Records(25).substr(0, c.size);
        bytes.resize(c.size, 'x');
        PutAllFiles(bytes);
        Load();
        for (int list = 0; list < 3; ++list) {
            EXPECT_EQ(lists.LoadResult(list), ToDoListLoad::Read);
            for (int k = 0; k < kToDoRowCount; ++k)
                EXPECT_EQ(lists[list][k].text, k < c.rowsFilled ? "row " + std::to_string(k) : "") << k;
        }
        // Row 9 was built with top 9 * 20 = 180 and bottom 200, which shows the bounds come back
        // from the file as well as the text.
        if (c.rowsFilled > 9) {
            EXPECT_EQ(lists[0][9].top, 180);
            EXPECT_EQ(lists[0][9].bottom, 200);
            EXPECT_EQ(lists[0][9].right, 500);
        }
        ASSERT_EQ(lists.Save(host()).result, FileSave::Saved);
        for (int list = 0; list < 3; ++list)
            EXPECT_EQ(host().FileBytes(PathOf(list)).size(), kToDoFileBytes) << "written whole at close";
    }
}

TEST_F(ToDoFilesTest, ATextFieldWithoutTerminatorIsCutTo99Characters)
{
    std::string record = Record(1, 2, 3, 4, std::string(100, 'a'));
    // The 100 'a' fill bytes 16 to 115, so the field has no zero; the reader still keeps only 99
    // characters and ignores bytes 116 to 119.
    record.replace(116, 4, "zzzz");  // the reserved bytes are not text
    host().PutFile(PathOf(1), record);
    Load();
    EXPECT_EQ(lists[1][0].text, std::string(99, 'a'));
}

TEST_F(ToDoFilesTest, TheWriterZeroFillsEachRecordBehindTheTextAndCutsLongTexts)
{
    ToDoRows rows{};
    rows[0] = ToDoEntry{-1, 2, 300, 40, "first"};
    rows[21].text = std::string(150, 'b');
    const std::string bytes = ToDoRowsToFileBytes(rows);
    ASSERT_EQ(bytes.size(), kToDoFileBytes);
    EXPECT_EQ(bytes.substr(0, 120), Record(-1, 2, 300, 40, "first"));
    // Row 21's 150 characters come out as 99, with the field's last byte and the reserved bytes
    // zero; rows left empty are all zero.
    EXPECT_EQ(bytes.substr(21 * 120, 120), Record(0, 0, 0, 0, std::string(99, 'b')));
    EXPECT_EQ(bytes.substr(120, 20 * 120), std::string(20 * 120, '\0'));

    ToDoRows back{};
    ToDoRowsFromFileBytes(bytes, back);
    EXPECT_EQ(back[0].left, -1);
    EXPECT_EQ(back[0].text, "first");
    EXPECT_EQ(back[21].text, std::string(99, 'b'));
}

TEST_F(ToDoFilesTest, WithoutFilesOrRegistryTheThreeFilesAreWrittenEmptyAtOnce)
{
    // With no file and no registry values, every list counts as Migrated and a zeroed 2640-byte
    // file is written during Load itself.
    Load();
    for (int list = 0; list < 3; ++list) {
        EXPECT_EQ(lists.LoadResult(list), ToDoListLoad::Migrated);
        EXPECT_EQ(host().FileBytes(PathOf(list)), std::string(kToDoFileBytes, '\0')) << kFiles[list];
    }
    EXPECT_EQ(host().openKeyCount, 0);
    EXPECT_TRUE(lists.UnreadableMessage().empty());
}

TEST_F(ToDoFilesTest, AMissingFileTakesTheOlderInstallationsRowsCutTo99)
{
    // Registry rows sit under the root by row number for Personal and under the "work" and "other"
    // subkeys. Only a string value named "notes" gives text. A DWORD, or a value under another
    // name, leaves the row empty.
    host().PutRegString(kRegistryRoot + "0", "notes", "personal 0");
    host().PutRegString(kRegistryRoot + "21", "notes", std::string(150, 'p'));
    host().PutRegString(kRegistryRoot + "work\\3", "notes", "work 3");
    host().PutRegString(kRegistryRoot + "other\\5", "notes", "other 5");
    host().PutRegDword(kRegistryRoot + "other\\6", "notes", 7);  // not a text: an empty row
    host().PutRegString(kRegistryRoot + "work\\4", "text", "wrong name");
    host().PutFile(PathOf(2), Records(1));  // Other has its file: the registry is not asked
    Load();
    EXPECT_EQ(lists[0][0].text, "personal 0");
    EXPECT_EQ(lists[0][21].text, std::string(99, 'p'));
    EXPECT_EQ(lists[1][3].text, "work 3");
    EXPECT_EQ(lists[1][4].text, "");
    EXPECT_EQ(lists[2][0].text, "row 0");
    EXPECT_EQ(lists[2][5].text, "");
    EXPECT_EQ(lists.LoadResult(2), ToDoListLoad::Read);

    ToDoRows written{};
    ToDoRowsFromFileBytes(host().FileBytes(PathOf(0)), written);
    EXPECT_EQ(written[21].text, std::string(99, 'p')) << "the migrated list is written at once";
    EXPECT_EQ(host().FileBytes(PathOf(1)).size(), kToDoFileBytes);
    EXPECT_EQ(host().FileBytes(PathOf(2)), Records(1)) << "a list read from its file is not rewritten at opening";
    EXPECT_EQ(host().openKeyCount, 0);
}

TEST_F(ToDoFilesTest, TheRegistryRowsAreReadInTheOrderWorkPersonalOther)
{
    // A failing first write shows the order of the lists: Work comes first.
    host().failAllWrites = true;
    Load();
    std::vector<std::string> writes;
    for (const std::string& c : host().calls)
        if (c.rfind("WriteFile ", 0) == 0)
            writes.push_back(c.substr(10));
    EXPECT_EQ(writes, (std::vector<std::string>{PathOf(1), PathOf(0), PathOf(2)}));
}

// Of a file too large to be read whole (over 256 MB) the first 2640 bytes
// count as of any larger file; the rest is never read.
TEST_F(ToDoFilesTest, AFileTooLargeForAWholeReadGivesItsFirst22Records)
{
    PutAllFiles(Records(25));
    // The host refuses a whole read of this file, yet the list still loads its first 22 records as
    // Read and adds nothing to the message.
    host().tooLarge.insert(FakeStoreHost::NormalKey(PathOf(1)));
    Load();
    EXPECT_EQ(lists.LoadResult(1), ToDoListLoad::Read);
    EXPECT_EQ(lists[1][0].text, "row 0");
    EXPECT_EQ(lists[1][21].text, "row 21");
    EXPECT_TRUE(lists.UnreadableMessage().empty());
}

TEST_F(ToDoFilesTest, AFileThatCannotBeReadIsNotReplacedByEmptyRows)
{
    PutAllFiles(Records(3));
    // A file that cannot be read and one that is busy both end as Unreadable with empty rows. The
    // message names both paths and leaves out the list that was read.
    host().unreadable.insert(FakeStoreHost::NormalKey(PathOf(0)));
    host().busy.insert(FakeStoreHost::NormalKey(PathOf(2)));
    Load();
    EXPECT_EQ(lists.LoadResult(0), ToDoListLoad::Unreadable);
    EXPECT_EQ(lists.LoadResult(1), ToDoListLoad::Read);
    EXPECT_EQ(lists.LoadResult(2), ToDoListLoad::Unreadable);
    EXPECT_EQ(lists[0][0].text, "");
    const std::string message = lists.UnreadableMessage();
    EXPECT_NE(message.find(PathOf(0)), std::string::npos);
    EXPECT_NE(message.find(PathOf(2)), std::string::npos);
    EXPECT_EQ(message.find(PathOf(1)), std::string::npos);

    lists[1][5].text = "typed";
    host().calls.clear();
    // One WriteFile shows that Save skips the unread lists while their rows are untouched.
    EXPECT_EQ(lists.Save(host()).result, FileSave::Saved);
    EXPECT_EQ(host().CountCalls("WriteFile"), 1u) << "only the list that was read is written";
    EXPECT_EQ(host().FileBytes(PathOf(0)), Records(3));
    EXPECT_EQ(host().FileBytes(PathOf(2)), Records(3));

    // Rows the user typed into such a list are not thrown away.
    lists[2][0].text = "new";
    EXPECT_EQ(lists.Save(host()).result, FileSave::Saved);
    // Bytes 16 to 19 are the first record's text field, so the typed row was written into the busy
    // list's file; list 0, still untyped, keeps its old bytes.
    EXPECT_EQ(host().FileBytes(PathOf(2)).substr(16, 4), std::string("new\0", 4));
    EXPECT_EQ(host().FileBytes(PathOf(0)), Records(3));
}

// A file cut inside a row is read as far as it goes, and kept beside it as
// it was before the save writes the list whole; the one message names both.
// Without a copy the file is not read at all, as one that cannot be read.
TEST_F(ToDoFilesTest, AFileCutInsideARowIsKeptBesideItAndTheMessageNamesBoth)
{
    struct Utc {
        fw::FixedOffsetZone zone{0};
        Utc() { fw::SetTimeZone(&zone); }
        ~Utc() { fw::SetTimeZone(nullptr); }
    } utc;
    host().now = 1710497700;  // 2024-03-15 10:15 UTC
    // The 1250 bytes hold ten whole records and 50 bytes of the eleventh, so rows 0 to 9 load and
    // the message says the file ends inside row 11.
    const std::string cut = Records(12).substr(0, 1250);
    host().PutFile(PathOf(0), cut);
    host().PutFile(PathOf(1), Records(3));
    host().PutFile(PathOf(2), cut);
    // The copy name adds ".damaged-" and the minute of host().now, read in the UTC zone set above,
    // to the list's base name.
    const std::string kept = kFolder + "per.damaged-20240315-1015.bin";
    // Other's copy cannot be written, so its cut file is not read at all and counts as unreadable.
    host().unwritable.insert(FakeStoreHost::NormalKey(kFolder + "oth.damaged-20240315-1015.bin"));
    Load();

    EXPECT_EQ(host().FileBytes(kept), cut);
    EXPECT_EQ(lists.LoadResult(0), ToDoListLoad::Read);
    EXPECT_EQ(lists[0][9].text, "row 9");
    EXPECT_EQ(lists[0][10].text, "");
    EXPECT_EQ(lists.LoadResult(1), ToDoListLoad::Read);
    EXPECT_EQ(lists.LoadResult(2), ToDoListLoad::Unreadable) << "no copy: not read";
    EXPECT_EQ(lists[2][0].text, "");
    // The unreadable part of the message comes first, then the part about the cut file, which
    // names the file and its kept copy.
    EXPECT_EQ(lists.UnreadableMessage(),
              "The to-do list file could not be read:\n" + PathOf(2)
                  + "\n\nIts list starts empty, and the file is kept as it is unless you fill the list; then a copy of it as "
                    "it was is kept beside it first.\n\n"
                    "LorvoCal could not read the whole of its to-do list file "
                  + PathOf(0) + ": it ends inside row 11. The file as it was is kept as " + kept
                  + ". The rows before it are in the list and are saved as usual.");

    ASSERT_EQ(lists.Save(host()).result, FileSave::Saved);
    EXPECT_EQ(host().FileBytes(PathOf(0)).size(), kToDoFileBytes) << "written whole";
    EXPECT_EQ(host().FileBytes(PathOf(2)), cut) << "not read, not written";
    EXPECT_EQ(host().FileBytes(kept), cut);

    // "per.bin" is whole now: the next opening says nothing of it and keeps
    // no second copy.
    Load();
    EXPECT_EQ(lists.UnreadableMessage(), "The to-do list file could not be read:\n" + PathOf(2)
                                             + "\n\nIts list starts empty, and the file is kept as it is unless "
                                               "you fill the list; then a copy of it as it was is kept beside it "
                                               "first.");
    EXPECT_FALSE(host().HasFile(kFolder + "per.damaged-20240315-1015-2.bin"));
}

TEST_F(ToDoFilesTest, AFailedWriteAtCloseLeavesTheOldFileAndTheOthersAreStillWritten)
{
    PutAllFiles(Records(2));
    Load();
    // The file becomes unwritable only after Load, so this checks the save path. Save reports
    // NotOpened with list 0's path but still writes lists 1 and 2.
    host().unwritable.insert(FakeStoreHost::NormalKey(PathOf(0)));
    for (int list = 0; list < 3; ++list)
        lists[list][0].text = "changed";
    const SaveOutcome outcome = lists.Save(host());
    EXPECT_EQ(outcome.result, FileSave::NotOpened);
    EXPECT_EQ(outcome.path, PathOf(0)) << "the message names the file";
    EXPECT_EQ(host().FileBytes(PathOf(0)), Records(2));
    EXPECT_EQ(host().FileBytes(PathOf(1)).substr(16, 8), std::string("changed\0", 8));
    EXPECT_EQ(host().FileBytes(PathOf(2)).substr(16, 8), std::string("changed\0", 8));
}

TEST_F(ToDoFilesTest, AFileOfTheWorkingFolderIsReadButTheListIsWrittenToTheDataFolder)
{
    // The file found in the working folder counts as read, so nothing is migrated into the data
    // folder at Load. Save then writes the data folder and leaves the working-folder file as it
    // was.
    host().PutFile("C:\\Work\\Tester.wor.bin", Records(4));
    Load();
    EXPECT_EQ(lists[1][3].text, "row 3");
    EXPECT_FALSE(host().HasFile(PathOf(1))) << "found, so not migrated";
    ASSERT_EQ(lists.Save(host()).result, FileSave::Saved);
    EXPECT_EQ(host().FileBytes(PathOf(1)).size(), kToDoFileBytes);
    EXPECT_EQ(host().FileBytes("C:\\Work\\Tester.wor.bin"), Records(4));
}

}  // namespace
}  // namespace store

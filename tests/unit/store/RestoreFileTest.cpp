// Restoring a file the user chose: records or old text by its name, the
// count reported, the store left in order of time.
#include <gtest/gtest.h>

#include "StoreFixture.h"

namespace store {
namespace {

class RestoreFileTest : public StoreTest {
protected:
    bool IsSorted()
    {
        const auto& entries = store.Entries();
        for (std::size_t i = 1; i < entries.size(); ++i)
            if (entries[i - 1]->m_time > entries[i]->m_time)
                return false;
        return true;
    }
    static std::string OldTextLine(int y, int mo, int d, int h, int mi, const std::string& text)
    {
        return "0|" + std::to_string(y) + "|" + std::to_string(mo) + "|" + std::to_string(d) + "|" + std::to_string(h)
               + "|" + std::to_string(mi) + "|" + std::to_string(d) + "|0|0|0|-1|||" + text + "|0|0|0|0|0|1|0\n"
               + "    ";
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
        EXPECT_EQ(All_Appointments::IsRecordFilePath(c.path), c.records) << c.path;
}

TEST_F(RestoreFileTest, RecordFilesReportTheRecordsReadAndLeaveTheStoreSorted)
{
    // 500 entries already there; ten records of later and earlier days.
    for (int i = 0; i < 500; ++i)
        Make(2024, 1 + i % 12, 1 + i % 28, i % 24, 0, "Entry " + std::to_string(i));
    store.Sort();
    std::string file;
    for (int i = 0; i < 10; ++i)
        file += OneRecord(2023 + i % 3, 12 - i, 28 - i, 9, 30, "Restored " + std::to_string(i));
    for (const char* path : {"E:\\Backup\\LorvoCal.bin", "E:\\BACKUP\\LORVOCAL.BIN", "E:\\backup.bin.data"}) {
        host.PutFile(path, file);
        host.messages.clear();
        store.RestoreFromFile(path);
        ASSERT_EQ(host.messages.size(), 1u) << path;
        EXPECT_EQ(host.messages[0].text, "Restored 10 entries from backup.") << "the file's records, not the store";
        EXPECT_EQ(host.messages[0].flags, storemb::kOk | storemb::kIconInformation);
        EXPECT_EQ(store.GetSize(), 510u) << "the same records again merge into their entries";
        EXPECT_TRUE(IsSorted()) << path;
    }
}

TEST_F(RestoreFileTest, OtherNamesAreImportedAsOldText)
{
    Make(2024, 6, 1, 8, 0, "Later");
    store.Sort();
    host.PutFile("E:\\x.data", OldTextLine(2024, 5, 17, 9, 30, "Dentist") + OldTextLine(2024, 5, 18, 10, 0, "Lunch"));
    store.RestoreFromFile("E:\\x.data");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Restored 2 entries from backup.");
    ASSERT_EQ(store.GetSize(), 3u);
    EXPECT_EQ(store.GetAt(0)->m_text, "Dentist");
    EXPECT_TRUE(IsSorted());

    host.messages.clear();
    store.RestoreFromFile("E:\\gone.data");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "The file E:\\gone.data was not found!");
    EXPECT_EQ(host.messages[0].flags, storemb::kOk);
}

TEST_F(RestoreFileTest, AnUnreadableRecordFileChangesNothingAndSaysNothing)
{
    Make(2024, 6, 1, 8, 0, "Kept");
    store.Sort();
    host.PutFile("E:\\locked.bin", OneRecord(2024, 5, 17, 9, 30, "Never read"));
    host.unreadable.insert(host.Resolve("E:\\locked.bin"));
    store.RestoreFromFile("E:\\locked.bin");
    EXPECT_TRUE(host.messages.empty());
    ASSERT_EQ(store.GetSize(), 1u);
    EXPECT_EQ(store.GetAt(0)->m_text, "Kept");
    EXPECT_FALSE(store.DataFileUnreadable()) << "a chosen file is not the data file";
}

}  // namespace
}  // namespace store

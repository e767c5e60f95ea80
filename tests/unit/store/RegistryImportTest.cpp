/*
 * Tests ImportRegistrySettings, which copies values from the registry keys under kRoot into a
 * SettingsRecord, and the File helper it reads them through. A FakeStoreHost holds the registry
 * and the loadable bitmaps, and it counts open keys so each test can check that every key was
 * closed. Values that are missing, of another type or of the wrong size leave the default set by
 * SetDefaultSettings. File keeps at most one key open: opening another closes the first, and after
 * a failed open no key is open and reads fail.
 */
#include "store/RegistryImport.h"

#include <cstring>

#include <gtest/gtest.h>

#include "FakeStoreHost.h"

namespace store {
namespace {

const std::string kRoot = "SOFTWARE\\Quellmar\\LorvoCal";

class RegistryImportTest : public ::testing::Test {
protected:
    RegistryImportTest()
    {
        // Only wood.bmp can be loaded, so gone.bmp in the table test has no bitmap and gives 0.
        fake.host.bitmaps[FakeStoreHost::NormalKey("C:\\Skins\\wood.bmp")] = 0x77;
        // Both records start from the same defaults and the same time, so a test can compare them
        // whole.
        SetDefaultSettings(record, fake.host.now);
        SetDefaultSettings(defaults, fake.host.now);
    }

    FakeStoreHost& host() { return fake.host; }
    void Import() { ImportRegistrySettings(record, fake.host); }

    ScopedFakeHost fake;
    SettingsRecord record;
    SettingsRecord defaults;
};

TEST_F(RegistryImportTest, NoRootKeyGivesTheDefaultsButAnUpperCaseBackupFolder)
{
    Import();
    // Even with no registry key at all, the folder becomes "C:", so the expected record is
    // adjusted before the byte comparison.
    EXPECT_STREQ(record.BackupFolder, "C:");
    SetSettingsText(defaults.BackupFolder, "C:");
    // memcmp compares every byte, so a change by the import to any other field would show here.
    EXPECT_EQ(std::memcmp(&record, &defaults, sizeof record), 0);
    EXPECT_EQ(host().openKeyCount, 0) << "every key is closed";
}

TEST_F(RegistryImportTest, EveryValueOfTheTableReachesItsField)
{
    // "enable" must be 1 for the other four daily-website values to be read at all.
    host().PutRegDword(kRoot + "\\comic", "enable", 1);
    host().PutRegDword(kRoot + "\\comic", "weekdays", 1);
    host().PutRegString(kRoot + "\\comic", "url", "http://old.example.org/");
    host().PutRegDword(kRoot + "\\comic", "when", 1600000000);
    host().PutRegDword(kRoot + "\\comic", "ask", 1);
    const struct {
        const char* key;
        WindowPosition SettingsRecord::*field;
    } positions[] = {{"position", &SettingsRecord::MainWindowPos},
                     {"dayposition", &SettingsRecord::DayPlannerPos},
                     {"todoposition", &SettingsRecord::ToDoPos},
                     {"yearposition", &SettingsRecord::YearViewPos},
                     {"weekposition", &SettingsRecord::WeekViewPos}};
    // Window n gets left 10·n and top -n. The top is written as a DWORD, for example n = 2 gives
    // 0xFFFFFFFE, and must come back as -2 in the signed field.
    int n = 1;
    for (const auto& p : positions) {
        host().PutRegDword(kRoot + "\\" + p.key, "left", 10 * n);
        host().PutRegDword(kRoot + "\\" + p.key, "top", static_cast<uint32_t>(-n));
        ++n;
    }
    // The binary value is the first 60 bytes of the font; only exactly 60 bytes are accepted, as
    // the wrong-size test shows.
    SettingsFont font{-20, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "Courier"};
    host().PutRegBinary(kRoot + "\\font", "font", std::string(reinterpret_cast<char*>(&font), 60));
    font.lfHeight = -11;
    host().PutRegBinary(kRoot + "\\font2", "font2", std::string(reinterpret_cast<char*>(&font), 60));
    host().PutRegString(kRoot + "\\backup", "folder", "E:\\Safe");
    host().PutRegString(kRoot + "\\skins", "main", "C:\\Skins\\wood.bmp");
    host().PutRegString(kRoot + "\\skins", "dayplanner", "C:\\Skins\\gone.bmp");
    // Colour i is 0x010101 times i + 1, so "fore" gets 0x010101 and "hasappoint" 0x080808, and
    // each field can be traced to its value name.
    const char* colours[] = {"fore", "back", "dayplan1", "dayplan2", "toplite", "botlite", "currentday", "hasappoint"};
    for (int i = 0; i < 8; ++i)
        host().PutRegDword(kRoot + "\\Colors", colours[i], 0x010101u * static_cast<uint32_t>(i + 1));

    Import();

    EXPECT_EQ(record.DailyWebsiteEnabled, 1);
    EXPECT_EQ(record.DailyWebsiteWeekdaysOnly, 1);
    EXPECT_STREQ(record.DailyWebsiteAddress, "http://old.example.org/");
    EXPECT_EQ(record.DailyWebsiteTime, 1600000000);
    EXPECT_EQ(record.DailyWebsiteAsk, 1);
    n = 1;
    for (const auto& p : positions) {
        EXPECT_EQ((record.*p.field).left, 10 * n) << p.key;
        EXPECT_EQ((record.*p.field).top, -n) << p.key;
        ++n;
    }
    EXPECT_EQ(record.MonthViewFont.lfHeight, -20);
    EXPECT_STREQ(record.MonthViewFont.lfFaceName, "Courier");
    EXPECT_EQ(record.PlannerFont.lfHeight, -11);
    EXPECT_STREQ(record.BackupFolder, "E:\\Safe");
    // A path naming a loadable image also fills the matching bitmap field from the host.
    EXPECT_STREQ(record.MonthBackgroundPath, "C:\\Skins\\wood.bmp");
    EXPECT_EQ(record.MonthBackgroundBitmap, 0x77u);
    EXPECT_STREQ(record.PlannerBackgroundPath, "C:\\Skins\\gone.bmp") << "the name is kept";
    EXPECT_EQ(record.PlannerBackgroundBitmap, 0u) << "a bitmap that cannot be loaded gives 0";
    EXPECT_EQ(record.ColorText, 0x010101u);
    EXPECT_EQ(record.ColorHasAppointment, 0x080808u);
    EXPECT_EQ(host().openKeyCount, 0);
}

TEST_F(RegistryImportTest, DailyWebsiteValues)
{
    // "enable" without "ask": ask becomes 0, the address empty.
    host().PutRegDword(kRoot + "\\comic", "enable", 2);
    Import();
    EXPECT_EQ(record.DailyWebsiteEnabled, 0) << "only 1 counts as on";
    EXPECT_EQ(record.DailyWebsiteAsk, 0);
    EXPECT_STREQ(record.DailyWebsiteAddress, "");
    // With no "when" value, the time falls back to the host's now.
    EXPECT_EQ(record.DailyWebsiteTime, fake.host.now);

    // Without "enable" nothing of the five is read, the address included.
    SettingsRecord r2;
    SetDefaultSettings(r2, fake.host.now);
    // Clearing the registry leaves only url and ask, so the import sees no "enable".
    host().registry.clear();
    host().PutRegString(kRoot + "\\comic", "url", "http://ignored/");
    host().PutRegDword(kRoot + "\\comic", "ask", 0);
    ImportRegistrySettings(r2, fake.host);
    EXPECT_STREQ(r2.DailyWebsiteAddress, defaults.DailyWebsiteAddress);
    // Ask stays at its default of 1 although the registry holds 0.
    EXPECT_EQ(r2.DailyWebsiteAsk, 1);

    // "when" outside 9999 .. now + 99,999 gives the current time.
    const struct {
        int64_t when;
        bool kept;
    } cases[] = {{5000, false},
                 {9998, false},
                 {9999, true},
                 {fake.host.now + 99999, true},
                 {fake.host.now + 100000, false},
                 {0xFFFFFFFFll, false}};
    // The bounds are inclusive: 9999 and now + 99,999 are kept, while one below or one above is
    // not. 0xFFFFFFFF, written as a DWORD, also falls back to now.
    for (const auto& c : cases) {
        host().registry.clear();
        host().PutRegDword(kRoot + "\\comic", "enable", 1);
        host().PutRegDword(kRoot + "\\comic", "when", static_cast<uint32_t>(c.when));
        SettingsRecord r;
        // The defaults use time 0 here, so a record showing the host's now must have got it from
        // the import's fallback.
        SetDefaultSettings(r, 0);
        ImportRegistrySettings(r, fake.host);
        EXPECT_EQ(r.DailyWebsiteTime, c.kept ? c.when : fake.host.now) << c.when;
    }
}

TEST_F(RegistryImportTest, ValuesOfAnotherTypeOrSizeAreMissing)
{
    // Each value has the right name but the wrong type or size, so every field keeps its default.
    host().PutRegString(kRoot + "\\Colors", "fore", "255");
    host().PutRegBinary(kRoot + "\\font", "font", std::string(59, 'a'));
    host().PutRegBinary(kRoot + "\\font2", "font2", std::string(61, 'a'));
    host().PutRegDword(kRoot + "\\backup", "folder", 5);
    host().PutRegString(kRoot + "\\skins", "main", "none");
    host().PutRegString(kRoot + "\\skins", "dayplanner", "None");
    host().PutRegString(kRoot + "\\position", "left", "100");
    Import();
    EXPECT_EQ(record.ColorText, kDefaultColorText);
    EXPECT_EQ(record.MonthViewFont.lfHeight, 0);
    EXPECT_EQ(record.PlannerFont.lfHeight, 0);
    EXPECT_STREQ(record.BackupFolder, "C:");
    EXPECT_STREQ(record.MonthBackgroundPath, "") << "\"none\" is no image";
    EXPECT_STREQ(record.PlannerBackgroundPath, "None") << "the comparison is case-sensitive";
    EXPECT_EQ(record.MainWindowPos.left, 0);
}

TEST_F(RegistryImportTest, StringsAreBoundedAndFaceNamesTerminated)
{
    // 255 characters fit and 256 do not; a string longer than the field is treated as missing
    // rather than cut.
    host().PutRegString(kRoot + "\\backup", "folder", std::string(255, 'b'));
    host().PutRegString(kRoot + "\\skins", "main", std::string(256, 'm'));
    host().PutRegString(kRoot + "\\comic", "url", std::string(100000, 'u'));
    host().PutRegDword(kRoot + "\\comic", "enable", 1);
    // The stored string holds a zero byte, and the field ends at it.
    host().PutRegString(kRoot + "\\skins", "dayplanner", std::string("short\0tail", 10));
    host().PutRegBinary(kRoot + "\\font", "font", std::string(60, 'f'));  // no terminator
    Import();
    EXPECT_EQ(std::string(record.BackupFolder), std::string(255, 'b')) << "255 characters are taken";
    EXPECT_STREQ(record.MonthBackgroundPath, "") << "a longer one is missing";
    EXPECT_STREQ(record.DailyWebsiteAddress, "");
    EXPECT_STREQ(record.PlannerBackgroundPath, "short");
    // The 60 bytes fill the whole face name with 'f', and the import ends it after 31 characters.
    EXPECT_EQ(std::strlen(record.MonthViewFont.lfFaceName), 31u);
}

TEST_F(RegistryImportTest, FailedOpenKeyNeverReadsTheKeyOpenedBefore)
{
    host().PutRegString(kRoot + "\\backup", "folder", "D:\\Old");
    // File is used directly here to check that a failed OpenKey closes the key opened before it
    // and leaves none open.
    File file(host());
    ASSERT_TRUE(file.OpenKey("backup"));
    std::string text = "unchanged";
    ASSERT_TRUE(file.ReadString("folder", text));
    EXPECT_EQ(text, "D:\\Old");

    EXPECT_FALSE(file.OpenKey("missing"));
    EXPECT_FALSE(file.HasOpenKey());
    EXPECT_EQ(host().openKeyCount, 0) << "the previous key was closed";
    text = "unchanged";
    // With no key open, ReadString fails and leaves its output unchanged, while ReadDword fails
    // and sets its output to 0.
    EXPECT_FALSE(file.ReadString("folder", text));
    EXPECT_EQ(text, "unchanged");
    uint32_t number = 99;
    EXPECT_FALSE(file.ReadDword("folder", number));
    EXPECT_EQ(number, 0u);
}

TEST_F(RegistryImportTest, HandlesAreClosedOnReopenAndInTheDestructor)
{
    host().PutRegDword(kRoot + "\\position", "left", 1);
    host().PutRegDword(kRoot + "\\dayposition", "left", 2);
    {
        File file(host());
        ASSERT_TRUE(file.OpenKey("position"));
        ASSERT_TRUE(file.OpenKey("dayposition"));
        // Opening dayposition closed position first, so one key is open and reads come from the
        // newer key.
        EXPECT_EQ(host().openKeyCount, 1);
        uint32_t left = 0;
        EXPECT_TRUE(file.ReadDword("left", left));
        EXPECT_EQ(left, 2u);
    }
    // Leaving the block runs the destructor, which closes the last key.
    EXPECT_EQ(host().openKeyCount, 0);
}

TEST_F(RegistryImportTest, ToDoRowKeys)
{
    host().PutRegString(kRoot + "\\ToDo\\0", "notes", "Buy milk");
    host().PutRegString(kRoot + "\\ToDo\\work\\21", "notes", "Report");
    host().PutRegString(kRoot + "\\ToDo\\other\\7", "other", "no notes here");
    File file(host());
    std::string text;
    ASSERT_TRUE(file.OpenToDoKey(0, 0));
    EXPECT_EQ(file.KeyPath(), kRoot + "\\ToDo\\0");
    EXPECT_TRUE(file.ReadString("notes", text));
    EXPECT_EQ(text, "Buy milk");
    ASSERT_TRUE(file.OpenToDoKey(21, 1));
    EXPECT_TRUE(file.ReadString("notes", text));
    EXPECT_EQ(text, "Report");
    ASSERT_TRUE(file.OpenToDoKey(7, 2));
    EXPECT_EQ(file.KeyPath(), kRoot + "\\ToDo\\other\\7");
    // ReadString leaves its output unchanged on failure, so the text is cleared first to see the
    // empty row.
    text.clear();
    EXPECT_FALSE(file.ReadString("notes", text)) << "a row key without notes gives an empty row";
    EXPECT_EQ(text, "");
    EXPECT_FALSE(file.OpenToDoKey(3, 1));
}

}  // namespace
}  // namespace store

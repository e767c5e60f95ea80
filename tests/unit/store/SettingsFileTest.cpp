/*
 * Checks that SettingsFile reads and writes the 1648-byte settings image through a fake store
 * host. A golden fixture must load into the named fields and save back byte for byte, and a record
 * built field by field must serialise to those same bytes. Other tests drive the failure paths: a
 * file of the wrong size is kept as a timed copy while defaults are used, an unreadable file makes
 * later saves refuse to replace it, and failed writes report false. They also check that loading
 * cuts unterminated texts, takes bitmaps from the stored paths and runs the contrast check.
 */
#include "store/SettingsFile.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

#include <gtest/gtest.h>

#include "FakeStoreHost.h"
#include "fw/core/LocalTime.h"
#include "store/DataFolders.h"

namespace store {
namespace {

// Every load and save in these tests uses this one path. The name of the kept copy in the
// wrong-size test is built from its folder and stem.
const char kPath[] = "C:\\Users\\Tester\\AppData\\Roaming\\Lorvo Calendar\\settings.bin";

// Reads a fixture whole, in binary mode, from the store subfolder of LORVO_FIXTURES_DIR. A missing
// file fails the test but still returns an empty string, so the caller's size assertion then stops
// it.
std::string ReadFixture(const std::string& name)
{
    std::ifstream in(std::string(LORVO_FIXTURES_DIR) + "/store/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SettingsFileTest : public ::testing::Test {
protected:
    // Registers two bitmap handles under normalised paths, so a record whose background paths name
    // them loads these values. Any other path, as in the unterminated-text test, gives 0.
    SettingsFileTest()
    {
        fake.host.bitmaps[FakeStoreHost::NormalKey("C:\\Skins\\wood.bmp")] = 0x1234;
        fake.host.bitmaps[FakeStoreHost::NormalKey("C:\\Skins\\sky.bmp")] = 0x5678;
    }

    // Passes kPath as both path arguments. The result says which outcome the file took: Loaded,
    // WrongSize, Unreadable or FirstRun.
    SettingsLoadResult Load() { return file.Load(record, fake.host, kPath, kPath); }
    // The time matters because the defaults set DailyWebsiteTime from it. A fallback load must
    // therefore be compared against defaults made at the host's own time.
    static SettingsRecord Defaults(int64_t now)
    {
        SettingsRecord r;
        SetDefaultSettings(r, now);
        return r;
    }

    // record and file live for the whole test, so file can carry state from a Load to a later
    // Save, such as the refusal to save over a file it could not use.
    ScopedFakeHost fake;
    SettingsRecord record;
    SettingsFile file;
};

// The golden image: every field set to a value other than its default,
// non-zero reserved and filler bytes, texts terminated within their fields.
TEST_F(SettingsFileTest, GoldenFileReadsIntoTheNamedFieldsAndWritesBackByteForByte)
{
    const std::string golden = ReadFixture("settings.bin");
    // Only this exact size takes the Loaded path; any other size is WrongSize.
    ASSERT_EQ(golden.size(), 1648u);
    fake.host.PutFile(kPath, golden);
    ASSERT_EQ(Load(), SettingsLoadResult::Loaded);

    EXPECT_EQ(record.DailyWebsiteEnabled, 1);
    EXPECT_EQ(record.DailyWebsiteAsk, 0);
    EXPECT_EQ(record.DailyWebsiteWeekdaysOnly, 1);
    EXPECT_STREQ(record.DailyWebsiteAddress, "http://daily.example.org/strip");
    // Filler bytes are no setting, yet they are read and must come back unchanged.
    EXPECT_EQ(record.Filler259, 0xA5);
    EXPECT_EQ(record.DailyWebsiteTime, 1718000000);
    EXPECT_EQ(record.MonthViewFont.lfHeight, -16);
    EXPECT_EQ(record.MonthViewFont.lfWeight, 700);
    EXPECT_EQ(record.MonthViewFont.lfItalic, 1);
    EXPECT_EQ(record.MonthViewFont.lfOutPrecision, 3);
    EXPECT_EQ(record.MonthViewFont.lfPitchAndFamily, 34);
    EXPECT_STREQ(record.MonthViewFont.lfFaceName, "Palatino Linotype");
    EXPECT_EQ(record.PlannerFont.lfHeight, -13);
    EXPECT_EQ(record.PlannerFont.lfUnderline, 1);
    EXPECT_STREQ(record.PlannerFont.lfFaceName, "Arial");
    EXPECT_EQ(record.MainWindowPos.left, 10);
    EXPECT_EQ(record.MainWindowPos.top, 20);
    EXPECT_EQ(record.DayPlannerPos.left, -5);
    EXPECT_EQ(record.DayPlannerPos.top, 300);
    EXPECT_EQ(record.ToDoPos.left, 400);
    EXPECT_EQ(record.YearViewPos.top, 8);
    EXPECT_EQ(record.WeekViewPos.left, 1000);
    EXPECT_EQ(record.WeekViewPos.top, -1);
    EXPECT_STREQ(record.BackupFolder, "D:\\Backups\\Calendar");
    EXPECT_STREQ(record.SoundFiles[0], "Hello.wav");
    EXPECT_STREQ(record.SoundFiles[1], "");
    EXPECT_STREQ(record.SoundFiles[2], "C:\\Sounds\\Click.wav");
    EXPECT_EQ(record.DefaultRemindMinutes, 15);
    EXPECT_EQ(record.OptionFlags, 1u);
    EXPECT_EQ(record.StartMinimized, 1);
    EXPECT_EQ(record.FastPrinting, 0);
    EXPECT_EQ(record.MilitaryTime, 1);
    EXPECT_EQ(record.EuropeanCalendar, 1);
    EXPECT_EQ(record.AlwaysOnTop, 0);
    EXPECT_EQ(record.SummarySeconds, 12);
    EXPECT_EQ(record.ColorText, 0x112233u);
    EXPECT_EQ(record.ColorBackground, 0xF0F0F0u);
    EXPECT_EQ(record.ColorHasAppointment, 0x0000FFu);
    EXPECT_EQ(record.Reserved1632[7], 8);

    // Reserved and filler bytes go back as read.
    ASSERT_TRUE(file.Save(record, fake.host, kPath));
    EXPECT_EQ(fake.host.FileBytes(kPath), golden);
}

TEST_F(SettingsFileTest, BuiltRecordWritesTheGoldenBytes)
{
    SettingsRecord r;
    // memset clears every byte, padding included, so the only non-zero bytes are the ones set
    // below. Every other byte of the fixture must therefore be zero.
    std::memset(&r, 0, sizeof r);
    r.DailyWebsiteEnabled = 1;
    r.DailyWebsiteWeekdaysOnly = 1;
    SetSettingsText(r.DailyWebsiteAddress, "http://daily.example.org/strip");
    r.Filler259 = 0xA5;
    r.DailyWebsiteTime = 1718000000;
    // The values fill SettingsFont in member order. By the golden test's checks, the fifth is
    // lfWeight, the sixth lfItalic, the tenth lfOutPrecision, the thirteenth lfPitchAndFamily and
    // the last the face name.
    r.MonthViewFont = SettingsFont{-16, 0, 0, 0, 700, 1, 0, 0, 0, 3, 2, 1, 34, "Palatino Linotype"};
    r.PlannerFont = SettingsFont{-13, 0, 0, 0, 400, 0, 1, 0, 0, 0, 0, 0, 0, "Arial"};
    r.MainWindowPos = {10, 20};
    r.DayPlannerPos = {-5, 300};
    r.ToDoPos = {400, 50};
    r.YearViewPos = {7, 8};
    r.WeekViewPos = {1000, -1};
    SetSettingsText(r.BackupFolder, "D:\\Backups\\Calendar");
    SetSettingsText(r.SoundFiles[0], "Hello.wav");
    SetSettingsText(r.SoundFiles[2], "C:\\Sounds\\Click.wav");
    r.DefaultRemindMinutes = 15;
    r.OptionFlags = 1;
    r.StartMinimized = 1;
    r.MilitaryTime = 1;
    r.EuropeanCalendar = 1;
    r.Filler1077[0] = 9;
    r.Filler1077[1] = 8;
    r.Filler1077[2] = 7;
    r.SummarySeconds = 12;
    const uint8_t reserved[4] = {0xDE, 0xAD, 0xBE, 0xEF};
    // Non-zero reserved bytes show that the writer copies them rather than writing zeros.
    std::memcpy(r.Reserved1084, reserved, 4);
    r.ColorText = 0x112233;
    r.ColorBackground = 0xF0F0F0;
    r.ColorDayPlanner1 = 0xE0E0E0;
    r.ColorDayPlanner2 = 0xD0D0D0;
    r.ColorTopHighlight = 0x010203;
    r.ColorBottomHighlight = 0xFEFEFE;
    r.ColorCurrentDay = 0x00FF00;
    r.ColorHasAppointment = 0x0000FF;
    for (int i = 0; i < 8; ++i)
        r.Reserved1632[i] = static_cast<uint8_t>(i + 1);
    EXPECT_EQ(SettingsToFileBytes(r), ReadFixture("settings.bin"));
}

TEST_F(SettingsFileTest, FileOfAnyOtherSizeIsKeptBesideItAndTheDefaultsAreSavedBesideTheCopy)
{
    // 14 November 2023, 22:13 UTC.
    fw::FixedOffsetZone utc(0);
    // A fixed zero offset makes the minute in the kept copy's name follow the fake clock
    // predictably. The zone is reset to nullptr at the end.
    fw::SetTimeZone(&utc);
    const std::string kept = "C:\\Users\\Tester\\AppData\\Roaming\\Lorvo Calendar\\settings.damaged-20231114-2213.bin";
    // Zero, one byte either side of 1648, and a large file: all must count as WrongSize, which
    // shows there is no tolerance on the size.
    for (size_t size : {size_t(0), size_t(1), size_t(1647), size_t(1649), size_t(100000)}) {
        SCOPED_TRACE(size);
        fake.host.files.clear();
        fake.host.messages.clear();
        const std::string damaged(size, '\x7F');
        fake.host.PutFile(kPath, damaged);
        ASSERT_EQ(Load(), SettingsLoadResult::WrongSize);
        // The fallback defaults are taken at the host's clock. memcmp then demands the whole image
        // match, not just the named fields.
        SettingsRecord expected = Defaults(fake.host.now);
        EXPECT_EQ(std::memcmp(&record, &expected, sizeof record), 0);
        EXPECT_TRUE(fake.host.HasFile(kept));
        EXPECT_EQ(fake.host.FileBytes(kept), damaged);
        ASSERT_EQ(fake.host.messages.size(), 1u);
        EXPECT_EQ(fake.host.messages[0].text, std::string("LorvoCal could not read its settings file ") + kPath
                                                  + ". The default settings are used. The file as it was is kept as "
                                                  + kept + ".");

        // With the damaged bytes kept aside, saving is allowed and writes a full 1648-byte image.
        ASSERT_TRUE(file.Save(record, fake.host, kPath));
        EXPECT_EQ(fake.host.FileBytes(kPath).size(), 1648u);
        EXPECT_EQ(fake.host.FileBytes(kept), damaged) << "the copy outlives the save";
        EXPECT_EQ(fake.host.messages.size(), 1u) << "told once";
    }
    // A copy of the same minute is not written over.
    fake.host.files.clear();
    // A copy already holds this minute's name, so the new one gets "-2" before the extension
    // instead of overwriting it.
    fake.host.PutFile(kPath, "cut short");
    fake.host.PutFile(kept, "an earlier one");
    ASSERT_EQ(Load(), SettingsLoadResult::WrongSize);
    EXPECT_EQ(fake.host.FileBytes(kept), "an earlier one");
    EXPECT_EQ(fake.host.FileBytes(kept.substr(0, kept.size() - 4) + "-2.bin"), "cut short");
    fw::SetTimeZone(nullptr);
}

TEST_F(SettingsFileTest, FileOfAnotherSizeWithoutACopyIsNeverSavedOver)
{
    fake.host.PutFile(kPath, "cut short");
    // Every write fails during the load, so the damaged file cannot be copied aside. Writes are
    // allowed again before Save, so Save's refusal comes from the file's state, not from the host.
    fake.host.failAllWrites = true;
    ASSERT_EQ(Load(), SettingsLoadResult::WrongSize);
    fake.host.failAllWrites = false;
    EXPECT_FALSE(file.Save(record, fake.host, kPath));
    EXPECT_EQ(fake.host.FileBytes(kPath), "cut short");
    // A single file shows that no partial copy or temporary file was left behind.
    EXPECT_EQ(fake.host.files.size(), 1u) << "no litter";
    ASSERT_EQ(fake.host.messages.size(), 1u);
    EXPECT_NE(fake.host.messages[0].text.find(kPath), std::string::npos) << fake.host.messages[0].text;
    EXPECT_NE(fake.host.messages[0].text.find("not saved over it"), std::string::npos);
}

TEST_F(SettingsFileTest, UnterminatedTextsAreCutInMemoryAndBitmapsComeFromThePaths)
{
    // These bytes pass the size check. Each text field must then be cut to one less than its field
    // length, such as 255 or 31.
    std::string bytes(1648, 'x');  // no terminator anywhere
    fake.host.PutFile(kPath, bytes);
    ASSERT_EQ(Load(), SettingsLoadResult::Loaded);
    EXPECT_EQ(std::strlen(record.DailyWebsiteAddress), 255u);
    EXPECT_EQ(std::strlen(record.MonthViewFont.lfFaceName), 31u);
    EXPECT_EQ(std::strlen(record.PlannerFont.lfFaceName), 31u);
    EXPECT_EQ(std::strlen(record.BackupFolder), 255u);
    for (const auto& sound : record.SoundFiles)
        EXPECT_EQ(std::strlen(sound), 127u);
    EXPECT_EQ(std::strlen(record.PlannerBackgroundPath), 255u);
    EXPECT_EQ(std::strlen(record.MonthBackgroundPath), 255u);
    EXPECT_EQ(record.MonthBackgroundBitmap, 0u) << "an unloadable bitmap gives 0";
    // Bytes that are not text keep the raw 'x'.
    EXPECT_EQ(record.Filler259, 'x');
    EXPECT_EQ(record.Reserved1084[3], 'x');

    // Valid paths load their bitmaps; the handles in the file mean nothing.
    SettingsRecord written = Defaults(0);
    SetSettingsText(written.MonthBackgroundPath, "C:\\Skins\\wood.bmp");
    SetSettingsText(written.PlannerBackgroundPath, "C:\\Skins\\sky.bmp");
    // A handle stored in the file must not survive. Loading replaces it with the handle of the
    // stored path.
    written.MonthBackgroundBitmap = 0xDEAD;
    fake.host.PutFile(kPath, SettingsToFileBytes(written));
    ASSERT_EQ(Load(), SettingsLoadResult::Loaded);
    EXPECT_EQ(record.MonthBackgroundBitmap, 0x1234u);
    EXPECT_EQ(record.PlannerBackgroundBitmap, 0x5678u);
}

TEST_F(SettingsFileTest, LoadingChecksTheContrastOfTheTextColour)
{
    SettingsRecord written = Defaults(0);
    // White on the default light background turns black once the loader has run the contrast
    // check.
    written.ColorText = 0xFFFFFF;
    fake.host.PutFile(kPath, SettingsToFileBytes(written));
    ASSERT_EQ(Load(), SettingsLoadResult::Loaded);
    EXPECT_EQ(record.ColorText, 0x000000u);
}

TEST_F(SettingsFileTest, UnreadableFileKeepsTheDefaultsAndIsNeverReplaced)
{
    SettingsRecord written = Defaults(0);
    written.DefaultRemindMinutes = 42;
    const std::string old = SettingsToFileBytes(written);
    fake.host.PutFile(kPath, old);
    // The file exists but the host refuses to read it. The load keeps the defaults, so the 42
    // written here becomes 0.
    fake.host.unreadable.insert(FakeStoreHost::NormalKey(kPath));
    ASSERT_EQ(Load(), SettingsLoadResult::Unreadable);
    EXPECT_EQ(record.DefaultRemindMinutes, 0);
    EXPECT_FALSE(file.Save(record, fake.host, kPath));
    // A second refused save must not add a message either; the single message comes from the load.
    EXPECT_FALSE(file.Save(record, fake.host, kPath));
    EXPECT_EQ(fake.host.FileBytes(kPath), old);
    ASSERT_EQ(fake.host.messages.size(), 1u) << "told once, at loading";
    EXPECT_NE(fake.host.messages[0].text.find(kPath), std::string::npos) << fake.host.messages[0].text;
    EXPECT_NE(fake.host.messages[0].text.find("not saved over it"), std::string::npos);
}

TEST_F(SettingsFileTest, FailedSaveReportsFalse)
{
    // Without a load there is no unusable file, so Save simply returns false and shows no message.
    fake.host.failAllWrites = true;
    SetDefaultSettings(record, 0);
    EXPECT_FALSE(file.Save(record, fake.host, kPath));
    EXPECT_TRUE(fake.host.messages.empty()) << "a settings save reports nothing";
}

TEST_F(SettingsFileTest, FirstRunImportsTheRegistrySavesAndChecksContrast)
{
    // No settings file exists, so Load imports the stored registry value and gets white text.
    fake.host.PutRegDword("SOFTWARE\\Quellmar\\LorvoCal\\Colors", "fore", 0xFFFFFF);
    ASSERT_EQ(Load(), SettingsLoadResult::FirstRun);
    EXPECT_STREQ(record.BackupFolder, "C:");
    EXPECT_EQ(record.ColorText, 0x000000u) << "contrast checked after the import";
    // Saved before the check, as the first run does.
    SettingsRecord saved;
    // The file on disk keeps white because the first run saves before the contrast check changes
    // the record in memory.
    ASSERT_TRUE(SettingsFromFileBytes(fake.host.FileBytes(kPath), saved));
    EXPECT_EQ(saved.ColorText, 0xFFFFFFu);
}

TEST_F(SettingsFileTest, RandomImagesLoadWithTerminatedTexts)
{
    // A fixed seed gives the same 200 images on every run.
    std::mt19937 random(1648);
    for (int round = 0; round < 200; ++round) {
        std::string bytes(1648, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random());
        fake.host.PutFile(kPath, bytes);
        ASSERT_EQ(Load(), SettingsLoadResult::Loaded);
        // A length below 256 means a terminator was written within the field, whatever the bytes
        // held.
        EXPECT_LT(std::strlen(record.DailyWebsiteAddress), 256u);
        EXPECT_LT(std::strlen(record.MonthBackgroundPath), 256u);
        // The eight reserved bytes at offset 1632 are copied raw.
        EXPECT_EQ(std::memcmp(record.Reserved1632, bytes.data() + 1632, 8), 0);
    }
}

}  // namespace
}  // namespace store

namespace store {
namespace {

// The program's record goes through the data folder's rule.
TEST(SettingsProgramRecordTest, LoadsAndSavesTheGlobalRecordInTheDataFolder)
{
    // LoadSettings and SaveSettings take no host, so they go through the fake host this object
    // sets up.
    ScopedFakeHost fake;
    RecordWorkingFolder();
    SettingsRecord written;
    SetDefaultSettings(written, 0);
    written.SummarySeconds = 77;
    fake.host.PutFile(kPath, SettingsToFileBytes(written));
    ASSERT_EQ(LoadSettings(), SettingsLoadResult::Loaded);
    EXPECT_EQ(TheSettings().SummarySeconds, 77);
    TheSettings().SummarySeconds = 78;
    ASSERT_TRUE(SaveSettings());
    SettingsRecord saved;
    ASSERT_TRUE(SettingsFromFileBytes(fake.host.FileBytes(kPath), saved));
    EXPECT_EQ(saved.SummarySeconds, 78);
    // Resets the global record so that later tests start from the defaults.
    SetDefaultSettings(TheSettings(), 0);
}

}  // namespace
}  // namespace store

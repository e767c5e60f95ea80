/*
 * Checks the date and time text helpers (12- and 24-hour times, month lengths, the month and
 * weekday name tables, and weekday names found inside a text), then where data files go. The
 * placement tests cover a program on another drive, the per-user folder under APPDATA when the
 * program is on drive C, and how reads fall back to the working folder of start-up. The folder
 * tests use the store fixture, so its fake host supplies the module path, environment, current
 * folder and files.
 */
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "store/DataFolders.h"
#include "store/DateText.h"

namespace store {
namespace {

// In the 12-hour form hour 0 shows as 12am, 12 as 12pm and 13 as 1pm. The 24-hour form keeps 0:00
// with no leading zero on the hour. Minutes always take two digits.
TEST(DateText, FormatTimeInBothForms)
{
    struct Case {
        int hour, minute, military;
        const char* text;
    } cases[] = {
        {0, 5, 0, "12:05am"}, {12, 0, 0, "12:00pm"}, {13, 30, 0, "1:30pm"}, {11, 30, 0, "11:30am"},
        {23, 30, 1, "23:30"}, {9, 5, 1, "9:05"},     {0, 0, 1, "0:00"},     {23, 59, 0, "11:59pm"},
    };
    for (const Case& c : cases) {
        // Starts non-empty to show that FormatTime replaces the text rather than appending to it.
        std::string text = "old";
        FormatTime(c.hour, c.minute, text, c.military);
        EXPECT_EQ(text, c.text) << c.hour << ":" << c.minute << " military " << c.military;
    }
}

// Every fourth year is a leap year, 2100 and -4 included, and month numbers outside 1 to 12 get 30
// days.
TEST(DateText, MonthLengthsWithoutACenturyRule)
{
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(2001, 2), 28);
    EXPECT_EQ(DaysInMonth(2100, 2), 29);
    EXPECT_EQ(DaysInMonth(-4, 2), 29);
    EXPECT_EQ(DaysInMonth(2024, 13), 30);
    EXPECT_EQ(DaysInMonth(2024, 0), 30);
    EXPECT_EQ(DaysInMonth(2024, 4), 30);
    EXPECT_EQ(DaysInMonth(2024, 12), 31);
}

TEST(DateText, NameTables)
{
    // The short names are not all three letters long.
    EXPECT_STREQ(ShortMonthName(9), "Sept");
    EXPECT_STREQ(ShortMonthName(3), "March");
    EXPECT_STREQ(ShortMonthName(7), "July");
    EXPECT_STREQ(MonthName(12), "December");
    // Numbers outside 1 to 12 give a null pointer rather than a name.
    EXPECT_EQ(MonthName(13), nullptr);
    EXPECT_EQ(MonthName(0), nullptr);
    EXPECT_STREQ(WeekdayName(1), "Sunday");
    EXPECT_STREQ(WeekdayName(7), "Saturday");
    EXPECT_EQ(WeekdayName(8), nullptr);
}

// Weekdays are numbered 1 for Sunday to 7 for Saturday, and a text with no name, or a name in the
// wrong case, gives 7. In "Mon and Sun" the result is Sunday's 1.
TEST(DateText, WeekdayNamedInAText)
{
    EXPECT_EQ(WeekdayFromText("Thursday"), 5);
    EXPECT_EQ(WeekdayFromText("every Wedn"), 4);
    EXPECT_EQ(WeekdayFromText("Saturday"), 7);
    EXPECT_EQ(WeekdayFromText(""), 7);
    EXPECT_EQ(WeekdayFromText("Mon and Sun"), 1);
    EXPECT_EQ(WeekdayFromText("monday"), 7);  // case-sensitive
    // Days forward from the given weekday: Thursday 5 to Monday 2 is (2 - 5 + 7) mod 7 = 4; the
    // same day gives 0; Saturday 7 to Sunday is 1.
    EXPECT_EQ(DaysToWeekday(5, "every Monday"), 4);
    EXPECT_EQ(DaysToWeekday(2, "every Monday"), 0);
    EXPECT_EQ(DaysToWeekday(7, "Sunday"), 1);
}

class DataFolderTest : public StoreTest { };

// On another drive, both reads (0) and writes (1) use the program's own folder, and no folder is
// made.
TEST_F(DataFolderTest, ProgramOnAnotherDriveKeepsItsDataBesideIt)
{
    host.modulePath = "D:\\Apps\\Lorvo\\LorvoCal.exe";
    EXPECT_EQ(GetExeFolder(), "D:\\Apps\\Lorvo");
    EXPECT_EQ(GetDataFilePath("LorvoCal.bin", 0), "D:\\Apps\\Lorvo\\LorvoCal.bin");
    EXPECT_EQ(GetDataFilePath("notes", 1), "D:\\Apps\\Lorvo\\notes");
    EXPECT_TRUE(host.folders.empty()) << "nothing is created for another drive";
}

// On drive C the per-user folder is made on the first write path; an empty name gives the folder
// with a trailing backslash.
TEST_F(DataFolderTest, ProgramOnDriveCUsesThePerUserFolder)
{
    EXPECT_EQ(GetDataFilePath("LorvoCal.bin", 1), "C:\\Users\\Tester\\AppData\\Roaming\\Lorvo Calendar\\LorvoCal.bin");
    EXPECT_TRUE(host.IsFolder("C:\\Users\\Tester\\AppData\\Roaming\\Lorvo Calendar"));
    EXPECT_EQ(GetDataFilePath("", 1), "C:\\Users\\Tester\\AppData\\Roaming\\Lorvo Calendar\\");

    // With no APPDATA, the folder sits at the root of the drive, and the drive letter comes back
    // in upper case.
    host.modulePath = "c:\\lorvo.exe";
    host.environment.clear();
    EXPECT_EQ(GetDataFilePath("settings.bin", 1), "C:\\Lorvo Calendar\\settings.bin");
}

// Reads prefer the per-user file once it exists. Until then they use the start-up working folder,
// where the name prefixed with the user name wins over the bare one.
TEST_F(DataFolderTest, ReadersFallBackToTheWorkingFolderOfStartUp)
{
    const std::string perUser = "C:\\Users\\Tester\\AppData\\Roaming\\Lorvo Calendar\\LorvoCal.bin";
    EXPECT_EQ(GetDataFilePath("LorvoCal.bin", 0), perUser) << "nothing exists: the per-user path";

    host.PutFile("C:\\Work\\LorvoCal.bin", "bare");
    EXPECT_EQ(GetDataFilePath("LorvoCal.bin", 0), "C:\\Work\\LorvoCal.bin");
    host.PutFile("C:\\Work\\Tester.LorvoCal.bin", "user");
    EXPECT_EQ(GetDataFilePath("LorvoCal.bin", 0), "C:\\Work\\Tester.LorvoCal.bin");

    // A file dialog moves the current folder later: reads stay where they were.
    host.currentFolder = "C:\\Elsewhere";
    host.PutFile("C:\\Elsewhere\\LorvoCal.bin", "wrong");
    EXPECT_EQ(GetDataFilePath("LorvoCal.bin", 0), "C:\\Work\\Tester.LorvoCal.bin");

    host.PutFile(perUser, "real");
    EXPECT_EQ(GetDataFilePath("LorvoCal.bin", 0), perUser);
    EXPECT_EQ(GetDataFilePath("LorvoCal.bin", 1), perUser);
}

}  // namespace
}  // namespace store

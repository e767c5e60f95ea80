/*
 * Tests the two low-level steps of reading the old text file. ForEachOldTextLine cuts the bytes
 * into lines, SplitOldTextLine fills an OldTextFields from one line's pipe-separated tokens, and
 * StorableSlot then judges the slot.
 */
#include "store/OldTextImport.h"

#include <vector>

#include <gtest/gtest.h>

#include "store/All_Appointments.h"

namespace store {
namespace {

// Collects, in order, every line that ForEachOldTextLine passes to its callback.
std::vector<std::string> Lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    ForEachOldTextLine(bytes, [&lines](const std::string& line) { lines.push_back(line); });
    return lines;
}

TEST(OldTextLineTest, FourBytesAfterEveryLineFeedBelongToNoLine)
{
    EXPECT_EQ(Lines("one\nXXXXtwo\nYYYYthree\nZZZZ"), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(Lines("only line without feed"), std::vector<std::string>{});
    EXPECT_EQ(Lines("one\nXXX"), std::vector<std::string>{"one"}) << "fewer than 4 bytes end the file";
    EXPECT_EQ(Lines("one\nXXXXlast without feed"), std::vector<std::string>{"one"});
    EXPECT_EQ(Lines("cr\r\nXXXX"), std::vector<std::string>{"cr\r"}) << "a CR stays in the line";
    // Each line feed ends a line even when nothing comes before it, so empty lines are handed
    // over.
    EXPECT_EQ(Lines("\nXXXX\nXXXX"), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(Lines(""), std::vector<std::string>{});
    // The dropped bytes may hold a line feed of their own.
    EXPECT_EQ(Lines("a\n\n\n\n\nb\nXXXX"), (std::vector<std::string>{"a", "b"}));
}

TEST(OldTextLineTest, VeryLongLinesAreHandedOverWhole)
{
    const std::string huge(100 * 1024, 'x');
    const auto lines = Lines(huge + "\nXXXXshort\nXXXX");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), huge.size());
    EXPECT_EQ(lines[1], "short");
}

TEST(OldTextLineTest, TokensGoToTheirFields)
{
    OldTextFields f;
    // Token order is: a leading token, year, month, day, hour, minute, original day, repeat kind,
    // two tokens not checked here, lead, ordinal, weekday, text, day-before flag, red, green,
    // blue, repeat-until, reminder on, external mark.
    SplitOldTextLine("0|2024|5|17|9|30|17|4|123|456|15|2nd|every Wednesday|Dentist|1|511|256|-1|1900000000|1|1", f);
    EXPECT_EQ(f.year, 2024);
    EXPECT_EQ(f.month, 5);
    EXPECT_EQ(f.day, 17);
    EXPECT_EQ(f.hour, 9);
    EXPECT_EQ(f.minute, 30);
    EXPECT_EQ(f.originalDay, 17);
    EXPECT_EQ(f.repeatKind, 4);
    EXPECT_EQ(f.remindMinutes, 15);
    EXPECT_EQ(f.ordinal, "2nd");
    EXPECT_EQ(f.weekday, "every Wednesday");
    EXPECT_EQ(f.text, "Dentist");
    EXPECT_EQ(f.remindDayBefore, 1);
    // The values 511 and -1 stay as read here; the import test shows red 511 becoming 255 in an
    // entry's colour.
    EXPECT_EQ(f.red, 511);
    EXPECT_EQ(f.green, 256);
    EXPECT_EQ(f.blue, -1);
    EXPECT_EQ(f.repeatUntil, 1900000000);
    EXPECT_EQ(f.remindOn, 1);
    EXPECT_EQ(f.externalMark, 1);
    EXPECT_TRUE(All_Appointments::StorableSlot(f.year, f.month, f.day, f.hour, f.minute));
}

TEST(OldTextLineTest, MissingTokensAreEmptyAndNumbersReadLikeAtoiButSaturate)
{
    OldTextFields f;
    // " 2024x" gives 2024: a leading space or plus sign is accepted, and reading stops at the
    // first non-digit. The missing minute, text and mark come out as 0 or empty.
    SplitOldTextLine("x| 2024x|+5|  17|9", f);
    EXPECT_EQ(f.year, 2024);
    EXPECT_EQ(f.month, 5);
    EXPECT_EQ(f.day, 17);
    EXPECT_EQ(f.hour, 9);
    EXPECT_EQ(f.minute, 0);
    EXPECT_EQ(f.text, "");
    EXPECT_EQ(f.externalMark, 0);

    // Fourteen digits exceed 32 bits, and the value sticks at INT32_MAX or INT32_MIN instead of
    // wrapping. "abc" reads as 0.
    SplitOldTextLine("0|99999999999999|-99999999999999|abc|||||||||||||||||99999999999", f);
    EXPECT_EQ(f.year, INT32_MAX);
    EXPECT_EQ(f.month, INT32_MIN);
    EXPECT_EQ(f.day, 0);
    EXPECT_EQ(f.externalMark, INT32_MAX);
    EXPECT_FALSE(All_Appointments::StorableSlot(f.year, f.month, f.day, f.hour, f.minute));

    // A zero byte ends the line as it would a C string.
    SplitOldTextLine(std::string("0|2024|5|17|9|30|0|0|0|0|0|||Den\0tist|0", 34), f);
    // The length 34 is passed so that the zero byte and the bytes after it reach the splitter; a
    // plain literal would stop at the zero before the call.
    EXPECT_EQ(f.text, "Den");
}

TEST(OldTextLineTest, DateAndTimeRanges)
{
    const struct {
        const char* line;
        bool valid;
    } cases[] = {
        {"0|1970|1|1|0|0", true},  {"0|2037|12|31|23|59", true}, {"0|1969|5|1|9|0", false},  {"0|2038|5|1|9|0", false},
        {"0|2024|0|1|9|0", false}, {"0|2024||1|9|0", false},     {"0|2024|13|1|9|0", false}, {"0|2024|5|32|9|0", false},
        {"0|2024|5|0|9|0", false}, {"0|2024|5|1|24|0", false},   {"0|2024|5|1|-1|0", false}, {"0|2024|5|1|9|60", false},
    };
    // The valid range runs from 1970-01-01 00:00 to 2037-12-31 23:59, and an empty month reads as
    // 0 and fails like month 0. Days are checked here only against 0 and 32; April 31 passes in
    // the import test.
    for (const auto& c : cases) {
        OldTextFields f;
        SplitOldTextLine(c.line, f);
        EXPECT_EQ(All_Appointments::StorableSlot(f.year, f.month, f.day, f.hour, f.minute), c.valid) << c.line;
    }
}

}  // namespace
}  // namespace store

/*
 * Checks three parsing and formatting helpers from fw/core: ParseInt and ParseLeadingIntSaturating
 * on whole and partial text, Format with printf-style arguments, and SubstituteArgs with numbered
 * placeholders. Each test feeds edge inputs and compares the exact result.
 */
#include <gtest/gtest.h>

#include <climits>

#include "fw/core/Format.h"
#include "fw/core/ParseInt.h"

namespace {

// Each case starts with value at 7. The cases that expect 7 show that an input that is not a
// number leaves value untouched. An overflow writes the clamped limit instead: "2147483648" is one
// past INT_MAX and gives INT_MAX. Spaces may surround the digits but not split them, and a "0x"
// prefix is not read.
TEST(ParseInt, WholeText)
{
    struct Case {
        const char* text;
        fw::ParseStatus status;
        int value;
    } cases[] = {
        {"0", fw::ParseStatus::Ok, 0},
        {"  42  ", fw::ParseStatus::Ok, 42},
        {"-17", fw::ParseStatus::Ok, -17},
        {"+5", fw::ParseStatus::Ok, 5},
        {"2147483647", fw::ParseStatus::Ok, INT_MAX},
        {"-2147483648", fw::ParseStatus::Ok, INT_MIN},
        {"2147483648", fw::ParseStatus::Overflow, INT_MAX},
        {"-2147483649", fw::ParseStatus::Overflow, INT_MIN},
        {"99999999999999999999999", fw::ParseStatus::Overflow, INT_MAX},
        {"", fw::ParseStatus::NotANumber, 7},
        {"   ", fw::ParseStatus::NotANumber, 7},
        {"-", fw::ParseStatus::NotANumber, 7},
        {"12a", fw::ParseStatus::NotANumber, 7},
        {"1 2", fw::ParseStatus::NotANumber, 7},
        {"0x10", fw::ParseStatus::NotANumber, 7},
    };
    for (const Case& c : cases) {
        int value = 7;
        EXPECT_EQ(fw::ParseInt(c.text, value), c.status) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
}

// Reads digits up to the first character that is not one. With no digits at all the result is 0.
// Runs past the int range clamp, so fourteen nines give INT_MAX and the negative gives INT_MIN.
TEST(ParseInt, LeadingDigitsSaturate)
{
    EXPECT_EQ(fw::ParseLeadingIntSaturating("123abc"), 123);
    EXPECT_EQ(fw::ParseLeadingIntSaturating("  -9|x"), -9);
    EXPECT_EQ(fw::ParseLeadingIntSaturating("abc"), 0);
    EXPECT_EQ(fw::ParseLeadingIntSaturating(""), 0);
    EXPECT_EQ(fw::ParseLeadingIntSaturating("99999999999999"), INT_MAX);
    EXPECT_EQ(fw::ParseLeadingIntSaturating("-99999999999999"), INT_MIN);
}

TEST(Format, PrintfAndArguments)
{
    EXPECT_EQ(fw::Format("%d:%02d", 9, 5), "9:05");
    // A 5000-character argument is longer than any small fixed buffer, so the whole length must
    // come back.
    EXPECT_EQ(fw::Format("%s", std::string(5000, 'x').c_str()).size(), 5000u);
    EXPECT_EQ(fw::Format("%s", ""), "");
    // Around the length that still fits the first pass's buffer.
    for (size_t length : {254u, 255u, 256u, 257u, 511u}) {
        std::string text(length, 'a');
        // The last character differs, so a result cut by even one character fails the comparison.
        // With the brackets, length 254 makes a 256-character result.
        text.back() = 'z';
        EXPECT_EQ(fw::Format("<%s>", text.c_str()), "<" + text + ">") << length;
    }
    EXPECT_EQ(fw::SubstituteArgs("Enter an integer between %1 and %2.", "0", "180"),
              "Enter an integer between 0 and 180.");
    // %1 is replaced. A lone % is kept as it is, and %3 with no third argument stays in the text.
    EXPECT_EQ(fw::SubstituteArgs("100% %1 %3", "x"), "100% x %3");
}

}  // namespace

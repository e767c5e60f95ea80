#include <gtest/gtest.h>

#include <string>

#include "fw/core/Trim.h"

namespace {

TEST(Trimmed, RemovesWhiteSpaceAtBothEndsOnly)
{
    using namespace std::string_literals;
    const struct {
        std::string text;
        std::string trimmed;
    } cases[] = {
        {"", ""},
        {" \t\r\n\v\f", ""},
        {" \t\r\n\v\fa\f\v\n\r\t ", "a"},
        {"a b\t\nc", "a b\t\nc"},  // inside the text nothing is touched
        {"  two words  ", "two words"},
        // Not white space: a text keeps them at either end.
        {"\x1Ax\x1A", "\x1Ax\x1A"},
        {"\xA0x\x85", "\xA0x\x85"},
        {"\0x\0"s, "\0x\0"s},
        {"\b|", "\b|"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fw::Trimmed(c.text), c.trimmed) << '"' << c.text << '"';
}

}  // namespace

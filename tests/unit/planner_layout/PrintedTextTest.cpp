#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "planner/layout/PrintedText.h"

namespace planner {
namespace {

// A proportional font in miniature: "W" twice as wide as the others.
int Width(std::string_view text)
{
    int w = 0;
    for (char c : text)
        w += c == 'W' ? 20 : 10;
    return w;
}

std::string WithoutBlanks(const std::string& text)
{
    std::string r;
    for (char c : text)
        if (c != ' ')
            r += c;
    return r;
}

TEST(WrapText, BreaksAfterBlanksAndInsideWordsOnlyWhenTheyAreTooLong)
{
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"", 100, {""}},
        {"short", 100, {"short"}},
        {"one two", 70, {"one two"}},
        {"one two three", 70, {"one two", "three"}},
        {"one  two", 50, {"one", "two"}},
        {"abc      ", 50, {"abc"}},
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},
        {"ab abcdefghij", 40, {"ab", "abcd", "efgh", "ij"}},
        {"WWWW WW", 80, {"WWWW", "WW"}},
        {"iiii WW", 90, {"iiii WW"}},
        // Blanks the text starts with are its own; a continuation drops them.
        {"   abcdefgh", 50, {"   ab", "cdefg", "h"}},
        // No column is too narrow for the text to end.
        {"abc", 0, {"a", "b", "c"}},
        {"a b", -5, {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" in " << c.width);
        EXPECT_EQ(WrapText(c.text, c.width, Width), c.lines);
    }
}

// Whatever the column, the lines hold every character of the text in its
// order, and only a single character is ever wider than the column.
TEST(WrapText, KeepsTheWholeTextWithinTheColumn)
{
    const std::string hundred = "Call the insurance office about the claim for the kitchen window and ask for "
                                "a written reply by noon";
    ASSERT_EQ(hundred.size(), 100u);
    const std::string texts[] = {hundred, std::string(100, 'x'), "Dentist", "WWW WWW WWW iii WWW", "a  b  c  d"};
    for (const std::string& text : texts) {
        for (int width : {1, 10, 35, 100, 250, 700, 990, 1000, 5000}) {
            SCOPED_TRACE(testing::Message() << '"' << text << "\" in " << width);
            const std::vector<std::string> lines = WrapText(text, width, Width);
            std::string joined;
            for (const std::string& line : lines) {
                EXPECT_FALSE(line.empty());
                EXPECT_TRUE(Width(line) <= width || line.size() == 1) << line;
                joined += line;
            }
            EXPECT_EQ(WithoutBlanks(joined), WithoutBlanks(text));
            if (Width(text) <= width) {
                EXPECT_EQ(lines, std::vector<std::string>{text});
            }
        }
    }
}

TEST(PlaceRowsOnPages, ARowThatDoesNotFitStartsTheNextPage)
{
    struct Case {
        std::vector<int> heights;
        int top, bottom;
        std::vector<std::pair<int, int>> placed;  // page, top
        int pages;
    } cases[] = {
        {{}, 5, 30, {}, 1},
        {{10, 10, 10}, 0, 30, {{0, 0}, {0, 10}, {0, 20}}, 1},
        {{10, 10, 10}, 5, 30, {{0, 5}, {0, 15}, {1, 5}}, 2},
        {{10, 20, 10, 10}, 5, 30, {{0, 5}, {1, 5}, {2, 5}, {2, 15}}, 3},
        // Taller than a page: alone on its page, the next row on a new one.
        {{10, 50, 10}, 0, 30, {{0, 0}, {1, 0}, {2, 0}}, 3},
        {{50}, 0, 30, {{0, 0}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heights.size() << " rows from " << c.top << " to " << c.bottom);
        const std::vector<PlacedRow> rows = PlaceRowsOnPages(c.heights, c.top, c.bottom);
        std::vector<std::pair<int, int>> placed;
        for (const PlacedRow& r : rows)
            placed.emplace_back(r.page, r.top);
        EXPECT_EQ(placed, c.placed);
        EXPECT_EQ(PageCountOf(rows), c.pages);
    }
}

}  // namespace
}  // namespace planner

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "planner/rules/ToDoRules.h"

namespace {

// Starts from a value-initialised array, so every row's text is empty and only the edges that
// LayoutToDoRows sets are under test.
store::ToDoRows Laid(int width, int height, bool printing)
{
    store::ToDoRows rows{};
    planner::LayoutToDoRows(rows, width, height, printing);
    return rows;
}

TEST(ToDoRules, RowsStandOneBelowTheOtherAndAPrintoutLeavesTwoRowsOnTop)
{
    // Screen rows touch: row k spans 20k to 20k+20, so row 0's bottom and row 1's top are both 20.
    // On paper, rows of height 50 begin at 100, which is two rows down.
    store::ToDoRows screen = Laid(400, 20, false);
    store::ToDoRows paper = Laid(900, 50, true);
    for (int k = 0; k < store::kToDoRowCount; ++k) {
        EXPECT_EQ(screen[k].left, 0);
        EXPECT_EQ(screen[k].right, 400);
        EXPECT_EQ(screen[k].top, 20 * k);
        EXPECT_EQ(screen[k].bottom, 20 * k + 20);
        EXPECT_EQ(paper[k].top, 100 + 50 * k);
        EXPECT_EQ(paper[k].right, 900);
    }
}

// Rows of 20 from 40 on, drawn a row lower: 22 rows of one line end at 500,
// and a page of 520 holds them with a row free below them.
TEST(ToDoRules, PrintedRowsGrowWithTheirLinesAndRunOnToTheNextPage)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> wrapped;  // row, its lines
        int pageHeight;
        int firstRowOfPageTwo;  // -1: one page
    } cases[] = {
        {"one line each", {}, 520, -1},
        {"a first row of three lines", {{0, 3}}, 520, 20},
        {"the last row of two lines", {{21, 2}}, 520, 21},
        {"one line each, a shorter page", {}, 300, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> lines(store::kToDoRowCount, 1);
        for (const auto& w : c.wrapped)
            lines[static_cast<std::size_t>(w.first)] = w.second;
        store::ToDoRows rows{};
        // Returns one zero-based page index per row, in row order.
        const std::vector<int> pages = planner::LayOutPrintedToDoRows(rows, lines, 300, 20, c.pageHeight);
        ASSERT_EQ(pages.size(), static_cast<std::size_t>(store::kToDoRowCount));
        int y = 40;
        for (int k = 0; k < store::kToDoRowCount; ++k) {
            const int expectedPage = c.firstRowOfPageTwo >= 0 && k >= c.firstRowOfPageTwo ? 1 : 0;
            EXPECT_EQ(pages[static_cast<std::size_t>(k)], expectedPage) << k;
            // The first row of page two starts again at 40, the same two free rows as the first
            // page.
            if (k == c.firstRowOfPageTwo)
                y = 40;
            EXPECT_EQ(rows[k].top, y) << k;
            EXPECT_EQ(rows[k].bottom, y + 20 * lines[static_cast<std::size_t>(k)]) << k;
            EXPECT_EQ(rows[k].left, 0);
            EXPECT_EQ(rows[k].right, 300);
            EXPECT_LE(rows[k].bottom + 20, c.pageHeight - 20) << k;
            y = rows[k].bottom;
        }
    }
    // One line each is the printed layout of a single page.
    store::ToDoRows rows{};
    // Rows of one line on a page tall enough must match the single-page layout. There, 2×20 + 20k
    // is the 100 + 50k rule with a row height of 20.
    planner::LayOutPrintedToDoRows(rows, std::vector<int>(store::kToDoRowCount, 1), 300, 20, 520);
    const store::ToDoRows plain = Laid(300, 20, true);
    for (int k = 0; k < store::kToDoRowCount; ++k)
        EXPECT_TRUE(rows[k].top == plain[k].top && rows[k].bottom == plain[k].bottom) << k;
}

TEST(ToDoRules, AClickOnTheLineBetweenTwoRowsSelectsTheUpperOne)
{
    const store::ToDoRows rows = Laid(400, 20, false);
    const struct {
        int x, y, row;
    } cases[] = {
        {10, 0, 0},    {10, 19, 0},   {10, 20, 0},                                         // the shared line
        {10, 21, 1},   {10, 79, 3},   {10, 80, 3}, {10, 81, 4}, {0, 50, 2}, {400, 50, 2},  // the side edges count
        {401, 50, -1}, {-1, 50, -1},                                                       // beside the rows
        {10, 440, 21}, {10, 441, -1},                                                      // below row 21
    };
    // Each row covers its top and bottom lines and both side edges. A y on a shared line goes to
    // the row above, so 20 hits row 0 and 21 hits row 1; 440 is row 21's bottom, and 441 hits no
    // row, giving -1.
    for (const auto& c : cases)
        EXPECT_EQ(planner::HitTestToDoRow(rows, c.x, c.y), c.row) << c.x << "," << c.y;
}

TEST(ToDoRules, MovesStopAtTheFirstAndTheLastRow)
{
    // Moves clamp rather than wrap: 21 is the last row and 0 the first.
    EXPECT_EQ(planner::NextToDoRow(0), 1);
    EXPECT_EQ(planner::NextToDoRow(20), 21);
    EXPECT_EQ(planner::NextToDoRow(21), 21);
    EXPECT_EQ(planner::PreviousToDoRow(21), 20);
    EXPECT_EQ(planner::PreviousToDoRow(1), 0);
    EXPECT_EQ(planner::PreviousToDoRow(0), 0);
}

TEST(ToDoRules, TitlesAndTheClipboardText)
{
    EXPECT_EQ(planner::ToDoListTitle(0), "Things to do...   (Personal)");
    EXPECT_EQ(planner::ToDoListTitle(1), "Things to do...   (Work)");
    EXPECT_EQ(planner::ToDoListTitle(2), "Things to do...   (Other)");

    store::ToDoRows rows{};
    // An empty list still gives the title, one CR LF after it and one closing CR LF.
    EXPECT_EQ(planner::ToDoClipboardText(1, rows), "Things to do...   (Work)\r\n\r\n");
    rows[0].text = "a";
    rows[5].text = "b";
    // Only rows with text are copied, each followed by CR LF, so the empty rows 1 to 4 leave no
    // blank lines.
    EXPECT_EQ(planner::ToDoClipboardText(1, rows), "Things to do...   (Work)\r\na\r\nb\r\n\r\n");
}

TEST(ToDoRules, PlaceOfTheWindow)
{
    const struct {
        planner::ToDoPoint saved;
        int x, y;
    } cases[] = {
        {{0, 0}, 0, 1024 - 500 - 50},  // none saved: near the bottom-left corner
        {{300, 200}, 300, 200},       {{0, 200}, 0, 200},
        {{300, 0}, 300, 0},           {{-20, 100}, -20, 100},  // x is taken as it is
        {{100, -20}, 100, 0},
    };
    for (const auto& c : cases) {
        // With no saved place, meaning both coordinates are 0, y is 1024 − 500 − 50 = 474. A saved
        // y below 0 becomes 0, while x is kept even when negative.
        const planner::ToDoPoint p = planner::PlaceToDoWindow(c.saved, 1024, 500);
        EXPECT_EQ(p.x, c.x) << c.saved.x << "," << c.saved.y;
        EXPECT_EQ(p.y, c.y) << c.saved.x << "," << c.saved.y;
    }
    // The same formula gives 400 − 500 − 50, which is below the top, so y becomes 0.
    EXPECT_EQ(planner::PlaceToDoWindow({0, 0}, 400, 500).y, 0) << "a screen lower than the window";
}

}  // namespace

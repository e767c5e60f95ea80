#include "planner/rules/ToDoRules.h"

#include <algorithm>

#include "planner/layout/PrintedText.h"

namespace planner {

std::string ToDoListTitle(int list)
{
    const char* name = list == 0 ? "Personal" : list == 1 ? "Work" : "Other";
    return std::string("Things to do...   (") + name + ")";
}

void LayoutToDoRows(store::ToDoRows& rows, int rowWidth, int rowHeight, bool printing)
{
    // On a printer page the rows start two rows down, below the title; e.g. rowHeight 20 puts row
    // 0 at top 40.
    const int top0 = printing ? 2 * rowHeight : 0;
    for (int k = 0; k < store::kToDoRowCount; ++k) {
        store::ToDoEntry& row = rows[k];
        row.left = 0;
        row.right = rowWidth;
        row.top = top0 + k * rowHeight;
        row.bottom = row.top + rowHeight;
    }
}

std::vector<int> LayOutPrintedToDoRows(store::ToDoRows& rows, const std::vector<int>& lines, int rowWidth,
                                       int rowHeight, int pageHeight)
{
    std::vector<int> heights;
    for (int k = 0; k < store::kToDoRowCount; ++k)
        heights.push_back(std::max(1, k < static_cast<int>(lines.size()) ? lines[k] : 1) * rowHeight);
    const std::vector<PlacedRow> placed = PlaceRowsOnPages(heights, 2 * rowHeight, pageHeight - 2 * rowHeight);
    std::vector<int> pages;
    for (int k = 0; k < store::kToDoRowCount; ++k) {
        store::ToDoEntry& row = rows[k];
        row.left = 0;
        row.right = rowWidth;
        // placed is indexed for every row, so PlaceRowsOnPages is relied on to return one entry
        // per height.
        row.top = placed[k].top;
        row.bottom = row.top + heights[k];
        pages.push_back(placed[k].page);
    }
    return pages;
}

int HitTestToDoRow(const store::ToDoRows& rows, int x, int y)
{
    for (int k = 0; k < store::kToDoRowCount; ++k) {
        const store::ToDoEntry& row = rows[k];
        if (row.left <= x && x <= row.right && row.top <= y && y <= row.bottom)
            return k;
    }
    return -1;
}

// At the last row the move stays put, as it does at row 0 below.
int NextToDoRow(int row) { return row < store::kToDoRowCount - 1 ? row + 1 : row; }

int PreviousToDoRow(int row) { return row > 0 ? row - 1 : row; }

std::string ToDoClipboardText(int list, const store::ToDoRows& rows)
{
    std::string text = ToDoListTitle(list) + "\r\n";
    for (const store::ToDoEntry& row : rows)
        if (!row.text.empty())
            text += row.text + "\r\n";
    // The final CR LF adds the empty line; with every row empty the text is just the title line
    // and that empty line.
    return text + "\r\n";
}

ToDoPoint PlaceToDoWindow(ToDoPoint saved, int screenHeight, int windowHeight)
{
    ToDoPoint p = saved;
    if (saved.x == 0 && saved.y == 0)
        p = ToDoPoint{0, screenHeight - windowHeight - 50};
    if (p.y < 0)
        p.y = 0;
    return p;
}

}  // namespace planner

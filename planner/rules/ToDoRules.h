// The to-do window's decisions that need no window: the rows' layout and
// hit test, the moves between rows, the titles, the clipboard text and the
// window's place. The window code calls these so they can be tested as
// tables.
#pragma once

#include <string>
#include <vector>

#include "store/ToDoFiles.h"

namespace planner {

// "Things to do...   (Personal)", "(Work)" or "(Other)".
std::string ToDoListTitle(int list);

// Lays the 22 rows out one below the other from x 0 to rowWidth; a printer
// page leaves two rows on top for its title.
void LayoutToDoRows(store::ToDoRows& rows, int rowWidth, int rowHeight, bool printing);

// A printed list, laid out as LayoutToDoRows lays out a printer page, but
// each row as tall as the lines its text takes there (one at least; lines
// holds the count of each row), on as many pages as the rows fill: every
// page starts below its title, and its rows, drawn one row lower than laid
// out, leave one row free above pageHeight. The page of each row, from 0.
std::vector<int> LayOutPrintedToDoRows(store::ToDoRows& rows, const std::vector<int>& lines, int rowWidth,
                                       int rowHeight, int pageHeight);

// The first row whose rectangle holds the point, edges included (so the line
// two rows share belongs to the upper one); -1 below the last row or beside
// the rows.
int HitTestToDoRow(const store::ToDoRows& rows, int x, int y);

// The row a move to the next or previous row reaches; the same row at the
// ends (no wrapping).
int NextToDoRow(int row);
int PreviousToDoRow(int row);

// The list as plain text: the title line, then every non-empty row, then an
// empty line, each ended by CR LF.
std::string ToDoClipboardText(int list, const store::ToDoRows& rows);

// Where the window opens. A saved place of (0, 0) counts as none: then x 0
// and the bottom of the screen, windowHeight plus 50 pixels above it. A
// negative y becomes 0; x stays as it is.
struct ToDoPoint {
    int x = 0;
    int y = 0;
};
ToDoPoint PlaceToDoWindow(ToDoPoint saved, int screenHeight, int windowHeight);

}  // namespace planner

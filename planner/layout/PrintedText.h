// What the printouts of the planner windows decide without a printer: a text
// wider than its column is broken into lines that fit it, and the rows that
// grow with them are placed on as many pages as they fill. Nothing a window
// holds is cut off at the paper's edge.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace planner {

// The width of a text in the units it is drawn in (the printer's, measured
// in its font).
using TextWidth = std::function<int(std::string_view)>;

// The lines of text, each within width where it can be: broken after a
// blank, inside a word only where the word alone is wider than width. The
// blanks at a break are dropped. Every line holds at least one character, so
// a column narrower than a letter still ends; an empty text is one empty
// line.
std::vector<std::string> WrapText(const std::string& text, int width, const TextWidth& measure);

// Rows of these heights, one below the other from top, each on a page where
// it ends by bottom; a row that does not fit below the ones before it starts
// the next page at top. A row taller than a whole page stands alone on its
// page. Pages count from 0.
struct PlacedRow {
    int page = 0;
    int top = 0;
};
std::vector<PlacedRow> PlaceRowsOnPages(const std::vector<int>& heights, int top, int bottom);
// The number of pages that placement fills: at least one.
int PageCountOf(const std::vector<PlacedRow>& rows);

}  // namespace planner

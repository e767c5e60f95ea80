#include "planner/layout/PrintedText.h"

#include <algorithm>

namespace planner {

namespace {

bool IsBlank(char c) { return c == ' '; }

// The end of the longest run from `from` that fits width, at least one
// character on. A longer run is never narrower, so the end is searched by
// halves.
std::size_t FittingEnd(const std::string& text, std::size_t from, int width, const TextWidth& measure)
{
    std::size_t fits = from + 1;
    std::size_t tooLong = text.size() + 1;
    while (tooLong - fits > 1) {
        const std::size_t mid = fits + (tooLong - fits) / 2;
        if (measure(std::string_view(text).substr(from, mid - from)) <= width)
            fits = mid;
        else
            tooLong = mid;
    }
    return fits;
}

}  // namespace

std::vector<std::string> WrapText(const std::string& text, int width, const TextWidth& measure)
{
    std::vector<std::string> lines;
    std::size_t pos = 0;
    const std::size_t n = text.size();
    while (pos < n) {
        if (!lines.empty()) {
            while (pos < n && IsBlank(text[pos]))
                ++pos;
            if (pos == n)
                break;
        }
        const std::string_view rest = std::string_view(text).substr(pos);
        if (measure(rest) <= width) {
            lines.emplace_back(rest);
            break;
        }
        const std::size_t end = FittingEnd(text, pos, width, measure);
        // Break after the last blank that leaves something on this line; a
        // word wider than the column alone is broken where it reaches it.
        std::size_t cut = end;
        if (end < n && !IsBlank(text[end])) {
            for (std::size_t k = end; k > pos + 1; --k) {
                if (IsBlank(text[k - 1]) && !IsBlank(text[k - 2])) {
                    cut = k - 1;
                    break;
                }
            }
        }
        std::size_t lineEnd = cut;
        while (lineEnd > pos + 1 && IsBlank(text[lineEnd - 1]))
            --lineEnd;
        lines.push_back(text.substr(pos, lineEnd - pos));
        pos = cut;
    }
    if (lines.empty())
        lines.emplace_back();
    return lines;
}

std::vector<PlacedRow> PlaceRowsOnPages(const std::vector<int>& heights, int top, int bottom)
{
    std::vector<PlacedRow> rows;
    rows.reserve(heights.size());
    int page = 0;
    int y = top;
    for (int height : heights) {
        if (y > top && y + height > bottom) {
            ++page;
            y = top;
        }
        rows.push_back({page, y});
        y += height;
    }
    return rows;
}

int PageCountOf(const std::vector<PlacedRow>& rows) { return rows.empty() ? 1 : rows.back().page + 1; }

}  // namespace planner

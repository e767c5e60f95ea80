// Where the day summary stands beside its anchor, on the work area.
#include <gtest/gtest.h>

#include "shell/rules/SummaryPlacement.h"

namespace {

TEST(SummaryPlacement, BesideTheAnchorAndWithinTheAreaOnEverySide)
{
    // Areas are given as left, top, right, bottom, the same order as the anchors.
    const fw::ScreenArea screen{0, 0, 1280, 1000};
    const struct {
        const char* what;
        fw::ScreenArea anchor;
        int textWidth, height;
        fw::ScreenArea area;
        int left, top;
        bool fits;
    } cases[] = {
        {"room on the left: ends 3 pixels before the anchor", {500, 100, 700, 300}, 200, 80, screen, 297, 160, true},
        {"near the left edge: right of the anchor", {0, 100, 200, 110}, 200, 80, screen, 200, 100, true},
        {"right of the anchor, past the right edge", {0, 34, 262, 218}, 1145, 184, screen, 262, 34, false},
        {"right of the anchor, flush with the right edge", {0, 34, 262, 218}, 1015, 150, screen, 262, 51, true},
        {"anchor in the last fifth: stays left, past the left edge",
         {1100, 100, 1270, 300},
         1200,
         80,
         screen,
         -103,
         160,
         false},
        {"near the bottom: lifted above it", {600, 950, 700, 960}, 200, 100, screen, 397, 895, true},
        {"centred on an anchor that reaches below", {600, 900, 700, 1100}, 200, 100, screen, 397, 900, true},
        {"taller than the area", {600, 100, 700, 110}, 200, 1200, screen, 397, 0, false},
        {"anchor parked off the screen: lower right corner", {5000, 100, 5200, 300}, 200, 80, screen, 1072, 915, true},
        {"a task bar above the area", {0, 0, 200, 10}, 200, 80, {0, 30, 1280, 1000}, 200, 30, true},
        {"a task bar left of the area", {60, 100, 260, 110}, 200, 80, {60, 0, 1280, 1000}, 260, 100, true},
        {"a second monitor", {1280, 100, 1480, 300}, 200, 80, {1280, 0, 2560, 1024}, 1480, 160, true},
    };
    // Worked first case: the summary ends 3 pixels before the anchor, so left = 500 − 200 − 3 =
    // 297. It is centred on the anchor's middle, so top = 200 − 80/2 = 160. The other cases show
    // that it moves right of the anchor near the left edge and is lifted near the bottom. Fits is
    // false whenever the result leaves the work area, as in the cases with a left of −103 or a
    // height of 1200.
    for (const auto& c : cases) {
        const daysummary::SummaryPlace p = daysummary::PlaceSummary(c.anchor, c.textWidth, c.height, c.area);
        EXPECT_EQ(p.left, c.left) << c.what;
        EXPECT_EQ(p.top, c.top) << c.what;
        EXPECT_EQ(p.fits, c.fits) << c.what;
    }
}

}  // namespace

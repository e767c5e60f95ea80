/*
 * Tests the window-placement helpers on plain numbers. FitOnScreen takes a box as x, y, width and
 * height, and an area as left, top, right and bottom. It shifts the box into the area and shrinks
 * a side only when that side is longer than the area. IsPositionToKeep decides whether a window's
 * place is worth saving, from its minimised and maximised flags and its top-left corner.
 */
#include <gtest/gtest.h>

#include "fw/core/ScreenPlacement.h"

namespace {

TEST(FitOnScreen, MovesInFromEveryEdgeAndCutsAWindowLargerThanTheArea)
{
    const fw::ScreenArea area{0, 0, 1024, 768};
    const struct {
        const char* what;
        int x, y, w, h, wantX, wantY, wantW, wantH;
    } cases[] = {
        {"inside stays", 100, 50, 300, 200, 100, 50, 300, 200},
        {"exactly flush right and bottom stays", 724, 568, 300, 200, 724, 568, 300, 200},
        {"past the left", -22, 50, 300, 200, 0, 50, 300, 200},
        {"past the top", 100, -5, 300, 200, 100, 0, 300, 200},
        {"past the right", 900, 50, 300, 200, 724, 50, 300, 200},
        {"past the bottom", 100, 700, 300, 200, 100, 568, 300, 200},
        {"the parked spot", -32000, -32000, 300, 200, 0, 0, 300, 200},
        {"far past both", 5000, 3000, 300, 200, 724, 568, 300, 200},
        {"as wide as the screen stays", 0, 50, 1024, 200, 0, 50, 1024, 200},
        {"wider than the screen", 200, 50, 1036, 200, 0, 50, 1024, 200},
        {"taller than the screen", 100, 300, 300, 900, 100, 0, 300, 768},
        {"larger both ways, off both edges", -40, 900, 2000, 1000, 0, 0, 1024, 768},
    };
    for (const auto& c : cases) {
        const fw::ScreenBox b = fw::FitOnScreen({c.x, c.y, c.w, c.h}, area);
        EXPECT_EQ(b.x, c.wantX) << c.what;
        EXPECT_EQ(b.y, c.wantY) << c.what;
        EXPECT_EQ(b.width, c.wantW) << c.what;
        EXPECT_EQ(b.height, c.wantH) << c.what;
    }
    // A work area that does not start at the origin (a task bar above or
    // left of it, a second monitor).
    const fw::ScreenBox b = fw::FitOnScreen({-10, 10, 1300, 200}, fw::ScreenArea{1024, 30, 2048, 768});
    EXPECT_EQ(b.x, 1024);
    EXPECT_EQ(b.y, 30);
    EXPECT_EQ(b.width, 1024);
    EXPECT_EQ(b.height, 200);
}

// A negative corner such as -20 is kept when the window is neither minimised nor maximised. A
// minimised or maximised window is never kept. A corner at -32000 on either axis counts as parked
// and is not kept.
TEST(IsPositionToKeep, NeitherMinimisedNorMaximisedNorParked)
{
    EXPECT_TRUE(fw::IsPositionToKeep(false, false, {-20, 5}));
    EXPECT_TRUE(fw::IsPositionToKeep(false, false, {0, 0}));
    EXPECT_FALSE(fw::IsPositionToKeep(true, false, {100, 100}));
    EXPECT_FALSE(fw::IsPositionToKeep(false, true, {-4, -4}));
    EXPECT_FALSE(fw::IsPositionToKeep(false, false, {-32000, -32000}));
    EXPECT_FALSE(fw::IsPositionToKeep(false, false, {-32000, 10}));
}

}  // namespace

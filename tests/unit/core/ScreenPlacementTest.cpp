#include <gtest/gtest.h>

#include "fw/core/ScreenPlacement.h"

namespace {

TEST(FitOnScreen, MovesInFromEveryEdgeAndKeepsALargeWindowsCaptionReachable)
{
    const fw::ScreenArea area{0, 0, 1024, 768};
    const struct {
        const char* what;
        int x, y, w, h, wantX, wantY;
    } cases[] = {
        {"inside stays", 100, 50, 300, 200, 100, 50},
        {"exactly flush right and bottom stays", 724, 568, 300, 200, 724, 568},
        {"past the left", -22, 50, 300, 200, 0, 50},
        {"past the top", 100, -5, 300, 200, 100, 0},
        {"past the right", 900, 50, 300, 200, 724, 50},
        {"past the bottom", 100, 700, 300, 200, 100, 568},
        {"the parked spot", -32000, -32000, 300, 200, 0, 0},
        {"far past both", 5000, 3000, 300, 200, 724, 568},
        {"wider than the screen", 200, 50, 1300, 200, 0, 50},
        {"taller than the screen", 100, 300, 300, 900, 100, 0},
    };
    for (const auto& c : cases) {
        const fw::ScreenPoint p = fw::FitOnScreen({c.x, c.y}, c.w, c.h, area);
        EXPECT_EQ(p.x, c.wantX) << c.what;
        EXPECT_EQ(p.y, c.wantY) << c.what;
    }
    // A work area that does not start at the origin (a task bar above or
    // left of it, a second monitor).
    const fw::ScreenPoint p = fw::FitOnScreen({-10, 10}, 300, 200, fw::ScreenArea{1024, 30, 2048, 768});
    EXPECT_EQ(p.x, 1024);
    EXPECT_EQ(p.y, 30);
}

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

// Where a window may stand and which of its positions are worth keeping.
// Every window that opens from a stored position, a default corner or a
// size that follows its font is put wholly on the screen by the one rule
// here; none keeps the position of its minimised or maximised state.
#pragma once

namespace fw {

struct ScreenArea {
    int left = 0, top = 0, right = 0, bottom = 0;
};
struct ScreenPoint {
    int x = 0, y = 0;
};

// The top-left corner that puts a window of width x height, asked for at
// at, wholly inside area: it moves in from any edge it passes. A window
// larger than the area keeps its left and top edges on it, so that its
// caption and menu stay within reach.
ScreenPoint FitOnScreen(ScreenPoint at, int width, int height, const ScreenArea& area);

// A minimised window stands at its parked spot (-32000, -32000), a
// maximised one covers the screen: neither is where the window should
// open next time.
constexpr int kParkedCoordinate = -32000;
bool IsPositionToKeep(bool minimised, bool maximised, ScreenPoint at);

}  // namespace fw

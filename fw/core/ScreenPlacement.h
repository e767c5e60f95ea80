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
struct ScreenBox {
    int x = 0, y = 0, width = 0, height = 0;
};

// The box that puts a window asked for as box wholly inside area: cut to
// the area's width and height where it is larger (a size that follows a
// grown font can pass the screen), then moved in from any edge it passes.
ScreenBox FitOnScreen(ScreenBox box, const ScreenArea& area);

// A minimised window stands at its parked spot (-32000, -32000), a
// maximised one covers the screen: neither is where the window should
// open next time.
constexpr int kParkedCoordinate = -32000;
bool IsPositionToKeep(bool minimised, bool maximised, ScreenPoint at);

}  // namespace fw

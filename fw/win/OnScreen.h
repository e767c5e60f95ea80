// The screen-placement rule of fw/core/ScreenPlacement.h over the real
// screen: the work area of the monitor a window would stand on, and the
// state of a real window.
#pragma once

#include <windows.h>

#include "fw/core/ScreenPlacement.h"

namespace fw {

// The work area (the screen without the task bar) of the monitor nearest
// to a window of cx x cy at (x, y).
ScreenArea WorkAreaNear(int x, int y, int cx, int cy);
// A window of cx x cy asked for at (x, y), cut to that area's size where
// larger and moved so that it lies wholly on it.
ScreenBox PlaceOnScreen(int x, int y, int cx, int cy);
// Whether the window's top-left corner, as it stands now, is one to store.
bool HasPositionToKeep(HWND window);

}  // namespace fw

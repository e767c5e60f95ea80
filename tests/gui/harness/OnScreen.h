// Whether a window stands wholly on the screen's work area.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

namespace gui {

// Success when the window's outer rectangle lies inside the work area;
// the failure names both.
::testing::AssertionResult WhollyOnScreen(HWND window);

}  // namespace gui

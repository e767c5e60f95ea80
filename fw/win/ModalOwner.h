// The owner of a modal dialog or message box: the given window, else the
// active one, raised to its top-level window and then to its last active
// pop-up, so that a box opened from a planner stays above that planner.
#pragma once

#include <windows.h>

namespace fw {

HWND ModalOwner(HWND hint = nullptr);

}  // namespace fw

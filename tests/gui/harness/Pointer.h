// The pointer as the user moves it: the system's own mouse moves, taken
// through the message loop.
#pragma once

#include <windows.h>

namespace gui {

// Moves the pointer to a screen point and pumps until the system's mouse
// move has reached a window of this thread (the one under the pointer or
// the one holding the mouse). True at once when the pointer stands there
// already; false when no move came within the timeout.
bool MovePointerTo(POINT screen, DWORD timeoutMs = 2000);

}  // namespace gui

// The one look of every dialog (blue text on white) and the chooser of the
// background bitmaps of the month view and the day planner.
#pragma once

#include <windows.h>

// The WM_CTLCOLOR* answer of every dialog of the program, for the dialog
// itself and each of its controls: sets the colours of dc and returns the
// shared white brush (owned here, released at program end).
HBRUSH DialogCtlColor(HDC dc, HWND control);

// Lets the user choose, replace or remove the bitmap under the day planner
// (forPlanner) or the month view, and records the chosen path in the
// settings ("none" after a removal). current is the bitmap now shown, or
// null. Returns the bitmap to show from now on: current when nothing
// changed, null for no image. When the result differs from current,
// current has been deleted and must not be used again.
HBITMAP SelectBackgroundImage(bool forPlanner, HBITMAP current);

// The text colour of the dialogs: red 46, green 34, blue 255.
constexpr COLORREF kDialogTextColour = RGB(46, 34, 255);
constexpr COLORREF kDialogBackColour = RGB(255, 255, 255);

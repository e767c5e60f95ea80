// The windows that reopen where the user left them keep their top-left
// corner in the settings at every move, unless the window stands where no
// position should be kept (minimised, off the screen).
#pragma once

#include <windows.h>

#include "store/SettingsRecord.h"

namespace ui {

void KeepWindowPosition(HWND window, store::WindowPosition& kept);

}  // namespace ui

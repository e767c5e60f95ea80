// Saving a window's picture as a PNG under the build tree, for review.
#pragma once

#include <windows.h>

#include <string>

namespace gui {

// Brings the window up, lets it paint, and writes <build>/screenshots/<name>.png
// (the whole window, frame included). Returns the file's path, empty on failure.
std::string SaveWindowPng(HWND hwnd, const std::string& name);
// The screen's pixels in rc (screen coordinates), as they are now, without
// pumping messages: for windows that run their own loop, such as open menus.
std::string SaveScreenPng(const RECT& rc, const std::string& name);
// The folder the pictures go to.
std::string ScreenshotDir();

}  // namespace gui

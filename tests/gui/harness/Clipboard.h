// The text on the clipboard, as a user's paste would get it.
#pragma once

#include <windows.h>

#include <string>

namespace gui {

// The CF_TEXT on the clipboard, or "" when there is none.
std::string ClipboardText();
// Puts text on the clipboard as CF_TEXT, as a copy in another program
// would; false when the clipboard could not be opened.
bool PutClipboardText(HWND owner, const std::string& text);

}  // namespace gui

// The text on the clipboard, as a user's paste would get it.
#pragma once

#include <string>

namespace gui {

// The CF_TEXT on the clipboard, or "" when there is none.
std::string ClipboardText();

}  // namespace gui

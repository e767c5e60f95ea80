// Plain text onto the clipboard the way the system copies any text: through
// a hidden edit control of the window, created for the copy and destroyed.
#pragma once

#include <windows.h>

#include <string>

namespace planner {

bool CopyTextThroughEdit(HWND parent, int controlId, const std::string& text);

}  // namespace planner

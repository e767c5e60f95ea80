// The help file "LorvoCal.chm": it lies in the program's folder, so it is
// found whatever the working folder is (a backup folder chosen in a file
// dialog may have changed it).
#pragma once

#include <windows.h>

#include <string>

namespace ui {

std::string HelpFilePath();
// Opens the help file through the shell with the default verb, shown; the
// shell's answer is not looked at.
void OpenHelpFile(HWND owner);

}  // namespace ui

/*
 * Builds the help file's path from the program's folder and hands it to the shell to open.
 */
#include "ui/HelpFile.h"

#include "fw/win/Seams.h"
#include "store/DataFolders.h"

namespace ui {

std::string HelpFilePath() { return store::GetExeFolder() + "\\LorvoCal.chm"; }

void OpenHelpFile(HWND owner)
{
    fw::GetSeams().ShellOpen(owner, std::string(), HelpFilePath(), std::string(), std::string(), SW_SHOW);
}

}  // namespace ui

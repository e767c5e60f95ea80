// The ids the framework keeps for itself and for the commands every program
// of it shares. Plain macros: the resource compiler reads this file too.
#pragma once

// Ids from here up to FW_LAST_ROUTED_COMMAND belong to the framework's block:
// the program's own ids stay below it.
#define FW_FIRST_RESERVED_ID 0xE000

// The application's title: the caption of every message box.
#define FW_IDS_APP_TITLE 0xE000

// The commands of the application object's menu items.
#define FW_ID_APP_ABOUT 0xE140
#define FW_ID_APP_EXIT 0xE141

// Command ids from the first the menus use to the last before the system's
// own (SC_*): a dialog passes those it does not know to its owner's route.
#define FW_FIRST_ROUTED_COMMAND 0x8000
#define FW_LAST_ROUTED_COMMAND 0xEFFF

// The ids the framework keeps for itself and for the commands every program
// of it shares. Plain macros: the resource compiler reads this file too.
#pragma once

// The application's title: the caption of every message box.
#define FW_IDS_APP_TITLE 0xE000

// The About and Exit commands of the program's menus.
#define FW_ID_APP_ABOUT 0xE140
#define FW_ID_APP_EXIT 0xE141

// Command ids from the first the menus use to the last before the system's
// own (SC_*): a dialog passes those it does not know to its owner's route.
#define FW_FIRST_ROUTED_COMMAND 0x8000
#define FW_LAST_ROUTED_COMMAND 0xEFFF

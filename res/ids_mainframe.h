#pragma once

#include "fw/win/ReservedIds.h"

// The main frame: menu 115, accelerator table 115, the tray menu and the
// about box. The month view and the planner windows handle some of these
// commands; their menus reuse the same numbers.

// The document string 115: its first field is the main window's title.
#define IDR_MAINFRAME 115

// File > Preferences
#define ID_PREFERENCES_FONT 32801
#define ID_PREFERENCES_COLORS 32800
#define ID_PREFERENCES_SOUNDS 32821
#define ID_PREFERENCES_BACKGROUND 32839
#define ID_PREFERENCES_ADVANCED 30799
#define ID_PREFERENCES_DAILYWEBSITE 32860
// File
#define ID_FILE_FIND 32840
#define ID_FILE_TIMER 32822
#define ID_FILE_BACKUP 32838
#define ID_APP_EXIT FW_ID_APP_EXIT
// View
#define ID_VIEW_THISMONTH 32775
#define ID_VIEW_YEAR 32795
#define ID_VIEW_WEEK 32797
#define ID_VIEW_TODAY 32833
#define ID_VIEW_TODOLIST 32816
// Help
#define ID_HELP_TOPICS 32774
#define ID_HELP_QUICKHINTS 32811
#define ID_HELP_VISITWEBSITE 32844
#define ID_APP_ABOUT FW_ID_APP_ABOUT

// Commands that arrive only through accelerator table 115 and are passed on
// to the active window.
#define ID_ENTRY_COLOR 30856
#define ID_ENTRY_DELETE 32847
#define ID_ENTRY_REMINDER 32812
#define ID_ENTRY_REPEATS 32793
#define ID_EDIT_UNDO 32826
#define ID_EDIT_CUT 32828
#define ID_EDIT_COPY 32829
#define ID_EDIT_PASTE 32830
#define ID_EDIT_SELECT_ALL 32832
#define ID_ENTRY_SCHEDULE 32855
#define ID_NAV_NEXT 32819
#define ID_NAV_PREVIOUS 32818

// The tray menu.
#define ID_TRAY_HIDE 32808
#define ID_TRAY_SHOW 32837

// The about box.
#define IDD_ABOUTBOX 100
#define IDC_ABOUT_CHECK_UPDATE 1107
#define IDC_ABOUT_ICON 1108
#define IDC_ABOUT_FRAME 1109
#define IDC_ABOUT_NAME 1110

// The hidden tool bar's strip of 16 x 16 menu images.
#define IDB_MAIN_TOOLBAR 115

#pragma once

// The to-do list: its menu, the quick-hints dialog and the Scheduling
// dialog. Its icon is IDI_TODO (155) of ids_app.h; the hints' bullet is
// IDB_HINT_BULLET (144) of ids_planner.h.
#define IDR_TODO_MENU 119
#define IDD_TODO_HINTS 146
#define IDD_SCHEDULE 189

// Commands of the to-do list's menu. Several equal the main frame's
// accelerator commands on purpose: the frame routes them to the list.
#define IDM_TODO_COPY_TO_CLIPBOARD 32858
#define IDM_TODO_SCHEDULE 32855
#define IDM_TODO_DELETE 32859
#define IDM_TODO_PRINT 32786
#define IDM_TODO_CLOSE 32781
#define IDM_TODO_PERSONAL 32854
#define IDM_TODO_WORK 32849
#define IDM_TODO_OTHER 32857
#define IDM_TODO_UNDO 32826
#define IDM_TODO_CUT 32828
#define IDM_TODO_COPY 32829
#define IDM_TODO_PASTE 32830
#define IDM_TODO_SELECT_ALL 32832
#define IDM_TODO_QUICK_HINTS 32791

// Controls of the to-do window.
#define IDC_TODO_ROW_EDITOR 16150
#define IDC_TODO_CLIPBOARD_EDIT 1234

// The hints' bullet pictures.
#define IDC_TODO_HINT_BULLET1 154
#define IDC_TODO_HINT_BULLET2 155
#define IDC_TODO_HINT_BULLET3 156
#define IDC_TODO_HINT_BULLET4 157

// The Scheduling dialog.
#define IDC_SCHEDULE_DATE 1290
#define IDC_SCHEDULE_TIME 1192
#define IDC_SCHEDULE_REMOVE 1095

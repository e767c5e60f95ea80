#pragma once

// The day planner: its menu, the quick-hints dialog and its bullet. Its
// icon is IDI_PLANNER (163) of ids_app.h.
#define IDR_DAY_PLANNER_MENU 66
#define IDD_DAY_PLANNER_HINTS 126
#define IDB_HINT_BULLET 144

// Commands of the day planner's menu. Several equal the main frame's
// accelerator commands on purpose: the frame routes them to the planner.
#define IDM_DP_FIND_NOTES 59393
#define IDM_DP_VIEW_ALL_NOTES 18
#define IDM_DP_COPY_TO_CLIPBOARD 30857
#define IDM_DP_CLEAR_DAY 32825
#define IDM_DP_SELECT_FONT 32796
#define IDM_DP_SELECT_BACKGROUND 32839
#define IDM_DP_PRINT 32786
#define IDM_DP_CLOSE 32781
#define IDM_DP_REMINDER 32812
#define IDM_DP_REPEATS 32793
#define IDM_DP_COLOR 30856
#define IDM_DP_DELETE 32847
#define IDM_DP_UNDO 32826
#define IDM_DP_CUT 32828
#define IDM_DP_COPY 32829
#define IDM_DP_PASTE 32830
#define IDM_DP_SELECT_ALL 32832
#define IDM_DP_NOTES 32888
#define IDM_DP_PREVIOUS 32818
#define IDM_DP_NEXT 32819
#define IDM_DP_HELP_TOPICS 32824
#define IDM_DP_QUICK_HINTS 32791

// Controls of the day planner window.
#define IDC_DP_SLOT_EDITOR 16150
#define IDC_DP_CLIPBOARD_EDIT 1234

#pragma once

// The week view and the year view: their menus, quick-hints dialogs and the
// year view's icon. The week view's icon is IDI_WEEK (164) of ids_app.h; both
// hint dialogs use the planner's bullet IDB_HINT_BULLET (144).
#define IDR_WEEK_VIEW_MENU 67
#define IDD_WEEK_VIEW_HINTS 143
#define IDR_YEAR_VIEW_MENU 121
#define IDD_YEAR_VIEW_HINTS 145
#define IDI_YEAR 161

// Commands of the week view's menu.
#define IDM_WV_COPY_TO_CLIPBOARD 30857
#define IDM_WV_PRINT 32786
#define IDM_WV_CLOSE 32781
#define IDM_WV_ONE_WEEK 32834
#define IDM_WV_TWO_WEEKS 32835
#define IDM_WV_FOUR_WEEKS 32836
#define IDM_WV_PREVIOUS 32805
#define IDM_WV_NEXT 32807
#define IDM_WV_QUICK_HINTS 32815

// Commands of the year view's menu.
#define IDM_YV_CLEAR_YEAR 32891
#define IDM_YV_PRINT 32786
#define IDM_YV_CLOSE 32781
#define IDM_YV_PREVIOUS 32803
#define IDM_YV_NEXT 32802
#define IDM_YV_QUICK_HINTS 32814

// The week view's hidden edit control that copies its text.
#define IDC_WV_CLIPBOARD_EDIT 1234

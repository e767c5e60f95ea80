// Test dialogs of the framework's own tests, far from the program's ids.
#pragma once

#define IDD_FWTEST_EXCHANGE 30001
#define IDC_FWT_TEXT 1001
#define IDC_FWT_INT 1002
#define IDC_FWT_RANGE 1003
#define IDC_FWT_CHECK 1004
#define IDC_FWT_RADIO1 1005
#define IDC_FWT_RADIO2 1006
#define IDC_FWT_RADIO3 1007
#define IDC_FWT_DATE 1008
#define IDC_FWT_LAST 1009

// A dialog whose OK and Cancel are ids 5 and 16, with a button 6 (IDYES)
// and an edit control 1 (IDOK) that are plain controls.
#define IDD_FWTEST_IDS 30002
#define IDC_FWT_OWN_OK 5
#define IDC_FWT_OWN_CANCEL 16
#define IDC_FWT_HELP 6
#define IDC_FWT_EDIT_ONE 1

// A dialog with a default push button, for Enter and Esc.
#define IDD_FWTEST_KEYS 30003
#define IDC_FWT_KEYS_EDIT 1101

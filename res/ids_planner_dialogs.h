#pragma once

// The Repeat dialog: the radio buttons in tab order are the repeat rules 0..6.
#define IDD_REPEAT 102
#define IDC_REPEAT_NONE 1023
#define IDC_REPEAT_DAILY 1024
#define IDC_REPEAT_WEEKLY 1017
#define IDC_REPEAT_OTHER_WEEK 1020
#define IDC_REPEAT_MONTH_DAY 1019
#define IDC_REPEAT_MONTH_WEEKDAY 1018
#define IDC_REPEAT_YEARLY 2115
#define IDC_REPEAT_UNTIL 1080
// Shares its number with IDYES; here it is only the Help button.
#define IDC_REPEAT_HELP 6
#define IDC_REPEAT_GROUP 1057

// The Configure Reminder dialog.
#define IDD_EARLY 141
#define IDC_EARLY_ENABLE 1063
#define IDC_EARLY_MINUTES 1053
#define IDC_EARLY_DAY_BEFORE 1264
#define IDC_EARLY_NO_HIGHLIGHT 1265
// Never shown or used; kept so the dialog looks as it always has.
#define IDC_EARLY_DAYS 1054

// The notes window's in-place editor (shares its number with IDOK).
#define IDC_NOTES_EDITOR 1

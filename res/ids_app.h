#pragma once

#include "fw/win/ReservedIds.h"

// The application title: the caption of every message box.
#define IDS_APP_TITLE FW_IDS_APP_TITLE

// Icons shared by the windows (drawn by res/draw_icons.py).
#define IDI_LORVOCAL 115  // the program; also the id of the main menu and accelerators
#define IDI_TODO 155
#define IDI_PLANNER 163
#define IDI_WEEK 164
#define IDI_TIMER 180
#define IDI_SNOOZE 242
#define IDI_CLOSE 250

// Tray icons, one per day of the month: days 1-15 are 199-213, day 16 is
// 229, days 17-31 are 214-228.
#define IDI_TRAY_FIRST 199
#define IDI_TRAY_LAST 229

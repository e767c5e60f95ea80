#pragma once

// The application title: the caption of every message box.
#define IDS_APP_TITLE 57344
// The program icon; also the main frame's and the menus' resource number.
#define IDI_LORVOCAL 115
// Tray icons: one per day of the month (see res/TrayIcons.h for the order).
#define IDI_TRAY_FIRST 199
#define IDI_TRAY_LAST 229

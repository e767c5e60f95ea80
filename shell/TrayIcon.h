// The notification-area icon of the main window: which picture shows today's
// day of the month. Its tip is shell/rules/TrayTip.h.
#pragma once

namespace shell::tray {

// The icon resource for a day of the month (1..31); 0 means the local date
// is unknown and gives the program icon. Day 16 has its own picture, 229.
int IconResourceForDay(int day);

}  // namespace shell::tray

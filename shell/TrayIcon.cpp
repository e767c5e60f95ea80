/*
 * Maps a day of the month to its tray icon resource. For example, day 5 gives 203 and day 17 gives
 * 214.
 */
#include "shell/TrayIcon.h"

#include "res/resource.h"

namespace shell::tray {

int IconResourceForDay(int day)
{
    if (day >= 1 && day <= 15)
        return 198 + day;
    if (day == 16)
        return 229;
    if (day >= 17 && day <= 31)
        return 197 + day;
    return IDI_LORVOCAL;
}

}  // namespace shell::tray

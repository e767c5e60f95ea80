/*
 * Applies the placement rule of ScreenPlacement.h to the real monitors. WorkAreaNear finds the
 * area, PlaceOnScreen feeds it to FitOnScreen, and HasPositionToKeep passes the live window state
 * to IsPositionToKeep.
 */
#include "fw/win/OnScreen.h"

namespace fw {

ScreenArea WorkAreaNear(int x, int y, int cx, int cy)
{
    const RECT r{x, y, x + cx, y + cy};
    RECT work{};
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // Without monitor information, the primary monitor's work area is used instead.
    if (GetMonitorInfoA(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &info))
        work = info.rcWork;
    else
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return ScreenArea{work.left, work.top, work.right, work.bottom};
}

ScreenBox PlaceOnScreen(int x, int y, int cx, int cy)
{
    return FitOnScreen(ScreenBox{x, y, cx, cy}, WorkAreaNear(x, y, cx, cy));
}

bool HasPositionToKeep(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    return IsPositionToKeep(IsIconic(window) != FALSE, IsZoomed(window) != FALSE, ScreenPoint{r.left, r.top});
}

}  // namespace fw

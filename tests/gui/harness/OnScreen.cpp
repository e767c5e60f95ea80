/*
 * Checks whether a window's outer rectangle lies within the work area that SystemParametersInfo
 * reports, as a googletest assertion result whose failure message names both rectangles.
 */
#include "tests/gui/harness/OnScreen.h"

namespace gui {

::testing::AssertionResult WhollyOnScreen(HWND window)
{
    RECT work{}, r{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    if (!GetWindowRect(window, &r))
        return ::testing::AssertionFailure() << "no window";
    // The edges may touch: a window whose right edge equals the work area's right still passes.
    if (r.left >= work.left && r.top >= work.top && r.right <= work.right && r.bottom <= work.bottom)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "window (" << r.left << ", " << r.top << ")-(" << r.right << ", "
                                         << r.bottom << ") outside the work area (" << work.left << ", " << work.top
                                         << ")-(" << work.right << ", " << work.bottom << ")";
}

}  // namespace gui

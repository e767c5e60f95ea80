/*
 * Copies a window's top-left screen corner into kept, unless HasPositionToKeep refuses.
 */
#include "ui/KeptPosition.h"

#include "fw/win/OnScreen.h"

namespace ui {

void KeepWindowPosition(HWND window, store::WindowPosition& kept)
{
    if (!fw::HasPositionToKeep(window))
        return;
    RECT r{};
    GetWindowRect(window, &r);
    kept = {r.left, r.top};
}

}  // namespace ui

/*
 * Picks a modal box's owner: the hint or active window, raised to its root, then to a visible last
 * active pop-up.
 */
#include "fw/win/ModalOwner.h"

namespace fw {

HWND ModalOwner(HWND hint)
{
    HWND owner = hint ? hint : GetActiveWindow();
    if (owner == nullptr)
        return nullptr;
    if (HWND root = GetAncestor(owner, GA_ROOT))
        owner = root;
    HWND popup = GetLastActivePopup(owner);
    if (popup != nullptr && IsWindowVisible(popup))
        owner = popup;
    return owner;
}

}  // namespace fw

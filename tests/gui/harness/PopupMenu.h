// Pop-up menus that live only while their menu loop runs (TrackPopupMenu):
// a test reads or answers one from inside that loop, after the owner's
// WM_INITMENUPOPUP, as a user sees it.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace gui {

struct MenuItem {
    UINT id = 0;       // 0 for a separator
    std::string text;  // with its & mnemonic; empty for a separator
    bool enabled = false;
};

// The items of a menu, in their order.
std::vector<MenuItem> ReadMenu(HMENU menu);

// Calls open, which starts a pop-up menu's loop and returns when the loop
// has ended, and calls act once, with the menu's window and its menu, as
// soon as the menu is on the screen. act must end the loop: EndMenu, or a
// key posted to the menu window. True when act ran.
bool WhileMenuOpen(const std::function<void()>& open, const std::function<void(HWND window, HMENU menu)>& act);

// Chooses the item of the open menu whose mnemonic is letter, as its key does.
void PressMenuMnemonic(HWND menuWindow, char letter);

}  // namespace gui

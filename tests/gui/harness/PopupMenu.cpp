#include "tests/gui/harness/PopupMenu.h"

#include <cctype>

namespace gui {

namespace {

// A timer procedure has no context of its own: the menu being waited for
// is this one. Menus do not nest in the tests, so one is enough.
std::function<void(HWND, HMENU)> g_act;
bool g_acted = false;

void CALLBACK ActOnOpenMenu(HWND, UINT, UINT_PTR id, DWORD)
{
    // Timer messages come after the menu window's paint, so once it is
    // found it is on the screen.
    HWND menuWindow = FindWindowA("#32768", nullptr);
    if (!menuWindow || !IsWindowVisible(menuWindow))
        return;
    KillTimer(nullptr, id);
    g_acted = true;
    g_act(menuWindow, reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0)));
}

}  // namespace

std::vector<MenuItem> ReadMenu(HMENU menu)
{
    std::vector<MenuItem> items;
    for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
        const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        MenuItem item;
        if (!(state & MF_SEPARATOR)) {
            char text[128] = {};
            GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            item.id = GetMenuItemID(menu, i);
            item.text = text;
            item.enabled = (state & (MF_GRAYED | MF_DISABLED)) == 0;
        }
        items.push_back(item);
    }
    return items;
}

bool WhileMenuOpen(const std::function<void()>& open, const std::function<void(HWND, HMENU)>& act)
{
    g_act = act;
    g_acted = false;
    const UINT_PTR timer = SetTimer(nullptr, 0, 30, ActOnOpenMenu);
    open();
    KillTimer(nullptr, timer);
    g_act = nullptr;
    return g_acted;
}

void PressMenuMnemonic(HWND menuWindow, char letter)
{
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    PostMessageA(menuWindow, WM_KEYDOWN, static_cast<WPARAM>(upper), 1);
    PostMessageA(menuWindow, WM_CHAR, static_cast<WPARAM>(lower), 1);
}

}  // namespace gui

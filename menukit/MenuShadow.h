// The shadow of an open pop-up menu that the kit draws: two thin windows
// along its right and bottom edges that show the screen behind them
// darkened, so the menu seems to float. A thread hook sees the menu windows
// of the thread appear and go.
#pragma once

#include <windows.h>

#include <map>

namespace menukit {

constexpr int kMenuShadowDepth = 4;

class MenuShadowHook {
public:
    MenuShadowHook() = default;
    ~MenuShadowHook() { Remove(); }
    MenuShadowHook(const MenuShadowHook&) = delete;
    MenuShadowHook& operator=(const MenuShadowHook&) = delete;

    // With shadows off the hook is removed: menus open as the system makes them.
    void Install(bool shadows);
    void Remove();
    bool Installed() const { return m_hook != nullptr; }

private:
    struct Shadows {
        HWND right = nullptr;
        HWND bottom = nullptr;
    };
    static LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam);
    void MenuShown(HWND menuWindow);
    void MenuGone(HWND menuWindow);

    HHOOK m_hook = nullptr;
    std::map<HWND, Shadows> m_shadows;
};

}  // namespace menukit

/*
 * Gives the kit-drawn pop-up menus of the thread a drop shadow. A WH_CALLWNDPROC hook on the
 * current thread watches menu windows being shown, hidden and destroyed. For each menu it shows,
 * it makes two topmost windows along the right and bottom edges. Each holds a darkened snapshot of
 * the screen beneath it. The one active hook object is reached through a global pointer, and its
 * map ties each menu window to its shadows so they are destroyed when the menu goes.
 */
#include "menukit/MenuShadow.h"

#include <cstdint>
#include <cstring>

#include "fw/win/App.h"
#include "fw/win/Gdi.h"
#include "fw/win/Window.h"
#include "menukit/MenuKit.h"
#include "menukit/PixelBuffer.h"

namespace menukit {
namespace {

const char kShadowClassName[] = "LorvoMenuShadow";
// The message that asks a menu window for its menu.
constexpr UINT kGetMenuOfWindow = 0x01E1;  // MN_GETHMENU

// The one hook of the thread; the hook procedure has no other way to it.
MenuShadowHook* ActiveHook = nullptr;

bool IsMenuWindow(HWND hwnd)
{
    // Sixteen bytes hold the system menu class name; longer names are cut short and simply fail
    // the comparison.
    char name[16] = {};
    GetClassNameA(hwnd, name, sizeof name);
    return std::strcmp(name, "#32768") == 0;
}

LRESULT CALLBACK ShadowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        // Each shadow window keeps its picture in its user data; it owns that bitmap and deletes
        // it at WM_NCDESTROY.
        auto picture = reinterpret_cast<HBITMAP>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        if (picture) {
            HDC memory = CreateCompatibleDC(dc);
            HGDIOBJ old = SelectObject(memory, picture);
            RECT r;
            GetClientRect(hwnd, &r);
            BitBlt(dc, 0, 0, r.right, r.bottom, memory, 0, 0, SRCCOPY);
            SelectObject(memory, old);
            DeleteDC(memory);
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_MOUSEACTIVATE:
        // Clicks on a shadow neither activate it nor pass it the focus.
        return MA_NOACTIVATE;
    case WM_NCHITTEST:
        // Mouse input falls through to the window beneath the shadow.
        return HTTRANSPARENT;
    case WM_NCDESTROY:
        if (auto picture = reinterpret_cast<HBITMAP>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)))
            DeleteObject(picture);
        break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// The screen under r, darkened: strongest at the menu's edge (distance 0
// along the given axis), fading over the shadow's depth.
HBITMAP DarkenedScreen(const RECT& r, bool vertical)
{
    HDC screen = GetDC(nullptr);
    // The capture is taken before the shadow window exists, so it shows what the shadow will
    // cover.
    PixelBuffer picture = PixelBuffer::Make(screen, r.right - r.left, r.bottom - r.top);
    if (picture.bitmap) {
        fw::MemoryDC memory(screen);
        fw::SelectGuard select(memory, picture.bitmap);
        BitBlt(memory, 0, 0, picture.width, picture.height, screen, r.left, r.top, SRCCOPY);
        // GDI must finish its copy into the DIB section before its bits are read directly.
        GdiFlush();
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const int depth = vertical ? x : y;
                // Kept brightness in percent: 55 at the edge up to 85.
                const int keep = 55 + depth * 30 / (kMenuShadowDepth - 1);
                uint8_t* p = picture.At(x, y);
                // Only the blue, green and red bytes are darkened; the fourth byte is left as
                // captured.
                for (int k = 0; k < 3; ++k)
                    p[k] = static_cast<uint8_t>(p[k] * keep / 100);
            }
        }
    }
    ReleaseDC(nullptr, screen);
    // Hands ownership of the bitmap to the caller; a failed buffer gives null.
    return picture.bitmap.Release();
}

HWND MakeShadow(HWND menuWindow, const RECT& r, bool vertical)
{
    // The class is registered on the first call only; if that failed, no shadow is ever made.
    static const bool registered = fw::RegisterProcedureClass(kShadowClassName, ShadowProc);
    if (!registered)
        return nullptr;
    HBITMAP picture = DarkenedScreen(r, vertical);
    if (!picture)
        return nullptr;
    HWND shadow = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kShadowClassName, "",
                                  WS_POPUP | WS_DISABLED, r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr,
                                  nullptr, fw::App::Instance(), nullptr);
    if (!shadow) {
        // The bitmap is not yet owned by a window here, so it is freed directly.
        DeleteObject(picture);
        return nullptr;
    }
    SetWindowLongPtrA(shadow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(picture));
    // Just below the menu, above everything the menu covers.
    SetWindowPos(shadow, menuWindow, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    UpdateWindow(shadow);
    return shadow;
}

}  // namespace

void MenuShadowHook::Install(bool shadows)
{
    if (!shadows) {
        Remove();
        return;
    }
    // Already hooked: the existing hook and its shadows are kept.
    if (m_hook)
        return;
    m_hook = SetWindowsHookExA(WH_CALLWNDPROC, &MenuShadowHook::HookProc, nullptr, GetCurrentThreadId());
    if (m_hook)
        ActiveHook = this;
}

void MenuShadowHook::Remove()
{
    // MenuGone erases each entry it handles, so the loop ends with every shadow window destroyed.
    while (!m_shadows.empty())
        MenuGone(m_shadows.begin()->first);
    if (m_hook) {
        UnhookWindowsHookEx(m_hook);
        m_hook = nullptr;
    }
    // Another hook object may own the global pointer; only its own entry is cleared.
    if (ActiveHook == this)
        ActiveHook = nullptr;
}

void MenuShadowHook::MenuShown(HWND menuWindow)
{
    auto menu = reinterpret_cast<HMENU>(SendMessageA(menuWindow, kGetMenuOfWindow, 0, 0));
    // Only the menus the kit draws float; the others stay the system's.
    if (!menu || !MenuUsesOwnerDraw(menu))
        return;
    // A menu shown again first loses its old shadows, so none are left behind.
    MenuGone(menuWindow);
    RECT m;
    GetWindowRect(menuWindow, &m);
    const int d = kMenuShadowDepth;
    Shadows s;
    // The right strip starts d pixels below the menu's top and reaches d below its bottom, which
    // covers the corner. For a menu at (100,50)-(300,250), it spans (300,54)-(304,254) and the
    // bottom strip (104,250)-(300,254).
    s.right = MakeShadow(menuWindow, {m.right, m.top + d, m.right + d, m.bottom + d}, true);
    s.bottom = MakeShadow(menuWindow, {m.left + d, m.bottom, m.right, m.bottom + d}, false);
    // A shadow whose creation failed is stored as null, and MenuGone skips nulls.
    m_shadows[menuWindow] = s;
}

void MenuShadowHook::MenuGone(HWND menuWindow)
{
    auto it = m_shadows.find(menuWindow);
    if (it == m_shadows.end())
        return;
    // Copied and erased before destroying, so the map no longer holds the menu while its windows
    // go.
    Shadows s = it->second;
    m_shadows.erase(it);
    if (s.right)
        DestroyWindow(s.right);
    if (s.bottom)
        DestroyWindow(s.bottom);
}

LRESULT CALLBACK MenuShadowHook::HookProc(int code, WPARAM wParam, LPARAM lParam)
{
    // Taken before the message is handled, so the chain is still passed on if the handling removes
    // the hook.
    HHOOK hook = ActiveHook ? ActiveHook->m_hook : nullptr;
    if (code == HC_ACTION && ActiveHook) {
        const auto* msg = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (msg->message == WM_WINDOWPOSCHANGED && IsMenuWindow(msg->hwnd)) {
            const auto* pos = reinterpret_cast<const WINDOWPOS*>(msg->lParam);
            if (pos->flags & SWP_SHOWWINDOW)
                ActiveHook->MenuShown(msg->hwnd);
            else if (pos->flags & SWP_HIDEWINDOW)
                ActiveHook->MenuGone(msg->hwnd);
        } else if (msg->message == WM_DESTROY && IsMenuWindow(msg->hwnd)) {
            ActiveHook->MenuGone(msg->hwnd);
        }
    }
    // Every message goes on down the hook chain, whether or not it was a menu's.
    return CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace menukit

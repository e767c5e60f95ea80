/*
 * Drives the keyboard for tests: the Press and Type helpers post messages and then pump the
 * pending ones so the loop and its translation handle them, while the Send helpers call a window's
 * procedure directly with nothing run in between.
 */
#include "tests/gui/harness/Keyboard.h"

#include "tests/gui/harness/Pump.h"

namespace gui {

void PostKey(UINT vk, HWND target)
{
    HWND to = target ? target : GetFocus();
    const UINT scan = MapVirtualKeyA(vk, 0);
    // The lParam holds a repeat count of 1 and the scan code at bit 16; the key up also sets bits
    // 30 and 31, previous state down and key released.
    PostMessageA(to, WM_KEYDOWN, vk, static_cast<LPARAM>(1 | (scan << 16)));
    PostMessageA(to, WM_KEYUP, vk, static_cast<LPARAM>(1 | (scan << 16) | (3u << 30)));
}

void PressKey(UINT vk, HWND target)
{
    PostKey(vk, target);
    PumpPending();
}

void PressEnter(HWND target) { PressKey(VK_RETURN, target); }

void PressWithCtrl(UINT vk, HWND target)
{
    // The target, else the focused window, else the active one.
    HWND focus = target ? target : GetFocus() ? GetFocus() : GetActiveWindow();
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    // Ctrl is pressed only in this thread's keyboard state, so code that asks for key state while
    // the key down is handled sees it held; it is cleared again before the key up.
    keys[VK_CONTROL] |= 0x80;
    SetKeyboardState(keys);
    PostMessageA(focus, WM_KEYDOWN, vk, 1);
    PumpPending();
    GetKeyboardState(keys);
    keys[VK_CONTROL] &= ~0x80;
    SetKeyboardState(keys);
    PostMessageA(focus, WM_KEYUP, vk, 1 | (3u << 30));
    PumpPending();
}

void Type(const std::string& text, HWND target)
{
    // A posted key down would be translated into a second character: the
    // characters are posted as the translation left them.
    for (char c : text) {
        PostMessageA(target ? target : GetFocus(), WM_CHAR, static_cast<unsigned char>(c), 1);
        PumpPending();
    }
}

void SendKey(HWND window, UINT vk) { SendMessageA(window, WM_KEYDOWN, vk, 1); }

void SendTyping(HWND edit, const std::string& text)
{
    for (char c : text) {
        // The low byte of VkKeyScanA is the virtual key; the shift state in the high byte is
        // dropped.
        SendKey(edit, VkKeyScanA(c) & 0xFF);
        SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
    }
}

void SendEraseAll(HWND edit)
{
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendKey(edit, VK_BACK);
    SendMessageA(edit, WM_CHAR, '\b', 1);
}

}  // namespace gui

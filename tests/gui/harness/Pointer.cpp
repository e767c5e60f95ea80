#include "tests/gui/harness/Pointer.h"

#include "tests/gui/harness/Pump.h"

namespace gui {
namespace {

int g_pointerMoves = 0;
POINT g_target = {};

// Counts the moves that report the pointer at the target: a move still on
// its way from an earlier position does not count.
LRESULT CALLBACK CountPointerMoves(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* m = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && m->message == WM_MOUSEMOVE && m->hwnd) {
        POINT at = {static_cast<short>(LOWORD(m->lParam)), static_cast<short>(HIWORD(m->lParam))};
        ClientToScreen(m->hwnd, &at);
        if (at.x == g_target.x && at.y == g_target.y)
            ++g_pointerMoves;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

bool MovePointerTo(POINT screen, DWORD timeoutMs)
{
    POINT now = {};
    GetCursorPos(&now);
    if (now.x == screen.x && now.y == screen.y)
        return true;
    HHOOK hook = SetWindowsHookExA(WH_GETMESSAGE, CountPointerMoves, nullptr, GetCurrentThreadId());
    g_pointerMoves = 0;
    g_target = screen;
    SetCursorPos(screen.x, screen.y);
    const bool moved = PumpUntil([] { return g_pointerMoves > 0; }, timeoutMs);
    if (hook)
        UnhookWindowsHookEx(hook);
    return moved;
}

}  // namespace gui

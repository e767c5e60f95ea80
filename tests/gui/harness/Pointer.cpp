#include "tests/gui/harness/Pointer.h"

#include "tests/gui/harness/Pump.h"

namespace gui {
namespace {

int g_pointerMoves = 0;

LRESULT CALLBACK CountPointerMoves(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* m = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && m->message == WM_MOUSEMOVE)
        ++g_pointerMoves;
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
    SetCursorPos(screen.x, screen.y);
    const bool moved = PumpUntil([] { return g_pointerMoves > 0; }, timeoutMs);
    if (hook)
        UnhookWindowsHookEx(hook);
    return moved;
}

}  // namespace gui

#include "fw/win/App.h"

#include <utility>
#include <vector>

#include "fw/win/ExceptionBarrier.h"
#include "fw/win/Window.h"

#include "fw/win/ReservedIds.h"

namespace fw {

namespace {
App* g_app = nullptr;
HINSTANCE g_instance = nullptr;

std::vector<std::function<void()>>& IdleTasks()
{
    static std::vector<std::function<void()>> tasks;
    return tasks;
}

// The program file's name without its folder and extension.
std::string ModuleBaseName()
{
    char path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string name(path, n < MAX_PATH ? n : 0);
    const size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}
}  // namespace

App::App() : m_previous(g_app) { g_app = this; }

App::~App()
{
    if (g_app == this)
        g_app = m_previous;
}

App* App::Current() { return g_app; }

HINSTANCE App::Instance() { return g_instance ? g_instance : GetModuleHandleA(nullptr); }

void App::SetInstance(HINSTANCE instance) { g_instance = instance; }

const std::string& App::Title()
{
    static const std::string title = [] {
        char buffer[256] = {};
        const int n = LoadStringA(Instance(), FW_IDS_APP_TITLE, buffer, sizeof buffer);
        return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : ModuleBaseName();
    }();
    return title;
}

int App::RunApplication()
{
    if (!InitInstance())
        return ExitInstance(0);
    return ExitInstance(Run());
}

namespace {

bool IsEditControl(HWND hwnd)
{
    char name[16] = {};
    return GetClassNameA(hwnd, name, sizeof name) > 0 && lstrcmpiA(name, "Edit") == 0;
}

// The command that table gives a virtual key with these modifiers, or 0.
UINT KeyCommand(HACCEL table, WPARAM key, BYTE modifiers)
{
    ACCEL entries[64];
    const int n = CopyAcceleratorTableA(table, entries, 64);
    for (int i = 0; i < n; ++i) {
        const ACCEL& a = entries[i];
        if ((a.fVirt & FVIRTKEY) && (a.fVirt & (FCONTROL | FSHIFT | FALT)) == modifiers && a.key == key)
            return a.cmd;
    }
    return 0;
}

UINT CtrlKeyCommand(HACCEL table, WPARAM key) { return KeyCommand(table, key, FCONTROL); }

BYTE HeldModifiers()
{
    BYTE held = 0;
    if (GetKeyState(VK_CONTROL) < 0)
        held |= FCONTROL;
    if (GetKeyState(VK_SHIFT) < 0)
        held |= FSHIFT;
    if (GetKeyState(VK_MENU) < 0)
        held |= FALT;
    return held;
}

bool MouseButtonHeld()
{
    return GetKeyState(VK_LBUTTON) < 0 || GetKeyState(VK_RBUTTON) < 0 || GetKeyState(VK_MBUTTON) < 0;
}

}  // namespace

// The editing keys an edit control serves on its own (select all, copy,
// paste, cut, undo) stay with the control unless a window on the
// accelerator target's route really takes their command.
bool App::EditKeepsKey(const MSG& msg) const
{
    if (msg.message != WM_KEYDOWN || !IsEditControl(msg.hwnd))
        return false;
    if (GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_MENU) < 0)
        return false;
    switch (msg.wParam) {
    case 'A':
    case 'C':
    case 'V':
    case 'X':
    case 'Z':
        break;
    default:
        return false;
    }
    const UINT command = CtrlKeyCommand(m_accelerators, msg.wParam);
    if (command == 0)
        return false;
    Window* target = Window::FromHandle(m_acceleratorTarget);
    CommandUpdate update;
    update.id = command;
    return target == nullptr || !target->RouteCommand(command, &update) || !update.enabled;
}

bool App::PreTranslateMessage(MSG& msg)
{
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST || msg.hwnd == nullptr)
        return false;
    if (m_accelerators == nullptr || !IsWindow(m_acceleratorTarget))
        return false;
    if (EditKeepsKey(msg))
        return false;
    // A window that holds the mouse while the pointer only rests on it (to
    // learn when it leaves) would keep every accelerator of a menu item from
    // being translated; with no button down the capture is let go for a key
    // that is one.
    if ((msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && GetCapture() != nullptr && !MouseButtonHeld()
        && KeyCommand(m_accelerators, msg.wParam, HeldModifiers()) != 0)
        ReleaseCapture();
    return TranslateAcceleratorA(m_acceleratorTarget, m_accelerators, &msg) != 0;
}

void App::RunWhenIdle(std::function<void()> task) { IdleTasks().push_back(std::move(task)); }

void App::RunIdleTasks()
{
    MSG msg;
    if (IdleTasks().empty() || PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE))
        return;
    // A task may queue another, for the next idle moment.
    std::vector<std::function<void()>> tasks;
    tasks.swap(IdleTasks());
    // Called from the message loop itself, outside any window procedure.
    for (const auto& task : tasks)
        CallBehindBarrier(task);
}

int App::Run()
{
    MSG msg;
    for (;;) {
        RunIdleTasks();
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0)
            return static_cast<int>(msg.wParam);
        if (got == -1)
            return -1;
        if (PreTranslateMessage(msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

bool App::PumpPending()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        if (PreTranslateMessage(msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    RunIdleTasks();
    return true;
}

}  // namespace fw

// Drives the running LorvoCal from outside, as scripts/check-save needs it:
// opens today's day planner through the main window's Today command, types
// an entry into the slot editor and commits it with Enter, then opens the
// to-do list and does the same in its first row. Every character and key is
// posted to the editor, so it passes the program's own message loop.
//   save_driver ENTRY_TEXT ROW_TEXT
// Exits 0 once both Enter keys were taken (the editors moved on), 1 on any
// failure with the reason on stderr.
#include <windows.h>

#include <cstdio>
#include <string>

#include "res/resource.h"

namespace {

// The slot editor and the to-do row editor share their control id.
constexpr int kEditorId = IDC_DP_SLOT_EDITOR;
static_assert(IDC_TODO_ROW_EDITOR == IDC_DP_SLOT_EDITOR, "one id finds both editors");

struct Found {
    DWORD process;
    bool toDo;  // the to-do list, or a day planner
    HWND window;
};

std::string TitleOf(HWND hwnd)
{
    char text[256] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

BOOL CALLBACK FindEditorWindow(HWND hwnd, LPARAM param)
{
    Found& f = *reinterpret_cast<Found*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    if (process != f.process || !IsWindowVisible(hwnd) || !GetDlgItem(hwnd, kEditorId))
        return TRUE;
    const bool toDo = TitleOf(hwnd).rfind("Things to do...", 0) == 0;
    if (toDo != f.toDo)
        return TRUE;
    f.window = hwnd;
    return FALSE;
}

// Waits up to timeoutMs for condition; false when it never held.
template <class Condition>
bool WaitFor(Condition condition, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > timeoutMs)
            return false;
        Sleep(100);
    }
    return true;
}

HWND FindEditorOf(DWORD process, bool toDo)
{
    HWND editor = nullptr;
    WaitFor(
        [&] {
            Found f{process, toDo, nullptr};
            EnumWindows(FindEditorWindow, reinterpret_cast<LPARAM>(&f));
            editor = f.window ? GetDlgItem(f.window, kEditorId) : nullptr;
            return editor && IsWindowVisible(editor);
        },
        20000);
    return editor;
}

void PostKey(HWND to, UINT vk)
{
    const UINT scan = MapVirtualKeyA(vk, 0);
    PostMessageA(to, WM_KEYDOWN, vk, static_cast<LPARAM>(1 | (scan << 16)));
    PostMessageA(to, WM_KEYUP, vk, static_cast<LPARAM>(1 | (scan << 16) | (3u << 30)));
}

std::string EditorText(HWND editor)
{
    char text[512] = {};
    SendMessageTimeoutA(editor, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_BLOCK, 5000, nullptr);
    return text;
}

// Types text into the editor of the window that command opened, then Enter.
bool TypeAndCommit(HWND main, UINT command, bool toDo, const std::string& text, const char* what)
{
    DWORD process = 0;
    GetWindowThreadProcessId(main, &process);
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(main, WM_COMMAND, command, 0, SMTO_BLOCK, 10000, &result)) {
        std::fprintf(stderr, "the main window did not take the command for the %s\n", what);
        return false;
    }
    HWND editor = FindEditorOf(process, toDo);
    if (!editor) {
        std::fprintf(stderr, "no editor in the %s\n", what);
        return false;
    }
    for (char c : text)
        PostMessageA(editor, WM_CHAR, static_cast<unsigned char>(c), 1);
    if (!WaitFor([&] { return EditorText(editor) == text; }, 10000)) {
        std::fprintf(stderr, "the %s's editor shows \"%s\", not the text typed\n", what, EditorText(editor).c_str());
        return false;
    }
    PostKey(editor, VK_RETURN);
    // Enter moves on to the next slot or row: the editor typed into goes.
    if (!WaitFor([&] { return !IsWindow(editor); }, 10000)) {
        std::fprintf(stderr, "Enter was not taken in the %s\n", what);
        return false;
    }
    std::printf("committed \"%s\" in the %s\n", text.c_str(), what);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: save_driver ENTRY_TEXT ROW_TEXT\n");
        return 2;
    }
    HWND main = nullptr;
    if (!WaitFor([&] { return (main = FindWindowA("LorvoCalMainFrame", "LorvoCal")) != nullptr; }, 60000)) {
        std::fprintf(stderr, "no main window of LorvoCal\n");
        return 1;
    }
    if (!TypeAndCommit(main, ID_VIEW_TODAY, false, argv[1], "day planner of today"))
        return 1;
    if (!TypeAndCommit(main, ID_VIEW_TODOLIST, true, argv[2], "to-do list"))
        return 1;
    std::fflush(stdout);
    return 0;
}

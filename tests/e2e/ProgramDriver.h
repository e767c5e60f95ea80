// What the helpers that drive the running LorvoCal from outside share:
// finding its windows, waiting, posting keys and typing an entry into the
// editor of the window that a main-window command opens. Every character
// and key is posted, so it passes the program's own message loop.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

#include "res/resource.h"

namespace e2e {

// The slot editor and the to-do row editor share their control id.
constexpr int kEditorId = IDC_DP_SLOT_EDITOR;
static_assert(IDC_TODO_ROW_EDITOR == IDC_DP_SLOT_EDITOR, "one id finds both editors");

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

// The program's main window, waited for up to a minute; null when it never came.
inline HWND FindMainWindow()
{
    HWND main = nullptr;
    WaitFor([&] { return (main = FindWindowA("LorvoCalMainFrame", "LorvoCal")) != nullptr; }, 60000);
    return main;
}

struct EditorSearch {
    DWORD process;
    bool toDo;  // the to-do list, or a day planner
    HWND window;
};

inline std::string TitleOf(HWND hwnd)
{
    char text[256] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

inline BOOL CALLBACK FindEditorWindow(HWND hwnd, LPARAM param)
{
    EditorSearch& f = *reinterpret_cast<EditorSearch*>(param);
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

inline HWND FindEditorOf(DWORD process, bool toDo)
{
    HWND editor = nullptr;
    WaitFor(
        [&] {
            EditorSearch f{process, toDo, nullptr};
            EnumWindows(FindEditorWindow, reinterpret_cast<LPARAM>(&f));
            editor = f.window ? GetDlgItem(f.window, kEditorId) : nullptr;
            return editor && IsWindowVisible(editor);
        },
        20000);
    return editor;
}

inline void PostKey(HWND to, UINT vk)
{
    const UINT scan = MapVirtualKeyA(vk, 0);
    PostMessageA(to, WM_KEYDOWN, vk, static_cast<LPARAM>(1 | (scan << 16)));
    PostMessageA(to, WM_KEYUP, vk, static_cast<LPARAM>(1 | (scan << 16) | (3u << 30)));
}

inline std::string EditorText(HWND editor)
{
    char text[512] = {};
    SendMessageTimeoutA(editor, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_BLOCK, 5000, nullptr);
    return text;
}

// Types text into the editor of the window that command opened, in place of
// what the editor held, then Enter. False, with the reason on stderr, when
// the window, the text or the Enter did not come.
inline bool TypeAndCommit(HWND main, UINT command, bool toDo, const std::string& text, const char* what)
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
    // A slot that already holds an entry opens with its text.
    SendMessageTimeoutA(editor, EM_SETSEL, 0, -1, SMTO_BLOCK, 5000, &result);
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
    return true;
}

}  // namespace e2e

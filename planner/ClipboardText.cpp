/*
 * Copies a string to the clipboard by creating a hidden multiline edit child of parent, one pixel
 * in size and far below the client area. The text is put in, all of it is selected, the control is
 * sent WM_COPY and is then destroyed; the result is false only when the control could not be
 * created.
 */
#include "planner/ClipboardText.h"

namespace planner {

bool CopyTextThroughEdit(HWND parent, int controlId, const std::string& text)
{
    HWND edit
        = CreateWindowExA(0, "EDIT", "", WS_CHILD | ES_MULTILINE, 0, 5000, 1, 1, parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)), GetModuleHandleA(nullptr), nullptr);
    if (!edit)
        return false;
    // Lifts the edit's default text limit, so a long day's text is not cut short before the copy.
    SendMessageA(edit, EM_LIMITTEXT, 0, 0);
    SetWindowTextA(edit, text.c_str());
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, EM_SCROLLCARET, 0, 0);
    SendMessageA(edit, WM_COPY, 0, 0);
    DestroyWindow(edit);
    return true;
}

}  // namespace planner

/*
 * Plays a test's expected modal dialogs in order through the framework's dialog driver hook, and
 * gives drivers helpers that act on controls by sending them messages. A DialogScript takes the
 * hook while it lives; scripts stack through m_outer and g_current, and the destructor hands the
 * hook back to the outer script or to the default, which fails every dialog. Run takes the next
 * expectation, checks its template id and calls its driver; a dialog beyond the script or of the
 * wrong id fails the test and is cancelled.
 */
#include "tests/gui/harness/DialogScript.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include "tests/gui/harness/Pump.h"

namespace gui {

namespace {
// The innermost live script; a new script saves it as its outer one.
DialogScript* g_current = nullptr;

void Unscripted(fw::Dialog& dialog)
{
    ADD_FAILURE() << "unexpected dialog " << dialog.TemplateId();
    dialog.EndDialog(IDCANCEL);
}
}  // namespace

void DialogScript::InstallDefault() { fw::SetDialogDriverHook(&Unscripted); }

DialogScript::DialogScript() : m_outer(g_current)
{
    g_current = this;
    fw::SetDialogDriverHook([this](fw::Dialog& d) { Run(d); });
}

// Scripts must end in the reverse order of their creation, since each one restores the hook of the
// script it found on entry.
DialogScript::~DialogScript()
{
    for (size_t i = m_next; i < m_expected.size(); ++i)
        ADD_FAILURE() << "expected dialog " << m_expected[i].templateId << " never opened";
    g_current = m_outer;
    if (m_outer != nullptr) {
        DialogScript* outer = m_outer;
        fw::SetDialogDriverHook([outer](fw::Dialog& d) { outer->Run(d); });
    } else {
        InstallDefault();
    }
}

void DialogScript::Expect(UINT templateId, DialogDriver driver)
{
    m_expected.push_back({templateId, std::move(driver)});
}

// A mismatched dialog still uses up its expectation, so later dialogs are compared with the
// entries after it.
void DialogScript::Run(fw::Dialog& dialog)
{
    if (m_next >= m_expected.size()) {
        Unscripted(dialog);
        return;
    }
    // Moved out first: the driver may open further dialogs of this script.
    Expected expected = std::move(m_expected[m_next++]);
    if (expected.templateId != dialog.TemplateId()) {
        ADD_FAILURE() << "dialog " << dialog.TemplateId() << " opened where " << expected.templateId << " was expected";
        dialog.EndDialog(IDCANCEL);
        return;
    }
    expected.driver(dialog);
}

void SetItemText(HWND parent, int id, const std::string& text) { SetDlgItemTextA(parent, id, text.c_str()); }

std::string ItemText(HWND parent, int id)
{
    HWND item = GetDlgItem(parent, id);
    const int length = GetWindowTextLengthA(item);
    // Room for the NUL as well: for "abc" the length is 3, the buffer 4, and GetWindowTextA's
    // count of 3 trims it back to "abc".
    std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    const int got = GetWindowTextA(item, &text[0], length + 1);
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    return text;
}

void Click(HWND parent, int id) { SendMessageA(GetDlgItem(parent, id), BM_CLICK, 0, 0); }

void SendCommand(HWND parent, int id, UINT code)
{
    // The lParam carries the control's handle, as a real notification from that control does.
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(GetDlgItem(parent, id)));
}

void SetChecked(HWND parent, int id, bool checked)
{
    SendMessageA(GetDlgItem(parent, id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool IsChecked(HWND parent, int id) { return SendMessageA(GetDlgItem(parent, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void SetPickerTime(HWND parent, int id, const SYSTEMTIME& st)
{
    SendMessageA(GetDlgItem(parent, id), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
}

SYSTEMTIME PickerTime(HWND parent, int id)
{
    SYSTEMTIME st{};
    SendMessageA(GetDlgItem(parent, id), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
    return st;
}

int FocusedId()
{
    HWND focus = GetFocus();
    return focus ? GetDlgCtrlID(focus) : 0;
}

std::pair<int, int> EditSelection(HWND parent, int id)
{
    DWORD start = 0, end = 0;
    SendMessageA(GetDlgItem(parent, id), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

// Measures in the edit's own font against the width of its formatting rectangle; the old font is
// selected back before the DC is released.
bool FitsInEdit(HWND edit, const std::string& text)
{
    RECT area{};
    SendMessageA(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    HDC dc = GetDC(edit);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(edit, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(edit, dc);
    // Only the width is compared; the text's height is not checked.
    return extent.cx <= area.right - area.left;
}

}  // namespace gui

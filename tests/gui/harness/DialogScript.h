// Drivers for real modal dialogs. A test expects dialogs in the order they
// open, each by template id with a driver that runs inside the dialog's own
// modal loop right after its initialisation: it sets controls through
// messages and presses buttons. A dialog nobody expected fails the test and
// is cancelled; a driver never used fails the test at the script's end.
//
// A driver that ends the dialog (Click(IDOK) on valid data) returns into
// the loop, which then finishes DoModal. Keys posted by PostKey are handled
// by the dialog manager after the driver returns.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "fw/core/LocalTime.h"
#include "fw/win/Dialog.h"
#include "tests/gui/harness/Keyboard.h"

namespace gui {

using DialogDriver = std::function<void(fw::Dialog&)>;

class DialogScript {
public:
    DialogScript();
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    void Expect(UINT templateId, DialogDriver driver);
    size_t Pending() const { return m_expected.size() - m_next; }

    static void InstallDefault();

private:
    struct Expected {
        UINT templateId;
        DialogDriver driver;
    };
    void Run(fw::Dialog& dialog);

    std::vector<Expected> m_expected;
    size_t m_next = 0;
    DialogScript* m_outer = nullptr;
};

// Control helpers for drivers (and for tests of plain windows).
void SetItemText(HWND parent, int id, const std::string& text);
std::string ItemText(HWND parent, int id);
// BM_CLICK: the button behaves as if clicked (check boxes toggle, radio
// buttons check, push buttons send their command).
void Click(HWND parent, int id);
// WM_COMMAND as a control with this id would send it.
void SendCommand(HWND parent, int id, UINT code = BN_CLICKED);
void SetChecked(HWND parent, int id, bool checked);
bool IsChecked(HWND parent, int id);
void SetPickerTime(HWND parent, int id, const SYSTEMTIME& st);
SYSTEMTIME PickerTime(HWND parent, int id);
// The id of the control with the focus (0 when none).
int FocusedId();
// The selection of an edit control as (start, end).
std::pair<int, int> EditSelection(HWND parent, int id);
// Whether text, in the edit's own font, fits inside the edit's text area.
bool FitsInEdit(HWND edit, const std::string& text);

}  // namespace gui

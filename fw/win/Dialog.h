// Modal dialogs from resource templates. The dialog window is bound to the
// object like any framework window (typed handlers, Default() goes to the
// dialog manager); OnOK validates through the data exchange and then ends
// the dialog; Esc and the close box end it with IDCANCEL; Enter presses the
// default button. Commands a dialog's table does not hold from 0x8000 up
// take its owner's route before the application's.
#pragma once

#include <windows.h>

#include <functional>

#include "fw/win/DataExchange.h"
#include "fw/win/Window.h"

namespace fw {

class Dialog : public Window {
public:
    explicit Dialog(UINT templateId);
    ~Dialog() override;

    static const RuntimeClass& ClassInfo();
    const RuntimeClass& GetRuntimeClass() const override;

    // Runs the dialog. The owner is the given window or else the active
    // one, raised to its last active pop-up; it is disabled while the dialog
    // runs. Returns what EndDialog was given, -1 when the template is missing.
    INT_PTR DoModal(HWND owner = nullptr);
    UINT TemplateId() const { return m_templateId; }

    // Runs DoDataExchange; false when a value was refused.
    bool UpdateData(bool save = true);
    bool InExchange() const { return m_inExchange; }
    void EndDialog(INT_PTR result);
    // Sets the dialog's small icon from an icon resource at 16 x 16.
    void SetSmallIcon(UINT iconId);

protected:
    // The base fills the controls; true lets the system focus the first
    // control, false means the dialog set the focus itself.
    virtual bool OnInitDialog();
    virtual void DoDataExchange(DataExchange& dx);
    virtual void OnOK();
    virtual void OnCancel();

    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    // The dialog's own table, then (ids 0x8000 to 0xEFFF) its owner's
    // route, then the application.
    bool RouteCommand(UINT id, CommandUpdate* update) override;
    void OnClose() override;

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    UINT m_templateId;
    bool m_inExchange = false;
    HICON m_smallIcon = nullptr;
};

// Test seam: called inside every modal dialog's loop right after its
// initialisation (tests set controls and press buttons from here). Empty:
// nothing runs.
using DialogDriverHook = std::function<void(Dialog&)>;
void SetDialogDriverHook(DialogDriverHook hook);

}  // namespace fw

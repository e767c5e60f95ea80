#include "fw/win/Dialog.h"

#include "fw/win/App.h"
#include "fw/win/ModalGuard.h"
#include "fw/win/ModalOwner.h"
#include "fw/win/ReservedIds.h"

namespace fw {

namespace {

DialogDriverHook& DriverHook()
{
    static DialogDriverHook hook;
    return hook;
}

UINT DriverMessage()
{
    static const UINT msg = RegisterWindowMessageA("FwRunDialogDriver");
    return msg;
}

}  // namespace

void SetDialogDriverHook(DialogDriverHook hook) { DriverHook() = std::move(hook); }

const RuntimeClass& Dialog::ClassInfo()
{
    static const RuntimeClass info{"Dialog"};
    return info;
}
const RuntimeClass& Dialog::GetRuntimeClass() const { return ClassInfo(); }

Dialog::Dialog(UINT templateId) : m_templateId(templateId) { }

Dialog::~Dialog()
{
    if (m_smallIcon != nullptr)
        DestroyIcon(m_smallIcon);
}

INT_PTR Dialog::DoModal(HWND owner)
{
    ModalLoop loop;
    return DialogBoxParamA(App::Instance(), MAKEINTRESOURCEA(m_templateId), ModalOwner(owner), &Dialog::DialogProc,
                           reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK Dialog::DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Only WM_INITDIALOG is answered here: it binds the object and puts the
    // framework's procedure in front of the dialog manager, so every later
    // message takes the same path as in any other window, and the dialog
    // manager (which calls this procedure again) gets FALSE: "not handled".
    if (msg != WM_INITDIALOG || FromHandle(hwnd) != nullptr)
        return FALSE;
    Dialog* self = reinterpret_cast<Dialog*>(lParam);
    self->Attach(hwnd);
    self->SetOriginalProc(reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Window::WindowProc))));
    const LRESULT focusDefault = SendMessageA(hwnd, WM_INITDIALOG, wParam, lParam);
    if (DriverHook() && IsWindow(hwnd))
        PostMessageA(hwnd, DriverMessage(), 0, 0);
    return focusDefault != 0 ? TRUE : FALSE;
}

LRESULT Dialog::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_INITDIALOG)
        return OnInitDialog() ? TRUE : FALSE;
    if (msg == DriverMessage()) {
        // The modal loop shows the dialog once its queue is empty; the
        // driver acts on it as the user would, so it shows it first.
        if (!IsWindowVisible(Handle())) {
            ShowWindow(Handle(), SW_SHOWNORMAL);
            UpdateWindow(Handle());
        }
        DialogDriverHook hook = DriverHook();
        if (hook)
            hook(*this);
        return 0;
    }
    // Filling or reading the controls makes them notify; those are not the
    // user's doing and must not run the dialog's reactions.
    if (m_inExchange && ((msg == WM_COMMAND && lParam != 0) || msg == WM_NOTIFY))
        return Default();
    return Window::HandleMessage(msg, wParam, lParam);
}

bool Dialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void Dialog::DoDataExchange(DataExchange&) { }

bool Dialog::UpdateData(bool save)
{
    const bool outer = m_inExchange;
    m_inExchange = true;
    DataExchange dx(Handle(), save);
    try {
        DoDataExchange(dx);
    } catch (...) {
        m_inExchange = outer;
        throw;
    }
    m_inExchange = outer;
    return !dx.Failed();
}

void Dialog::OnOK()
{
    if (UpdateData(true))
        EndDialog(IDOK);
}

void Dialog::OnCancel() { EndDialog(IDCANCEL); }

void Dialog::EndDialog(INT_PTR result) { ::EndDialog(Handle(), result); }

bool Dialog::OnCommand(UINT id, UINT code, HWND control)
{
    // OK and Cancel by id only: other ids that equal system ones (IDYES...)
    // are plain controls.
    if (code == BN_CLICKED || control == nullptr) {
        if (id == IDOK) {
            OnOK();
            return true;
        }
        if (id == IDCANCEL) {
            OnCancel();
            return true;
        }
    }
    return Window::OnCommand(id, code, control);
}

bool Dialog::RouteCommand(UINT id, CommandUpdate* update)
{
    if (OnCmdMsg(id, update))
        return true;
    // Command ids (0x8000 up, below the system's) the dialog does not know
    // take its owner's route, and only then reach the application.
    if (id >= FW_FIRST_ROUTED_COMMAND && id <= FW_LAST_ROUTED_COMMAND) {
        Window* owner = FromHandle(GetWindow(Handle(), GW_OWNER));
        if (owner != nullptr && owner->RouteCommand(id, update))
            return true;
    }
    App* app = App::Current();
    return app != nullptr && app->OnCmdMsg(id, update);
}

void Dialog::OnClose() { Send(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }

void Dialog::SetSmallIcon(UINT iconId)
{
    HICON icon = static_cast<HICON>(
        LoadImageA(App::Instance(), MAKEINTRESOURCEA(iconId), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
    if (icon == nullptr)
        return;
    Send(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    if (m_smallIcon != nullptr)
        DestroyIcon(m_smallIcon);
    m_smallIcon = icon;
}

}  // namespace fw

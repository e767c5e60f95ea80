/*
 * Binds Window objects to window handles through a window property and turns each message into a
 * call to a virtual On handler. WindowProc finds the bound object, or the object whose CreateEx is
 * running, and Dispatch pushes a Frame on its own stack and runs HandleMessage behind the
 * exception barrier. On WM_NCDESTROY, Dispatch unbinds the handle and forgets the handle's
 * callback timers. An auto-deleting object is deleted only when no handler frame and no modal
 * guard of it remains, either at the end of Dispatch or, after EndModal, from a zero-delay thread
 * timer. Default() passes the current message on, and menu commands route through OnCmdMsg to the
 * App.
 */
#include "fw/win/Window.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "fw/win/App.h"
#include "fw/win/ModalGuard.h"
#include "fw/win/Timers.h"

namespace fw {

namespace {

// The property that holds the Window* bound to a handle; FromHandle, Attach, Detach and Dispatch
// read or remove it.
const char kBindingProp[] = "fw.Window";
const char kDefaultClass[] = "FwWindow";

// The object whose CreateWindowEx is running: messages that come before
// WM_NCCREATE (WM_GETMINMAXINFO) already reach it.
thread_local Window* t_creating = nullptr;

// What a message answers when its handler threw: creation fails, a paint
// request is validated so it does not come back at once, everything else
// counts as handled.
LRESULT ResultAfterException(HWND hwnd, UINT msg)
{
    switch (msg) {
    case WM_NCCREATE:
        // FALSE from WM_NCCREATE and -1 from WM_CREATE make CreateWindowExA return null, so
        // CreateEx sees the failure.
        return FALSE;
    case WM_CREATE:
        return -1;
    case WM_PAINT:
        ValidateRect(hwnd, nullptr);
        return 0;
    default:
        return 0;
    }
}

}  // namespace

// One message being handled. Lives on the stack of the window procedure, so
// that the object may be deleted by its own handler.
struct Window::Frame {
    // The next outer frame of the same object: messages sent from inside a handler stack up, and
    // m_frame points at the innermost one.
    Frame* prev;
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result = 0;             // of Default()
    bool useDefaultResult = false;  // a handler without a result of its own ran
    // Set by the destructor on every live frame, so Dispatch stops touching the object once the
    // handler that deleted it returns.
    bool objectGone = false;
};

const RuntimeClass& Window::ClassInfo()
{
    static const RuntimeClass info{"Window"};
    return info;
}
const RuntimeClass& Window::GetRuntimeClass() const { return ClassInfo(); }

namespace {

// Objects whose last modal guard ended after their window went. The code
// that ran the loop may still be on the stack, so they are deleted from the
// message loop.
std::vector<Window*>& WindowsToDelete()
{
    static std::vector<Window*> windows;
    return windows;
}

// A thread timer set by EndModal with id 0, so the system picks the id; it is killed at once so
// that it fires once. The queue is swapped out first, so a destructor that removes itself from the
// queue works on the new, separate vector.
void CALLBACK DeleteWindowsProc(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    std::vector<Window*> windows;
    windows.swap(WindowsToDelete());
    for (Window* w : windows)
        delete w;
}

}  // namespace

Window::Window() = default;

Window::~Window()
{
    // Dispatch checks objectGone after each handler returns, so frames of this object still on the
    // stack stop using it.
    for (Frame* f = m_frame; f != nullptr; f = f->prev)
        f->objectGone = true;
    // Each watch sees null instead of a pointer to the deleted object.
    for (WindowWatch* w = m_watches; w != nullptr; w = w->m_next)
        w->m_window = nullptr;
    m_watches = nullptr;
    // A queued object deleted some other way takes itself out of the queue, so DeleteWindowsProc
    // does not delete it a second time.
    if (m_deleteQueued) {
        auto& queued = WindowsToDelete();
        queued.erase(std::remove(queued.begin(), queued.end(), this), queued.end());
    }
    if (m_hwnd != nullptr) {
        HWND hwnd = m_hwnd;
        // Unbind first: no message may reach a half-destroyed object.
        Detach();
        // IsWindow avoids destroying a handle that no longer exists.
        if (IsWindow(hwnd))
            ::DestroyWindow(hwnd);
    }
}

Window* Window::FromHandle(HWND hwnd)
{
    // Null for a handle without the property, such as a window that no Window object was bound to.
    if (hwnd == nullptr)
        return nullptr;
    return static_cast<Window*>(GetPropA(hwnd, kBindingProp));
}

void Window::Attach(HWND hwnd)
{
    m_hwnd = hwnd;
    // The property is how WindowProc and FromHandle find the object for every later message.
    SetPropA(hwnd, kBindingProp, this);
}

void Window::Detach()
{
    if (m_hwnd == nullptr)
        return;
    // The original procedure goes back before the unbinding, so the control keeps working without
    // this object.
    if (m_originalProc != nullptr) {
        SetWindowLongPtrA(m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_originalProc));
        m_originalProc = nullptr;
    }
    RemovePropA(m_hwnd, kBindingProp);
    m_hwnd = nullptr;
}

// The default accepts the structure unchanged. A false result makes CreateEx fail without creating
// the window or deleting the object.
bool Window::PreCreateWindow(CREATESTRUCTA&) { return true; }

bool Window::CreateEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y, int cx,
                      int cy, HWND parent, HMENU menu)
{
    // The structure lets PreCreateWindow change the class, style or geometry before creation; this
    // object travels as the creation parameter.
    CREATESTRUCTA cs{};
    cs.dwExStyle = exStyle;
    cs.lpszClass = className ? className : DefaultWindowClass();
    cs.lpszName = title;
    cs.style = static_cast<LONG>(style);
    cs.x = x;
    cs.y = y;
    cs.cx = cx;
    cs.cy = cy;
    cs.hwndParent = parent;
    cs.hMenu = menu;
    cs.hInstance = App::Instance();
    cs.lpCreateParams = this;
    if (!PreCreateWindow(cs))
        return false;
    // Saved and restored, so a window created from inside another window's creation handlers binds
    // to its own object, and the outer one is found again afterwards.
    Window* outer = t_creating;
    t_creating = this;
    // Keeps Dispatch from marking the object for deletion on a WM_NCDESTROY that arrives during
    // creation (a refused WM_CREATE). The failure path below deletes it instead, so it is deleted
    // only once.
    m_creating = true;
    HWND hwnd = CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, this);
    t_creating = outer;
    m_creating = false;
    if (hwnd == nullptr) {
        // A refused creation ends the object the caller handed over, like a
        // destruction does.
        if (m_autoDelete)
            delete this;
        return false;
    }
    return true;
}

bool Window::SubclassWindow(HWND hwnd)
{
    // Refuses a null handle, an object that is already bound, or a handle already bound to another
    // object.
    if (hwnd == nullptr || m_hwnd != nullptr || FromHandle(hwnd) != nullptr)
        return false;
    Attach(hwnd);
    // The procedure is replaced after Attach, so the first message through WindowProc already
    // finds the object.
    m_originalProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Window::WindowProc)));
    return true;
}

HWND Window::UnsubclassWindow()
{
    HWND hwnd = m_hwnd;
    Detach();
    return hwnd;
}

// False when the object is unbound. An auto-deleting object ends later, through WM_NCDESTROY in
// Dispatch.
bool Window::DestroyWindow() { return m_hwnd != nullptr && ::DestroyWindow(m_hwnd) != FALSE; }

LRESULT CALLBACK Window::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Window* self = FromHandle(hwnd);
    // Messages that come before the binding (WM_GETMINMAXINFO, WM_NCCREATE) bind the handle to the
    // object whose CreateEx is running. The m_hwnd check stops that object from taking a second
    // handle, such as a window of this class made with plain CreateWindowEx from its handlers.
    if (self == nullptr && t_creating != nullptr && t_creating->m_hwnd == nullptr) {
        self = t_creating;
        self->Attach(hwnd);
    }
    if (self == nullptr)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    return Dispatch(self, hwnd, msg, wParam, lParam);
}

LRESULT Window::Dispatch(Window* self, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The frame lives on this stack. When a handler deletes the object, the frame is not unlinked,
    // because m_frame went with the object.
    Frame frame{self->m_frame, hwnd, msg, wParam, lParam};
    self->m_frame = &frame;
    LRESULT result = 0;
    // When the handler throws, the second function gives the answer instead.
    CallBehindBarrier([&] { result = self->HandleMessage(msg, wParam, lParam); },
                      [&] { result = ResultAfterException(hwnd, msg); });
    // For handlers without a result, the answer is what Default() stored in the frame. Example:
    // WM_PAINT through the base OnPaint answers DefWindowProc's result, and an override that never
    // calls Default() answers 0.
    if (frame.useDefaultResult)
        result = frame.result;
    if (frame.objectGone)
        return result;  // deleted by its own handler
    self->m_frame = frame.prev;
    // Only the bound handle's last message unbinds; a WM_NCDESTROY for a handle the object no
    // longer holds changes nothing.
    if (msg == WM_NCDESTROY && self->m_hwnd == hwnd) {
        if (self->m_originalProc != nullptr) {
            // The control is gone; nothing more to forward.
            self->m_originalProc = nullptr;
        }
        RemovePropA(hwnd, kBindingProp);
        ForgetCallbackTimers(hwnd);
        self->m_hwnd = nullptr;
        if (self->m_autoDelete && !self->m_creating)
            self->m_deletePending = true;
    }
    // An object destroyed from deep inside its own handlers is deleted when
    // the outermost of them returns; one with a modal loop still running on
    // its behalf, after that loop's guard.
    if (self->m_deletePending && self->m_frame == nullptr && self->m_modalDepth == 0)
        delete self;
    return result;
}

// Ends one modal guard. When the last guard ends after the window is gone and no handler of the
// object is on the stack, the object is queued and deleted from the message loop, because the code
// that ran the loop may still use it.
void Window::EndModal()
{
    // With a handler frame still active, m_deletePending stays set, and Dispatch deletes the
    // object when the outermost frame returns.
    if (--m_modalDepth > 0 || !m_deletePending || m_frame != nullptr)
        return;
    // Out of Dispatch's reach: a later message cannot come, the window is gone.
    m_deletePending = false;
    m_deleteQueued = true;
    WindowsToDelete().push_back(this);
    ::SetTimer(nullptr, 0, 0, &DeleteWindowsProc);
}

// Outside a message (no frame) the answer is 0. The result is also kept in the frame for handlers
// that return nothing.
LRESULT Window::Default()
{
    Frame* f = m_frame;
    if (f == nullptr)
        return 0;
    f->result = DefaultProc(f->msg, f->wParam, f->lParam);
    return f->result;
}

LRESULT Window::DefaultProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // A subclassed control's own procedure gets the message; otherwise DefWindowProcA does.
    if (m_originalProc != nullptr)
        return CallWindowProcA(m_originalProc, m_hwnd, msg, wParam, lParam);
    return DefWindowProcA(m_hwnd, msg, wParam, lParam);
}

namespace {
// Coordinates are sign-extended through short: a word of 0xFFFF, to the left of or above the
// origin, becomes -1 rather than 65535.
POINT PointOf(LPARAM lp)
{
    POINT pt{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
    return pt;
}
}  // namespace

// Cracks each message's parameters and calls the matching virtual; messages that are not listed go
// to Default(). Handlers with a bool result answer a fixed value on true and fall back to
// Default() on false.
LRESULT Window::HandleMessage(UINT msg, WPARAM wp, LPARAM lp)
{
    // Handlers without a result of their own answer what Default() gave
    // (0 when they did not call it).
    auto voidHandler = [this] { m_frame->useDefaultResult = true; };
    // In key messages, the low word of lParam is the repeat count and the high word holds the
    // flags; the other messages ignore both.
    const UINT repeat = LOWORD(lp);
    const UINT keyFlags = HIWORD(lp);
    switch (msg) {
    case WM_CREATE:
        return OnCreate(reinterpret_cast<CREATESTRUCTA*>(lp));
    case WM_DESTROY:
        voidHandler();
        OnDestroy();
        return 0;
    case WM_NCDESTROY:
        voidHandler();
        OnNcDestroy();
        return 0;
    case WM_PAINT:
        voidHandler();
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return OnEraseBkgnd(reinterpret_cast<HDC>(wp)) ? 1 : 0;
    case WM_SIZE: {
        // WM_SIZE and WM_MOVE run the default first and their base handlers are empty, so
        // overrides do not call Default().
        LRESULT r = Default();
        OnSize(static_cast<UINT>(wp), static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
        return r;
    }
    case WM_MOVE: {
        LRESULT r = Default();
        OnMove(static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
        return r;
    }
    case WM_TIMER:
        voidHandler();
        OnTimer(static_cast<UINT_PTR>(wp));
        return 0;
    case WM_LBUTTONDOWN:
        voidHandler();
        OnLButtonDown(static_cast<UINT>(wp), PointOf(lp));
        return 0;
    case WM_LBUTTONUP:
        voidHandler();
        OnLButtonUp(static_cast<UINT>(wp), PointOf(lp));
        return 0;
    case WM_LBUTTONDBLCLK:
        voidHandler();
        OnLButtonDblClk(static_cast<UINT>(wp), PointOf(lp));
        return 0;
    case WM_RBUTTONDOWN:
        voidHandler();
        OnRButtonDown(static_cast<UINT>(wp), PointOf(lp));
        return 0;
    case WM_RBUTTONUP:
        voidHandler();
        OnRButtonUp(static_cast<UINT>(wp), PointOf(lp));
        return 0;
    case WM_RBUTTONDBLCLK:
        voidHandler();
        OnRButtonDblClk(static_cast<UINT>(wp), PointOf(lp));
        return 0;
    case WM_MOUSEMOVE:
        voidHandler();
        OnMouseMove(static_cast<UINT>(wp), PointOf(lp));
        return 0;
    case WM_MOUSEWHEEL:
        voidHandler();
        OnMouseWheel(LOWORD(wp), static_cast<short>(HIWORD(wp)), PointOf(lp));
        return 0;
    case WM_KEYDOWN:
        voidHandler();
        OnKeyDown(static_cast<UINT>(wp), repeat, keyFlags);
        return 0;
    case WM_KEYUP:
        voidHandler();
        OnKeyUp(static_cast<UINT>(wp), repeat, keyFlags);
        return 0;
    case WM_CHAR:
        voidHandler();
        OnChar(static_cast<UINT>(wp), repeat, keyFlags);
        return 0;
    case WM_SYSKEYDOWN:
        voidHandler();
        OnSysKeyDown(static_cast<UINT>(wp), repeat, keyFlags);
        return 0;
    case WM_VSCROLL:
        voidHandler();
        OnVScroll(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp));
        return 0;
    case WM_HSCROLL:
        voidHandler();
        OnHScroll(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp));
        return 0;
    case WM_ACTIVATE:
        voidHandler();
        OnActivate(LOWORD(wp), reinterpret_cast<HWND>(lp), HIWORD(wp) != 0);
        return 0;
    case WM_ACTIVATEAPP:
        voidHandler();
        OnActivateApp(wp != 0, static_cast<DWORD>(lp));
        return 0;
    case WM_SETFOCUS:
        voidHandler();
        OnSetFocus(reinterpret_cast<HWND>(wp));
        return 0;
    case WM_KILLFOCUS:
        voidHandler();
        OnKillFocus(reinterpret_cast<HWND>(wp));
        return 0;
    case WM_SYSCOMMAND:
        voidHandler();
        OnSysCommand(static_cast<UINT>(wp), lp);
        return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<LRESULT>(
            OnCtlColor(reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp), msg - WM_CTLCOLORMSGBOX));
    case WM_INITMENUPOPUP:
        voidHandler();
        OnInitMenuPopup(reinterpret_cast<HMENU>(wp), LOWORD(lp), HIWORD(lp) != 0);
        return 0;
    case WM_MEASUREITEM:
        if (OnMeasureItem(static_cast<UINT>(wp), reinterpret_cast<MEASUREITEMSTRUCT*>(lp)))
            return TRUE;
        return Default();
    case WM_DRAWITEM:
        if (OnDrawItem(static_cast<UINT>(wp), reinterpret_cast<DRAWITEMSTRUCT*>(lp)))
            return TRUE;
        return Default();
    case WM_MENUCHAR:
        return OnMenuChar(LOWORD(wp), HIWORD(wp), reinterpret_cast<HMENU>(lp));
    case WM_MENUSELECT:
        voidHandler();
        OnMenuSelect(LOWORD(wp), HIWORD(wp), reinterpret_cast<HMENU>(lp));
        return 0;
    case WM_CONTEXTMENU:
        voidHandler();
        OnContextMenu(reinterpret_cast<HWND>(wp), PointOf(lp));
        return 0;
    case WM_COMMAND:
        // A routed command answers 0; an unrouted one gets Default()'s answer.
        if (OnCommand(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp)))
            return 0;
        return Default();
    case WM_NOTIFY: {
        LRESULT r = 0;
        // r is the answer for a notification that the handler takes.
        if (OnNotify(reinterpret_cast<NMHDR*>(lp), r))
            return r;
        return Default();
    }
    case WM_CLOSE:
        voidHandler();
        OnClose();
        return 0;
    case WM_QUERYENDSESSION:
        return OnQueryEndSession() ? TRUE : FALSE;
    case WM_ENDSESSION:
        voidHandler();
        OnEndSession(wp != 0);
        return 0;
    case WM_SHOWWINDOW:
        voidHandler();
        OnShowWindow(wp != 0, static_cast<UINT>(lp));
        return 0;
    case WM_GETMINMAXINFO:
        voidHandler();
        OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lp));
        return 0;
    case WM_SETCURSOR:
        return OnSetCursor(reinterpret_cast<HWND>(wp), LOWORD(lp), HIWORD(lp)) ? TRUE : FALSE;
    case WM_CAPTURECHANGED:
        voidHandler();
        OnCaptureChanged(reinterpret_cast<HWND>(lp));
        return 0;
    case WM_WINDOWPOSCHANGED:
        voidHandler();
        OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lp));
        return 0;
    default:
        return Default();
    }
}

// Each base handler passes the message on through Default(), so an override keeps the default
// behaviour by calling the base handler.
int Window::OnCreate(CREATESTRUCTA*) { return static_cast<int>(Default()); }
void Window::OnDestroy() { Default(); }
void Window::OnNcDestroy() { Default(); }
void Window::OnPaint() { Default(); }
bool Window::OnEraseBkgnd(HDC) { return Default() != 0; }
void Window::OnSize(UINT, int, int) { }
void Window::OnMove(int, int) { }
void Window::OnTimer(UINT_PTR) { Default(); }
void Window::OnLButtonDown(UINT, POINT) { Default(); }
void Window::OnLButtonUp(UINT, POINT) { Default(); }
void Window::OnLButtonDblClk(UINT, POINT) { Default(); }
void Window::OnRButtonDown(UINT, POINT) { Default(); }
void Window::OnRButtonUp(UINT, POINT) { Default(); }
void Window::OnRButtonDblClk(UINT, POINT) { Default(); }
void Window::OnMouseMove(UINT, POINT) { Default(); }
void Window::OnMouseWheel(UINT, short, POINT) { Default(); }
void Window::OnKeyDown(UINT, UINT, UINT) { Default(); }
void Window::OnKeyUp(UINT, UINT, UINT) { Default(); }
void Window::OnChar(UINT, UINT, UINT) { Default(); }
void Window::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void Window::OnVScroll(UINT, UINT, HWND) { Default(); }
void Window::OnHScroll(UINT, UINT, HWND) { Default(); }
void Window::OnActivate(UINT, HWND, bool) { Default(); }
void Window::OnActivateApp(bool, DWORD) { Default(); }
void Window::OnSetFocus(HWND) { Default(); }
void Window::OnKillFocus(HWND) { Default(); }
void Window::OnSysCommand(UINT, LPARAM) { Default(); }
HBRUSH Window::OnCtlColor(HDC, HWND, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
// Before a popup shows, its items are enabled, grayed or checked through command routing; the
// system menu is left alone.
void Window::OnInitMenuPopup(HMENU menu, UINT, bool systemMenu)
{
    if (!systemMenu)
        UpdateMenuCommands(*this, menu);
    Default();
}
// False leaves owner-drawn items to Default().
bool Window::OnMeasureItem(UINT, MEASUREITEMSTRUCT*) { return false; }
bool Window::OnDrawItem(UINT, DRAWITEMSTRUCT*) { return false; }
LRESULT Window::OnMenuChar(UINT, UINT, HMENU) { return Default(); }
void Window::OnMenuSelect(UINT, UINT, HMENU) { Default(); }
void Window::OnContextMenu(HWND, POINT) { Default(); }
bool Window::OnCommand(UINT id, UINT code, HWND control)
{
    // Menus and accelerators come without a control; a button's click is a
    // command too. Other notifications are the control's own business.
    if (control == nullptr || code == BN_CLICKED)
        return RouteCommand(id, nullptr);
    return false;
}
bool Window::OnNotify(NMHDR*, LRESULT&) { return false; }
void Window::OnClose() { Default(); }
bool Window::OnQueryEndSession() { return Default() != 0; }
void Window::OnEndSession(bool) { Default(); }
void Window::OnShowWindow(bool, UINT) { Default(); }
void Window::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
bool Window::OnSetCursor(HWND, UINT, UINT) { return Default() != 0; }
void Window::OnCaptureChanged(HWND) { Default(); }
void Window::OnWindowPosChanged(WINDOWPOS*) { Default(); }

// The window's own command handlers come first, then the App's. The result is false when neither
// handles the id or there is no current App.
bool Window::RouteCommand(UINT id, CommandUpdate* update)
{
    if (OnCmdMsg(id, update))
        return true;
    App* app = App::Current();
    return app != nullptr && app->OnCmdMsg(id, update);
}

void UpdateMenuCommands(Window& target, HMENU menu)
{
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        const UINT id = GetMenuItemID(menu, i);
        if (id == 0 || id == static_cast<UINT>(-1))
            continue;  // separator or sub-menu
        CommandUpdate u;
        u.id = id;
        // Items that no handler knows keep their current state.
        if (!target.RouteCommand(id, &u))
            continue;
        EnableMenuItem(menu, static_cast<UINT>(i), MF_BYPOSITION | (u.enabled ? MF_ENABLED : MF_GRAYED));
        // checkSet lets a handler leave the check mark untouched.
        if (u.checkSet)
            CheckMenuItem(menu, static_cast<UINT>(i), MF_BYPOSITION | (u.checked ? MF_CHECKED : MF_UNCHECKED));
    }
}

std::string Window::GetText() const { return WindowText(m_hwnd); }

std::string WindowText(HWND window)
{
    const int length = GetWindowTextLengthA(window);
    // One extra byte for the NUL; the string is then cut to what GetWindowTextA copied, which may
    // be fewer characters than the length reported. Example: "Hello" has length 5, the buffer is
    // 6, got is 5, and the result is "Hello"; on failure got is 0 and the text is empty.
    std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    const int got = GetWindowTextA(window, &text[0], length + 1);
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    return text;
}

void Window::SetText(const std::string& text) { SetWindowTextA(m_hwnd, text.c_str()); }

// The rectangle stays all zero if the call fails, for example on an unbound object.
RECT Window::ClientRect() const
{
    RECT r{};
    GetClientRect(m_hwnd, &r);
    return r;
}

RECT Window::WindowRect() const
{
    RECT r{};
    GetWindowRect(m_hwnd, &r);
    return r;
}

// Plain timers go through the shared timer facility too, so a test's timer hook sees them.
UINT_PTR Window::SetTimer(UINT_PTR id, UINT ms, TIMERPROC proc) { return SetWindowTimer(m_hwnd, id, ms, proc); }
// Also forgets a callback armed under the id, which would otherwise stay in
// the facility's map with no timer behind it.
bool Window::KillTimer(UINT_PTR id) { return KillWindowTimer(m_hwnd, id); }

namespace {

bool RegisterClassOnce(WNDCLASSEXA& wc)
{
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    // A class already registered for the module counts as success, so callers may register on
    // every use.
    if (GetClassInfoExA(App::Instance(), wc.lpszClassName, &existing))
        return true;
    wc.cbSize = sizeof wc;
    wc.hInstance = App::Instance();
    // Falls back to the arrow cursor when the caller gives none.
    if (!wc.hCursor)
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    return RegisterClassExA(&wc) != 0;
}

}  // namespace

// Every window of such a class enters through WindowProc and so can bind to a Window object.
bool RegisterWindowClass(const char* name, UINT style, HBRUSH background, HICON icon, HCURSOR cursor, HICON smallIcon)
{
    WNDCLASSEXA wc{};
    wc.style = style;
    wc.hIcon = icon;
    wc.hIconSm = smallIcon;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    wc.lpfnWndProc = &Window::WindowProc;
    return RegisterClassOnce(wc);
}

bool RegisterProcedureClass(const char* name, WNDPROC proc)
{
    WNDCLASSEXA wc{};
    wc.lpszClassName = name;
    wc.lpfnWndProc = proc;
    return RegisterClassOnce(wc);
}

const char* DefaultWindowClass()
{
    // The static's initializer registers the class on the first call only; its result is not
    // checked, so a failed registration shows up as a failing CreateEx.
    static const bool registered
        = RegisterWindowClass(kDefaultClass, CS_DBLCLKS, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    (void)registered;
    return kDefaultClass;
}

UINT RegisteredMessage(const char* name)
{
    // A registered message keeps its number for the whole session, and
    // callers ask on every message they handle.
    static std::map<std::string, UINT> known;
    auto found = known.find(name);
    if (found != known.end())
        return found->second;
    UINT id = RegisterWindowMessageA(name);
    // A failed registration (0) is not cached, so the next call tries again.
    if (id != 0)
        known.emplace(name, id);
    return id;
}

}  // namespace fw

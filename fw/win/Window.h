// The window base: a non-copyable object bound to its HWND. Every message
// passes HandleMessage, one switch into typed virtual handlers; a handler
// that is not overridden falls through to Default(), the window's default
// procedure (DefWindowProc, the dialog manager, or the original procedure
// of a subclassed control). No C++ exception leaves the window procedure.
#pragma once

#include <windows.h>

#include <string>

#include "fw/win/Commands.h"
#include "fw/win/ExceptionBarrier.h"
#include "fw/win/RuntimeClass.h"

namespace fw {

class WindowWatch;

class Window : public CommandTarget {
public:
    Window();
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    static const RuntimeClass& ClassInfo();
    virtual const RuntimeClass& GetRuntimeClass() const;

    HWND Handle() const { return m_hwnd; }
    operator HWND() const { return m_hwnd; }
    // The object bound to hwnd, or null.
    static Window* FromHandle(HWND hwnd);

    // Creates the window with this object bound from its very first message.
    // A null className uses the framework's own class (double clicks, arrow
    // cursor, window-colour background). PreCreateWindow may change any
    // field first.
    bool CreateEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y, int cx, int cy,
                  HWND parent, HMENU menu = nullptr);
    virtual bool PreCreateWindow(CREATESTRUCTA& cs);

    // Binds this object to an existing window (a system control) and sends
    // its unhandled messages to the control's own procedure.
    bool SubclassWindow(HWND hwnd);
    // Gives the window its own procedure back and unbinds the object.
    HWND UnsubclassWindow();

    // Deleted by the framework after WM_NCDESTROY (frame windows, pop-ups).
    void SetAutoDelete(bool on) { m_autoDelete = on; }
    bool AutoDelete() const { return m_autoDelete; }

    bool DestroyWindow();

    // A modal loop runs on this window's behalf (fw::ModalGuard): while it
    // does, an auto-deleting object whose window went is kept, and deleted
    // from the message loop once the last guard has ended.
    bool IsBusy() const { return m_modalDepth > 0; }

    // The procedure of every framework window class and subclassed control.
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    // The message switch. Override to handle a message that has no typed
    // handler (registered messages, WM_USER+n) and call the base for the rest.
    virtual LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    // The default processing of the message being handled.
    LRESULT Default();

    // Commands of menus and accelerators (code 0 or 1) go along RouteCommand;
    // the route of a plain window is itself, then the application.
    virtual bool RouteCommand(UINT id, CommandUpdate* update);

    // Small conveniences used everywhere.
    std::string GetText() const;
    void SetText(const std::string& text);
    HWND Item(int id) const { return ::GetDlgItem(m_hwnd, id); }
    RECT ClientRect() const;
    RECT WindowRect() const;
    void Invalidate(bool erase = true) { ::InvalidateRect(m_hwnd, nullptr, erase ? TRUE : FALSE); }
    LRESULT Send(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const { return ::SendMessageA(m_hwnd, msg, wp, lp); }
    bool Post(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const { return ::PostMessageA(m_hwnd, msg, wp, lp) != FALSE; }
    UINT_PTR SetTimer(UINT_PTR id, UINT ms, TIMERPROC proc = nullptr);
    bool KillTimer(UINT_PTR id);

protected:
    // Typed handlers. The base versions do the default processing.
    virtual int OnCreate(CREATESTRUCTA* cs);  // -1 stops the creation
    virtual void OnDestroy();
    virtual void OnNcDestroy();
    virtual void OnPaint();
    virtual bool OnEraseBkgnd(HDC dc);  // true: erased
    // Called after the default processing of WM_SIZE / WM_MOVE.
    virtual void OnSize(UINT type, int cx, int cy);
    virtual void OnMove(int x, int y);
    virtual void OnTimer(UINT_PTR id);
    virtual void OnLButtonDown(UINT flags, POINT pt);
    virtual void OnLButtonUp(UINT flags, POINT pt);
    virtual void OnLButtonDblClk(UINT flags, POINT pt);
    virtual void OnRButtonDown(UINT flags, POINT pt);
    virtual void OnRButtonUp(UINT flags, POINT pt);
    virtual void OnRButtonDblClk(UINT flags, POINT pt);
    virtual void OnMouseMove(UINT flags, POINT pt);
    // pt in screen coordinates, as the message gives it.
    virtual void OnMouseWheel(UINT flags, short delta, POINT pt);
    virtual void OnKeyDown(UINT vk, UINT repeat, UINT flags);
    virtual void OnKeyUp(UINT vk, UINT repeat, UINT flags);
    virtual void OnChar(UINT ch, UINT repeat, UINT flags);
    virtual void OnSysKeyDown(UINT vk, UINT repeat, UINT flags);
    virtual void OnVScroll(UINT code, UINT pos, HWND scrollBar);
    virtual void OnHScroll(UINT code, UINT pos, HWND scrollBar);
    virtual void OnActivate(UINT state, HWND other, bool minimized);
    virtual void OnActivateApp(bool active, DWORD threadId);
    virtual void OnSetFocus(HWND previous);
    virtual void OnKillFocus(HWND next);
    virtual void OnSysCommand(UINT cmd, LPARAM lParam);
    // Every WM_CTLCOLOR* message; type is CTLCOLOR_EDIT, CTLCOLOR_DLG, ...
    // A null brush means default processing.
    virtual HBRUSH OnCtlColor(HDC dc, HWND control, UINT type);
    // The base enables and checks the items from the command route.
    virtual void OnInitMenuPopup(HMENU menu, UINT index, bool systemMenu);
    virtual bool OnMeasureItem(UINT controlId, MEASUREITEMSTRUCT* mis);
    virtual bool OnDrawItem(UINT controlId, DRAWITEMSTRUCT* dis);
    virtual LRESULT OnMenuChar(UINT ch, UINT flags, HMENU menu);
    virtual void OnMenuSelect(UINT item, UINT flags, HMENU menu);
    virtual void OnContextMenu(HWND window, POINT pt);
    // Returns true when handled. The base routes menu and accelerator
    // commands along RouteCommand.
    virtual bool OnCommand(UINT id, UINT code, HWND control);
    // Returns true when handled, with the message's result in result.
    virtual bool OnNotify(NMHDR* header, LRESULT& result);
    virtual void OnClose();
    virtual bool OnQueryEndSession();
    virtual void OnEndSession(bool ending);
    virtual void OnShowWindow(bool show, UINT status);
    virtual void OnGetMinMaxInfo(MINMAXINFO* info);
    virtual bool OnSetCursor(HWND window, UINT hitTest, UINT message);  // true: cursor set
    virtual void OnCaptureChanged(HWND newCapture);
    virtual void OnWindowPosChanged(WINDOWPOS* pos);

    // Where Default() goes; dialogs and subclassed controls change it.
    virtual LRESULT DefaultProc(UINT msg, WPARAM wParam, LPARAM lParam);

    void Attach(HWND hwnd);
    void Detach();
    WNDPROC OriginalProc() const { return m_originalProc; }
    void SetOriginalProc(WNDPROC proc) { m_originalProc = proc; }

private:
    struct Frame;
    friend class WindowWatch;
    friend class ModalGuard;
    static LRESULT Dispatch(Window* self, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void BeginModal() { ++m_modalDepth; }
    void EndModal();

    HWND m_hwnd = nullptr;
    WNDPROC m_originalProc = nullptr;
    bool m_autoDelete = false;
    bool m_deletePending = false;
    bool m_creating = false;
    Frame* m_frame = nullptr;  // the innermost message being handled
    int m_modalDepth = 0;
    bool m_deleteQueued = false;
    WindowWatch* m_watches = nullptr;
};

// Registers a window class whose procedure binds framework objects. Safe to
// call again for the same name.
bool RegisterWindowClass(const char* name, UINT style = CS_DBLCLKS, HBRUSH background = nullptr, HICON icon = nullptr,
                         HCURSOR cursor = nullptr, HICON smallIcon = nullptr);
const char* DefaultWindowClass();
// The whole text of any window or control.
std::string WindowText(HWND window);

// Registers, once, a class whose windows are bound to no Window: proc
// answers every message of theirs (a hidden owner, a message-only window).
bool RegisterProcedureClass(const char* name, WNDPROC proc);

// A message registered by name ("TaskbarCreated"), looked up once.
UINT RegisteredMessage(const char* name);

}  // namespace fw

#include "fw/win/Frame.h"

#include "fw/win/App.h"

namespace fw {

const RuntimeClass& View::ClassInfo()
{
    static const RuntimeClass info{"View"};
    return info;
}
const RuntimeClass& View::GetRuntimeClass() const { return ClassInfo(); }

bool View::RouteCommand(UINT id, CommandUpdate* update)
{
    if (m_frame != nullptr)
        return m_frame->RouteCommand(id, update);
    return Window::RouteCommand(id, update);
}

const RuntimeClass& FrameWindow::ClassInfo()
{
    static const RuntimeClass info{"FrameWindow"};
    return info;
}
const RuntimeClass& FrameWindow::GetRuntimeClass() const { return ClassInfo(); }

FrameWindow::FrameWindow() { SetAutoDelete(true); }

FrameWindow::~FrameWindow()
{
    if (m_view != nullptr)
        m_view->m_frame = nullptr;
}

void FrameWindow::SetView(View* view)
{
    if (m_view != nullptr)
        m_view->m_frame = nullptr;
    m_view = view;
    if (m_view != nullptr) {
        m_view->m_frame = this;
        RecalcLayout();
    }
}

bool FrameWindow::RouteCommand(UINT id, CommandUpdate* update)
{
    if (m_view != nullptr && m_view->OnCmdMsg(id, update))
        return true;
    if (OnCmdMsg(id, update))
        return true;
    App* app = App::Current();
    return app != nullptr && app->OnCmdMsg(id, update);
}

void FrameWindow::RecalcLayout()
{
    if (m_view == nullptr || m_view->Handle() == nullptr || Handle() == nullptr)
        return;
    RECT rc = ClientRect();
    MoveWindow(m_view->Handle(), 0, 0, rc.right - rc.left, rc.bottom - rc.top, TRUE);
}

void FrameWindow::OnSize(UINT type, int, int)
{
    if (type != SIZE_MINIMIZED)
        RecalcLayout();
}

void FrameWindow::NoteFocusedChild()
{
    HWND focus = ::GetFocus();
    if (focus != nullptr && ::IsChild(Handle(), focus))
        m_focusToRestore = focus;
    else if (focus == Handle())
        m_focusToRestore = nullptr;
    // No focus at all: a modal box that disabled the frame has taken it
    // away already, and what was noted then stands.
}

LRESULT FrameWindow::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // A message box or dialog about to disable the frame: the focus is
    // still where the user was typing, and is taken away next.
    if (msg == WM_CANCELMODE)
        NoteFocusedChild();
    return Window::HandleMessage(msg, wParam, lParam);
}

void FrameWindow::OnActivate(UINT state, HWND other, bool minimized)
{
    // Noted before the default processing, while the child still has it.
    if (state == WA_INACTIVE)
        NoteFocusedChild();
    Window::OnActivate(state, other, minimized);
}

void FrameWindow::OnSetFocus(HWND previous)
{
    HWND child = m_focusToRestore;
    m_focusToRestore = nullptr;
    // The child may have gone, or been hidden or disabled, meanwhile.
    if (child != nullptr && ::IsWindow(child) && ::IsChild(Handle(), child) && ::IsWindowVisible(child)
        && ::IsWindowEnabled(child))
        ::SetFocus(child);
    else if (m_view != nullptr && m_view->Handle() != nullptr)
        ::SetFocus(m_view->Handle());
    else
        Window::OnSetFocus(previous);
}

void FrameWindow::OnNcDestroy()
{
    // The view window died with its frame's children.
    if (m_view != nullptr)
        m_view->m_frame = nullptr;
    m_view = nullptr;
    Window::OnNcDestroy();
}

}  // namespace fw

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

void FrameWindow::OnSetFocus(HWND previous)
{
    if (m_view != nullptr && m_view->Handle() != nullptr)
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

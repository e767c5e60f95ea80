/*
 * Keeps the count of running modal loops and each window's watches, a doubly linked list headed at
 * the window's m_watches. A guard marks its window busy and re-enables the windows it disabled.
 */
#include "fw/win/ModalGuard.h"

#include "fw/win/Window.h"

namespace fw {

namespace {
int& ModalLoops()
{
    static int loops = 0;
    return loops;
}
}  // namespace

bool ModalLoopUnderWay() { return ModalLoops() > 0; }

ModalLoop::ModalLoop() { ++ModalLoops(); }

ModalLoop::~ModalLoop() { --ModalLoops(); }

WindowWatch::WindowWatch(Window& window) : m_window(&window)
{
    m_next = window.m_watches;
    if (m_next)
        m_next->m_prev = this;
    window.m_watches = this;
}

WindowWatch::~WindowWatch()
{
    // With no window, there is no list to unlink from.
    if (!m_window)
        return;
    if (m_prev)
        m_prev->m_next = m_next;
    else
        m_window->m_watches = m_next;
    if (m_next)
        m_next->m_prev = m_prev;
}

bool WindowWatch::Alive() const { return m_window && m_window->Handle() && IsWindow(m_window->Handle()); }

ModalGuard::ModalGuard(Window& window, std::initializer_list<HWND> disable) : m_watch(window)
{
    window.BeginModal();
    for (HWND hwnd : disable) {
        if (!hwnd)
            continue;
        ::EnableWindow(hwnd, FALSE);
        m_disabled.push_back(hwnd);
    }
}

ModalGuard::~ModalGuard()
{
    EnableWindows();
    // EndModal runs only while the object still exists; a null watch means it was deleted.
    if (Window* window = m_watch.Watched())
        window->EndModal();
}

void ModalGuard::EnableWindows()
{
    // Windows destroyed during the loop are skipped.
    for (HWND hwnd : m_disabled)
        if (IsWindow(hwnd))
            ::EnableWindow(hwnd, TRUE);
    m_disabled.clear();
}

}  // namespace fw

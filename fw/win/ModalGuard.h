// Code that runs a modal loop on a window's behalf (a dialog, a message box,
// a chooser) may find the window gone when the loop returns: it was closed
// meanwhile, or the program ended. A WindowWatch tells whether the object
// and its window still exist; a ModalGuard also marks the window busy for
// its length (an auto-deleting object whose window goes meanwhile is deleted
// from the message loop after the last guard, never under the code that
// waits) and disables the windows it is given until it ends.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <vector>

namespace fw {

class Window;

class WindowWatch {
public:
    explicit WindowWatch(Window& window);
    ~WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    // The object has not been deleted.
    bool ObjectExists() const { return m_window != nullptr; }
    // The object and its window still exist.
    bool Alive() const;
    Window* Watched() const { return m_window; }

private:
    friend class Window;
    Window* m_window;
    WindowWatch* m_prev = nullptr;
    WindowWatch* m_next = nullptr;
};

// True while a modal loop of the program runs: a guarded one, a message
// box or a modal dialog. The main window's close waits for it.
bool ModalLoopUnderWay();

// Counts one modal loop for its length.
class ModalLoop {
public:
    ModalLoop();
    ~ModalLoop();
    ModalLoop(const ModalLoop&) = delete;
    ModalLoop& operator=(const ModalLoop&) = delete;
};

class ModalGuard {
public:
    // Marks window busy; each of disable (nulls are skipped) is disabled
    // until the guard ends or EnableWindows is called.
    explicit ModalGuard(Window& window, std::initializer_list<HWND> disable = {});
    ~ModalGuard();
    ModalGuard(const ModalGuard&) = delete;
    ModalGuard& operator=(const ModalGuard&) = delete;

    // The window survived the modal loops so far.
    bool WindowAlive() const { return m_watch.Alive(); }
    // Enables the disabled windows that still exist, now rather than at the end.
    void EnableWindows();

private:
    ModalLoop m_loop;
    WindowWatch m_watch;
    std::vector<HWND> m_disabled;
};

}  // namespace fw

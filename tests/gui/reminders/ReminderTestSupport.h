// What the reminder tests share: a main window that carries the timers, the
// settings they start from, and the pop-ups open on this thread.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "fw/win/Window.h"
#include "shell/ReminderPopup.h"

namespace remtest {

// A hidden window standing for the main frame: the App's main window while
// it lives.
class TimerHost {
public:
    TimerHost();
    ~TimerHost();
    HWND Handle() const;

private:
    std::unique_ptr<fw::Window> m_window;
};

// Defaults, with all three sounds off.
void ResetSettings();

// The pop-ups open on this thread.
std::vector<ReminderPopup*> OpenPopups();
void CloseAllPopups();

}  // namespace remtest

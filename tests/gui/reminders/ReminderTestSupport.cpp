/*
 * Gives the reminder tests their shared state: a hidden window that is the App's main window while
 * a TimerHost lives, settings reset to defaults with every sound name zeroed, and the pop-ups
 * found among this thread's top-level windows by asking each window's framework object whether it
 * is a ReminderPopup. CloseAllPopups destroys each pop-up, then pumps messages until none is left,
 * and fails the test if any remains.
 */
#include "ReminderTestSupport.h"

#include <cstring>

#include "fw/win/App.h"
#include "store/SettingsRecord.h"
#include "tests/gui/harness/Harness.h"

namespace remtest {

namespace {

class HiddenMainWindow : public fw::Window { };

BOOL CALLBACK CollectPopup(HWND hwnd, LPARAM param)
{
    if (auto* popup = dynamic_cast<ReminderPopup*>(fw::Window::FromHandle(hwnd)))
        reinterpret_cast<std::vector<ReminderPopup*>*>(param)->push_back(popup);
    // Returning TRUE lets the enumeration go on through every window of the thread.
    return TRUE;
}

}  // namespace

TimerHost::TimerHost() : m_window(new HiddenMainWindow)
{
    m_window->CreateEx(0, nullptr, "LorvoCal test main window", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr);
    fw::App::Current()->SetMainWindow(m_window->Handle());
}

TimerHost::~TimerHost()
{
    // The main window is cleared before the window is destroyed, so the App never holds the handle
    // of a destroyed window.
    fw::App::Current()->SetMainWindow(nullptr);
    m_window->DestroyWindow();
}

HWND TimerHost::Handle() const { return m_window->Handle(); }

void ResetSettings()
{
    store::SettingsRecord& s = store::TheSettings();
    store::SetDefaultSettings(s, 0);
    for (auto& field : s.SoundFiles)
        std::memset(field, 0, sizeof field);
}

std::vector<ReminderPopup*> OpenPopups()
{
    std::vector<ReminderPopup*> popups;
    EnumThreadWindows(GetCurrentThreadId(), CollectPopup, reinterpret_cast<LPARAM>(&popups));
    return popups;
}

void CloseAllPopups()
{
    for (ReminderPopup* popup : OpenPopups())
        popup->DestroyWindow();
    EXPECT_TRUE(gui::PumpUntil([] { return OpenPopups().empty(); })) << "a pop-up outlived its closing";
}

}  // namespace remtest

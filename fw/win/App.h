// The application object and the message loop. The loop offers every key
// message of every window of the thread to the accelerator table first (the
// main frame's keys work while a day planner or the to-do list is active);
// modal dialogs and message boxes run their own loops, which do not.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "fw/win/Commands.h"

namespace fw {

class App : public CommandTarget {
public:
    // The program has one application object; construction makes it
    // Current() and destruction gives the place back to the one before
    // (tests make their own for a while).
    App();
    ~App() override;
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App* Current();

    // The module whose resources the program loads (the .exe).
    static HINSTANCE Instance();
    static void SetInstance(HINSTANCE instance);

    // The caption of every message box: string FW_IDS_APP_TITLE, or the
    // program file's name without its extension when the string is absent.
    static const std::string& Title();

    virtual bool InitInstance() { return true; }
    virtual int ExitInstance(int exitCode) { return exitCode; }
    // InitInstance, the message loop, ExitInstance: the body of WinMain.
    int RunApplication();

    // The loop until WM_QUIT; returns its exit code.
    int Run();
    // Handles the messages already queued (through the accelerators), then
    // the idle tasks; returns false when it met WM_QUIT, which it puts back.
    bool PumpPending();
    // Runs task once the loop next finds the thread's queue empty: after the
    // messages queued before it (the first paint among them) are handled.
    // Under Wine that is also when a painted window reaches the screen.
    static void RunWhenIdle(std::function<void()> task);
    // Runs the tasks RunWhenIdle queued, oldest first, when no message waits.
    static void RunIdleTasks();
    // Translates an accelerator key; true when the message was used up.
    virtual bool PreTranslateMessage(MSG& msg);
    // Whether a key typed into an edit control is left to the control
    // instead of becoming an accelerator's command.
    bool EditKeepsKey(const MSG& msg) const;

    void SetAccelerators(HACCEL table, HWND target)
    {
        m_accelerators = table;
        m_acceleratorTarget = target;
    }
    HWND AcceleratorTarget() const { return m_acceleratorTarget; }

    void SetMainWindow(HWND hwnd) { m_mainWindow = hwnd; }
    HWND MainWindow() const { return m_mainWindow; }

private:
    HACCEL m_accelerators = nullptr;
    HWND m_acceleratorTarget = nullptr;
    HWND m_mainWindow = nullptr;
    App* m_previous = nullptr;
};

}  // namespace fw

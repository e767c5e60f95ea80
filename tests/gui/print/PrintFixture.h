// The program's main window with its month view, under a fixed clock and
// time zone and with a data folder of its own, so that the planner windows
// print through the month view's real print job.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "fw/core/LocalTime.h"
#include "planner/AppointBook2.h"
#include "shell/MainFrame.h"
#include "shell/MainFrameHost.h"
#include "shell/StoreEventWindows.h"
#include "tests/fixtures/DateAndTime.h"
#include "tests/gui/harness/Harness.h"
#include "tests/gui/harness/ScriptedSeams.h"
#include "tests/gui/harness/TestEnvironment.h"

namespace printtest {

using testdates::At;
using testdates::Date;

// Scripted dialogs that run a test's code while the print dialog is "open".
class SeamsWithOpenDialog : public gui::ScriptedSeams {
public:
    std::function<void()> whileOpen;
    bool PickPrinter(PRINTDLGA& pd, DWORD& error) override
    {
        if (whileOpen) {
            auto run = std::move(whileOpen);
            run();
        }
        return gui::ScriptedSeams::PickPrinter(pd, error);
    }
};

class TestHost : public MainFrameHost {
public:
    std::string folder;
    std::string ModulePath() override { return folder + "\\LorvoCal.exe"; }
};

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The planner of a date, opened from the month view and painted once.
    AppointBook2* OpenPlanner(int year, int month, int day);
    void AddEntry(Date date, At time, const std::string& text);
    // Day Planner > Print, as the menu sends it.
    static void PrintCommand(AppointBook2* planner);
    // Opens a window from the main menu (View > Week, Year, To Do List) and
    // paints it once, so that its menu is attached as a user sees it; the
    // window, or null.
    HWND OpenFromMainMenu(UINT id);
    // A command of a window's own menu, as the menu sends it.
    static void MenuCommand(HWND window, UINT id);

    CMainFrame* m_frame = nullptr;

private:
    static int64_t Clock() { return s_now; }
    static int64_t s_now;
    fw::FixedOffsetZone m_zone{0};
    TestHost m_host;
    StoreEventWindows m_storeEvents;
    gui::TestEnvironment m_env;
};

}  // namespace printtest

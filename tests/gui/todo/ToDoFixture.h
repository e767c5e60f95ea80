// A real to-do window under Wine: a stand-in month view as its parent and
// the planners' host, the store's fake host (its files in memory, a fixed
// clock) and default settings for each test.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "fw/core/LocalTime.h"
#include "fw/win/Gdi.h"
#include "fw/win/Window.h"
#include "planner/PlannerHost.h"
#include "planner/ToDo.h"
#include "store/All_Appointments.h"
#include "store/ToDoFiles.h"
#include "tests/gui/harness/Harness.h"
#include "tests/gui/harness/TestEnvironment.h"
#include "tests/unit/store/FakeStoreHost.h"

namespace todotest {

class StandInMonthView : public fw::Window { };

// What the to-do window asks of the month view's side, counted.
class RecordingPlannerHost : public planner::StandAloneHost {
public:
    HWND view = nullptr;
    HFONT font = nullptr;
    int monthRepaints = 0;
    HWND MonthViewWindow() override { return view; }
    HFONT MonthViewFont() override { return font; }
    void RepaintMonthView() override { ++monthRepaints; }
};

class ToDoTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void SetNow(int year, int month, int day, int hour, int minute, int second = 0);

    // Opens the window as the month view does, and lets it paint once (the
    // first paint attaches its menu).
    ToDo* Open();
    // Closes it with its close box, as the user does.
    void CloseWindow();
    ToDo* Window() const { return TheToDoWindow(); }
    HWND Editor() const;
    std::string EditorText() const;
    std::string Title() const;

    // A menu command as the menu sends it.
    void Command(UINT id);
    // A left click at a point of the window's client area.
    void ClickAt(int x, int y);
    // The middle of row k on the screen.
    POINT RowPoint(int k) const;

    std::string ListPath(int list) const;
    std::string FileOf(int list) const { return m_host.FileBytes(ListPath(list)); }
    store::ToDoRows RowsInFile(int list) const;

    store::FakeStoreHost m_host;
    std::unique_ptr<store::All_Appointments> m_store;
    StandInMonthView m_view;
    fw::Font m_monthFont;
    RecordingPlannerHost m_plannerHost;

private:
    static int64_t Clock() { return s_now; }
    static int64_t s_now;
    fw::FixedOffsetZone m_zone{0};
    gui::TestEnvironment m_env;
};

}  // namespace todotest

// The week and year views as the user reaches them: the real main window
// with its month view, its menus, keys and clicks, and a few entries.
#pragma once

#include <windows.h>

#include <string>

#include "planner/ViewWeek.h"
#include "planner/ViewYear.h"
#include "tests/gui/harness/Harness.h"
#include "tests/gui/shell_main/ShellMainFixture.h"

namespace weekyeartest {

class WeekYearTest : public shelltest::ShellMainTest {
protected:
    void TearDown() override;

    // A menu or accelerator command sent to a window as the menu sends it.
    static void Command(HWND target, UINT id);
    // Ctrl and a key typed into target, through the loop and the main
    // window's accelerators.
    static void CtrlKey(HWND target, UINT vk);
    static void LeftClick(HWND target, POINT pt);
    static void RightClick(HWND target, POINT pt);
    // The pointer moved to a place of the window (client pixels).
    static void MouseMove(HWND target, POINT pt);
    // The pointer rests away from the calendar's windows, in the corner of
    // the screen, and the window that held the mouse lets it go.
    static void PointerAway();
    static POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    static std::string WindowText(HWND hwnd);
    static std::string ClipboardText();
    // Whether the item is greyed after the window prepared the pop-up.
    static bool Greyed(HWND owner, HMENU popup, UINT id);

    HWND Frame() const { return m_frame->Handle(); }
    HWND Week() const { return TheWeekView() ? TheWeekView()->Handle() : nullptr; }
    HWND Year() const { return TheYearView() ? TheYearView()->Handle() : nullptr; }
    // Paints a window now.
    static void Paint(HWND hwnd);
};

}  // namespace weekyeartest

// The main window fits the month it shows at large fonts: the right column,
// ">>" and the clock stand inside the client area; the windows that open
// beside it at those fonts stay wholly on the screen.
#include <cstdio>
#include <cstring>
#include <string>

#include "fw/win/Gdi.h"
#include "planner/ToDo.h"
#include "planner/ViewWeek.h"
#include "res/resource.h"
#include "shell/FastView.h"
#include "shell/LorvoCalView.h"
#include "store/SettingsFile.h"
#include "store/SettingsRecord.h"
#include "tests/gui/shell_main/ShellMainFixture.h"

namespace shelltest {
namespace {

class MonthFit : public ShellMainTest {
protected:
    // The clock's rectangle as the month view draws it: flush with the
    // bottom-right corner of its 7 x 8 cells, in the clock's font.
    static RECT ClockRect()
    {
        const int w = TheMonthView()->CellWidth();
        const int h = TheMonthView()->CellHeight();
        LOGFONTA lf = FontDescription(MonthViewFontObject()->Get());
        lf.lfHeight = static_cast<LONG>(lf.lfHeight * 0.8);
        lf.lfWidth = static_cast<LONG>(lf.lfWidth * 0.8);
        fw::Font font(lf);
        fw::ClientDC dc(TheMonthView()->Handle());
        fw::SelectGuard keep(dc, font.Get());
        const SIZE extent = dc.GetTextExtent("12:59pm");
        return RECT{7 * w - extent.cx - 2, 8 * h - extent.cy - 2, 7 * w - 2, 8 * h - 2};
    }
    static bool Inside(const RECT& inner, const RECT& outer)
    {
        return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right
               && inner.bottom <= outer.bottom;
    }
    static std::string Text(const RECT& r)
    {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "(%ld, %ld, %ld, %ld)", r.left, r.top, r.right, r.bottom);
        return buffer;
    }
    // Everything of the right-hand side lies inside the view's client area
    // and the view fills the main window's client area.
    void ExpectFits(const char* how)
    {
        SCOPED_TRACE(how);
        UpdateWindow(TheMonthView()->Handle());
        RECT view = TheMonthView()->ClientRect();
        RECT frame = m_frame->ClientRect();
        EXPECT_GE(view.right, frame.right - 2) << "view " << Text(view) << " in " << Text(frame);
        // March 2024 with weeks from Sunday: the 16th stands in the right column.
        for (const RECT& r : {TheMonthView()->NextButtonArea(), TheMonthView()->DayCell(16),
                              TheMonthView()->DayCell(30), ClockRect()}) {
            EXPECT_TRUE(Inside(r, view)) << Text(r) << " outside the view " << Text(view);
            EXPECT_TRUE(Inside(r, frame)) << Text(r) << " outside the window's client " << Text(frame);
        }
    }
    static LOGFONTA Palatino(int points)
    {
        LOGFONTA lf = {};
        HDC screen = GetDC(nullptr);
        lf.lfHeight = -MulDiv(points, GetDeviceCaps(screen, LOGPIXELSY), 72);
        ReleaseDC(nullptr, screen);
        lf.lfWeight = 400;
        lf.lfQuality = 2;
        lf.lfPitchAndFamily = 0x12;
        lstrcpyA(lf.lfFaceName, "Palatino Linotype");
        return lf;
    }
};

TEST_F(MonthFit, TwentyPointFontChosenFromTheMenu)
{
    ASSERT_NE(StartFrame(), nullptr);
    m_seams.fonts.push_back({true, Palatino(20)});
    SendMessageA(m_frame->Handle(), WM_COMMAND, ID_PREFERENCES_FONT, 0);
    EXPECT_TRUE(IsWindowVisible(m_frame->Handle()));
    ExpectFits("chosen with File > Preferences > Font");
    gui::SaveWindowPng(m_frame->Handle(), "month_20pt_chosen");
}

TEST_F(MonthFit, TwentyPointFontFromTheSettings)
{
    const LOGFONTA lf = Palatino(20);
    std::memcpy(&store::TheSettings().MonthViewFont, &lf, sizeof lf);
    store::SaveSettings();  // the frame loads them again
    ASSERT_NE(StartFrame(), nullptr);
    ExpectFits("from the settings at start");
    gui::SaveWindowPng(m_frame->Handle(), "month_20pt_start");
}

// Beside a main window at the left edge, a summary of long entries at the
// month's large font is wider than the rest of the screen: it shrinks
// until it ends within the screen, as it does at the left edge.
TEST_F(MonthFit, TodaysSummaryOfLongEntriesEndsWithinTheScreen)
{
    const LOGFONTA lf = Palatino(20);
    std::memcpy(&store::TheSettings().MonthViewFont, &lf, sizeof lf);
    store::SaveSettings();
    ASSERT_NE(StartFrame(), nullptr);
    for (int hour : {9, 11, 14})
        AddEntry(2024, 3, 15, hour, 0,
                 "Quarterly planning with the whole team in the large room: bring the budget, the figures and notes");
    CloseFrame();

    ASSERT_NE(StartFrame(), nullptr);
    ASSERT_NE(TheDaySummary(), nullptr);
    const RECT main = m_frame->WindowRect();
    RECT summary{};
    GetWindowRect(TheDaySummary()->Handle(), &summary);
    EXPECT_GE(summary.left, main.right) << "right of the main window";
    EXPECT_TRUE(gui::WhollyOnScreen(TheDaySummary()->Handle()));
    EXPECT_GT(FontDescription(TheDaySummary()->DaySummaryFont->Get()).lfHeight, lf.lfHeight)
        << "the summary had to shrink (heights are negative)";
    gui::PumpFor(300);
    gui::SaveScreenPng(RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)},
                       "summary_at_20pt_on_screen");
}

// The to-do list and the week view measure their rows in the month's font:
// after the main window was widened, they come out wider than the screen
// and open cut to it, the week view's scroll bar on the screen.
TEST_F(MonthFit, WindowsOpenedAfterTheMainWindowWasWidenedFitTheScreen)
{
    shelltest::ParkPointer();
    ASSERT_NE(StartFrame(), nullptr);
    const HFONT before = MonthViewFontObject()->Get();
    SetWindowPos(m_frame->Handle(), nullptr, 0, 0, 420, 380, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(gui::PumpUntil([&] {
        return MonthViewFontObject()->Get() != before && m_frame->ArmedTimerId(RelayoutTimer) == 0
               && IsWindowVisible(m_frame->Handle()) != 0;
    }));
    HideDaySummary();

    const struct {
        UINT command;
        HWND (*window)();
        const char* picture;
    } windows[] = {
        {ID_VIEW_TODOLIST, [] { return TheToDoWindow() ? TheToDoWindow()->Handle() : HWND(); },
         "todo_after_main_widened"},
        {ID_VIEW_WEEK, [] { return TheWeekView() ? TheWeekView()->Handle() : HWND(); }, "week_after_main_widened"},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.picture);
        SendMessageA(m_frame->Handle(), WM_COMMAND, w.command, 0);
        gui::PumpPending();
        const HWND window = w.window();
        ASSERT_NE(window, nullptr);
        // Across the screen: Wine's monitor keeps the work area of its
        // first asking, so the task bar's edge below is not the program's.
        RECT r{}, work{};
        GetWindowRect(window, &r);
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        EXPECT_GE(r.left, work.left);
        EXPECT_LE(r.right, work.right);
        EXPECT_EQ(r.right - r.left, work.right - work.left) << "cut to the screen's width";
        EXPECT_GE(r.top, 0);
        EXPECT_LE(r.bottom, GetSystemMetrics(SM_CYSCREEN)) << "cut to the screen's height";
        gui::SaveWindowPng(window, w.picture);
        SendMessageA(window, WM_CLOSE, 0, 0);
        gui::PumpPending();
    }
}

}  // namespace
}  // namespace shelltest

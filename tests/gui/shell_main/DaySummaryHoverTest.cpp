// The day summary as the pointer meets it on the real month view: moves and
// clicks posted at a cell's place and taken through the message loop.
#include <functional>
#include <string>

#include "fw/win/App.h"
#include "planner/AppointBook2.h"
#include "planner/EditBox.h"
#include "planner/PlannerHost.h"
#include "planner/ViewWeek.h"
#include "planner/ViewYear.h"
#include "res/resource.h"
#include "shell/FastView.h"
#include "shell/LorvoCalView.h"
#include "tests/gui/shell_main/ShellMainFixture.h"

namespace shelltest {
namespace {

class DaySummaryHover : public ShellMainTest {
protected:
    static LPARAM CellCentre(int day)
    {
        const RECT& r = TheMonthView()->DayCell(day);
        return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    static void MoveOnto(int day)
    {
        PostMessageA(TheMonthView()->Handle(), WM_MOUSEMOVE, 0, CellCentre(day));
        gui::PumpPending();
    }
    static void ClickOn(int day)
    {
        PostMessageA(TheMonthView()->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, CellCentre(day));
        PostMessageA(TheMonthView()->Handle(), WM_LBUTTONUP, 0, CellCentre(day));
        gui::PumpPending();
    }
    static bool SummaryShown() { return TheDaySummary() != nullptr && IsWindowVisible(TheDaySummary()->Handle()); }
};

// The user clicks today's cell, types an entry into the planner that opens,
// closes it, and moves the pointer straight back onto today's cell: the
// summary of the new entry is shown at once, without a detour over another
// day.
TEST_F(DaySummaryHover, TodaysSummaryAfterItsPlannerCloses)
{
    ASSERT_NE(StartFrame(), nullptr);
    ASSERT_FALSE(SummaryShown());  // today has nothing yet
    MoveOnto(15);
    EXPECT_FALSE(SummaryShown());
    ClickOn(15);
    AppointBook2* planner = planner::ThePlannerHost().DayPlanners().Find(2024, 3, 15);
    ASSERT_NE(planner, nullptr);
    ASSERT_TRUE(gui::PumpUntil([planner] { return planner->Editor() != nullptr; }));
    const HWND editor = planner->Editor()->Handle();
    gui::Type("Dentist", editor);
    const HWND plannerWindow = planner->Handle();
    gui::PressKey(VK_ESCAPE, editor);
    ASSERT_TRUE(gui::PumpUntil([plannerWindow] { return !IsWindow(plannerWindow); }))
        << "Esc did not close the planner";
    ASSERT_NE(m_frame->Store().FindAt(2024, 3, 15, 8, 0, nullptr), nullptr);

    MoveOnto(15);
    EXPECT_TRUE(SummaryShown()) << "no summary on the first hover after the planner closed";
}

// The start-up summary goes when its timer ends; the first hover on today
// shows it again.
TEST_F(DaySummaryHover, TodaysSummaryAfterTheStartUpSummaryWent)
{
    ASSERT_NE(StartFrame(), nullptr);
    AddEntry(2024, 3, 15, 9, 0, "Standup");
    // As at a start with that entry: today's summary beside the window.
    TheMonthView()->ResetDaySummaryDate();
    RECT r = m_frame->WindowRect();
    TheMonthView()->ShowDaySummaryAt(2024, 3, 15, r, 0);
    ASSERT_TRUE(SummaryShown());
    SendMessageA(m_frame->Handle(), WM_TIMER, SummaryTimer, 0);
    ASSERT_FALSE(SummaryShown());

    MoveOnto(15);
    EXPECT_TRUE(SummaryShown()) << "no summary on the first hover after the start-up summary";
}

// With the summary of a hovered day up and the main window active, the
// main window's Ctrl keys open what they open without the summary.
TEST_F(DaySummaryHover, CtrlKeysWorkWhileTheSummaryShows)
{
    ASSERT_NE(StartFrame(), nullptr);
    // The application hands the main window's keys to it at start-up.
    fw::App::Current()->SetAccelerators(LoadAcceleratorsA(fw::App::Instance(), MAKEINTRESOURCEA(IDR_MAINFRAME)),
                                        m_frame->Handle());
    AddEntry(2024, 3, 10, 9, 0, "Standup");
    const struct {
        UINT key;
        const char* opens;
        std::function<HWND()> opened;
    } cases[] = {
        {'T', "today's planner",
         [] {
             AppointBook2* p = planner::ThePlannerHost().DayPlanners().Find(2024, 3, 15);
             return p != nullptr ? p->Handle() : nullptr;
         }},
        {'W', "the week view", [] { return TheWeekView() != nullptr ? TheWeekView()->Handle() : nullptr; }},
        {'Y', "the year view", [] { return TheYearView() != nullptr ? TheYearView()->Handle() : nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opens);
        SetActiveWindow(m_frame->Handle());
        gui::PumpPending();
        MoveOnto(10);
        ASSERT_TRUE(SummaryShown());
        ASSERT_EQ(GetActiveWindow(), m_frame->Handle());
        ASSERT_EQ(GetCapture(), TheMonthView()->Handle()) << "the hovered view learns when the pointer leaves";
        ASSERT_EQ(c.opened(), nullptr);
        gui::PressWithCtrl(c.key);
        const HWND window = c.opened();
        ASSERT_NE(window, nullptr) << "Ctrl+" << char(c.key) << " did nothing while the summary showed";
        DestroyWindow(window);
        gui::PumpPending();
    }
}

}  // namespace
}  // namespace shelltest

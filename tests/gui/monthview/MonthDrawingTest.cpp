// What the month view paints: marked days, today's inversion, and how the
// font follows the window's width.
#include "tests/gui/monthview/MonthViewFixture.h"

#include <chrono>
#include <cstdio>

#include "planner/AppointBook2.h"
#include "planner/EditBox.h"
#include "planner/PlannerHost.h"
#include "tests/gui/harness/Keyboard.h"
#include "tests/gui/harness/Pump.h"

namespace monthtest {
namespace {

// Whether any pixel of the cell (frame excluded) has the colour.
bool CellHasColour(HWND view, const RECT& cell, COLORREF colour)
{
    HDC dc = ::GetDC(view);
    bool found = false;
    for (int y = cell.top + 2; y < cell.bottom - 2 && !found; ++y)
        for (int x = cell.left + 2; x < cell.right - 2 && !found; ++x)
            found = ::GetPixel(dc, x, y) == colour;
    ::ReleaseDC(view, dc);
    return found;
}

COLORREF Inverted(COLORREF c) { return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c)); }

TEST_F(MonthViewTest, MarksHighlightedDaysAndInvertsToday)
{
    const store::SettingsRecord& s = store::TheSettings();
    AddEntry(2024, 6, 20, 9, 0, "Marked");
    AddEntry(2024, 6, 21, 9, 0, "Quiet", /*noHighlight=*/true);
    AddEntry(2024, 6, 12, 9, 0, "Today, quiet", /*noHighlight=*/true);
    Show(2024, 6);
    EXPECT_TRUE(CellHasColour(ViewWindow(), TheMonthView()->DayCell(20), s.ColorHasAppointment));
    EXPECT_FALSE(CellHasColour(ViewWindow(), TheMonthView()->DayCell(21), s.ColorHasAppointment));
    // Today (the 12th), unmarked: background and number inverted together.
    EXPECT_TRUE(CellHasColour(ViewWindow(), TheMonthView()->DayCell(12), Inverted(s.ColorBackground)));
    EXPECT_FALSE(CellHasColour(ViewWindow(), TheMonthView()->DayCell(13), Inverted(s.ColorBackground)));

    // Marked today: inverted background, number in the marking colour.
    AddEntry(2024, 6, 12, 10, 0, "Today");
    view->DrawMonth();
    EXPECT_TRUE(CellHasColour(ViewWindow(), TheMonthView()->DayCell(12), Inverted(s.ColorBackground)));
    EXPECT_TRUE(CellHasColour(ViewWindow(), TheMonthView()->DayCell(12), s.ColorHasAppointment));

    // Today is inverted only in its own month.
    Show(2025, 6);
    EXPECT_FALSE(CellHasColour(ViewWindow(), TheMonthView()->DayCell(12), Inverted(s.ColorBackground)));
}

TEST_F(MonthViewTest, APlannerCommitMarksTheDayAndTheLastEntrysRemovalUnmarksIt)
{
    const COLORREF marking = store::TheSettings().ColorHasAppointment;
    Show(2024, 6);
    LeftClick(CentreOf(view->DayCell(20)));
    AppointBook2* planner = planner::ThePlannerHost().DayPlanners().Find(2024, 6, 20);
    ASSERT_NE(planner, nullptr);
    // The planner stands clear of the month view, so that the view's pixels
    // are on the screen and nothing uncovers them later.
    RECT main{};
    ::GetWindowRect(frame->Handle(), &main);
    ::SetWindowPos(planner->Handle(), nullptr, main.right + 10, main.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ::UpdateWindow(planner->Handle());
    gui::PumpPending();
    ASSERT_NE(planner->Editor(), nullptr);
    ASSERT_FALSE(CellHasColour(ViewWindow(), view->DayCell(20), marking));

    // Two entries typed and committed with Enter, as a user does.
    gui::SendTyping(planner->Editor()->Handle(), "Dentist");
    gui::SendKey(planner->Editor()->Handle(), VK_RETURN);
    gui::PumpPending();
    EXPECT_TRUE(CellHasColour(ViewWindow(), view->DayCell(20), marking)) << "marked at the commit";
    gui::SendTyping(planner->Editor()->Handle(), "Pharmacy");
    gui::SendKey(planner->Editor()->Handle(), VK_RETURN);
    gui::PumpPending();
    ASSERT_EQ(Store().GetSize(), 2u);

    // Emptying one leaves the day marked; emptying the last unmarks it.
    HWND editor = planner->Editor()->Handle();
    auto emptyEditor = [&] {
        editor = planner->Editor()->Handle();
        gui::SendEraseAll(editor);
    };
    gui::SendKey(editor, VK_UP);  // to "Pharmacy"
    emptyEditor();
    gui::SendKey(editor, VK_UP);  // commits the emptied slot, on to "Dentist"
    gui::PumpPending();
    ASSERT_EQ(Store().GetSize(), 1u);
    EXPECT_TRUE(CellHasColour(ViewWindow(), view->DayCell(20), marking)) << "one entry left";
    emptyEditor();
    gui::SendKey(editor, VK_RETURN);
    gui::PumpPending();
    ASSERT_EQ(Store().GetSize(), 0u);
    EXPECT_FALSE(CellHasColour(ViewWindow(), view->DayCell(20), marking)) << "no entry left";
    planner->DestroyWindow();
    gui::PumpPending();
}

TEST_F(MonthViewTest, WideningTheWindowScalesTheFontOnce)
{
    const LONG before = FontDescription(MonthViewFontObject()->Get()).lfHeight;
    const int relayouts = frame->relayouts;
    const int hides = frame->hides;
    RECT r{};
    ::GetWindowRect(frame->Handle(), &r);
    // The user drags the right edge out by half the width.
    const int wider = (r.right - r.left) * 3 / 2;
    ::SetWindowPos(frame->Handle(), nullptr, 0, 0, wider, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(gui::PumpUntil([&] { return frame->relayouts > relayouts; }, 2000));
    gui::PumpFor(100);  // no second cycle is to follow: time for one to start
    const LONG after = FontDescription(MonthViewFontObject()->Get()).lfHeight;
    EXPECT_LT(after, before);  // heights are negative: a larger font
    EXPECT_EQ(after, store::TheSettings().MonthViewFont.lfHeight);
    EXPECT_EQ(relayouts + 1, frame->relayouts);  // the re-layout starts no second cycle
    EXPECT_EQ(hides + 1, frame->hides);
    EXPECT_TRUE(::IsWindowVisible(frame->Handle()));
    EXPECT_EQ(7 * W() + 2, view->ClientRect().right);

    // Dragging the bottom edge alone leaves the font as it is.
    ::GetWindowRect(frame->Handle(), &r);
    ::SetWindowPos(frame->Handle(), nullptr, 0, 0, r.right - r.left, r.bottom - r.top + 40,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    gui::PumpFor(100);  // the font is to stay: time for a wrong rescale to start
    EXPECT_EQ(after, FontDescription(MonthViewFontObject()->Get()).lfHeight);
    EXPECT_EQ(relayouts + 1, frame->relayouts);

    // A client narrower than 100 pixels never changes it.
    view->SkipSizeEvents(0);
    ::SendMessageA(ViewWindow(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(90, 200));
    EXPECT_EQ(after, FontDescription(MonthViewFontObject()->Get()).lfHeight);
    // Skipped size events leave it too.
    view->SkipSizeEvents(1);
    ::SendMessageA(ViewWindow(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(900, 200));
    EXPECT_EQ(0, view->SizeEventsToSkip());
    EXPECT_EQ(after, FontDescription(MonthViewFontObject()->Get()).lfHeight);
}

// A month-view paint on a store of 100,000 entries.
TEST_F(MonthViewTest, PaintStaysFastOnALargeStore)
{
    int added = 0;
    for (int year = 1980; year <= 2035 && added < 100000; ++year)
        for (int month = 1; month <= 12 && added < 100000; ++month)
            for (int day = 1; day <= 28 && added < 100000; ++day)
                for (int slot = 0; slot < 6 && added < 100000; ++slot, ++added)
                    AddEntry(year, month, day, 8 + slot, 0, "Entry");
    Store().Sort();
    ASSERT_EQ(100000u, Store().GetSize());
    Show(2024, 6);
    constexpr int kRuns = 50;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRuns; ++i)
        view->DrawMonth();
    const double ms
        = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kRuns;
    std::printf("month-view paint on 100,000 entries: %.2f ms\n", ms);
    EXPECT_LT(ms, 5.0);
}

}  // namespace
}  // namespace monthtest

// Hovering over the days and the day summary it shows.
#include "tests/gui/monthview/MonthViewFixture.h"

#include <vector>

#include "tests/gui/harness/Keyboard.h"
#include "tests/gui/harness/Pump.h"

namespace monthtest {
namespace {

std::vector<std::string> SummaryLines()
{
    // An empty list when no summary is shown, so callers can test its size without a null check.
    return TheDaySummary() != nullptr ? TheDaySummary()->m_lines : std::vector<std::string>{};
}

class DaySummaryTest : public MonthViewTest {
protected:
    void SetUp() override
    {
        // Three entries on the 3rd (two both at 9:00) and one on the 4th; the store is sorted
        // before the month is drawn from it.
        MonthViewTest::SetUp();
        // 3 June 2024 is a Monday.
        AddEntry(2024, 6, 3, 14, 30, "Tea");
        AddEntry(2024, 6, 3, 9, 0, "Dentist");
        AddEntry(2024, 6, 3, 9, 0, "Post office");
        AddEntry(2024, 6, 4, 18, 0, "Gym");
        Store().Sort();
        view->DrawMonth();
    }
    // The centre of day d's cell in the shown month.
    POINT Day(int d) const { return CentreOf(TheMonthView()->DayCell(d)); }
};

TEST_F(DaySummaryTest, ListsEveryEntryOfTheDayEqualTimesIncluded)
{
    Hover(Day(3));
    ASSERT_NE(nullptr, TheDaySummary());
    const std::vector<std::string> lines = SummaryLines();
    // One header line plus one line per entry; the two 9:00 entries may come in either order, so
    // both orders are accepted.
    ASSERT_EQ(4u, lines.size());
    EXPECT_EQ(" Monday June 3, 2024   ", lines[0]);
    // Both nine o'clock entries, in the store's order, then the afternoon.
    EXPECT_TRUE((lines[1] == " 9:00am  Dentist  " && lines[2] == " 9:00am  Post office  ")
                || (lines[2] == " 9:00am  Dentist  " && lines[1] == " 9:00am  Post office  "))
        << lines[1] << "|" << lines[2];
    EXPECT_EQ(" 2:30pm  Tea  ", lines[3]);
    EXPECT_EQ("LorvoCal - June 3, 2024", TheDaySummary()->GetText());
    EXPECT_TRUE(::IsWindowVisible(TheDaySummary()->Handle()));
    // Beside the main window, to its left or right.
    RECT main{}, summary{};
    ::GetWindowRect(frame->Handle(), &main);
    ::GetWindowRect(TheDaySummary()->Handle(), &summary);
    // The summary must lie wholly left or wholly right of the main window, never over it.
    EXPECT_TRUE(summary.right <= main.left || summary.left >= main.right);
}

TEST_F(DaySummaryTest, ShownOncePerCellAndReplacedOnANewCell)
{
    Hover(Day(3));
    ASSERT_NE(nullptr, TheDaySummary());
    HWND first = TheDaySummary()->Handle();
    // Moving within the cell keeps the same window.
    Hover(POINT{TheMonthView()->DayCell(3).left + 2, TheMonthView()->DayCell(3).top + 2});
    Hover(POINT{TheMonthView()->DayCell(3).right - 2, TheMonthView()->DayCell(3).bottom - 2});
    ASSERT_NE(nullptr, TheDaySummary());
    EXPECT_EQ(first, TheDaySummary()->Handle());
    EXPECT_TRUE(::IsWindow(first));

    Hover(Day(4));
    ASSERT_NE(nullptr, TheDaySummary());
    // Moving to another day's cell destroys the old window rather than reusing it.
    EXPECT_FALSE(::IsWindow(first));
    ASSERT_EQ(2u, SummaryLines().size());
    EXPECT_EQ(" 6:00pm  Gym  ", SummaryLines()[1]);

    // A day without entries or notes shows none.
    Hover(Day(5));
    // The 5th has no entries, so nothing shows, yet that day is still recorded as the summary day.
    EXPECT_EQ(nullptr, TheDaySummary());
    EXPECT_EQ(5, TheMonthView()->SummaryDay());

    // Back to a day with entries, then onto the weekday row.
    Hover(Day(4));
    ASSERT_NE(nullptr, TheDaySummary());
    // A point one and a half rows down, which lies in the weekday row; no summary shows there and
    // the summary day returns to 0.
    Hover(POINT{W() / 2, H() + H() / 2});
    EXPECT_EQ(nullptr, TheDaySummary());
    EXPECT_EQ(0, TheMonthView()->SummaryDay());
}

TEST_F(DaySummaryTest, LeavingTheViewHidesTheSummary)
{
    Hover(Day(3));
    ASSERT_NE(nullptr, TheDaySummary());
    Hover(POINT{-5, -5});
    EXPECT_EQ(nullptr, TheDaySummary());
    EXPECT_EQ(0, TheMonthView()->SummaryDay());
    // Leaving the view hides the summary and also releases any mouse capture.
    EXPECT_EQ(nullptr, ::GetCapture());
}

TEST_F(DaySummaryTest, AYearStepKeepsTheSummaryOfTheSameCell)
{
    Hover(Day(3));
    ASSERT_NE(nullptr, TheDaySummary());
    HWND shown = TheDaySummary()->Handle();
    // The up key moves to 2025, where the 3rd falls in a different cell.
    gui::SendKey(ViewWindow(), VK_UP);  // 2025; the cell of the 3rd lies elsewhere now
    ASSERT_EQ(2025, TheMonthView()->ShownYear());
    // Showing 3 June again for the new year must reuse the shown window rather than replace it.
    view->ShowDaySummaryAt(2025, 6, 3, RECT{0, 0, 10, 10}, 0);
    ASSERT_NE(nullptr, TheDaySummary());
    EXPECT_EQ(shown, TheDaySummary()->Handle());
}

TEST_F(DaySummaryTest, MilitaryAndEuropeanForms)
{
    // Both settings are changed before the month is redrawn and hovered, so the summary is built
    // in 24-hour time and day-first dates.
    store::TheSettings().MilitaryTime = 1;
    store::TheSettings().EuropeanCalendar = 1;
    view->DrawMonth();
    Hover(Day(3));
    ASSERT_EQ(4u, SummaryLines().size());
    EXPECT_EQ(" Monday, 3 June 2024   ", SummaryLines()[0]);
    EXPECT_EQ(" 14:30  Tea  ", SummaryLines()[3]);
    EXPECT_EQ("LorvoCal - 3 June, 2024", TheDaySummary()->GetText());
}

TEST_F(DaySummaryTest, AClickOnTheSummaryHidesIt)
{
    Hover(Day(3));
    ASSERT_NE(nullptr, TheDaySummary());
    HWND summary = TheDaySummary()->Handle();
    ::SendMessageA(summary, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    gui::PumpPending();
    EXPECT_EQ(nullptr, TheDaySummary());
    EXPECT_FALSE(::IsWindow(summary));
    HideDaySummary();  // harmless with none shown
}

TEST_F(DaySummaryTest, AnUnreadableColourIsMadeReadableAndKept)
{
    store::An_Appointment& e = AddEntry(2024, 6, 7, 10, 0, "Pale");
    // An entry coloured like the background would be unreadable in the summary.
    e.m_color = store::TheSettings().ColorBackground;
    Store().Sort();
    view->ShowDaySummaryAt(2024, 6, 7, RECT{600, 300, 700, 400}, 0);
    ASSERT_EQ(2u, SummaryLines().size());
    EXPECT_NE(store::TheSettings().ColorBackground, e.m_color);
    EXPECT_EQ(e.m_color, TheDaySummary()->m_colors[1]);
}

struct DisplayCase {
    int entries;
    int ms;
};

TEST_F(DaySummaryTest, DisplayTimeFollowsTheNumberOfLines)
{
    EXPECT_EQ(7000, DaySummaryDisplayTime());  // none shown
    for (const DisplayCase c :
         {DisplayCase{1, 10000}, DisplayCase{2, 6000}, DisplayCase{3, 8000}, DisplayCase{25, 40000}}) {
        ClearStore();
        for (int i = 0; i < c.entries; ++i)
            AddEntry(2024, 6, 20, i % 24, i < 24 ? 0 : 30, "Item");
        Store().Sort();
        // Every case shows the same day, so the last summary date is cleared before each one.
        TheMonthView()->ResetDaySummaryDate();
        view->ShowDaySummaryAt(2024, 6, 20, RECT{600, 300, 700, 400}, 0);
        ASSERT_NE(nullptr, TheDaySummary()) << c.entries;
        EXPECT_EQ(c.ms, DaySummaryDisplayTime()) << c.entries << " entries";
        HideDaySummary();
    }
}

TEST_F(DaySummaryTest, PlacementBesideTheAnchor)
{
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);

    // Room on the left: the summary ends 3 pixels before the anchor.
    ShowDaySummary(Store().FindOnDate(2024, 6, 3, 0), 2024, 6, 3, RECT{500, 100, 700, 300}, 0);
    ASSERT_NE(nullptr, TheDaySummary());
    // Anchor left 500 with room to its left: the summary's left is 500 minus its width minus 3.
    EXPECT_EQ(500 - TheDaySummary()->DaySummaryWidth - 3, TheDaySummary()->DaySummaryLeft);
    // Shorter than the anchor: centred on it.
    const int h = TheDaySummary()->DaySummaryLineHeight * 4;
    // Four lines at the summary's line height, centred on the anchor's middle, (100 + 300) / 2 =
    // 200.
    EXPECT_EQ(200 - h / 2, TheDaySummary()->DaySummaryTop);
    HideDaySummary();

    // Near the left edge of the screen: to the right of the anchor.
    ShowDaySummary(Store().FindOnDate(2024, 6, 3, 0), 2024, 6, 3, RECT{0, 100, 200, 110}, 0);
    // With no room left of an anchor at x 0, the summary starts at the anchor's right, 200, and at
    // its top, 100, since it is taller than the 10-pixel anchor.
    EXPECT_EQ(200, TheDaySummary()->DaySummaryLeft);
    EXPECT_EQ(100, TheDaySummary()->DaySummaryTop);
    HideDaySummary();

    // The main window parked at x = 5000: the lower right corner of the
    // work area.
    ShowDaySummary(Store().FindOnDate(2024, 6, 3, 0), 2024, 6, 3, RECT{5000, 100, 5200, 300}, 0);
    // Far off to the right, it is held 8 pixels inside the work area's right edge and 5 above its
    // bottom.
    EXPECT_EQ(work.right - TheDaySummary()->DaySummaryWidth - 8, TheDaySummary()->DaySummaryLeft);
    EXPECT_EQ(work.bottom - TheDaySummary()->DaySummaryLineHeight * 4 - 5, TheDaySummary()->DaySummaryTop);
    HideDaySummary();
}

TEST_F(DaySummaryTest, TooManyLinesShrinkTheFont)
{
    // Two entries per hour on the 21st: 48 lines plus the header, 49 in all.
    for (int i = 0; i < 48; ++i)
        AddEntry(2024, 6, 21, i / 2, i % 2 * 30, "A long line of text for the day");
    Store().Sort();
    view->ShowDaySummaryAt(2024, 6, 21, RECT{600, 300, 700, 400}, 0);
    ASSERT_NE(nullptr, TheDaySummary());
    const LOGFONTA shrunk = FontDescription(TheDaySummary()->DaySummaryFont->Get());
    const LOGFONTA month = FontDescription(MonthViewFontObject()->Get());
    HDC screen = ::GetDC(nullptr);
    const int screenH = ::GetDeviceCaps(screen, VERTRES);
    ::ReleaseDC(nullptr, screen);
    // The font check applies only when 49 lines at the summary's line height would be taller than
    // the screen; a greater negative lfHeight means a smaller font than the month view's.
    if (TheDaySummary()->DaySummaryLineHeight * 49 > screenH) {
        EXPECT_GT(shrunk.lfHeight, month.lfHeight);  // heights are negative
    }
}

}  // namespace
}  // namespace monthtest

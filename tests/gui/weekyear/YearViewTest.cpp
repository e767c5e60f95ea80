// The year view through the running program: opened from the main menu,
// Ctrl+Y and the month view's title; its years, keys, clicks, hovering,
// placement and Clear Year.
#include <functional>
#include <string>

#include "planner/AppointBook2.h"
#include "planner/EditBox.h"
#include "planner/PlannerHost.h"
#include "res/resource.h"
#include "shell/FastView.h"
#include "shell/LorvoCalView.h"
#include "store/SettingsRecord.h"
#include "tests/gui/harness/Pointer.h"
#include "tests/gui/weekyear/WeekYearFixture.h"

namespace weekyeartest {
namespace {

// Adds helpers that read the open year view's day grid and the frame's store. Both need the view,
// or the frame, to exist already.
class YearView : public WeekYearTest {
protected:
    // Gives the client-pixel centre of a day cell in the layout the view last made. TheYearView()
    // is used without a check, so call this only while the view is open. The halving truncates: a
    // cell from 10 to 25 gives 17.
    POINT CellCentre(int month, int day) const
    {
        const planner::CellRect& c = TheYearView()->Grid().DayCell(month, day);
        return POINT{(c.left + c.right) / 2, (c.top + c.bottom) / 2};
    }
    // Counts the store's entries whose year field equals year. Each comparison adds 1 when true
    // and 0 when false.
    int EntriesOf(int year)
    {
        int n = 0;
        for (store::An_Appointment* e : m_frame->Store().Entries())
            n += e->m_year == year;
        return n;
    }
};

TEST_F(YearView, OpensOnThisYearFromTheMenuTheMonthTitleAndCtrlY)
{
    ASSERT_NE(StartFrame(), nullptr);
    AddEntry(2024, 3, 12, 9, 30, "Dentist");
    HMENU view = GetSubMenu(GetMenu(Frame()), 1);
    // Greyed first sends the pop-up's init message, so the frame sets the item's state before it
    // is read.
    EXPECT_FALSE(Greyed(Frame(), view, ID_VIEW_YEAR));

    Command(Frame(), ID_VIEW_YEAR);
    ASSERT_NE(Year(), nullptr);
    EXPECT_EQ(WindowText(Year()), "2024");
    // The frame owns the view, so the view stays above the frame and is destroyed with it.
    EXPECT_EQ(GetWindow(Year(), GW_OWNER), Frame());
    Paint(Year());
    EXPECT_NE(GetMenu(Year()), nullptr);
    // A saved position of (0, 0): centred on the desktop.
    RECT r{}, desktop{};
    GetWindowRect(Year(), &r);
    GetWindowRect(GetDesktopWindow(), &desktop);
    // The tolerance of 1 allows for the truncated halving of odd widths.
    EXPECT_NEAR((r.left + r.right) / 2, (desktop.left + desktop.right) / 2, 1);
    EXPECT_NEAR((r.top + r.bottom) / 2, (desktop.top + desktop.bottom) / 2, 1);
    EXPECT_FALSE(gui::SaveWindowPng(Year(), "year_view_2024").empty());

    gui::PressKey(VK_ESCAPE, Year());
    // Escape closes the view, after which TheYearView() reports none.
    EXPECT_EQ(TheYearView(), nullptr);

    // A click on the month view's title is the second way to open the view.
    LeftClick(TheMonthView()->Handle(), Centre(TheMonthView()->TitleArea()));
    ASSERT_NE(Year(), nullptr);
    HWND first = Year();
    // Page Up goes forward, so 2024 becomes 2025.
    gui::PressKey(VK_PRIOR, Year());
    EXPECT_EQ(WindowText(Year()), "2025");
    // Asked again, the open view comes forward as it is.
    CtrlKey(Frame(), 'Y');
    // The same handle shows that no second window was made, and the year stays at 2025 instead of
    // resetting.
    EXPECT_EQ(Year(), first);
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_EQ(WindowText(Year()), "2025");
}

TEST_F(YearView, YearsRunFrom1970To2036WithPageUpGoingForward)
{
    ASSERT_NE(StartFrame(), nullptr);
    Command(Frame(), ID_VIEW_YEAR);
    ASSERT_NE(Year(), nullptr);
    // The view opens on 2024, so eleven steps reach 2035 and one more reaches the upper bound of
    // 2036.
    for (int i = 0; i < 11; ++i)
        gui::PressKey(VK_PRIOR, Year());
    EXPECT_EQ(WindowText(Year()), "2035");
    gui::PressKey(VK_PRIOR, Year());
    EXPECT_EQ(WindowText(Year()), "2036");
    // Page Up, the menu's Next and the Right arrow each try one more step forward, and all three
    // leave 2036.
    gui::PressKey(VK_PRIOR, Year());
    Command(Year(), IDM_YV_NEXT);
    gui::PressKey(VK_RIGHT, Year());
    EXPECT_EQ(WindowText(Year()), "2036");
    gui::PressKey(VK_UP, Year());
    gui::PressKey(VK_DOWN, Year());
    EXPECT_EQ(WindowText(Year()), "2036") << "Up and Down do nothing";
    // Page Down, Left and the menu's Previous each step back once: 2036 becomes 2033.
    gui::PressKey(VK_NEXT, Year());
    gui::PressKey(VK_LEFT, Year());
    Command(Year(), IDM_YV_PREVIOUS);
    EXPECT_EQ(WindowText(Year()), "2033");
    SetActiveWindow(Year());
    // Ctrl+P goes back a year and Ctrl+N forward: 2033, then 2032, then 2033 again.
    CtrlKey(Year(), 'P');
    EXPECT_EQ(TheYearView()->Year(), 2032);
    CtrlKey(Year(), 'N');
    EXPECT_EQ(TheYearView()->Year(), 2033);
    // Pages down to 1971; the next press reaches the lower bound of 1970, and a further one stays
    // there.
    while (TheYearView()->Year() > 1971)
        gui::PressKey(VK_NEXT, Year());
    gui::PressKey(VK_NEXT, Year());
    EXPECT_EQ(WindowText(Year()), "1970");
    gui::PressKey(VK_NEXT, Year());
    EXPECT_EQ(WindowText(Year()), "1970");
    EXPECT_EQ(TheMonthView()->ShownMonth(), 3) << "the month view stayed";
}

TEST_F(YearView, ClicksOpenTheDaysPlannerOrItsWeekAndHoverFollowsTheDays)
{
    ASSERT_NE(StartFrame(), nullptr);
    AddEntry(2024, 2, 29, 9, 30, "Leap day");
    // Set before the view opens, so weeks start on Monday.
    store::TheSettings().EuropeanCalendar = 1;
    Command(Frame(), ID_VIEW_YEAR);
    ASSERT_NE(Year(), nullptr);
    Paint(Year());
    EXPECT_FALSE(gui::SaveWindowPng(Year(), "year_view_european").empty());

    LeftClick(Year(), CellCentre(3, 20));
    EXPECT_NE(planner::ThePlannerHost().DayPlanners().Find(2024, 3, 20), nullptr);
    // A right click opens the week of that day. 29 February 2024 is a Thursday, so its week starts
    // on Monday 26 February.
    RightClick(Year(), CellCentre(2, 29));
    ASSERT_NE(Week(), nullptr);
    EXPECT_EQ(WindowText(Week()), "Appointments starting Monday, 26 February 2024");
    // The month's title is no day.
    const planner::YearGrid& g = TheYearView()->Grid();
    // Five pixels right of and three below month 5's top-left corner is on the month's title, so
    // no planner for 1 May opens.
    LeftClick(Year(), POINT{g.MonthLeft(5) + 5, g.MonthTop(5) + 3});
    EXPECT_EQ(planner::ThePlannerHost().DayPlanners().Find(2024, 5, 1), nullptr);

    // The pointer has rested where the test began, perhaps over the month
    // view, which then holds the mouse: it comes from away, as a user's
    // does.
    PointerAway();
    SetActiveWindow(Year());
    // Hovering a day records its month and day. The view also takes the mouse, so it hears the
    // pointer leave.
    MouseMove(Year(), CellCentre(2, 29));
    EXPECT_EQ(TheYearView()->HoveredMonth(), 2);
    EXPECT_EQ(TheYearView()->HoveredDay(), 29);
    EXPECT_EQ(GetCapture(), Year());
    // Over the title no day is hovered, so the day is -1.
    MouseMove(Year(), POINT{g.MonthLeft(5) + 5, g.MonthTop(5) + 3});
    EXPECT_EQ(TheYearView()->HoveredDay(), -1);
    MouseMove(Year(), POINT{-20, -20});
    // Wine may then send the view one more move from where the pointer was,
    // and the view takes the mouse again; a user's pointer moves on, and
    // its next move outside lets it go.
    POINT further{-24, -24};
    ClientToScreen(Year(), &further);
    gui::MovePointerTo(further, 300);
    // Polls for up to 2000 ms until the capture has moved off the year view.
    EXPECT_TRUE(gui::PumpUntil([&] { return GetCapture() != Year(); }, 2000)) << "leaving the window lets the mouse go";
}

TEST_F(YearView, PagingHidesTheSummaryOfTheDayLeftAndTheNextMoveShowsTheNewYears)
{
    ASSERT_NE(StartFrame(), nullptr);
    // One entry on 12 March for each year from 2024 to 2027, so every year reached by paging has
    // its own text to find.
    for (int year = 2024; year <= 2027; ++year)
        AddEntry(year, 3, 12, 9, 30, "Visit " + std::to_string(year));
    Command(Frame(), ID_VIEW_YEAR);
    ASSERT_NE(Year(), nullptr);
    Paint(Year());
    SetActiveWindow(Year());
    // Joins the summary's lines only while its window is shown. A hidden or absent summary gives
    // "".
    const auto summaryText = [] {
        std::string text;
        if (TheDaySummary() && IsWindowVisible(TheDaySummary()->Handle()))
            for (const std::string& line : TheDaySummary()->m_lines)
                text += line;
        return text;
    };
    // The nudge moves x by 0 or 1 pixel. The first hover is at 0, then year % 2 gives 1, 0, 1 for
    // 2025 to 2027, so each hover lands one pixel from the last and makes a real move.
    const auto hover = [&](int nudge) {
        POINT at = CellCentre(3, 12);
        at.x += nudge;
        MouseMove(Year(), at);
    };
    hover(0);
    ASSERT_NE(summaryText().find("Visit 2024"), std::string::npos) << summaryText();

    const struct {
        const char* way;
        std::function<void()> page;
    } ways[] = {
        {"Page Up", [&] { gui::PressKey(VK_PRIOR, Year()); }},
        {"the menu's Next", [&] { Command(Year(), IDM_YV_NEXT); }},
        {"Ctrl+N", [&] { CtrlKey(Year(), 'N'); }},
    };
    // Tracks the year each way should reach, one step past the one before.
    int year = 2024;
    for (const auto& w : ways) {
        w.page();
        ++year;
        ASSERT_EQ(TheYearView()->Year(), year) << w.way;
        Paint(Year());
        // Paging must hide the summary of the day just left before any new hover.
        EXPECT_EQ(summaryText(), "") << w.way << ": the summary of " << year - 1 << " stayed";
        hover(year % 2);
        EXPECT_NE(summaryText().find("Visit " + std::to_string(year)), std::string::npos)
            << w.way << ": " << summaryText();
    }
    gui::PressKey(VK_NEXT, Year());
    EXPECT_EQ(summaryText(), "") << "Page Down";
}

TEST_F(YearView, SavedPositionRules)
{
    ASSERT_NE(StartFrame(), nullptr);
    // A stored left of 3000 is past the screen. The view opens at left 0 and keeps the stored top
    // of 200.
    store::TheSettings().YearViewPos = store::WindowPosition{3000, 200};
    Command(Frame(), ID_VIEW_YEAR);
    ASSERT_NE(Year(), nullptr);
    RECT r{};
    GetWindowRect(Year(), &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 200);
    gui::PressKey(VK_ESCAPE, Year());
    // On closing, the view writes back the place it actually took, so the left reads 0, not 3000.
    EXPECT_EQ(store::TheSettings().YearViewPos.left, 0) << "the view's own moves are saved";

    // A stored top of 0, with a left past the screen, opens the view centred across the desktop.
    store::TheSettings().YearViewPos = store::WindowPosition{3000, 0};
    Command(Frame(), ID_VIEW_YEAR);
    ASSERT_NE(Year(), nullptr);
    RECT desktop{};
    GetWindowRect(Year(), &r);
    GetWindowRect(GetDesktopWindow(), &desktop);
    EXPECT_NEAR((r.left + r.right) / 2, (desktop.left + desktop.right) / 2, 1);
    gui::PressKey(VK_ESCAPE, Year());

    // A stored top below the screen opens the view wholly on it.
    store::TheSettings().YearViewPos = store::WindowPosition{2400, 3000};
    Command(Frame(), ID_VIEW_YEAR);
    ASSERT_NE(Year(), nullptr);
    EXPECT_TRUE(gui::WhollyOnScreen(Year()));
}

// These are the exact texts the scripts expect for the two questions, naming 2024, the year the
// view shows.
constexpr char kFirstQuestion[]
    = "Erase all day planner entries for the year 2024?\nPress Cancel if your are not sure.";
constexpr char kSecondQuestion[]
    = "Are you really, really sure you want to erase all day planner entries for the year 2024?";

TEST_F(YearView, ClearYearAsksTwiceAndACancelAtEitherDeletesNothing)
{
    ASSERT_NE(StartFrame(), nullptr);
    AddEntry(2024, 3, 12, 9, 30, "Dentist");
    // The entries on 31 December 23:30 and 1 January 00:00 sit on the year boundary, so only the
    // 2024 ones may go.
    AddEntry(2024, 12, 31, 23, 30, "Party");
    AddEntry(2025, 1, 1, 0, 0, "New year");
    Command(Frame(), ID_VIEW_YEAR);
    ASSERT_NE(Year(), nullptr);
    {
        // Each script lives only for its block and answers the questions of that one Clear Year.
        gui::MessageScript script{{kFirstQuestion, IDCANCEL}};
        Command(Year(), IDM_YV_CLEAR_YEAR);
    }
    EXPECT_EQ(EntriesOf(2024), 2);
    {
        gui::MessageScript script{{kFirstQuestion, IDOK}, {kSecondQuestion, IDCANCEL}};
        Command(Year(), IDM_YV_CLEAR_YEAR);
    }
    EXPECT_EQ(EntriesOf(2024), 2);
    {
        gui::MessageScript script{{kFirstQuestion, IDOK}, {kSecondQuestion, IDOK}};
        Command(Year(), IDM_YV_CLEAR_YEAR);
    }
    // Two OKs erase 2024 completely, while the 2025 entry stays.
    EXPECT_EQ(EntriesOf(2024), 0);
    EXPECT_EQ(EntriesOf(2025), 1);
}

TEST_F(YearView, ClearYearClosedWhileItsFirstQuestionIsUpAsksNoMore)
{
    ASSERT_NE(StartFrame(), nullptr);
    AddEntry(2024, 3, 12, 9, 30, "Dentist");
    Command(Frame(), ID_VIEW_YEAR);
    ASSERT_NE(Year(), nullptr);
    // The pointer is kept before the window goes, because TheYearView() reports none once the
    // window is destroyed.
    ViewYear* year = TheYearView();
    bool busyWhileAsked = false;
    {
        // The year view goes while the question is up, as the program's end
        // takes it.
        gui::MessageScript script{{kFirstQuestion, IDCANCEL, [&] {
                                       // Read inside the callback, that is, while the first
                                       // question is still up.
                                       busyWhileAsked = year->IsBusy();
                                       DestroyWindow(year->Handle());
                                   }}};
        Command(Year(), IDM_YV_CLEAR_YEAR);
        // Nothing pending means the second question was never asked.
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_TRUE(busyWhileAsked);
    EXPECT_EQ(TheYearView(), nullptr);
    // Runs the messages the destruction left queued before the entries are counted.
    gui::PumpPending();
    EXPECT_EQ(EntriesOf(2024), 1);
    // The view opens again as new.
    Command(Frame(), ID_VIEW_YEAR);
    ASSERT_NE(Year(), nullptr);
    // The new view opens on 2024 again, not on a state left from the destroyed one.
    EXPECT_EQ(WindowText(Year()), "2024");
}

TEST_F(YearView, ClearYearWithAPlannerOfThatYearEditingLeavesNothingOfTheYear)
{
    ASSERT_NE(StartFrame(), nullptr);
    AddEntry(2024, 3, 12, 9, 30, "Dentist");
    // The week view is opened first, so a view showing that date is open while the year is
    // cleared. It is painted afterwards.
    Command(Frame(), ID_VIEW_WEEK);
    Command(Frame(), ID_VIEW_YEAR);
    ASSERT_NE(Year(), nullptr);
    Paint(Year());
    LeftClick(Year(), CellCentre(3, 12));
    AppointBook2* planner = planner::ThePlannerHost().DayPlanners().Find(2024, 3, 12);
    ASSERT_NE(planner, nullptr);
    Paint(planner->Handle());
    // Clicking the centre of the slot at index 3 opens an editor in the planner.
    const planner::SlotRect& r = planner->SlotRects().hour[3];
    LeftClick(planner->Handle(), Centre(RECT{r.left, r.top, r.right, r.bottom}));
    ASSERT_NE(planner->Editor(), nullptr);
    // The typed text sits in the editor only and has not yet reached the store.
    gui::SendTyping(planner->Editor()->Handle(), "Typed, not yet kept");
    {
        gui::MessageScript script{{kFirstQuestion, IDOK}, {kSecondQuestion, IDOK}};
        Command(Year(), IDM_YV_CLEAR_YEAR);
    }
    gui::PumpPending();
    EXPECT_EQ(EntriesOf(2024), 0) << "the typed text was kept first, then erased with the year";
    // The clear leaves the open planner in place, registered under the same date.
    ASSERT_EQ(planner::ThePlannerHost().DayPlanners().Find(2024, 3, 12), planner);
    Paint(planner->Handle());
    Paint(Week());
    // Closing the planner now writes nothing back.
    DestroyWindow(planner->Handle());
    gui::PumpPending();
    EXPECT_EQ(EntriesOf(2024), 0);
}

TEST_F(YearView, QuickHints)
{
    ASSERT_NE(StartFrame(), nullptr);
    Command(Frame(), ID_VIEW_YEAR);
    ASSERT_NE(Year(), nullptr);
    gui::DialogScript dialogs;
    std::string caption, png;
    // The script catches the hints dialog. It reads the caption, saves a snapshot, then ends the
    // dialog with Cancel so the command can return.
    dialogs.Expect(IDD_YEAR_VIEW_HINTS, [&](fw::Dialog& d) {
        caption = WindowText(d.Handle());
        png = gui::SaveWindowPng(d.Handle(), "year_view_hints");
        d.EndDialog(IDCANCEL);
    });
    Command(Year(), IDM_YV_QUICK_HINTS);
    EXPECT_EQ(caption, "Quick hints on using the Year View");
    EXPECT_FALSE(png.empty());
}

}  // namespace
}  // namespace weekyeartest

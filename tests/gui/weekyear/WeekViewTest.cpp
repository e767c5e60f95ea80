// The week view through the running program: opened from the main menu,
// Ctrl+W, the tray menu and the month view; its menu, keys, scrolling,
// clicks, copying and the entries a planner adds while it is open.
#include <algorithm>
#include <cstring>
#include <string>

#include "planner/AppointBook2.h"
#include "planner/EditBox.h"
#include "planner/PlannerHost.h"
#include "res/resource.h"
#include "shell/LorvoCalView.h"
#include "store/An_Appointment.h"
#include "store/KeptRange.h"
#include "store/SettingsRecord.h"
#include "tests/gui/weekyear/WeekYearFixture.h"

namespace weekyeartest {
namespace {

// "Now" is Friday 15 March 2024.
constexpr char kThisWeek[] = "Appointments starting Sunday March 10, 2024";

class WeekView : public WeekYearTest { };

TEST_F(WeekView, OpensOnTodaysWeekFromTheMenuAndCtrlW)
{
    ASSERT_NE(StartFrame(), nullptr);
    HMENU view = GetSubMenu(GetMenu(Frame()), 1);
    EXPECT_FALSE(Greyed(Frame(), view, ID_VIEW_WEEK));

    Command(Frame(), ID_VIEW_WEEK);
    ASSERT_NE(Week(), nullptr);
    EXPECT_EQ(WindowText(Week()), kThisWeek);
    EXPECT_EQ(GetWindow(Week(), GW_OWNER), Frame());
    Paint(Week());
    EXPECT_NE(GetMenu(Week()), nullptr) << "the first paint attaches the menu";
    EXPECT_FALSE(gui::SaveWindowPng(Week(), "week_view_empty").empty());

    Command(Week(), IDM_WV_CLOSE);
    EXPECT_EQ(TheWeekView(), nullptr);

    CtrlKey(Frame(), 'W');
    ASSERT_NE(Week(), nullptr);
    EXPECT_EQ(WindowText(Week()), kThisWeek);
    // Asked again, the open view comes forward on today's week.
    HWND first = Week();
    gui::PressKey(VK_RIGHT, Week());
    CtrlKey(Week(), 'W');
    EXPECT_EQ(Week(), first);
    EXPECT_EQ(WindowText(Week()), kThisWeek);
    EXPECT_EQ(GetActiveWindow(), first);
}

// After Colors > OK the open week view is drawn again at once in the new
// colours; an entry whose own colour is the new background's (black on
// Dark) is drawn in the text colour, and keeps its own.
TEST_F(WeekView, ColoursOkRepaintsTheOpenViewAndKeepsEveryEntryReadable)
{
    ASSERT_NE(StartFrame(), nullptr);
    AddEntry(2024, 3, 12, 9, 30, "Dentist at the clinic on the hill");
    store::An_Appointment* entry = m_frame->Store().FindAt(2024, 3, 12, 9, 30);
    ASSERT_NE(entry, nullptr);
    entry->m_color = 0x000000;  // coloured black, as the Colour command can
    Command(Frame(), ID_VIEW_WEEK);
    ASSERT_NE(Week(), nullptr);
    Paint(Week());
    ViewWeek* w = TheWeekView();
    ASSERT_EQ(GetUpdateRect(Week(), nullptr, FALSE), FALSE);

    {
        gui::DialogScript dialogs;
        dialogs.Expect(IDD_COLORS, [](fw::Dialog& d) {
            gui::Click(d.Handle(), IDC_COLORS_PRESET_DARK);
            gui::Click(d.Handle(), IDC_COLORS_OK);
        });
        Command(Frame(), ID_PREFERENCES_COLORS);
        EXPECT_EQ(dialogs.Pending(), 0u);
    }
    const store::SettingsRecord& s = store::TheSettings();
    ASSERT_EQ(s.ColorBackground, 0x000000u);
    RECT client{};
    GetClientRect(Week(), &client);
    Paint(Week());
    // Tuesday's entry line: right of its time, only the text can differ
    // from the background there.
    const int top = w->DayBottom(1) + w->LineHeight() + 1;
    const int bottom = w->DayBottom(2) - 1;
    HDC dc = GetDC(Week());
    // Down the right edge, where no text reaches, all of it is the new
    // background: no part was left in the old colours.
    int oldColoured = 0;
    for (int y = 0; y < client.bottom; ++y)
        for (int x : {client.right - 5, client.right - 40})
            if (GetPixel(dc, x, y) != static_cast<COLORREF>(s.ColorBackground))
                ++oldColoured;
    EXPECT_EQ(oldColoured, 0) << "the week view was not drawn again in the new colours";
    int rightmost = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            if (GetPixel(dc, x, y) != static_cast<COLORREF>(s.ColorBackground))
                rightmost = std::max(rightmost, x);
    ReleaseDC(Week(), dc);
    EXPECT_GT(rightmost, 200) << "the entry's text does not show on the dark background";
    EXPECT_EQ(entry->m_color, 0x000000u) << "the entry keeps its colour";
    EXPECT_FALSE(gui::SaveWindowPng(Week(), "week_view_dark_colours").empty());
}

TEST_F(WeekView, OpensFromTheTrayMenu)
{
    ASSERT_NE(StartFrame(), nullptr);
    // "&Week" is picked as a user would, with its mnemonic.
    bool weekItemEnabled = false;
    gui::WhileMenuOpen([this] { SendMessageA(Frame(), kTrayCallbackMessage, kTrayIconId, WM_RBUTTONDOWN); },
                       [&weekItemEnabled](HWND window, HMENU menu) {
                           weekItemEnabled = menu && (GetMenuState(menu, ID_VIEW_WEEK, MF_BYCOMMAND) & MF_GRAYED) == 0;
                           gui::PressMenuMnemonic(window, 'w');
                       });
    gui::PumpPending();
    EXPECT_TRUE(weekItemEnabled);
    ASSERT_NE(Week(), nullptr);
    EXPECT_EQ(WindowText(Week()), kThisWeek);
}

TEST_F(WeekView, RightClickOnAMonthDayOpensItsWeekAndMovesTheOpenOne)
{
    ASSERT_NE(StartFrame(), nullptr);
    HWND month = TheMonthView()->Handle();
    RightClick(month, Centre(TheMonthView()->DayCell(20)));
    ASSERT_NE(Week(), nullptr);
    EXPECT_EQ(WindowText(Week()), "Appointments starting Sunday March 17, 2024");

    // February 2024, then its 29th: the open view moves there.
    gui::PressKey(VK_LEFT, month);
    ASSERT_EQ(TheMonthView()->ShownMonth(), 2);
    RightClick(month, Centre(TheMonthView()->DayCell(29)));
    EXPECT_EQ(WindowText(Week()), "Appointments starting Sunday February 25, 2024");

    // Weeks starting on Monday from now on: the next move lands on the
    // Monday of the target's own week, whatever the view showed before.
    Command(Week(), IDM_WV_FOUR_WEEKS);
    store::TheSettings().EuropeanCalendar = 1;
    RightClick(month, Centre(TheMonthView()->DayCell(20)));
    EXPECT_EQ(WindowText(Week()), "Appointments starting Monday, 19 February 2024");
    EXPECT_EQ(TheWeekView()->DaysShown(), 28) << "the days shown stay";
    RightClick(month, Centre(TheMonthView()->DayCell(4)));
    EXPECT_EQ(WindowText(Week()), "Appointments starting Monday, 29 January 2024");
}

TEST_F(WeekView, CopyToClipboardGivesTheListAsText)
{
    ASSERT_NE(StartFrame(), nullptr);
    AddEntry(2024, 3, 12, 14, 0, "Call Anna");
    AddEntry(2024, 3, 12, 9, 30, "Dentist");
    AddEntry(2024, 3, 16, 21, 30, "Concert");
    AddEntry(2024, 3, 17, 8, 0, "Next week");
    AddEntry(2024, 3, 9, 8, 0, "Last week");
    Command(Frame(), ID_VIEW_WEEK);
    ASSERT_NE(Week(), nullptr);
    Paint(Week());
    EXPECT_FALSE(gui::SaveWindowPng(Week(), "week_view_entries").empty());
    Command(Week(), IDM_WV_COPY_TO_CLIPBOARD);
    EXPECT_EQ(ClipboardText(), "Appointments starting Sunday March 10, 2024\r\n"
                               "Sunday, March 10\r\n"
                               "Monday, March 11\r\n"
                               "Tuesday, March 12\r\n"
                               "\t9:30am\tDentist\r\n"
                               "\t2:00pm\tCall Anna\r\n"
                               "Wednesday, March 13\r\n"
                               "Thursday, March 14\r\n"
                               "Friday, March 15\r\n"
                               "Saturday, March 16\r\n"
                               "\t9:30pm\tConcert\r\n");

    store::TheSettings().MilitaryTime = 1;
    Command(Week(), IDM_WV_COPY_TO_CLIPBOARD);
    EXPECT_NE(ClipboardText().find("\t21:30\tConcert\r\n"), std::string::npos);
}

TEST_F(WeekView, OneTwoAndFourWeeksKeepTheStartAndTheStepsStaySevenDays)
{
    ASSERT_NE(StartFrame(), nullptr);
    Command(Frame(), ID_VIEW_WEEK);
    ASSERT_NE(Week(), nullptr);
    Paint(Week());
    ViewWeek* w = TheWeekView();
    const planner::DayNumber start = w->FirstDay();
    HMENU viewMenu = GetSubMenu(GetMenu(Week()), 1);
    ASSERT_NE(viewMenu, nullptr);
    EXPECT_TRUE(Greyed(Week(), viewMenu, IDM_WV_ONE_WEEK));
    EXPECT_FALSE(Greyed(Week(), viewMenu, IDM_WV_FOUR_WEEKS));

    gui::PressKey(VK_NEXT, Week());
    EXPECT_EQ(w->ScrollPosition(), 23);
    Command(Week(), IDM_WV_FOUR_WEEKS);
    EXPECT_EQ(w->DaysShown(), 28);
    EXPECT_EQ(w->ScrollPosition(), 1);
    EXPECT_EQ(w->FirstDay(), start);
    EXPECT_EQ(WindowText(Week()), kThisWeek);
    EXPECT_TRUE(Greyed(Week(), viewMenu, IDM_WV_FOUR_WEEKS));
    EXPECT_FALSE(Greyed(Week(), viewMenu, IDM_WV_ONE_WEEK));
    Paint(Week());
    EXPECT_FALSE(gui::SaveWindowPng(Week(), "week_view_four_weeks").empty());

    Command(Week(), IDM_WV_NEXT);
    EXPECT_EQ(w->FirstDay(), start + 7);
    EXPECT_EQ(WindowText(Week()), "Appointments starting Sunday March 17, 2024");
    gui::PressKey(VK_LEFT, Week());
    gui::PressKey(VK_LEFT, Week());
    EXPECT_EQ(w->FirstDay(), start - 7);
    gui::PressKey(VK_RIGHT, Week());
    Command(Week(), IDM_WV_PREVIOUS);
    EXPECT_EQ(w->FirstDay(), start - 7);
    // Ctrl+N and Ctrl+P reach the active week view through the main window.
    SetActiveWindow(Week());
    CtrlKey(Week(), 'N');
    EXPECT_EQ(w->FirstDay(), start);
    CtrlKey(Week(), 'P');
    EXPECT_EQ(w->FirstDay(), start - 7);
    EXPECT_EQ(TheMonthView()->ShownMonth(), 3) << "the month view stayed";

    // Scrolling by keys and by the bar stays within 1..987.
    gui::PressKey(VK_UP, Week());
    EXPECT_EQ(w->ScrollPosition(), 1);
    gui::PressKey(VK_DOWN, Week());
    gui::PressKey(VK_DOWN, Week());
    EXPECT_EQ(w->ScrollPosition(), 45);
    SendMessageA(Week(), WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0), 0);
    EXPECT_EQ(w->ScrollPosition(), 44);
    SendMessageA(Week(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 2000), 0);
    EXPECT_EQ(w->ScrollPosition(), 987);
    SendMessageA(Week(), WM_VSCROLL, MAKEWPARAM(SB_PAGEUP, 0), 0);
    EXPECT_EQ(w->ScrollPosition(), 965);
    EXPECT_EQ(GetScrollPos(Week(), SB_VERT), 965);

    gui::PressKey(VK_ESCAPE, Week());
    EXPECT_EQ(TheWeekView(), nullptr);
}

TEST_F(WeekView, AClickOnADayOpensItsPlannerAndATypedEntryShowsAtOnce)
{
    ASSERT_NE(StartFrame(), nullptr);
    AddEntry(2024, 3, 12, 9, 30, "Dentist");
    Command(Frame(), ID_VIEW_WEEK);
    ASSERT_NE(Week(), nullptr);
    Paint(Week());
    ViewWeek* w = TheWeekView();
    // Tuesday: its heading and one entry.
    ASSERT_EQ(w->DayBottom(2) - w->DayBottom(1), 2 * w->LineHeight());

    // Below the last day: nothing.
    LeftClick(Week(), POINT{40, w->DayBottom(6) + 5});
    EXPECT_EQ(planner::ThePlannerHost().DayPlanners().At(0), nullptr);

    // On Wednesday's heading line.
    LeftClick(Week(), POINT{40, w->DayBottom(2) + 3});
    AppointBook2* planner = planner::ThePlannerHost().DayPlanners().Find(2024, 3, 13);
    ASSERT_NE(planner, nullptr);
    UpdateWindow(planner->Handle());
    gui::PumpPending();

    const int wednesdayBefore = w->DayBottom(3) - w->DayBottom(2);
    const planner::SlotRect& r = planner->SlotRects().hour[2];
    LeftClick(planner->Handle(), Centre(RECT{r.left, r.top, r.right, r.bottom}));
    ASSERT_NE(planner->Editor(), nullptr);
    HWND edit = planner->Editor()->Handle();
    gui::SendTyping(edit, "Lunch with Bo");
    // Moving to another slot commits the entry; the week view shows it at
    // its next paint, without anything else asking.
    const planner::SlotRect& next = planner->SlotRects().hour[4];
    LeftClick(planner->Handle(), Centre(RECT{next.left, next.top, next.right, next.bottom}));
    gui::PumpPending();
    EXPECT_EQ(w->DayBottom(3) - w->DayBottom(2), wednesdayBefore + w->LineHeight());
    Command(Week(), IDM_WV_COPY_TO_CLIPBOARD);
    EXPECT_NE(ClipboardText().find("Wednesday, March 13\r\n\t10:00am\tLunch with Bo\r\n"), std::string::npos)
        << ClipboardText();
    EXPECT_FALSE(gui::SaveWindowPng(Week(), "week_view_after_planner_entry").empty());
}

TEST_F(WeekView, QuickHintsKeepTheViewBusyAndTheViewMayCloseMeanwhile)
{
    ASSERT_NE(StartFrame(), nullptr);
    Command(Frame(), ID_VIEW_WEEK);
    ASSERT_NE(Week(), nullptr);
    ViewWeek* week = TheWeekView();
    bool busyWhileShown = false;
    gui::DialogScript dialogs;
    dialogs.Expect(IDD_WEEK_VIEW_HINTS, [&](fw::Dialog& d) {
        busyWhileShown = week->IsBusy();
        d.EndDialog(IDCANCEL);
        // The week view goes before the dialog's loop has returned (its
        // owned dialog with it), as the program's end takes it.
        DestroyWindow(week->Handle());
    });
    Command(Week(), IDM_WV_QUICK_HINTS);
    EXPECT_TRUE(busyWhileShown);
    EXPECT_EQ(TheWeekView(), nullptr);
    gui::PumpPending();
    Command(Frame(), ID_VIEW_WEEK);
    ASSERT_NE(Week(), nullptr);
    EXPECT_EQ(WindowText(Week()), kThisWeek);
}

TEST_F(WeekView, QuickHintsAndThePositionItKeeps)
{
    ASSERT_NE(StartFrame(), nullptr);
    Command(Frame(), ID_VIEW_WEEK);
    ASSERT_NE(Week(), nullptr);
    Paint(Week());
    {
        gui::DialogScript dialogs;
        std::string caption, png;
        dialogs.Expect(IDD_WEEK_VIEW_HINTS, [&](fw::Dialog& d) {
            caption = WindowText(d.Handle());
            png = gui::SaveWindowPng(d.Handle(), "week_view_hints");
            d.EndDialog(IDCANCEL);
        });
        Command(Week(), IDM_WV_QUICK_HINTS);
        EXPECT_EQ(caption, "Quick hints on using the Week View");
        EXPECT_FALSE(png.empty());
    }
    SetWindowPos(Week(), nullptr, 123, 45, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(store::TheSettings().WeekViewPos.left, 123);
    EXPECT_EQ(store::TheSettings().WeekViewPos.top, 45);
    gui::PressKey(VK_ESCAPE, Week());
    ASSERT_EQ(Week(), nullptr);
    Command(Frame(), ID_VIEW_WEEK);
    ASSERT_NE(Week(), nullptr);
    RECT r{};
    GetWindowRect(Week(), &r);
    EXPECT_EQ(r.left, 123);
    EXPECT_EQ(r.top, 45);

    // Minimised, the view keeps the position it had; a stored position off
    // the screen opens it wholly on the screen.
    ShowWindow(Week(), SW_MINIMIZE);
    gui::PumpPending();
    ASSERT_TRUE(IsIconic(Week()));
    EXPECT_EQ(store::TheSettings().WeekViewPos.left, 123);
    EXPECT_EQ(store::TheSettings().WeekViewPos.top, 45);
    gui::PressKey(VK_ESCAPE, Week());
    ASSERT_EQ(Week(), nullptr);
    store::TheSettings().WeekViewPos = {3000, -400};
    Command(Frame(), ID_VIEW_WEEK);
    ASSERT_NE(Week(), nullptr);
    EXPECT_TRUE(gui::WhollyOnScreen(Week()));
}

TEST_F(WeekView, GoesOnlyWhereTheFileKeepsDatesAndOpensNoPlannerOutside)
{
    ASSERT_NE(StartFrame(), nullptr);
    HWND month = TheMonthView()->Handle();
    // December 2036, the month view's last month, as the keys reach it.
    for (int i = 0; i < 12; ++i)
        gui::PressKey(VK_UP, month);
    for (int i = 0; i < 9; ++i)
        gui::PressKey(VK_RIGHT, month);
    ASSERT_EQ(TheMonthView()->ShownYear(), 2036);
    ASSERT_EQ(TheMonthView()->ShownMonth(), 12);
    RightClick(month, Centre(TheMonthView()->DayCell(31)));
    ASSERT_NE(Week(), nullptr);
    EXPECT_EQ(WindowText(Week()), "Appointments starting Sunday December 28, 2036");

    // On through 2037 to its last week, which runs into 2038; no further.
    for (int i = 0; i < 52; ++i)
        gui::PressKey(VK_RIGHT, Week());
    EXPECT_EQ(WindowText(Week()), "Appointments starting Sunday December 27, 2037");
    gui::PressKey(VK_RIGHT, Week());
    Command(Week(), IDM_WV_NEXT);
    EXPECT_EQ(WindowText(Week()), "Appointments starting Sunday December 27, 2037");

    // 1 January 2038 is shown but takes no entry: no planner opens for it.
    Paint(Week());
    ViewWeek* w = TheWeekView();
    {
        gui::MessageScript boxes{{store::kNotKeptDateMessage}};
        LeftClick(Week(), POINT{40, w->DayBottom(4) + 3});
        EXPECT_EQ(boxes.Pending(), 0u);
    }
    EXPECT_EQ(planner::ThePlannerHost().DayPlanners().At(0), nullptr);
    // 31 December 2037 does.
    LeftClick(Week(), POINT{40, w->DayBottom(3) + 3});
    EXPECT_NE(planner::ThePlannerHost().DayPlanners().Find(2037, 12, 31), nullptr);

    // The other end: the week of 1 January 1970 starts in 1969.
    for (int i = 0; i < 66; ++i)
        gui::PressKey(VK_DOWN, month);
    for (int i = 0; i < 11; ++i)
        gui::PressKey(VK_LEFT, month);
    ASSERT_EQ(TheMonthView()->ShownYear(), 1970);
    ASSERT_EQ(TheMonthView()->ShownMonth(), 1);
    RightClick(month, Centre(TheMonthView()->DayCell(1)));
    EXPECT_EQ(WindowText(Week()), "Appointments starting Sunday December 28, 1969");
    gui::PressKey(VK_LEFT, Week());
    Command(Week(), IDM_WV_PREVIOUS);
    EXPECT_EQ(WindowText(Week()), "Appointments starting Sunday December 28, 1969");
    Paint(Week());
    {
        gui::MessageScript boxes{{store::kNotKeptDateMessage}};
        LeftClick(Week(), POINT{40, 5});
        EXPECT_EQ(boxes.Pending(), 0u);
    }
    EXPECT_EQ(planner::ThePlannerHost().DayPlanners().Find(1969, 12, 28), nullptr);
}

// The lines the window is sized for are the lines it paints and pages by:
// one page down shows, at the top, the line that followed the last one
// shown.
TEST_F(WeekView, APageStepShowsTheLineAfterTheLastVisibleOne)
{
    ASSERT_NE(StartFrame(), nullptr);
    for (int day = 10; day <= 16; ++day)
        for (int hour = 8; hour < 14; ++hour)
            AddEntry(2024, 3, day, hour, 0, "Entry");
    LOGFONTA big{};
    big.lfHeight = -21;
    std::strcpy(big.lfFaceName, "Palatino Linotype");
    const struct {
        const char* what;
        bool plannerFont;
    } cases[] = {{"no planner font (the default)", false}, {"a large planner font", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::memset(&store::TheSettings().PlannerFont, 0, sizeof store::TheSettings().PlannerFont);
        if (c.plannerFont)
            std::memcpy(&store::TheSettings().PlannerFont, &big, sizeof big);
        Command(Frame(), ID_VIEW_WEEK);
        ASSERT_NE(Week(), nullptr);
        Paint(Week());
        ViewWeek* w = TheWeekView();
        const int sizedFor = w->LineHeight();
        RECT client{};
        GetClientRect(Week(), &client);
        // The first line starts one pixel down.
        EXPECT_EQ((client.bottom - 1) / w->LineHeight(), planner::kWeekVisibleLines)
            << "client " << client.bottom << ", line " << w->LineHeight();
        EXPECT_FALSE(
            gui::SaveWindowPng(Week(), c.plannerFont ? "week_view_large_font" : "week_view_default_font").empty());
        gui::PressKey(VK_NEXT, Week());
        Paint(Week());
        EXPECT_EQ(w->ScrollPosition(), 1 + planner::kWeekVisibleLines);
        EXPECT_EQ(w->LineHeight(), sizedFor) << "painted in the lines it was sized for";
        gui::PressKey(VK_ESCAPE, Week());
        ASSERT_EQ(Week(), nullptr);
    }
}

}  // namespace
}  // namespace weekyeartest

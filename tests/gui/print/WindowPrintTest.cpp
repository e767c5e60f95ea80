// Print of the week view, the year view and the to-do list through their own
// menus, with the print dialog scripted and the pages drawn into a bitmap:
// the week view's pages come from its shown days and each page draws its
// own days; each window is offered Print, is disabled while its dialog is
// open and enabled after it; without a printer only the failure message
// shows; a window closed while its dialog is open is never drawn; and a
// printout leaves the screen's rows and cells where clicks find them.
#include <string>
#include <vector>

#include "fw/core/Format.h"
#include "fw/win/PrintJob.h"
#include "planner/EditBox.h"
#include "planner/PlannerHost.h"
#include "planner/ToDo.h"
#include "planner/ViewWeek.h"
#include "planner/ViewYear.h"
#include "planner/layout/WeekLayout.h"
#include "planner/rules/ToDoRules.h"
#include "res/resource.h"
#include "shell/LorvoCalView.h"
#include "store/SettingsRecord.h"
#include "tests/gui/print/PrintCanvas.h"
#include "tests/gui/print/PrintFixture.h"

namespace printtest {
namespace {

// The printer's pages, each counted when it ends: the lines drawn in one
// colour (the week view's day headings), then the page is white again.
class PageCountingSeams : public gui::ScriptedSeams {
public:
    PageCountingSeams(Canvas& canvas, COLORREF colour) : m_canvas(canvas), m_colour(colour) { }
    // Runs at each page end: stores BandsOf for the colour, clears the canvas so the next page is
    // counted on its own, then passes on to the scripted base so its call log still records the
    // page end.
    int EndPrintPage(HDC printer) override
    {
        bands.push_back(m_canvas.BandsOf(m_colour));
        m_canvas.Clear();
        return gui::ScriptedSeams::EndPrintPage(printer);
    }
    // One count per ended page, in print order; the week test compares it with its expected
    // headings per page.
    std::vector<int> bands;

private:
    Canvas& m_canvas;
    COLORREF m_colour;
};

struct WindowKind {
    const char* name;
    UINT open;   // the main menu's command that opens it
    UINT print;  // its own menu's Print
};
// The three per-window tests loop over this table; open is also the key that OpenWindowOf switches
// on.
const WindowKind kWindows[] = {
    {"week view", ID_VIEW_WEEK, IDM_WV_PRINT},
    {"year view", ID_VIEW_YEAR, IDM_YV_PRINT},
    {"to-do list", ID_VIEW_TODOLIST, IDM_TODO_PRINT},
};

// Any command other than the week or year one falls to the to-do window, so only these three
// commands are meaningful here.
fw::Window* OpenWindowOf(UINT open)
{
    switch (open) {
    case ID_VIEW_WEEK:
        return TheWeekView();
    case ID_VIEW_YEAR:
        return TheYearView();
    default:
        return TheToDoWindow();
    }
}

bool PrintOffered(HWND window)
{
    HMENU commands = GetSubMenu(GetMenu(window), 0);
    // Sent first so the window sets its menu items' states, as it would before the menu drops
    // down.
    SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(commands), 0);
    const UINT state = GetMenuState(commands, IDM_WV_PRINT, MF_BYCOMMAND);
    // GetMenuState gives -1 for an item it cannot find; offered means found and not grayed.
    return state != static_cast<UINT>(-1) && (state & MF_GRAYED) == 0;
}

class WindowPrint : public PrintTest {
protected:
    // Entries on the days from the first shown one: lines[i] on day i, in
    // half-hour slots from midnight (past 48 a slot holds more than one).
    void AddDayEntries(const std::vector<int>& lines)
    {
        // Day 0 is 10 March 2024; day i is i days later, with months rolled over by DateOfDay.
        const planner::DayNumber first = planner::DayOfDate(2024, 3, 10);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const planner::CalendarDate d = planner::DateOfDay(first + static_cast<planner::DayNumber>(i));
            for (int k = 0; k < lines[i]; ++k)
                AddEntry(Date{d.year, d.month, d.day}, At{(k / 2) % 24, (k % 2) * 30}, fw::Format("entry %d", k));
        }
    }
};

TEST_F(WindowPrint, WeekPagesComeFromTheShownDaysAndEachPageDrawsItsOwn)
{
    struct Case {
        const char* what;
        UINT days;  // the View command
        std::vector<int> lines;
        std::vector<int> headingsPerPage;
    } cases[] = {
        {"28 days of 10 entries: 4 days a page", IDM_WV_FOUR_WEEKS, std::vector<int>(28, 10), {4, 4, 4, 4, 4, 4, 4}},
        {"28 days without entries", IDM_WV_FOUR_WEEKS, {}, {28}},
        {"a full day, two days of 20, and the rest", IDM_WV_FOUR_WEEKS, {48, 20, 20, 20}, {1, 2, 25}},
        // 3 + 1 + 60 lines fit no page: the day starts a page and runs on
        // to the next without its heading, where the other six days follow.
        {"a day of 60 entries in a week", IDM_WV_ONE_WEEK, {60}, {1, 6}},
    };
    const COLORREF headingColour = store::TheSettings().ColorHasAppointment;
    // The headings must not share the text colour, or the text lines would be counted as headings.
    ASSERT_NE(headingColour, store::TheSettings().ColorText);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the year so each case holds only its own entries.
        m_frame->Store().DeleteYear(2024);
        AddDayEntries(c.lines);
        HWND week = OpenFromMainMenu(ID_VIEW_WEEK);
        ASSERT_NE(week, nullptr);
        // Switches the shown range to one week or four weeks before printing, since the pages come
        // from the shown days.
        MenuCommand(week, c.days);
        UpdateWindow(week);

        Canvas page;
        PageCountingSeams seams(page, headingColour);
        // With page fields 0 the whole document prints, as the first expectations check against
        // every page.
        seams.printers.push_back({true, 0, 0, 0, page.Bitmap()});
        MenuCommand(week, IDM_WV_PRINT);
        // The dialog must be offered exactly the page count, e.g. 7 for 28 days of 10 entries.
        EXPECT_EQ(c.headingsPerPage.size(), seams.offeredMaxPage);
        EXPECT_EQ(c.headingsPerPage, seams.bands) << "the headings drawn on each page";
        // The print document is named after the week view's caption.
        EXPECT_EQ(TheWeekView()->Caption(), seams.CallsOf("StartPrintDoc").at(0).text);
        EXPECT_TRUE(IsWindowEnabled(week));
        // The print must be handled by the week view itself, never passed to the month view.
        EXPECT_FALSE(TheMonthView()->PrintRequestRecorded());

        // One page of the range: its own days, whatever came before it.
        const UINT last = static_cast<UINT>(c.headingsPerPage.size());
        seams.bands.clear();
        // Asks for the last page alone, e.g. page 7 for the first case or page 2 for the 60-entry
        // week.
        seams.printers.push_back({true, last, last, 0, page.Bitmap()});
        MenuCommand(week, IDM_WV_PRINT);
        // Only that page's headings are drawn, e.g. 4 or 6, so a page does not depend on the pages
        // before it being drawn.
        EXPECT_EQ(std::vector<int>{c.headingsPerPage.back()}, seams.bands);
    }
}

TEST_F(WindowPrint, EachWindowOffersPrintAndIsDisabledWhileItsDialogIsOpen)
{
    for (const WindowKind& w : kWindows) {
        SCOPED_TRACE(w.name);
        HWND window = OpenFromMainMenu(w.open);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(PrintOffered(window));

        // This seams object runs whileOpen while the print dialog is open, so the window's state
        // can be read at that moment.
        SeamsWithOpenDialog seams;
        bool disabledWhileOpen = false;
        seams.whileOpen = [&] { disabledWhileOpen = !IsWindowEnabled(window); };
        // A refused dialog: nothing should print after it.
        seams.printers.push_back({false});
        MenuCommand(window, w.print);
        EXPECT_TRUE(disabledWhileOpen) << "disabled before the dialog opens";
        EXPECT_TRUE(IsWindowEnabled(window));
        EXPECT_FALSE(TheMonthView()->PrintRequestRecorded());
        EXPECT_TRUE(seams.CallsOf("StartPrintDoc").empty()) << "a cancelled dialog prints nothing";

        // An accepted dialog with no entries must give exactly one page.
        seams.printers.push_back({true});
        MenuCommand(window, w.print);
        EXPECT_EQ(1u, seams.CallsOf("EndPrintDoc").size());
        EXPECT_EQ(1u, seams.CallsOf("StartPrintPage").size()) << "one page while nothing fills more";
        EXPECT_TRUE(IsWindowEnabled(window));
        EXPECT_FALSE(TheMonthView()->PrintRequestRecorded());
    }
}

TEST_F(WindowPrint, FastPrintingLeavesThePrintersColours)
{
    AddDayEntries({3, 1});
    // Colours the first entry so a coloured entry on paper would show if fast printing kept entry
    // colours.
    m_frame->Store().FindAt(2024, 3, 10, 0, 0, nullptr)->m_color = RGB(0, 0, 255);
    AddEntry(Date{2024, 6, 1}, At{9, 0}, "Summer");
    store::SettingsRecord& settings = store::TheSettings();
    settings.FastPrinting = 1;
    for (const WindowKind& w : kWindows) {
        SCOPED_TRACE(w.name);
        HWND window = OpenFromMainMenu(w.open);
        ASSERT_NE(window, nullptr);
        // The first to-do row gets text so that list has something to print.
        if (w.open == ID_VIEW_TODOLIST)
            TheToDoWindow()->CurrentRows()[0].text = "Call the plumber";
        Canvas page;
        gui::ScriptedSeams seams;
        seams.printers.push_back({true, 0, 0, 0, page.Bitmap()});
        MenuCommand(window, w.print);
        // More than 100 non-white pixels shows text reached the page.
        EXPECT_GT(page.Count([](COLORREF c) { return c != RGB(255, 255, 255); }), 100) << "the text is printed";
        EXPECT_EQ(0, page.CountColour(settings.ColorBackground)) << "no background fill";
        if (w.open == ID_VIEW_YEAR)
            continue;  // the month frames keep their highlight colours
        EXPECT_EQ(0, page.Count(Coloured)) << "no row band, heading or entry in colour";
    }
}

TEST_F(WindowPrint, WithoutAPrinterEachWindowShowsTheFailureMessageOnly)
{
    for (const WindowKind& w : kWindows) {
        SCOPED_TRACE(w.name);
        HWND window = OpenFromMainMenu(w.open);
        ASSERT_NE(window, nullptr);
        gui::ScriptedSeams seams;
        // The dialog fails with no default printer; the MessageScript expects the failure message
        // as the only box.
        seams.printers.push_back({false, 0, 0, PDERR_NODEFAULTPRN});
        gui::MessageScript boxes{{fw::kPrintFailedMessage}};
        MenuCommand(window, w.print);
        // Nothing pending means the failure message was shown.
        EXPECT_EQ(0u, boxes.Pending());
        EXPECT_TRUE(seams.CallsOf("StartPrintDoc").empty());
        EXPECT_TRUE(IsWindowEnabled(window));
        EXPECT_TRUE(IsWindowEnabled(m_frame->Handle()));
        EXPECT_FALSE(TheMonthView()->PrintRequestRecorded());
        ASSERT_NE(OpenWindowOf(w.open), nullptr);
        // The window stays open and is still the same one after the failure.
        EXPECT_EQ(window, OpenWindowOf(w.open)->Handle());
    }
}

TEST_F(WindowPrint, AWindowClosedWhileItsDialogIsOpenIsNeverDrawn)
{
    for (const WindowKind& w : kWindows) {
        SCOPED_TRACE(w.name);
        HWND window = OpenFromMainMenu(w.open);
        ASSERT_NE(window, nullptr);
        Canvas page;
        SeamsWithOpenDialog seams;
        // Closes the window from inside the open dialog, before anything is drawn.
        seams.whileOpen = [&] { SendMessageA(window, WM_CLOSE, 0, 0); };
        seams.printers.push_back({true, 0, 0, 0, page.Bitmap()});
        MenuCommand(window, w.print);
        // Lets the close finish before the window is checked.
        gui::PumpPending();
        EXPECT_FALSE(IsWindow(window));
        EXPECT_EQ(nullptr, OpenWindowOf(w.open));
        // The job is still ended once even though its window is gone.
        EXPECT_EQ(1u, seams.CallsOf("EndPrintDoc").size()) << "the job ends";
        EXPECT_EQ(-1, page.FirstInkedRow()) << "its page stays blank";
        EXPECT_FALSE(TheMonthView()->PrintRequestRecorded());
        EXPECT_TRUE(IsWindowEnabled(m_frame->Handle()));
    }
}

TEST_F(WindowPrint, ToDoPrintoutHasRowsOfItsOwnAndAClickAfterItHitsTheScreenRow)
{
    ASSERT_NE(OpenFromMainMenu(ID_VIEW_TODOLIST), nullptr);
    ToDo* toDo = TheToDoWindow();
    // Fills 22 rows so the printout has rows to lay out and alternate.
    for (int k = 0; k < 22; ++k)
        toDo->CurrentRows()[k].text = fw::Format("row %d", k);
    // Screen rows copied before printing, to compare their positions afterwards.
    const store::ToDoRows screen = toDo->CurrentRows();

    Canvas page;
    gui::ScriptedSeams seams;
    seams.printers.push_back({true, 0, 0, 0, page.Bitmap()});
    MenuCommand(toDo->Handle(), IDM_TODO_PRINT);
    EXPECT_EQ(planner::ToDoListTitle(0), seams.CallsOf("StartPrintDoc").at(0).text);
    // The title at the top, the rows below it in alternating colours.
    EXPECT_GE(page.FirstInkedRow(), 0);
    // The first ink lies above the first row's height, where the title belongs.
    EXPECT_LT(page.FirstInkedRow(), toDo->RowHeight());
    EXPECT_GT(page.CountColour(store::TheSettings().ColorDayPlanner1), 1000);
    EXPECT_GT(page.CountColour(store::TheSettings().ColorDayPlanner2), 1000);

    for (int k = 0; k < 22; ++k) {
        // Printing must leave each screen row's top and bottom as they were.
        EXPECT_EQ(screen[k].top, toDo->CurrentRows()[k].top) << k;
        EXPECT_EQ(screen[k].bottom, toDo->CurrentRows()[k].bottom) << k;
    }
    const store::ToDoEntry& row = toDo->CurrentRows()[5];
    const int x = (row.left + row.right) / 2, y = (row.top + row.bottom) / 2;
    // Clicks the middle of row 5 by its screen position after the print.
    PostMessageA(toDo->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageA(toDo->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    gui::PumpPending();
    EXPECT_EQ(5, toDo->SelectedRow());
    ASSERT_NE(toDo->Editor(), nullptr);
    RECT editor{};
    GetWindowRect(toDo->Editor()->Handle(), &editor);
    // Converts the editor's two corners from screen to client coordinates to compare with the row.
    MapWindowPoints(nullptr, toDo->Handle(), reinterpret_cast<POINT*>(&editor), 2);
    EXPECT_EQ(row.top + 2, editor.top) << "the editor stands over the screen row";
}

TEST_F(WindowPrint, YearPrintoutMarksNoDayAndLeavesTheScreenCellsForClicks)
{
    AddEntry(Date{2024, 6, 1}, At{9, 0}, "Summer");
    ASSERT_NE(OpenFromMainMenu(ID_VIEW_YEAR), nullptr);
    ViewYear* year = TheYearView();
    // June 1 is the day with the entry; its screen cell is taken before printing.
    const planner::CellRect cell = year->Grid().DayCell(6, 1);

    Canvas page;
    gui::ScriptedSeams seams;
    seams.printers.push_back({true, 0, 0, 0, page.Bitmap()});
    MenuCommand(year->Handle(), IDM_YV_PRINT);
    EXPECT_EQ("2024", seams.CallsOf("StartPrintDoc").at(0).text);
    EXPECT_GT(page.CountColour(store::TheSettings().ColorText), 100) << "the months are printed";
    // June 1 has an entry, yet the appointment colour must not appear on paper.
    EXPECT_EQ(0, page.CountColour(store::TheSettings().ColorHasAppointment)) << "no day is marked on paper";

    const planner::CellRect after = year->Grid().DayCell(6, 1);
    // The print must leave the day cell's screen position where it was.
    EXPECT_EQ(cell.left, after.left);
    EXPECT_EQ(cell.top, after.top);
    const int x = (cell.left + cell.right) / 2, y = (cell.top + cell.bottom) / 2;
    PostMessageA(year->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageA(year->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    gui::PumpPending();
    // A day planner for June 1 shows the click hit the cell taken before printing.
    EXPECT_NE(nullptr, planner::ThePlannerHost().DayPlanners().Find(2024, 6, 1))
        << "the click found the day's screen cell";
}

}  // namespace
}  // namespace printtest

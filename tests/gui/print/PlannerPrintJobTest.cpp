// The month view's print job for the planner windows, with the print dialog
// scripted and the page drawn into a bitmap: Day Planner > Print draws the
// planner's printout, and after a printout, a cancelled dialog, a missing
// printer or a window that went, no request stays recorded and the window
// that asked is enabled again.
#include <functional>
#include <vector>

#include "fw/win/PrintJob.h"
#include "fw/win/Window.h"
#include "planner/PlannerHost.h"
#include "planner/PrintRequester.h"
#include "shell/LorvoCalView.h"
#include "store/SettingsRecord.h"
#include "tests/gui/print/PrintCanvas.h"
#include "tests/gui/print/PrintFixture.h"

namespace printtest {
namespace {

// A window of the kinds still to come (to-do list, week, year), asking
// through the month view's entry points as they will.
class RequesterWindow : public fw::Window, public planner::PrintRequester {
public:
    explicit RequesterWindow(UINT pages) : m_pages(pages)
    {
        CreateEx(0, nullptr, "requester", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 100, 200, 150, nullptr);
    }
    ~RequesterWindow() override = default;
    HWND PrintWindow() const override { return Handle(); }
    std::string PrintDocumentName() const override { return "requester"; }
    UINT PrintPageCount() override { return m_pages; }
    void PrintPage(fw::DC& dc, UINT page) override
    {
        pages.push_back(page);
        printingFlag = printingFlag && dc.IsPrinting();
        enabledWhilePrinting = enabledWhilePrinting || IsWindowEnabled(Handle());
    }
    std::vector<UINT> pages;
    bool printingFlag = true;
    bool enabledWhilePrinting = false;

private:
    UINT m_pages;
};

class PlannerPrintJob : public PrintTest { };

TEST_F(PlannerPrintJob, PrintCommandPrintsOnePageOfThePlannerAndLeavesItsScreenAsItWas)
{
    AddEntry(Date{2024, 3, 15}, At{7, 0}, "Breakfast");
    AddEntry(Date{2024, 3, 15}, At{23, 30}, "Late call");
    AppointBook2* planner = OpenPlanner(2024, 3, 15);
    ASSERT_NE(planner, nullptr);
    // Two clicks on the scroll bar's down arrow.
    SendMessageA(planner->Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
    SendMessageA(planner->Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
    UpdateWindow(planner->Handle());
    const int topHour = planner->TopHour();
    ASSERT_EQ(10, topHour);
    const planner::SlotGeometry screenSlots = planner->SlotRects();

    Canvas page;
    gui::ScriptedSeams seams;
    seams.printers.push_back({true, 0, 0, 0, page.Bitmap()});
    PrintCommand(planner);

    EXPECT_EQ((std::vector<std::string>{"StartPrintDoc", "StartPrintPage", "EndPrintPage", "EndPrintDoc"}), [&] {
        std::vector<std::string> kinds;
        for (const gui::SeamCall& c : seams.calls)
            if (c.kind != "PickPrinter")
                kinds.push_back(c.kind);
        return kinds;
    }());
    EXPECT_EQ(planner->Title(), seams.CallsOf("StartPrintDoc").at(0).text);
    EXPECT_EQ(1u, seams.offeredMaxPage) << "a planner prints on one page";
    // The header line two lines above the first slot, the bands in the
    // planner colours under the hours from 6:00 on.
    EXPECT_GE(page.FirstInkedRow(), 0);
    EXPECT_LT(page.FirstInkedRow(), 2 * planner->LineHeight());
    EXPECT_GT(page.CountColour(store::TheSettings().ColorDayPlanner1), 1000);
    EXPECT_GT(page.CountColour(store::TheSettings().ColorDayPlanner2), 1000);

    // The screen is as before: top hour, slot rectangles, hits of a click.
    EXPECT_EQ(topHour, planner->TopHour());
    for (int row = 0; row < planner::kHourRows; ++row) {
        EXPECT_EQ(screenSlots.hour[row].top, planner->SlotRects().hour[row].top) << row;
        EXPECT_EQ(screenSlots.halfHour[row].bottom, planner->SlotRects().halfHour[row].bottom) << row;
    }
    const planner::SlotRect& second = planner->SlotRects().halfHour[1];
    SendMessageA(planner->Handle(), WM_LBUTTONDOWN, MK_LBUTTON,
                 MAKELPARAM((second.left + second.right) / 2, (second.top + second.bottom) / 2));
    SendMessageA(planner->Handle(), WM_LBUTTONUP, 0,
                 MAKELPARAM((second.left + second.right) / 2, (second.top + second.bottom) / 2));
    EXPECT_EQ(1, planner->EditRow());
    EXPECT_EQ(0, planner->EditOnHour());

    EXPECT_TRUE(IsWindowEnabled(planner->Handle()));
    EXPECT_FALSE(TheMonthView()->PrintRequestRecorded());
    EXPECT_TRUE(IsWindowEnabled(m_frame->Handle()));
}

TEST_F(PlannerPrintJob, FastPrintingDrawsNoFillsAndNoColours)
{
    AddEntry(Date{2024, 3, 15}, At{9, 0}, "Dentist");
    store::TheSettings().FastPrinting = 1;
    AppointBook2* planner = OpenPlanner(2024, 3, 15);
    ASSERT_NE(planner, nullptr);
    // A colourful entry and a repeat mark in red on the screen.
    planner->GetEntryAtSlot(1, 1)->m_color = RGB(0, 0, 255);
    planner->GetEntryAtSlot(1, 1)->m_repeatKind = 1;

    Canvas page;
    gui::ScriptedSeams seams;
    seams.printers.push_back({true, 0, 0, 0, page.Bitmap()});
    PrintCommand(planner);

    EXPECT_GT(page.Count([](COLORREF c) { return c != RGB(255, 255, 255); }), 100) << "the text is printed";
    EXPECT_EQ(0, page.Count(Coloured)) << "no band, entry or mark in colour";
    EXPECT_FALSE(TheMonthView()->PrintRequestRecorded());
}

TEST_F(PlannerPrintJob, ACancelledDialogLeavesNoRequestAndTheNextPrintWorks)
{
    AppointBook2* planner = OpenPlanner(2024, 3, 15);
    ASSERT_NE(planner, nullptr);
    SeamsWithOpenDialog seams;
    bool disabledWhileOpen = false;
    seams.whileOpen = [&] { disabledWhileOpen = !IsWindowEnabled(planner->Handle()); };
    seams.printers.push_back({false});
    PrintCommand(planner);
    EXPECT_TRUE(disabledWhileOpen) << "the planner is disabled before the dialog opens";
    EXPECT_TRUE(IsWindowEnabled(planner->Handle()));
    EXPECT_FALSE(TheMonthView()->PrintRequestRecorded());
    EXPECT_TRUE(seams.CallsOf("StartPrintDoc").empty());

    seams.printers.push_back({true});
    PrintCommand(planner);
    EXPECT_EQ(1u, seams.CallsOf("EndPrintDoc").size());
    EXPECT_TRUE(IsWindowEnabled(planner->Handle()));
}

TEST_F(PlannerPrintJob, WithoutAPrinterTheFailureMessageIsAllThatHappens)
{
    AppointBook2* planner = OpenPlanner(2024, 3, 15);
    ASSERT_NE(planner, nullptr);
    gui::ScriptedSeams seams;
    seams.printers.push_back({false, 0, 0, PDERR_NODEFAULTPRN});
    gui::MessageScript boxes{{fw::kPrintFailedMessage}};
    PrintCommand(planner);
    EXPECT_EQ(0u, boxes.Pending());
    EXPECT_TRUE(seams.CallsOf("StartPrintDoc").empty());
    EXPECT_TRUE(IsWindowEnabled(planner->Handle()));
    EXPECT_TRUE(IsWindowEnabled(m_frame->Handle()));
    EXPECT_FALSE(TheMonthView()->PrintRequestRecorded());
    EXPECT_EQ(planner::ThePlannerHost().DayPlanners().Find(2024, 3, 15), planner);
}

TEST_F(PlannerPrintJob, EachPageOfAManyPageWindowReceivesItsNumber)
{
    RequesterWindow week(3);
    gui::ScriptedSeams seams;
    seams.printers.push_back({true});
    TheMonthView()->PrintWeekView(week);
    EXPECT_EQ(3u, seams.offeredMaxPage);
    EXPECT_EQ((std::vector<UINT>{1, 2, 3}), week.pages);
    EXPECT_TRUE(week.printingFlag);
    EXPECT_FALSE(week.enabledWhilePrinting);
    EXPECT_TRUE(IsWindowEnabled(week.Handle()));
    EXPECT_FALSE(TheMonthView()->PrintRequestRecorded());

    // A range chosen in the dialog.
    seams.printers.push_back({true, 2, 3});
    week.pages.clear();
    TheMonthView()->PrintWeekView(week);
    EXPECT_EQ((std::vector<UINT>{2, 3}), week.pages);
}

TEST_F(PlannerPrintJob, AWindowThatGoesWhileItsDialogIsOpenIsForgottenAndNeverDrawn)
{
    auto* toDo = new RequesterWindow(1);
    SeamsWithOpenDialog seams;
    seams.whileOpen = [&] {
        delete toDo;
        EXPECT_FALSE(TheMonthView()->PrintRequestRecorded()) << "the destructor took the request back";
    };
    seams.printers.push_back({true});
    TheMonthView()->PrintToDoList(*toDo);
    // The job ran to its end with a blank page.
    EXPECT_EQ(1u, seams.CallsOf("EndPrintDoc").size());
    EXPECT_FALSE(TheMonthView()->PrintRequestRecorded());

    // Cancelled first, then the window goes, then another window prints.
    auto* week = new RequesterWindow(1);
    seams.printers.push_back({false});
    TheMonthView()->PrintWeekView(*week);
    delete week;
    RequesterWindow year(1);
    seams.printers.push_back({true});
    TheMonthView()->PrintYearView(year);
    EXPECT_EQ((std::vector<UINT>{1}), year.pages);
}

TEST_F(PlannerPrintJob, ASecondRequestWhileADialogIsOpenIsRefused)
{
    AppointBook2* planner = OpenPlanner(2024, 3, 15);
    ASSERT_NE(planner, nullptr);
    RequesterWindow other(1);
    SeamsWithOpenDialog seams;
    seams.whileOpen = [&] { TheMonthView()->PrintYearView(other); };
    seams.printers.push_back({true});
    PrintCommand(planner);
    EXPECT_EQ(1u, seams.CallsOf("PickPrinter").size());
    EXPECT_TRUE(other.pages.empty());
    EXPECT_TRUE(IsWindowEnabled(other.Handle()));
    EXPECT_TRUE(IsWindowEnabled(planner->Handle()));
    EXPECT_FALSE(TheMonthView()->PrintRequestRecorded());
}

}  // namespace
}  // namespace printtest

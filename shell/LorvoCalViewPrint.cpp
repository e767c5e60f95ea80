// The month view's print job for the planner windows: it records which
// window asked, runs the framework's print command, hands every page to that
// window's own drawing on the printer's DC, and forgets the window again
// however the job ends. The month view itself is never printed.
#include <algorithm>

#include "fw/win/PrintJob.h"
#include "planner/PrintRequester.h"
#include "shell/LorvoCalView.h"

void CLorvoCalView::PrintDayPlanner(planner::PrintRequester& planner)
{
    RunPrintRequest(PrintPlannerRequester, planner);
}
void CLorvoCalView::PrintToDoList(planner::PrintRequester& toDo) { RunPrintRequest(PrintToDoRequester, toDo); }
void CLorvoCalView::PrintWeekView(planner::PrintRequester& week) { RunPrintRequest(PrintWeekRequester, week); }
void CLorvoCalView::PrintYearView(planner::PrintRequester& year) { RunPrintRequest(PrintYearRequester, year); }

void CLorvoCalView::RunPrintRequest(planner::PrintRequester*& slot, planner::PrintRequester& window)
{
    // One job at a time: while a print dialog is open, another planner
    // window (not disabled itself) may ask too; refusing it keeps the
    // window that the job prints recorded.
    if (m_printJobRuns || FirstPrintRequester() != nullptr)
        return;
    m_printJobRuns = true;
    struct JobEnd {
        CLorvoCalView& view;
        ~JobEnd()
        {
            view.EndPrintRequest();
            view.m_printJobRuns = false;
        }
    } jobEnd{*this};

    slot = &window;
    // From before the print dialog opens until the clean-up, the window
    // can be neither changed nor closed.
    EnableWindow(window.PrintWindow(), FALSE);
    fw::RunPrintJob(*this, window.PrintDocumentName());
}

planner::PrintRequester* CLorvoCalView::FirstPrintRequester() const
{
    for (planner::PrintRequester* r :
         {PrintPlannerRequester, PrintWeekRequester, PrintYearRequester, PrintToDoRequester})
        if (r != nullptr)
            return r;
    return nullptr;
}

void CLorvoCalView::EndPrintRequest()
{
    if (planner::PrintRequester* r = FirstPrintRequester()) {
        if (IsWindow(r->PrintWindow()))
            EnableWindow(r->PrintWindow(), TRUE);
    }
    PrintPlannerRequester = nullptr;
    PrintToDoRequester = nullptr;
    PrintWeekRequester = nullptr;
    PrintYearRequester = nullptr;
}

void CLorvoCalView::ForgetPrintRequester(const planner::PrintRequester& window)
{
    for (planner::PrintRequester** slot :
         {&PrintPlannerRequester, &PrintWeekRequester, &PrintYearRequester, &PrintToDoRequester})
        if (*slot == &window)
            *slot = nullptr;
}

bool CLorvoCalView::OnPreparePrinting(fw::PrintInfo& info)
{
    info.maxPage = 1;
    if (planner::PrintRequester* r = FirstPrintRequester())
        info.maxPage = std::max(1u, r->PrintPageCount());
    if (fw::DoPreparePrinting(info))
        return true;
    // Cancelled, or no printer: nothing was printed, and nothing stays recorded.
    EndPrintRequest();
    return false;
}

void CLorvoCalView::OnBeginPrinting(fw::DC& dc, fw::PrintInfo& info)
{
    // What wraps on paper, and so how many pages there are, depends on the
    // paper and the font of the printer the user chose.
    planner::PrintRequester* r = FirstPrintRequester();
    if (r != nullptr && IsWindow(r->PrintWindow()))
        info.maxPage = std::max(1u, r->PrintPagesOn(dc));
}

void CLorvoCalView::OnPrint(fw::DC& dc, fw::PrintInfo& info)
{
    planner::PrintRequester* r = FirstPrintRequester();
    // A window that went meanwhile leaves its page blank.
    if (r == nullptr || !IsWindow(r->PrintWindow()))
        return;
    EnableWindow(r->PrintWindow(), FALSE);
    r->PrintPage(dc, info.currentPage);
}

void CLorvoCalView::OnEndPrinting(fw::DC&, fw::PrintInfo&) { EndPrintRequest(); }

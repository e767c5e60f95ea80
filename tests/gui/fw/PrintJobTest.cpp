// The print job's page loop, with the print dialog and the document calls
// scripted and the pages drawn into a memory DC: which pages reach the view,
// what the status window and the disabled owner show meanwhile, and that
// every ending (done, cancelled, failed, aborted, thrown) cleans up.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "fw/win/MessageBox.h"
#include "fw/win/PrintJob.h"
#include "fw/win/Window.h"
#include "tests/gui/harness/Harness.h"

namespace {

// A real, visible top-level window, for the job to disable and to place its status window beside.
class Owner : public fw::Window {
public:
    Owner() { CreateEx(0, nullptr, "print owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200, nullptr); }
};

// A view that prints pages pages and notes what the job showed it.
class PagesView : public fw::Printable {
public:
    PagesView(HWND owner, UINT pages) : m_owner(owner), m_pages(pages) { }

    // The page count is set before the dialog opens so the dialog offers it as the range.
    // DoPreparePrinting's result decides whether the job goes on.
    bool OnPreparePrinting(fw::PrintInfo& info) override
    {
        ++prepared;
        info.maxPage = m_pages;
        return fw::DoPreparePrinting(info, m_owner);
    }
    void OnBeginPrinting(fw::DC& dc, fw::PrintInfo& info) override
    {
        beganPrinting = dc.IsPrinting();
        // A non-zero pagesOnPrinter replaces the count once the printer DC exists, as a view that
        // paginates again for the chosen printer would.
        if (pagesOnPrinter > 0)
            info.maxPage = pagesOnPrinter;
    }
    void OnPrint(fw::DC& dc, fw::PrintInfo& info) override
    {
        printed.push_back(info.currentPage);
        // The && flags are cleared by any page that fails, and the || flag is set by any page that
        // sees the owner enabled, so one bad page shows in the final value.
        allFlaggedPrinting = allFlaggedPrinting && dc.IsPrinting();
        ownerEnabledWhilePrinting = ownerEnabledWhilePrinting || IsWindowEnabled(m_owner);
        HWND status = fw::CurrentPrintStatusWindow();
        // Each page records the status window's line, so the test can compare the whole sequence.
        statusShown = statusShown && status != nullptr && IsWindowVisible(status);
        if (status != nullptr) {
            char line[64] = {};
            GetDlgItemTextA(status, 100, line, sizeof line);
            statusPages.push_back(line);
        }
        // Something really lands on the page's DC.
        drew = drew && TextOutA(dc, 10, 10, "page", 4) != FALSE;
        // onPage lets a test cancel, throw or inspect in the middle of a page, after that page has
        // been recorded as printed.
        if (onPage)
            onPage(info.currentPage);
    }
    void OnEndPrinting(fw::DC&, fw::PrintInfo&) override { ++ended; }

    int prepared = 0;
    int ended = 0;
    bool beganPrinting = false;
    // These start true and only a failing page clears them. A job that reaches no page leaves them
    // true.
    bool allFlaggedPrinting = true;
    bool ownerEnabledWhilePrinting = false;
    bool statusShown = true;
    bool drew = true;
    std::vector<UINT> printed;
    std::vector<std::string> statusPages;
    std::function<void(UINT)> onPage;
    // The pages counted again once the printer is known (0: as offered).
    UINT pagesOnPrinter = 0;

private:
    HWND m_owner;
    UINT m_pages;
};

// Keeps the order of the document and page calls but drops the printer dialog's record, so that
// whole sequences can be compared.
std::vector<std::string> DocumentCalls(const gui::ScriptedSeams& seams)
{
    std::vector<std::string> kinds;
    for (const gui::SeamCall& c : seams.calls)
        if (c.kind != "PickPrinter")
            kinds.push_back(c.kind);
    return kinds;
}

// The calls for pages printed in full, one start and one end each: 2 gives StartPrintPage,
// EndPrintPage, StartPrintPage, EndPrintPage.
std::vector<std::string> PageCalls(int pages)
{
    std::vector<std::string> calls;
    for (int i = 0; i < pages; ++i) {
        calls.push_back("StartPrintPage");
        calls.push_back("EndPrintPage");
    }
    return calls;
}

TEST(PrintJob, EveryPageReachesTheViewWithItsNumberOnAPrintingDCWhileTheOwnerIsDisabled)
{
    Owner owner;
    gui::ScriptedSeams seams;
    // A printer dialog answered OK with no page range.
    seams.printers.push_back({true});
    PagesView view(owner, 3);

    // The second argument is the document name; the check below finds it as StartPrintDoc's text.
    EXPECT_EQ(fw::PrintOutcome::Printed, fw::RunPrintJob(view, "Monday, March 2, 2026", owner));

    EXPECT_EQ((std::vector<UINT>{1, 2, 3}), view.printed);
    EXPECT_TRUE(view.beganPrinting);
    EXPECT_TRUE(view.allFlaggedPrinting);
    EXPECT_TRUE(view.drew);
    EXPECT_FALSE(view.ownerEnabledWhilePrinting);
    EXPECT_TRUE(view.statusShown);
    // One status line per page, read while that page was being drawn.
    EXPECT_EQ((std::vector<std::string>{"Page 1", "Page 2", "Page 3"}), view.statusPages);
    EXPECT_EQ(1, view.ended);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(nullptr, fw::CurrentPrintStatusWindow());

    std::vector<std::string> expected{"StartPrintDoc"};
    for (const std::string& c : PageCalls(3))
        expected.push_back(c);
    expected.push_back("EndPrintDoc");
    EXPECT_EQ(expected, DocumentCalls(seams));
    EXPECT_EQ("Monday, March 2, 2026", seams.CallsOf("StartPrintDoc").at(0).text);
    // The dialog offers the view's pages and hands back a DC.
    EXPECT_EQ(1u, seams.offeredMinPage);
    EXPECT_EQ(3u, seams.offeredMaxPage);
    // PD_RETURNDC asks the dialog for a DC. Page numbers are offered because the document has more
    // than one page.
    const DWORD flags = seams.CallsOf("PickPrinter").at(0).flags;
    EXPECT_TRUE(flags & PD_RETURNDC);
    EXPECT_FALSE(flags & PD_NOPAGENUMS);
    EXPECT_EQ(HWND(owner), seams.CallsOf("PickPrinter").at(0).owner);
}

TEST(PrintJob, APageRangeFromTheDialogPrintsThosePagesWithinTheDocument)
{
    struct Case {
        UINT from, to;
        std::vector<UINT> pages;
    } cases[] = {
        {2, 3, {2, 3}},
        {3, 3, {3}},
        {4, 2, {2, 3, 4}},  // typed backwards
        {5, 9, {5}},        // past the last page: what exists
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "-" << c.to);
        Owner owner;
        gui::ScriptedSeams seams;
        seams.printers.push_back({true, c.from, c.to});
        PagesView view(owner, 5);
        EXPECT_EQ(fw::PrintOutcome::Printed, fw::RunPrintJob(view, "doc", owner));
        EXPECT_EQ(c.pages, view.printed);
    }
}

// A view may find more or fewer pages on the chosen printer than the
// dialog offered: without a range all of them print, a range never prints
// past the last.
TEST(PrintJob, PagesCountedAgainOnThePrinterPrintToTheirEnd)
{
    struct Case {
        UINT offered, onPrinter, from, to;
        std::vector<UINT> pages;
    } cases[] = {
        {1, 3, 0, 0, {1, 2, 3}},
        {5, 3, 0, 0, {1, 2, 3}},
        {5, 7, 0, 0, {1, 2, 3, 4, 5, 6, 7}},
        {5, 7, 2, 4, {2, 3, 4}},
        {5, 3, 2, 5, {2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offered << " offered, " << c.onPrinter << " on the printer");
        Owner owner;
        gui::ScriptedSeams seams;
        seams.printers.push_back({true, c.from, c.to});
        PagesView view(owner, c.offered);
        view.pagesOnPrinter = c.onPrinter;
        EXPECT_EQ(fw::PrintOutcome::Printed, fw::RunPrintJob(view, "doc", owner));
        EXPECT_EQ(c.pages, view.printed);
    }
}

TEST(PrintJob, AOnePageDocumentOffersNoPageRange)
{
    Owner owner;
    gui::ScriptedSeams seams;
    seams.printers.push_back({true});
    PagesView view(owner, 1);
    EXPECT_EQ(fw::PrintOutcome::Printed, fw::RunPrintJob(view, "doc", owner));
    // With a single page the dialog gets PD_NOPAGENUMS.
    EXPECT_TRUE(seams.CallsOf("PickPrinter").at(0).flags & PD_NOPAGENUMS);
    EXPECT_EQ((std::vector<UINT>{1}), view.printed);
}

TEST(PrintJob, ACancelledDialogPrintsNothingAndShowsNothing)
{
    Owner owner;
    gui::ScriptedSeams seams;
    // Cancelled with no error code, which gives Cancelled rather than Failed.
    seams.printers.push_back({false});
    PagesView view(owner, 2);
    EXPECT_EQ(fw::PrintOutcome::Cancelled, fw::RunPrintJob(view, "doc", owner));
    EXPECT_EQ(1, view.prepared);
    EXPECT_TRUE(view.printed.empty());
    EXPECT_EQ(0, view.ended) << "the view forgets its job in its own preparation";
    EXPECT_TRUE(DocumentCalls(seams).empty());
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST(PrintJob, WithoutAPrinterTheFailureIsReportedAndNothingElseHappens)
{
    Owner owner;
    gui::ScriptedSeams seams;
    // A dialog failing with an error code gives Failed and the one failure box, and no document
    // call is made.
    seams.printers.push_back({false, 0, 0, PDERR_NODEFAULTPRN});
    gui::MessageScript boxes{{fw::kPrintFailedMessage}};
    PagesView view(owner, 2);
    EXPECT_EQ(fw::PrintOutcome::Failed, fw::RunPrintJob(view, "doc", owner));
    EXPECT_EQ(0u, boxes.Pending());
    EXPECT_TRUE(view.printed.empty());
    EXPECT_TRUE(DocumentCalls(seams).empty());
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST(PrintJob, ADocumentThatCannotStartIsReportedAfterTheCleanUp)
{
    Owner owner;
    gui::ScriptedSeams seams;
    seams.printers.push_back({true});
    // The scripted seams make the named document call fail.
    seams.failingPrintCall = "StartPrintDoc";
    PagesView view(owner, 2);
    bool cleanedUpBeforeTheBox = false;
    gui::MessageScript restoresTheDefaultBoxes;
    // The handler records whether, when the failure box appears, OnEndPrinting has run, the owner
    // is enabled again and the status window is gone.
    fw::SetMessageBoxHandler([&](const std::string& text, const std::string&, UINT) {
        EXPECT_EQ(fw::kPrintFailedMessage, text);
        cleanedUpBeforeTheBox = view.ended == 1 && IsWindowEnabled(owner) && fw::CurrentPrintStatusWindow() == nullptr;
        return IDOK;
    });
    EXPECT_EQ(fw::PrintOutcome::Failed, fw::RunPrintJob(view, "doc", owner));
    EXPECT_TRUE(cleanedUpBeforeTheBox);
    EXPECT_TRUE(view.printed.empty());
    // Once StartPrintDoc fails there is no page call and no end or abort of the document.
    EXPECT_EQ((std::vector<std::string>{"StartPrintDoc"}), DocumentCalls(seams));
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST(PrintJob, AFailingPageAbortsTheDocumentAndCleansUpAsAfterACompleteJob)
{
    for (const char* failing : {"StartPrintPage", "EndPrintPage"}) {
        SCOPED_TRACE(failing);
        Owner owner;
        gui::ScriptedSeams seams;
        seams.printers.push_back({true});
        seams.failingPrintCall = failing;
        // The second call of the failing kind fails. If StartPrintPage fails, page 2 never reaches
        // the view; if EndPrintPage fails, page 2 was already drawn, so the view sees 1 and 2.
        seams.failAt = 2;
        PagesView view(owner, 4);
        EXPECT_EQ(fw::PrintOutcome::Failed, fw::RunPrintJob(view, "doc", owner));
        const std::vector<UINT> reached
            = std::string(failing) == "EndPrintPage" ? std::vector<UINT>{1, 2} : std::vector<UINT>{1};
        EXPECT_EQ(reached, view.printed);
        const std::vector<std::string> calls = DocumentCalls(seams);
        // The document is aborted instead of ended, yet OnEndPrinting still runs once.
        EXPECT_EQ("AbortPrintDoc", calls.back());
        EXPECT_EQ(0u, seams.CallsOf("EndPrintDoc").size());
        EXPECT_EQ(1, view.ended);
        EXPECT_TRUE(IsWindowEnabled(owner));
    }
}

TEST(PrintJob, CancelInTheStatusWindowStopsAfterThePageBeingPrinted)
{
    Owner owner;
    gui::ScriptedSeams seams;
    seams.printers.push_back({true});
    PagesView view(owner, 3);
    // On page 1 the status window is saved as an image and then cancelled. Page 1 still completes,
    // and the job stops before page 2.
    view.onPage = [](UINT page) {
        if (page != 1)
            return;
        gui::SaveWindowPng(fw::CurrentPrintStatusWindow(), "print_status_page1");
        gui::Click(fw::CurrentPrintStatusWindow(), IDCANCEL);
    };
    EXPECT_EQ(fw::PrintOutcome::Aborted, fw::RunPrintJob(view, "doc", owner));
    EXPECT_EQ((std::vector<UINT>{1}), view.printed);
    std::vector<std::string> expected{"StartPrintDoc"};
    for (const std::string& c : PageCalls(1))
        expected.push_back(c);
    expected.push_back("AbortPrintDoc");
    // Expected: StartPrintDoc, one full page, then AbortPrintDoc.
    EXPECT_EQ(expected, DocumentCalls(seams));
    EXPECT_EQ(1, view.ended);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(nullptr, fw::CurrentPrintStatusWindow());
}

TEST(PrintJob, TheStatusWindowStandsWhollyOnTheScreenBesideAnOwnerAtItsEdge)
{
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // Owners partly past the left and the bottom edge: centred on them, the
    // status window would stand partly off the screen.
    const POINT owners[] = {{-150, 100}, {100, static_cast<int>(work.bottom) - 60}};
    for (const POINT& at : owners) {
        Owner owner;
        SetWindowPos(owner, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        gui::ScriptedSeams seams;
        seams.printers.push_back({true});
        PagesView view(owner, 1);
        ::testing::AssertionResult onScreen = ::testing::AssertionFailure() << "no page printed";
        // Checked from inside a page, while the status window exists.
        view.onPage = [&](UINT) { onScreen = gui::WhollyOnScreen(fw::CurrentPrintStatusWindow()); };
        EXPECT_EQ(fw::PrintOutcome::Printed, fw::RunPrintJob(view, "doc", owner));
        EXPECT_TRUE(onScreen) << at.x << ", " << at.y;
    }
}

TEST(PrintJob, TheStatusWindowsCloseBoxCancelsToo)
{
    Owner owner;
    gui::ScriptedSeams seams;
    seams.printers.push_back({true});
    PagesView view(owner, 3);
    view.onPage = [](UINT page) {
        // SC_CLOSE arrives during page 2. Page 2 completes and the job aborts before page 3.
        if (page == 2)
            SendMessageA(fw::CurrentPrintStatusWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
    };
    EXPECT_EQ(fw::PrintOutcome::Aborted, fw::RunPrintJob(view, "doc", owner));
    EXPECT_EQ((std::vector<UINT>{1, 2}), view.printed);
}

TEST(PrintJob, AViewThatThrowsStillEndsTheJob)
{
    Owner owner;
    gui::ScriptedSeams seams;
    seams.printers.push_back({true});
    PagesView view(owner, 3);
    // The exception from page 2 must leave RunPrintJob. Even so, the document is aborted,
    // OnEndPrinting runs, the owner is enabled again and the status window is gone.
    view.onPage = [](UINT page) {
        if (page == 2)
            throw std::runtime_error("drawing failed");
    };
    EXPECT_THROW(fw::RunPrintJob(view, "doc", owner), std::runtime_error);
    EXPECT_EQ("AbortPrintDoc", DocumentCalls(seams).back());
    EXPECT_EQ(1, view.ended);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(nullptr, fw::CurrentPrintStatusWindow());
}

}  // namespace

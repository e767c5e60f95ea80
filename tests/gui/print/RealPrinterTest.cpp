// Print of the day planner, the week view, the year view and the to-do list
// to a real printer: the Print command of the window's menu, the system's
// print dialog answered with OK as a user would, the CUPS PDF printer's file
// checked with the Linux tools (its pages, the header and what each page
// shows); a PNG of the first page for review.
#include <cstdlib>
#include <functional>
#include <string>

#include "fw/core/Format.h"
#include "fw/win/PrintJob.h"
#include "fw/win/Seams.h"
#include "fw/win/Window.h"
#include "planner/ToDo.h"
#include "planner/ViewWeek.h"
#include "planner/ViewYear.h"
#include "res/resource.h"
#include "shell/LorvoCalView.h"
#include "tests/gui/print/PrintFixture.h"
#include "tests/gui/print/UnixTools.h"

namespace printtest {
namespace {

HHOOK g_hook = nullptr;
int g_printDialogs = 0;

// The system's print dialog is answered with its OK button once it shows.
// This hook comes before the harness's guard, which would cancel it.
LRESULT CALLBACK PressPrintOk(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) {
        HWND hwnd = reinterpret_cast<HWND>(wParam);
        char cls[16] = {};
        char title[64] = {};
        GetClassNameA(hwnd, cls, sizeof cls);
        GetWindowTextA(hwnd, title, sizeof title);
        if (lstrcmpA(cls, "#32770") == 0 && fw::Window::FromHandle(hwnd) == nullptr && lstrcmpA(title, "Print") == 0) {
            ++g_printDialogs;
            PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDOK)));
            return 0;
        }
    }
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

// The real dialogs and printer for the test's length; the scripted ones
// (which fail at any unused answer) come back after it.
class RealPrinting {
public:
    RealPrinting()
    {
        fw::SetSeams(nullptr);
        g_printDialogs = 0;
        g_hook = SetWindowsHookExA(WH_CBT, &PressPrintOk, nullptr, GetCurrentThreadId());
    }
    ~RealPrinting() { UnhookWindowsHookEx(g_hook); }

private:
    gui::ScriptedSeams m_restoresTheScriptedSeams;
};

const char kPdfFolder[] = "PDFDIR=\"$(getent passwd \"$(id -un)\" | cut -d: -f6)/PDF\"\n";

class RealPrinter : public PrintTest {
protected:
    // Runs print with the real print dialog answered OK and returns the PDF
    // that the queue wrote, found by its file name (the document's name as
    // cups-pdf spells it, a shell pattern), or "" when none arrived.
    std::string PrintToPdf(const std::function<void()>& print, const std::string& pattern)
    {
        // The queue, and no file of an earlier run under this name.
        const std::string queue = RunUnix(std::string("lpstat -p LorvoPDF 2>&1\n") + kPdfFolder
                                          + "mkdir -p \"$PDFDIR\"; rm -f \"$PDFDIR\"/" + pattern);
        EXPECT_NE(std::string::npos, queue.find("LorvoPDF")) << queue;
        EXPECT_EQ(std::string::npos, queue.find("Invalid destination name")) << queue;
        {
            RealPrinting real;
            print();
            EXPECT_EQ(1, g_printDialogs);
        }
        // cups-pdf writes the file once the job has passed its filters.
        const std::string pdf
            = RunUnix(std::string(kPdfFolder)
                          + "for i in $(seq 120); do\n"
                            "  f=$(ls -t \"$PDFDIR\"/"
                          + pattern
                          + " 2>/dev/null | head -n 1)\n"
                            "  if [ -n \"$f\" ] && pdfinfo \"$f\" >/dev/null 2>&1; then echo \"$f\"; exit 0; fi\n"
                            "  sleep 0.5\n"
                            "done\n"
                            "echo none",
                      90000);
        EXPECT_EQ(0u, pdf.find('/')) << "no PDF arrived: " << pdf;
        return pdf.find('/') == 0 ? pdf.substr(0, pdf.find('\n')) : std::string();
    }
    static int PageCount(const std::string& pdf)
    {
        const std::string info = RunUnix("pdfinfo '" + pdf + "' | sed -n 's/^Pages: *//p'");
        return std::atoi(info.c_str());
    }
    // The text of one page (from 1), or of all pages for 0.
    static std::string PageText(const std::string& pdf, int page = 0)
    {
        const std::string range = page > 0 ? fw::Format("-f %d -l %d ", page, page) : std::string();
        return RunUnix("pdftotext -layout " + range + "'" + pdf + "' -");
    }
    // A picture of the first page for review.
    static void SavePng(const std::string& pdf, const std::string& name)
    {
        const std::string png = UnixPath(gui::ScreenshotDir()) + "/" + name;
        const std::string converted = RunUnix("mkdir -p \"$(dirname '" + png + "')\"; pdftoppm -r 40 -png -singlefile '"
                                              + pdf + "' '" + png + "' && echo converted");
        EXPECT_NE(std::string::npos, converted.find("converted")) << converted;
    }
};

TEST_F(RealPrinter, DayPlannerPrintPutsThePlannerIntoAPdf)
{
    AddEntry(Date{2024, 3, 15}, At{7, 0}, "Breakfast with Ann");
    AddEntry(Date{2024, 3, 15}, At{23, 30}, "Late call to Sydney");
    AddEntry(Date{2024, 3, 15}, At{3, 0}, "Night owl");
    AppointBook2* planner = OpenPlanner(2024, 3, 15);
    ASSERT_NE(planner, nullptr);
    ASSERT_EQ("Friday, March 15, 2024", planner->m_title);
    const int topHour = planner->m_topHour;

    const std::string file = PrintToPdf([&] { PrintCommand(planner); }, "Friday*March_15*2024*.pdf");
    EXPECT_TRUE(IsWindowEnabled(planner->Handle()));
    EXPECT_FALSE(TheMonthView()->PrintRequestRecorded());
    EXPECT_EQ(topHour, planner->m_topHour);
    ASSERT_FALSE(file.empty());

    EXPECT_EQ(1, PageCount(file));
    const std::string text = PageText(file);
    EXPECT_NE(std::string::npos, text.find("Friday, March 15, 2024")) << text;
    EXPECT_NE(std::string::npos, text.find("by Lorvo Calendar")) << text;
    for (const char* shown :
         {"6:00am", "6:30", "12:00pm", "11:00pm", "11:30", "Breakfast with Ann", "Late call to Sydney"})
        EXPECT_NE(std::string::npos, text.find(shown)) << shown << " missing in:\n" << text;
    for (const char* hidden : {"5:00am", "Night owl"})
        EXPECT_EQ(std::string::npos, text.find(hidden)) << hidden << " printed in:\n" << text;
    SavePng(file, "print_day_planner");
}

TEST_F(RealPrinter, WeekViewPrintPutsEveryPageWithItsDaysIntoAPdf)
{
    // Four weeks from Sunday 10 March 2024 with ten entries a day: four
    // days a page, seven pages.
    for (int i = 0; i < 28; ++i) {
        const int day = 10 + i;
        const int month = day > 31 ? 4 : 3;
        for (int n = 0; n < 10; ++n)
            AddEntry(Date{2024, month, day > 31 ? day - 31 : day}, At{8 + n, 0},
                     fw::Format("Entry %d of day %d", n, i));
    }
    ASSERT_NE(OpenFromMainMenu(ID_VIEW_WEEK), nullptr);
    ViewWeek* week = TheWeekView();
    MenuCommand(week->Handle(), IDM_WV_FOUR_WEEKS);
    UpdateWindow(week->Handle());
    ASSERT_EQ("Appointments starting Sunday March 10, 2024", week->Caption());

    const std::string file
        = PrintToPdf([&] { MenuCommand(week->Handle(), IDM_WV_PRINT); }, "Appointments_starting*March_10*2024*.pdf");
    EXPECT_TRUE(IsWindowEnabled(week->Handle()));
    EXPECT_FALSE(TheMonthView()->PrintRequestRecorded());
    ASSERT_FALSE(file.empty());

    ASSERT_EQ(7, PageCount(file));
    const char* const weekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    for (int page = 1; page <= 7; ++page) {
        SCOPED_TRACE(page);
        const std::string text = PageText(file, page);
        EXPECT_NE(std::string::npos, text.find("Starting 3/10/2024")) << text;
        EXPECT_NE(std::string::npos, text.find("by Lorvo Calendar")) << text;
        // Page k holds days 4(k - 1) to 4k - 1, and no other.
        for (int i = 0; i < 28; ++i) {
            const bool here = i / 4 == page - 1;
            const std::string entry = fw::Format("Entry 9 of day %d", i);
            EXPECT_EQ(here, text.find(entry + "\n") != std::string::npos || text.find(entry + " ") != std::string::npos)
                << entry << " in:\n"
                << text;
        }
        const int first = 4 * (page - 1);
        const int day = 10 + first;
        const std::string heading
            = fw::Format("%s, %s %d", weekdays[first % 7], day > 31 ? "April" : "March", day > 31 ? day - 31 : day);
        EXPECT_NE(std::string::npos, text.find(heading)) << heading << " in:\n" << text;
    }
    SavePng(file, "print_week_view");
}

TEST_F(RealPrinter, YearViewPrintPutsTheYearOnOnePage)
{
    AddEntry(Date{2024, 6, 1}, At{9, 0}, "Summer");
    ASSERT_NE(OpenFromMainMenu(ID_VIEW_YEAR), nullptr);
    ViewYear* year = TheYearView();
    ASSERT_EQ(2024, year->Year());

    const std::string file = PrintToPdf([&] { MenuCommand(year->Handle(), IDM_YV_PRINT); }, "2024*.pdf");
    EXPECT_TRUE(IsWindowEnabled(year->Handle()));
    EXPECT_FALSE(TheMonthView()->PrintRequestRecorded());
    ASSERT_FALSE(file.empty());

    EXPECT_EQ(1, PageCount(file));
    const std::string text = PageText(file);
    EXPECT_NE(std::string::npos, text.find("2024")) << text;
    for (const char* shown : {"January", "June", "December", "Su", "Sa", "29", "31"})
        EXPECT_NE(std::string::npos, text.find(shown)) << shown << " missing in:\n" << text;
    SavePng(file, "print_year_view");
}

TEST_F(RealPrinter, ToDoListPrintPutsTheShownListIntoAPdf)
{
    ASSERT_NE(OpenFromMainMenu(ID_VIEW_TODOLIST), nullptr);
    ToDo* toDo = TheToDoWindow();
    MenuCommand(toDo->Handle(), IDM_TODO_WORK);
    toDo->CurrentRows()[0].text = "Call the plumber";
    toDo->CurrentRows()[21].text = "Last row of work";

    const std::string file = PrintToPdf([&] { MenuCommand(toDo->Handle(), IDM_TODO_PRINT); }, "Things_to_do*Work*.pdf");
    EXPECT_TRUE(IsWindowEnabled(toDo->Handle()));
    EXPECT_FALSE(TheMonthView()->PrintRequestRecorded());
    ASSERT_FALSE(file.empty());

    EXPECT_EQ(1, PageCount(file));
    const std::string text = PageText(file);
    for (const char* shown : {"Things to do...", "(Work)", "Call the plumber", "Last row of work"})
        EXPECT_NE(std::string::npos, text.find(shown)) << shown << " missing in:\n" << text;
    SavePng(file, "print_todo_list");
}

}  // namespace
}  // namespace printtest

// Print of the day planner, the week view, the year view and the to-do list
// to a real printer: the Print command of the window's menu, the system's
// print dialog answered with OK as a user would, the CUPS PDF printer's file
// checked with the Linux tools (its pages, the header and what each page
// shows); a PNG of the first page for review.
#include <cstdlib>
#include <cstring>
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
    // seams: the real ones of the program, or real ones of a test's own.
    explicit RealPrinting(fw::Seams* seams = nullptr)
    {
        fw::SetSeams(seams);
        g_printDialogs = 0;
        g_hook = SetWindowsHookExA(WH_CBT, &PressPrintOk, nullptr, GetCurrentThreadId());
    }
    ~RealPrinting() { UnhookWindowsHookEx(g_hook); }

private:
    gui::ScriptedSeams m_restoresTheScriptedSeams;
};

// The print dialog opens on a paper size and orientation, as a user sets
// them in it: the printer's settings it starts from name them.
class PaperSeams : public fw::Seams {
public:
    // resolution in dots per inch; 0 keeps the printer's.
    PaperSeams(short paper, short orientation, short resolution)
        : m_paper(paper), m_orientation(orientation), m_resolution(resolution)
    {
    }
    bool PickPrinter(PRINTDLGA& pd, DWORD& error) override
    {
        HGLOBAL settings = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEA));
        auto* mode = static_cast<DEVMODEA*>(GlobalLock(settings));
        mode->dmSize = sizeof(DEVMODEA);
        mode->dmSpecVersion = DM_SPECVERSION;
        lstrcpynA(reinterpret_cast<char*>(mode->dmDeviceName), "LorvoPDF", CCHDEVICENAME);
        mode->dmFields = DM_PAPERSIZE | DM_ORIENTATION;
        mode->dmPaperSize = m_paper;
        mode->dmOrientation = m_orientation;
        if (m_resolution > 0) {
            mode->dmFields |= DM_PRINTQUALITY | DM_YRESOLUTION;
            mode->dmPrintQuality = m_resolution;
            mode->dmYResolution = m_resolution;
        }
        GlobalUnlock(settings);
        pd.hDevMode = settings;
        return fw::Seams::PickPrinter(pd, error);
    }

private:
    short m_paper;
    short m_orientation;
    short m_resolution;
};

const char kPdfFolder[] = "PDFDIR=\"$(getent passwd \"$(id -un)\" | cut -d: -f6)/PDF\"\n";

class RealPrinter : public PrintTest {
protected:
    // Runs print with the real print dialog answered OK and returns the PDF
    // that the queue wrote, found by its file name (the document's name as
    // cups-pdf spells it, a shell pattern), or "" when none arrived.
    std::string PrintToPdf(const std::function<void()>& print, const std::string& pattern,
                           fw::Seams* seams = nullptr)
    {
        // The queue, and no file of an earlier run under this name.
        const std::string queue = RunUnix(std::string("lpstat -p LorvoPDF 2>&1\n") + kPdfFolder
                                          + "mkdir -p \"$PDFDIR\"; rm -f \"$PDFDIR\"/" + pattern);
        EXPECT_NE(std::string::npos, queue.find("LorvoPDF")) << queue;
        EXPECT_EQ(std::string::npos, queue.find("Invalid destination name")) << queue;
        {
            RealPrinting real(seams);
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
    // A picture of the first page (or of page, at resolution) for review.
    static void SavePng(const std::string& pdf, const std::string& name, int page = 1, int resolution = 40)
    {
        const std::string png = UnixPath(gui::ScreenshotDir()) + "/" + name;
        const std::string converted
            = RunUnix("mkdir -p \"$(dirname '" + png + "')\"; pdftoppm -r " + std::to_string(resolution) + " -f "
                      + std::to_string(page) + " -l " + std::to_string(page) + " -png -singlefile '" + pdf + "' '"
                      + png + "' && echo converted");
        EXPECT_NE(std::string::npos, converted.find("converted")) << converted;
    }
    // "595 x 842,90" of "Page size:      595 x 842 pts (A4)" and "Page rot: 90".
    static std::string PaperSize(const std::string& pdf)
    {
        return RunUnix("pdfinfo '" + pdf
                       + "' | sed -n -e 's/^Page size: *\\([0-9]* x [0-9]*\\).*/\\1/p' -e 's/^Page rot: *//p'"
                         " | paste -sd,");
    }
};

TEST_F(RealPrinter, DayPlannerPrintPutsThePlannerIntoAPdf)
{
    AddEntry(Date{2024, 3, 15}, At{7, 0}, "Breakfast with Ann");
    AddEntry(Date{2024, 3, 15}, At{23, 30}, "Late call to Sydney");
    AddEntry(Date{2024, 3, 15}, At{3, 0}, "Night owl");
    AppointBook2* planner = OpenPlanner(2024, 3, 15);
    ASSERT_NE(planner, nullptr);
    ASSERT_EQ("Friday, March 15, 2024", planner->Title());
    const int topHour = planner->TopHour();

    const std::string file = PrintToPdf([&] { PrintCommand(planner); }, "Friday*March_15*2024*.pdf");
    EXPECT_TRUE(IsWindowEnabled(planner->Handle()));
    EXPECT_FALSE(TheMonthView()->PrintRequestRecorded());
    EXPECT_EQ(topHour, planner->TopHour());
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

// Every word of text, in its order, in what the printout shows: a text
// that was cut, or drawn over, misses its last words.
::testing::AssertionResult ShowsWhole(const std::string& shown, const std::string& text)
{
    std::size_t at = 0;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find(' ', from);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(from, end - from);
        from = end + 1;
        if (word.empty())
            continue;
        const std::size_t found = shown.find(word, at);
        if (found == std::string::npos)
            return ::testing::AssertionFailure() << "\"" << word << "\" of \"" << text << "\" missing after "
                                                 << at << " in:\n"
                                                 << shown;
        at = found + word.size();
    }
    return ::testing::AssertionSuccess();
}

// The papers and resolutions of the print dialog, from the narrowest paper
// the program is likely to meet to the widest; what they print in is the
// printer's own font, whose size in the printer's dots goes with the
// resolution.
struct Paper {
    const char* name;
    short size;
    short orientation;
    short resolution;    // 0: the printer's
    const char* points;  // as pdfinfo gives the page, and its turn
};
const Paper kPapers[] = {
    {"a4", DMPAPER_A4, DMORIENT_PORTRAIT, 0, "595 x 842,0"},
    {"letter", DMPAPER_LETTER, DMORIENT_PORTRAIT, 0, "612 x 792,0"},
    {"a5", DMPAPER_A5, DMORIENT_PORTRAIT, 0, "421 x 595,0"},
    {"envelope_dl", DMPAPER_ENV_DL, DMORIENT_PORTRAIT, 0, "312 x 624,0"},
    {"a4_landscape", DMPAPER_A4, DMORIENT_LANDSCAPE, 0, "595 x 842,90"},
    {"a4_150dpi", DMPAPER_A4, DMORIENT_PORTRAIT, 150, "595 x 842,0"},
    {"letter_1200dpi", DMPAPER_LETTER, DMORIENT_PORTRAIT, 1200, "612 x 792,0"},
};

// 100 characters, the most an entry keeps, far wider than a slot.
const char kLongEntry[]
    = "Ask Quentin about the Zanzibar invoice, the Kilimanjaro trip and the Vesuvius catering before Friday";
const char kLateEntry[]
    = "Phone Yolanda in Wellington about Thursday's rehearsal, then book Oxbridge rooms and lorries at once";

TEST_F(RealPrinter, LongEntriesPrintWholeOnEveryPaper)
{
    ASSERT_EQ(100u, std::strlen(kLongEntry));
    ASSERT_EQ(100u, std::strlen(kLateEntry));
    AddEntry(Date{2024, 3, 15}, At{7, 0}, kLongEntry);
    AddEntry(Date{2024, 3, 15}, At{23, 30}, kLateEntry);
    AddEntry(Date{2024, 3, 15}, At{12, 0}, "Lunch");
    ASSERT_NE(OpenFromMainMenu(ID_VIEW_WEEK), nullptr);
    ViewWeek* week = TheWeekView();
    ASSERT_NE(OpenFromMainMenu(ID_VIEW_TODOLIST), nullptr);
    ToDo* toDo = TheToDoWindow();
    const std::string row = std::string(kLongEntry).substr(0, 99);
    toDo->CurrentRows()[0].text = row;
    toDo->CurrentRows()[21].text = std::string(kLateEntry).substr(0, 99);
    AppointBook2* planner = OpenPlanner(2024, 3, 15);
    ASSERT_NE(planner, nullptr);

    for (const Paper& paper : kPapers) {
        SCOPED_TRACE(paper.name);
        PaperSeams seams(paper.size, paper.orientation, paper.resolution);

        const std::string day = PrintToPdf([&] { PrintCommand(planner); }, "Friday*March_15*2024*.pdf", &seams);
        ASSERT_FALSE(day.empty());
        EXPECT_EQ(paper.points, PaperSize(day).substr(0, std::strlen(paper.points)));
        const int pages = PageCount(day);
        std::string all;
        for (int page = 1; page <= pages; ++page) {
            const std::string text = PageText(day, page);
            EXPECT_NE(std::string::npos, text.find("Friday, March 15, 2024")) << page << ":\n" << text;
            all += text;
        }
        EXPECT_TRUE(ShowsWhole(all, kLongEntry));
        EXPECT_TRUE(ShowsWhole(all, kLateEntry));
        EXPECT_TRUE(ShowsWhole(all, "Friday, March 15, 2024 by Lorvo Calendar"));
        EXPECT_TRUE(ShowsWhole(all, "6:00am 6:30 12:00pm Lunch 11:00pm 11:30"));
        SavePng(day, std::string("print_long_day_") + paper.name);
        SavePng(day, std::string("print_long_day_last_") + paper.name, pages);

        const std::string listed = PrintToPdf([&] { MenuCommand(week->Handle(), IDM_WV_PRINT); },
                                              "Appointments_starting*March_10*2024*.pdf", &seams);
        ASSERT_FALSE(listed.empty());
        const std::string weekText = PageText(listed);
        EXPECT_TRUE(ShowsWhole(weekText, "Starting 3/10/2024 by Lorvo Calendar Friday, March 15 7:00am"));
        EXPECT_TRUE(ShowsWhole(weekText, kLongEntry));
        EXPECT_TRUE(ShowsWhole(weekText, kLateEntry));
        SavePng(listed, std::string("print_long_week_") + paper.name);

        const std::string list = PrintToPdf([&] { MenuCommand(toDo->Handle(), IDM_TODO_PRINT); },
                                            "Things_to_do*Personal*.pdf", &seams);
        ASSERT_FALSE(list.empty());
        const std::string listText = PageText(list);
        EXPECT_TRUE(ShowsWhole(listText, "Things to do... (Personal)"));
        EXPECT_TRUE(ShowsWhole(listText, row));
        EXPECT_TRUE(ShowsWhole(listText, toDo->CurrentRows()[21].text));
        SavePng(list, std::string("print_long_todo_") + paper.name);
    }
}

}  // namespace
}  // namespace printtest

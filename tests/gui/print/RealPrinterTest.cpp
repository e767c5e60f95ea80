// Day Planner > Print to a real printer: the system's print dialog answered
// with OK as a user would, the CUPS PDF printer's file checked with the
// Linux tools: one page, the planner's title with "by Lorvo Calendar", the
// hours from 6:00 to 23:30 and the entries; a PNG of the page for review.
#include <string>

#include "fw/win/PrintJob.h"
#include "fw/win/Seams.h"
#include "fw/win/Window.h"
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
            PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDOK)));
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

class RealPrinter : public PrintTest {};

TEST_F(RealPrinter, DayPlannerPrintPutsThePlannerIntoAPdf)
{
    AddEntry(2024, 3, 15, 7, 0, "Breakfast with Ann");
    AddEntry(2024, 3, 15, 23, 30, "Late call to Sydney");
    AddEntry(2024, 3, 15, 3, 0, "Night owl");
    AppointBook2* planner = OpenPlanner(2024, 3, 15);
    ASSERT_NE(planner, nullptr);
    ASSERT_EQ("Friday, March 15, 2024", planner->m_title);
    const int topHour = planner->m_topHour;

    // The queue, and no file of an earlier run under this title.
    const std::string queue = RunUnix(std::string("lpstat -p LorvoPDF 2>&1\n") + kPdfFolder +
                                      "mkdir -p \"$PDFDIR\"; rm -f \"$PDFDIR\"/Friday*March_15*2024*.pdf");
    ASSERT_NE(std::string::npos, queue.find("LorvoPDF")) << queue;
    ASSERT_EQ(std::string::npos, queue.find("Invalid destination name")) << queue;

    {
        RealPrinting real;
        PrintCommand(planner);
        EXPECT_EQ(1, g_printDialogs);
    }
    EXPECT_TRUE(IsWindowEnabled(planner->Handle()));
    EXPECT_FALSE(TheMonthView->PrintRequestRecorded());
    EXPECT_EQ(topHour, planner->m_topHour);

    // cups-pdf writes the file once the job has passed its filters.
    const std::string pdf = RunUnix(std::string(kPdfFolder) +
                                        "for i in $(seq 120); do\n"
                                        "  f=$(ls -t \"$PDFDIR\"/Friday*March_15*2024*.pdf 2>/dev/null | head -n 1)\n"
                                        "  if [ -n \"$f\" ] && pdfinfo \"$f\" >/dev/null 2>&1; then echo \"$f\"; exit 0; fi\n"
                                        "  sleep 0.5\n"
                                        "done\n"
                                        "echo none",
                                    90000);
    ASSERT_EQ(0u, pdf.find('/')) << "no PDF of the planner arrived: " << pdf;
    const std::string file = pdf.substr(0, pdf.find('\n'));

    const std::string info = RunUnix("pdfinfo '" + file + "' | grep '^Pages:'");
    EXPECT_NE(std::string::npos, info.find(" 1\n")) << info;

    const std::string text = RunUnix("pdftotext -layout '" + file + "' -");
    EXPECT_NE(std::string::npos, text.find("Friday, March 15, 2024")) << text;
    EXPECT_NE(std::string::npos, text.find("by Lorvo Calendar")) << text;
    for (const char* shown : {"6:00am", "6:30", "12:00pm", "11:00pm", "11:30", "Breakfast with Ann",
                              "Late call to Sydney"})
        EXPECT_NE(std::string::npos, text.find(shown)) << shown << " missing in:\n" << text;
    for (const char* hidden : {"5:00am", "Night owl"})
        EXPECT_EQ(std::string::npos, text.find(hidden)) << hidden << " printed in:\n" << text;

    // A picture of the page for review.
    const std::string png = UnixPath(gui::ScreenshotDir()) + "/print_day_planner";
    const std::string converted = RunUnix("mkdir -p \"$(dirname '" + png + "')\"; pdftoppm -r 40 -png -singlefile '" +
                                          file + "' '" + png + "' && echo converted");
    EXPECT_NE(std::string::npos, converted.find("converted")) << converted;
}

}  // namespace
}  // namespace printtest

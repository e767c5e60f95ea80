// Print where Wine sees no printer at all. The ctest entry
// print_without_printer runs it with CUPS_SERVER pointing nowhere for its
// process, so that Wine finds no printer; elsewhere it is skipped.
#include <windows.h>

#include <cstdlib>

#include "fw/win/Seams.h"
#include "planner/AppointBook2.h"
#include "shell/LorvoCalView.h"
#include "tests/gui/print/PrintFixture.h"

namespace printtest {
namespace {

// The printers Wine offers this process.
DWORD PrinterCount()
{
    DWORD needed = 0, count = 0;
    EnumPrintersA(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed, &count);
    if (needed == 0)
        return 0;
    std::string buffer(needed, '\0');
    if (!EnumPrintersA(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4,
                       reinterpret_cast<BYTE*>(buffer.data()), needed, &needed, &count))
        return 0;
    return count;
}

// The real print dialog and printer calls for the test's length; the
// scripted seams come back after it.
class RealPrintSeams {
public:
    RealPrintSeams() { fw::SetSeams(nullptr); }

private:
    gui::ScriptedSeams m_restoresTheScriptedSeams;
};

using NoPrinter = PrintTest;

TEST_F(NoPrinter, PrintTellsTheUserOnceAndForgetsTheJob)
{
    if (std::getenv("LORVO_NO_PRINTER") == nullptr)
        GTEST_SKIP() << "runs as the ctest entry print_without_printer";
    ASSERT_EQ(PrinterCount(), 0u) << "Wine still sees a printer";
    AppointBook2* planner = OpenPlanner(2024, 3, 15);
    ASSERT_NE(planner, nullptr);

    // One message of the program's own and no system dialog (the harness
    // fails any that opens).
    gui::MessageScript boxes{{"Failed to start print job."}};
    {
        RealPrintSeams real;
        PrintCommand(planner);
    }
    EXPECT_EQ(boxes.Pending(), 0u);
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(IsWindowEnabled(planner->Handle()));
    EXPECT_FALSE(TheMonthView()->PrintRequestRecorded());
}

}  // namespace
}  // namespace printtest

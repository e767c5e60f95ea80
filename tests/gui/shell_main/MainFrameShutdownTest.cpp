// The ways the program ends with a day planner open: the entry being edited
// is saved, and the planners that close on the way do not bring the day
// summary back.
#include <string>

#include "planner/AppointBook2.h"
#include "planner/EditBox.h"
#include "planner/PlannerHost.h"
#include "res/resource.h"
#include "shell/FastView.h"
#include "shell/LorvoCalView.h"
#include "store/SettingsRecord.h"
#include "tests/gui/harness/Harness.h"
#include "tests/gui/shell_main/ShellMainFixture.h"

namespace {

int g_summariesCreated = 0;

LRESULT CALLBACK CountSummaries(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        char name[64] = {};
        GetClassNameA(reinterpret_cast<HWND>(wParam), name, sizeof name);
        if (std::string(name) == "LorvoCalDaySummary")
            ++g_summariesCreated;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

constexpr UINT kSummaryCommand = 32841;

using Ending = shelltest::WayOut;

class MainFrameShutdown : public shelltest::ShellMainTest, public ::testing::WithParamInterface<Ending> {
protected:
    // A planner open on another day with text typed into its editor, and the
    // summary mode on (every planner that closes would re-show today's
    // summary).
    void OpenPlannerWithEdit()
    {
        AddEntry(2024, 3, 15, 16, 0, "Today's meeting");
        // The month view's Summary command turns the mode on.
        SendMessageA(TheMonthView()->Handle(), WM_COMMAND, kSummaryCommand, 0);
        TheMonthView()->OpenDayPlanner(2024, 3, 20);
        AppointBook2* planner = planner::ThePlannerHost().DayPlanners().Find(2024, 3, 20);
        ASSERT_NE(planner, nullptr);
        UpdateWindow(planner->Handle());  // its first paint opens the editor
        gui::PumpPending();
        ASSERT_NE(planner->Editor(), nullptr);
        m_plannerWindow = planner->Handle();
        HWND edit = planner->Editor()->Handle();
        gui::SendTyping(edit, "Last words");
        HideDaySummary();
    }

    HWND m_plannerWindow = nullptr;
};

TEST_P(MainFrameShutdown, SavesTheEditAndShowsNoSummary)
{
    ASSERT_NE(StartFrame(), nullptr);
    OpenPlannerWithEdit();
    store::TheSettings().OptionFlags &= ~store::kOptionCloseHidesMainWindow;
    HWND hwnd = m_frame->Handle();

    g_summariesCreated = 0;
    HHOOK hook = SetWindowsHookExA(WH_CBT, CountSummaries, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    gui::MessageScript noBoxes;
    shelltest::TakeWayOut(hwnd, GetParam());
    gui::PumpPending();
    UnhookWindowsHookEx(hook);

    EXPECT_EQ(g_summariesCreated, 0);
    EXPECT_FALSE(IsWindow(m_plannerWindow));
    const std::string saved = gui::ReadFileBytes(DataPath("LorvoCal.bin"));
    EXPECT_EQ(saved.size(), 2 * 204u);
    EXPECT_NE(saved.find("Last words"), std::string::npos);
    EXPECT_NE(saved.find("Today's meeting"), std::string::npos);

    if (GetParam() == Ending::EndOfSession) {
        // The system ends the process; the windows stay until then.
        EXPECT_TRUE(IsWindow(hwnd));
        EXPECT_FALSE(gui::ReadFileBytes(DataPath("settings.bin")).empty());
        ASSERT_NE(TheMonthView(), nullptr);
        EXPECT_EQ(TheMonthView()->DayPlanners().Find(2024, 3, 20), nullptr);
        EXPECT_TRUE(TheMonthView()->DayPlanners().ShuttingDown());
    } else {
        EXPECT_FALSE(IsWindow(hwnd));
        // The list of open planners went with the month view.
        EXPECT_EQ(TheMonthView(), nullptr);
        m_frame = nullptr;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryEnding, MainFrameShutdown,
                         ::testing::Values(Ending::ExitCommand, Ending::CloseBox, Ending::EndOfSession),
                         [](const ::testing::TestParamInfo<Ending>& info) -> std::string {
                             switch (info.param) {
                             case Ending::ExitCommand:
                                 return "ExitCommand";
                             case Ending::CloseBox:
                                 return "CloseBox";
                             default:
                                 return "EndOfSession";
                             }
                         });

}  // namespace

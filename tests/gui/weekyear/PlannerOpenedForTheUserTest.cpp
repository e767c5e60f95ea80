// A day planner opened for the user has the keys: after a click or a
// double-click on a day of the week view, the year view or the month view,
// and after Find's one match, what the user types goes into the new
// planner's slot editor. The clicks are the system's own, from the mouse at
// the day's place.
#include <windows.h>

#include <ostream>
#include <string>

#include "planner/AppointBook2.h"
#include "planner/EditBox.h"
#include "planner/PlannerHost.h"
#include "res/resource.h"
#include "shell/LorvoCalView.h"
#include "store/All_Appointments.h"
#include "store/An_Appointment.h"
#include "store/SettingsRecord.h"
#include "tests/gui/harness/Harness.h"
#include "tests/gui/harness/Pointer.h"
#include "tests/gui/weekyear/WeekYearFixture.h"

namespace {

enum class Opener { WeekView, YearView, MonthView, FindOneMatch };
enum class Clicks { Single, Double };

struct Case {
    Opener opener;
    Clicks clicks;
};

void PrintTo(const Case& c, std::ostream* os)
{
    static const char* const kOpeners[] = {"WeekView", "YearView", "MonthView", "FindOneMatch"};
    *os << kOpeners[static_cast<int>(c.opener)] << (c.clicks == Clicks::Double ? "/double" : "/single");
}

// The mouse's own button presses at a screen point: the system sends the
// clicks (and their activation) to the window under the pointer, and makes
// the second press of a double-click WM_LBUTTONDBLCLK. Between the two the
// loop runs for a moment, as between a user's two presses: the planner the
// first one opened has painted when the second comes.
void ClickAtScreen(POINT screen, Clicks clicks)
{
    EXPECT_TRUE(gui::MovePointerTo(screen)) << "the pointer did not reach the day";
    gui::PumpFor(100);
    const int presses = clicks == Clicks::Double ? 2 : 1;
    for (int i = 0; i < presses; ++i) {
        if (i > 0)
            gui::PumpFor(150);
        INPUT in[2] = {};
        in[0].type = in[1].type = INPUT_MOUSE;
        in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(2, in, sizeof(INPUT));
    }
}

class PlannerOpenedForTheUser : public weekyeartest::WeekYearTest, public ::testing::WithParamInterface<Case> {
protected:
    // Opens the 20 March 2024 planner as the case says.
    void Open(Opener opener, Clicks clicks)
    {
        switch (opener) {
        case Opener::WeekView: {
            Command(Frame(), ID_VIEW_WEEK);  // the week of 11 March
            ASSERT_NE(Week(), nullptr);
            Command(Week(), IDM_WV_NEXT);
            Paint(Week());
            // Wednesday 20 March is the fourth day shown.
            POINT at{TheWeekView()->ClientRect().right - 40, TheWeekView()->DayBottom(2) + 3};
            ClientToScreen(Week(), &at);
            ClickOn(Week(), at, clicks);
            break;
        }
        case Opener::YearView: {
            Command(Frame(), ID_VIEW_YEAR);
            ASSERT_NE(Year(), nullptr);
            Paint(Year());
            const planner::CellRect& c = TheYearView()->Grid().DayCell(3, 20);
            POINT at{(c.left + c.right) / 2, (c.top + c.bottom) / 2};
            ClientToScreen(Year(), &at);
            ClickOn(Year(), at, clicks);
            break;
        }
        case Opener::MonthView: {
            POINT at = Centre(TheMonthView()->DayCell(20));
            ClientToScreen(TheMonthView()->Handle(), &at);
            ClickOn(Frame(), at, clicks);
            break;
        }
        case Opener::FindOneMatch: {
            AddEntry(2024, 3, 20, 14, 0, "Dentist");
            gui::DialogScript script;
            script.Expect(IDD_FIND, [](fw::Dialog& d) {
                gui::SetItemText(d.Handle(), IDC_FIND_TEXT, "dentist");
                gui::Click(d.Handle(), IDOK);
            });
            gui::MessageScript boxes{
                {"Found one entry with the text \"dentist\":\nMarch 20, 2024 at 2:00pm  Dentist\r\n", IDOK}};
            boxes.ShowRealBoxes();
            Command(Frame(), ID_FILE_FIND);
            break;
        }
        }
    }

    // The window stands in front where the pointer clicks it, and the
    // planner opens beside the day, as a planner moved there by the user
    // does: the second press of a double-click lands on the day again.
    static void ClickOn(HWND window, POINT screen, Clicks clicks)
    {
        store::WindowPosition& planner = store::TheSettings().DayPlannerPos;
        planner.top = 5;
        planner.left = screen.x > GetSystemMetrics(SM_CXSCREEN) / 2 ? 5 : screen.x + 20;
        SetForegroundWindow(window);
        SetActiveWindow(window);
        gui::PumpPending();
        ClickAtScreen(screen, clicks);
        gui::PumpUntil([] { return planner::ThePlannerHost().DayPlanners().Find(2024, 3, 20) != nullptr; }, 2000);
        // The second press of a double-click, and what it sets off.
        gui::PumpFor(500);
    }
};

const Case kCases[] = {
    {Opener::WeekView, Clicks::Single},     {Opener::WeekView, Clicks::Double},  {Opener::YearView, Clicks::Single},
    {Opener::YearView, Clicks::Double},     {Opener::MonthView, Clicks::Single}, {Opener::MonthView, Clicks::Double},
    {Opener::FindOneMatch, Clicks::Single},
};

TEST_P(PlannerOpenedForTheUser, IsActiveAndItsEditorHasTheKeys)
{
    ASSERT_NE(StartFrame(), nullptr);
    Open(GetParam().opener, GetParam().clicks);
    AppointBook2* planner = planner::ThePlannerHost().DayPlanners().Find(2024, 3, 20);
    ASSERT_NE(planner, nullptr) << "no planner opened";
    ASSERT_TRUE(gui::PumpUntil([planner] { return planner->Editor() != nullptr; }, 2000)) << "no slot editor";
    PointerAway();

    EXPECT_EQ(GetActiveWindow(), planner->Handle()) << "the new planner is not the active window";
    const HWND editor = planner->Editor()->Handle();
    EXPECT_EQ(GetFocus(), editor) << "the keys go to \"" << WindowText(GetFocus()) << "\"";
    gui::Type("Typed after opening");
    EXPECT_EQ(WindowText(editor), "Typed after opening");
    const int hour = planner->TopHour() + planner->EditRow();
    const int minute = planner->EditOnHour() ? 0 : 30;
    gui::PressEnter();
    const store::An_Appointment* entry = m_frame->Store().FindAt(2024, 3, 20, hour, minute);
    ASSERT_NE(entry, nullptr) << "Enter did not commit the slot";
    EXPECT_EQ(std::string(entry->m_text), "Typed after opening");
}

INSTANTIATE_TEST_SUITE_P(EveryWayToOpenADay, PlannerOpenedForTheUser, ::testing::ValuesIn(kCases));

}  // namespace

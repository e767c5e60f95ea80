// Every number field of every dialog, opened as the user opens it from the
// running program: the largest value its range accepts is typed key by key,
// stays whole in the field, is shown whole, and passes the dialog's own
// reading.
#include <functional>
#include <string>

#include "planner/AppointBook2.h"
#include "planner/EditBox.h"
#include "planner/PlannerHost.h"
#include "res/resource.h"
#include "shell/LorvoCalView.h"
#include "tests/gui/dialogs/DialogsFixture.h"
#include "tests/gui/harness/Harness.h"

namespace {

class NumberFields : public dialogtest::DialogsTest {
protected:
    // The day planner of 20 March 2024, opened by a click on its day in the
    // month view, with a text typed into its editor.
    AppointBook2* PlannerWithAnEntry()
    {
        const RECT& cell = TheMonthView()->DayCell(20);
        const LPARAM at = MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
        PostMessageA(TheMonthView()->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageA(TheMonthView()->Handle(), WM_LBUTTONUP, 0, at);
        gui::PumpPending();
        AppointBook2* planner = planner::ThePlannerHost().DayPlanners().Find(2024, 3, 20);
        if (!planner || !gui::PumpUntil([planner] { return planner->Editor() != nullptr; }))
            return nullptr;
        gui::Type("Dentist", planner->Editor()->Handle());
        return planner;
    }
};

TEST_F(NumberFields, TheLargestAcceptedValueIsTypedWholeShownWholeAndTaken)
{
    ASSERT_NE(StartFrame(), nullptr);
    AppointBook2* planner = PlannerWithAnEntry();
    ASSERT_NE(planner, nullptr);
    const HWND plannerWindow = planner->Handle();
    const auto mainMenu = [this](UINT id) { return [this, id] { MenuCommand(id); }; };
    const auto plannerMenu = [plannerWindow](UINT id) {
        return [plannerWindow, id] { SendMessageA(plannerWindow, WM_COMMAND, MAKEWPARAM(id, 0), 0); };
    };

    const struct {
        const char* field;
        UINT dialog;
        int id;
        const char* largest;
        std::function<void()> open;
    } fields[] = {
        {"Countdown Timer: hours", IDD_COUNTDOWN_TIMER, IDC_TIMER_HOURS, "8", mainMenu(ID_FILE_TIMER)},
        {"Countdown Timer: minutes", IDD_COUNTDOWN_TIMER, IDC_TIMER_MINUTES, "999", mainMenu(ID_FILE_TIMER)},
        {"Countdown Timer: seconds", IDD_COUNTDOWN_TIMER, IDC_TIMER_SECONDS, "999", mainMenu(ID_FILE_TIMER)},
        {"Advanced Settings: minutes early", IDD_ADVANCED_SETTINGS, IDC_ADVANCED_MINUTES, "180",
         mainMenu(ID_PREFERENCES_ADVANCED)},
        {"Advanced Settings: summary seconds", IDD_ADVANCED_SETTINGS, IDC_ADVANCED_SUMMARY_SECONDS, "300",
         mainMenu(ID_PREFERENCES_ADVANCED)},
        {"Configure Reminder: minutes early", IDD_EARLY, IDC_EARLY_MINUTES, "180", plannerMenu(IDM_DP_REMINDER)},
    };
    for (const auto& f : fields) {
        std::string shown;
        bool fits = false, taken = false;
        gui::DialogScript dialogs;
        dialogs.Expect(f.dialog, [&](fw::Dialog& d) {
            HWND edit = d.Item(f.id);
            EXPECT_TRUE(IsWindowEnabled(edit) && IsWindowVisible(edit)) << f.field;
            // Over what the field holds, key by key: a field that checks
            // every value at each change sees 9, 99 and 999 on the way.
            gui::MessageScript noBox;
            SetFocus(edit);
            SendMessageA(edit, EM_SETSEL, 0, -1);
            gui::SendTyping(edit, f.largest);
            shown = gui::ItemText(d.Handle(), f.id);
            fits = gui::FitsInEdit(edit, f.largest);
            taken = d.UpdateData(true);
            if (f.id == IDC_TIMER_MINUTES)
                gui::SaveWindowPng(d.Handle(), "dialogs_countdown_timer_999");
            d.EndDialog(IDCANCEL);
        });
        f.open();
        EXPECT_EQ(dialogs.Pending(), 0u) << f.field;
        EXPECT_EQ(shown, f.largest) << f.field;
        EXPECT_TRUE(fits) << f.field << ": " << f.largest << " is not shown whole";
        EXPECT_TRUE(taken) << f.field;
    }
}

}  // namespace

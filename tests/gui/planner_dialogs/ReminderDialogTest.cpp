// The Configure Reminder dialog: what it shows from its members, the
// minutes' limits, and which controls the reminder box enables.
#include <string>

#include "PlannerDialogsFixture.h"
#include "planner/CEarlyDialog.h"
#include "res/resource.h"
#include "tests/gui/harness/Harness.h"

namespace planner_test {
namespace {

using ConfigureReminder = PlannerDialogsTest;

bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }

std::string Caption(HWND dialog)
{
    char text[256] = {};
    ::GetWindowTextA(dialog, text, sizeof text);
    return text;
}

// Types into the minutes field as a user would, key by key, after selecting
// what is there.
void TypeMinutes(HWND dialog, const std::string& digits)
{
    // Selecting everything first makes the typed digits replace the field, as a user retyping
    // would. The keys are sent one at a time, so the dialog can react after each one, as the 181
    // test needs.
    HWND edit = ::GetDlgItem(dialog, IDC_EARLY_MINUTES);
    ::SendMessageA(edit, EM_SETSEL, 0, -1);
    gui::SendTyping(edit, digits);
}

TEST_F(ConfigureReminder, OpensWithEveryCombinationOfBoxesAsStored)
{
    // Three bits give all eight combinations: bit 0 is on, bit 1 is day-before, bit 2 is
    // no-highlight. For example, bits 6 gives on 0, day-before 1, no-highlight 1 and 21 minutes.
    for (int bits = 0; bits < 8; ++bits) {
        const int on = bits & 1, dayBefore = (bits >> 1) & 1, noHighlight = (bits >> 2) & 1;
        CEarlyDialog dialog;
        dialog.m_reminder.on = on;
        dialog.m_reminder.dayBefore = dayBefore;
        dialog.m_reminder.noHighlight = noHighlight;
        // Each case has a different minute count, so a value carried over from another case would
        // show.
        dialog.m_reminder.minutes = 15 + bits;
        gui::DialogScript script;
        script.Expect(IDD_EARLY, [&](fw::Dialog& d) {
            HWND h = d.Handle();
            EXPECT_EQ(gui::IsChecked(h, IDC_EARLY_ENABLE), on != 0) << bits;
            EXPECT_EQ(gui::IsChecked(h, IDC_EARLY_DAY_BEFORE), dayBefore != 0) << bits;
            EXPECT_EQ(gui::IsChecked(h, IDC_EARLY_NO_HIGHLIGHT), noHighlight != 0) << bits;
            EXPECT_EQ(gui::ItemText(h, IDC_EARLY_MINUTES), std::to_string(15 + bits));
            // The minutes and day-before controls follow the on box. No-highlight stays enabled
            // and the days field stays hidden whatever is stored.
            EXPECT_EQ(Enabled(h, IDC_EARLY_MINUTES), on != 0) << bits;
            EXPECT_EQ(Enabled(h, IDC_EARLY_DAY_BEFORE), on != 0) << bits;
            EXPECT_TRUE(Enabled(h, IDC_EARLY_NO_HIGHLIGHT));
            EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(h, IDC_EARLY_DAYS)));
            // bits 3 turns the reminder on with day-before, and no-highlight off.
            if (bits == 3)
                gui::SaveWindowPng(h, "configure_reminder");
            gui::Click(h, IDOK);
        });
        // OK hands back exactly what was stored, since nothing was changed.
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_reminder.on, on);
        EXPECT_EQ(dialog.m_reminder.dayBefore, dayBefore);
        EXPECT_EQ(dialog.m_reminder.noHighlight, noHighlight);
        EXPECT_EQ(dialog.m_reminder.minutes, 15 + bits);
    }
}

TEST_F(ConfigureReminder, SwitchingTheReminderOnEnablesItsControlsAtOnce)
{
    CEarlyDialog dialog;
    dialog.m_reminder.on = 0;
    gui::DialogScript script;
    script.Expect(IDD_EARLY, [&](fw::Dialog& d) {
        HWND h = d.Handle();
        gui::Click(h, IDC_EARLY_ENABLE);
        EXPECT_TRUE(Enabled(h, IDC_EARLY_MINUTES));
        EXPECT_TRUE(Enabled(h, IDC_EARLY_DAY_BEFORE));
        // The click alone stores the box into m_reminder, before any OK.
        EXPECT_EQ(dialog.m_reminder.on, 1);  // read at the click
        gui::Click(h, IDC_EARLY_ENABLE);
        EXPECT_FALSE(Enabled(h, IDC_EARLY_MINUTES));
        EXPECT_FALSE(Enabled(h, IDC_EARLY_DAY_BEFORE));
        gui::Click(h, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Cancel reads nothing, but the click already did.
    EXPECT_EQ(dialog.m_reminder.on, 0);
}

TEST_F(ConfigureReminder, MinutesFrom0To180AreAccepted)
{
    // Both ends of the accepted range and a value inside it.
    for (const char* minutes : {"0", "180", "45"}) {
        CEarlyDialog dialog;
        dialog.m_reminder.minutes = 5;
        gui::DialogScript script;
        script.Expect(IDD_EARLY, [&](fw::Dialog& d) {
            TypeMinutes(d.Handle(), minutes);
            EXPECT_EQ(dialog.m_reminder.minutes, std::stoi(minutes));  // read as typed
            gui::Click(d.Handle(), IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK) << minutes;
        EXPECT_EQ(dialog.m_reminder.minutes, std::stoi(minutes));
    }
}

// 181 is refused the moment its last digit is typed, and again at OK; the
// dialog stays open with the field selected.
TEST_F(ConfigureReminder, Minutes181AreRefusedWithTheFrameworksMessage)
{
    CEarlyDialog dialog;
    dialog.m_reminder.minutes = 5;
    // Two boxes with the same text are scripted: one when the third digit is typed and one at OK.
    gui::MessageScript boxes{{"Enter an integer between 0 and 180."}, {"Enter an integer between 0 and 180."}};
    gui::DialogScript script;
    script.Expect(IDD_EARLY, [&](fw::Dialog& d) {
        HWND h = d.Handle();
        // 18 is still in range, so no box appears yet.
        TypeMinutes(h, "18");
        EXPECT_EQ(boxes.Shown().size(), 0u);
        TypeMinutes(h, "181");
        EXPECT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(gui::FocusedId(), IDC_EARLY_MINUTES);
        // All three digits are selected, ready to be typed over.
        EXPECT_EQ(gui::EditSelection(h, IDC_EARLY_MINUTES), std::make_pair(0, 3));
        gui::Click(h, IDOK);
        // Because the value is refused, the dialog stays open after OK.
        EXPECT_TRUE(::IsWindow(h));
        EXPECT_EQ(boxes.Shown().size(), 2u);
        gui::Click(h, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// Emptying the field is refused at once; switching the reminder off then
// still greys the minutes and the day-before box, although the refused
// field stops the reading before the check box.
TEST_F(ConfigureReminder, EnablingFollowsTheBoxEvenWhenTheMinutesAreRefused)
{
    CEarlyDialog dialog;
    dialog.m_reminder.minutes = 10;
    gui::MessageScript boxes{{"Enter an integer."}, {"Enter an integer."}};
    gui::DialogScript script;
    script.Expect(IDD_EARLY, [&](fw::Dialog& d) {
        HWND h = d.Handle();
        // A backspace over the selected text empties the field.
        TypeMinutes(h, "\b");
        EXPECT_EQ(boxes.Shown().size(), 1u);
        // This click makes a second reading, which fails again at the empty minutes.
        gui::Click(h, IDC_EARLY_ENABLE);
        EXPECT_EQ(boxes.Shown().size(), 2u);
        EXPECT_FALSE(gui::IsChecked(h, IDC_EARLY_ENABLE));
        EXPECT_FALSE(Enabled(h, IDC_EARLY_MINUTES));
        EXPECT_FALSE(Enabled(h, IDC_EARLY_DAY_BEFORE));
        EXPECT_EQ(dialog.m_reminder.on, 1);  // the last accepted reading
        gui::Click(h, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(ConfigureReminder, CaptionShowsTheSlotTimeAndText)
{
    struct Case {
        int hour, minute, military;
        std::string caption;
    } cases[] = {
        {13, 30, 0, "1:30pm: Lunch with Sam"},
        {13, 30, 1, "13:30: Lunch with Sam"},
        {0, 0, 0, "12:00am: Lunch with Sam"},
        {-1, 0, 0, "Configure Reminder"},
    };
    for (const Case& c : cases) {
        CEarlyDialog dialog;
        // An hour of -1 gives the plain dialog title. Hour 0 in 12-hour form reads 12:00am.
        dialog.m_hour = c.hour;
        dialog.m_minute = c.minute;
        dialog.m_military = c.military;
        dialog.m_text = "Lunch with Sam";
        gui::DialogScript script;
        script.Expect(IDD_EARLY, [&](fw::Dialog& d) {
            EXPECT_EQ(Caption(d.Handle()), c.caption);
            gui::Click(d.Handle(), IDCANCEL);
        });
        dialog.DoModal();
    }
}

}  // namespace
}  // namespace planner_test

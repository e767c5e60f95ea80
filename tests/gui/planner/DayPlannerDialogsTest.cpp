// Reminder and Repeats: the planner's side of the two dialogs, driven inside
// their real modal loops.
#include "planner/rules/DayPlannerRules.h"
#include "res/resource.h"
#include "tests/gui/planner/PlannerFixture.h"

using plannertest::PlannerTest;

namespace {

SYSTEMTIME Day(int y, int m, int d)
{
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(m);
    st.wDay = static_cast<WORD>(d);
    st.wHour = 9;
    return st;
}

int64_t Seconds(int y, int m, int d, int h = 0) { return fw::LocalTime(y, m, d, h, 0, 0).Seconds(); }

}  // namespace

using PlannerDialogs = PlannerTest;

TEST_F(PlannerDialogs, ReminderOfANewEntryStartsFromTheDefaultsAndStoresTheChoice)
{
    // A default of 15 minutes lets the dialog's starting minutes be told apart from any value the
    // test itself types later.
    store::TheSettings().DefaultRemindMinutes = 15;
    AppointBook2* p = Open(2024, 3, 5);
    ASSERT_TRUE(p);
    ClickSlot(p, 1, false);  // 9:30
    gui::SendTyping(Editor(p), "Dentist");
    gui::DialogScript dialogs;
    // The script runs inside the dialog's modal loop, before any commit, so the caption "9:30am:
    // Dentist" shows that the editor's uncommitted text and slot time reach the dialog.
    dialogs.Expect(IDD_EARLY, [](fw::Dialog& d) {
        EXPECT_EQ(gui::ItemText(d.Handle(), IDC_EARLY_MINUTES), "15");
        EXPECT_TRUE(gui::IsChecked(d.Handle(), IDC_EARLY_ENABLE));
        EXPECT_FALSE(gui::IsChecked(d.Handle(), IDC_EARLY_DAY_BEFORE));
        char caption[200] = {};
        GetWindowTextA(d.Handle(), caption, sizeof caption);
        EXPECT_STREQ(caption, "9:30am: Dentist");
        gui::SetItemText(d.Handle(), IDC_EARLY_MINUTES, "45");
        gui::Click(d.Handle(), IDC_EARLY_DAY_BEFORE);
        gui::Click(d.Handle(), IDOK);
    });
    // The entry at 9:30 exists once the command returns, even though the editor never left the
    // slot, so the reminder command also stores the typed text.
    Command(p, IDM_DP_REMINDER);
    store::An_Appointment* e = At(2024, 3, 5, 9, 30);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_text, "Dentist");
    EXPECT_EQ(e->m_remindMinutes, 45);
    EXPECT_EQ(e->m_remindDayBefore, 1);
    EXPECT_EQ(e->m_remindOn, 1);
    // After the modal loop ends, activation goes back to the planner window and keyboard focus
    // goes back to its slot editor.
    EXPECT_EQ(GetActiveWindow(), p->Handle());
    EXPECT_EQ(GetFocus(), Editor(p));
}

TEST_F(PlannerDialogs, ReminderOffShowsAsOffAndCancelChangesNothingButStoresTheText)
{
    store::An_Appointment* silent = AddEntry(2024, 3, 5, 8, 0, "Quiet");
    // Minutes of -1 mark the reminder as off: the dialog then shows it unchecked with "0", and
    // pressing OK without edits leaves -1 in place.
    silent->m_remindMinutes = -1;
    AppointBook2* p = Open(2024, 3, 5);
    ASSERT_TRUE(p);
    {
        gui::DialogScript dialogs;
        dialogs.Expect(IDD_EARLY, [](fw::Dialog& d) {
            EXPECT_FALSE(gui::IsChecked(d.Handle(), IDC_EARLY_ENABLE));
            EXPECT_EQ(gui::ItemText(d.Handle(), IDC_EARLY_MINUTES), "0");
            gui::Click(d.Handle(), IDOK);
        });
        Command(p, IDM_DP_REMINDER);
    }
    EXPECT_EQ(silent->m_remindMinutes, -1);  // unchanged: off stays off

    ClickSlot(p, 2, true);  // 10:00, empty
    gui::SendTyping(Editor(p), "Typed");
    {
        gui::DialogScript dialogs;
        dialogs.Expect(IDD_EARLY, [](fw::Dialog& d) { gui::Click(d.Handle(), IDCANCEL); });
        Command(p, IDM_DP_REMINDER);
    }
    ASSERT_NE(At(2024, 3, 5, 10, 0), nullptr);
    // Cancel discards the dialog's choices, but the text typed into the empty 10:00 slot is still
    // stored, and it takes the default reminder minutes.
    EXPECT_EQ(At(2024, 3, 5, 10, 0)->m_remindMinutes, store::TheSettings().DefaultRemindMinutes);
}

TEST_F(PlannerDialogs, RepeatsDailyForTooLongBecomesOneYear)
{
    AppointBook2* p = Open(2024, 3, 5);
    ASSERT_TRUE(p);
    ClickSlot(p, 1, true);  // 9:00
    gui::SendTyping(Editor(p), "Walk");
    AppointBook2* other = Open(2024, 3, 20);
    ASSERT_TRUE(other);
    // Opening the second planner activates it, so the first is activated again before its command
    // is sent.
    SetActiveWindow(p->Handle());

    gui::DialogScript dialogs;
    // The question box is expected once; the daily series is then stored with a one-year end
    // instead of the picked date.
    gui::MessageScript boxes{{"Your appointment repeats every single day for a long time...\n"
                              "How about I set it to repeat for one year from today?\n"}};
    bool flagDuringDialog = false;
    dialogs.Expect(IDD_REPEAT, [&](fw::Dialog& d) {
        // While the Repeats dialog is open, the host's modal flag is 1; the commands sent to the
        // other planner from inside the loop must not open a second dialog.
        flagDuringDialog = planner::ThePlannerHost().DayPlanners().PlannerModalFlag() == 1;
        // The other planner's entry commands wait for this dialog.
        Command(other, IDM_DP_REMINDER);
        Command(other, IDM_DP_REPEATS);
        gui::Click(d.Handle(), IDC_REPEAT_DAILY);
        // 2024-03-05 to 2024-09-05 is 184 days, which the planner treats as too long for a daily
        // series.
        gui::SetPickerTime(d.Handle(), IDC_REPEAT_UNTIL, Day(2024, 9, 5));  // 184 days on
        gui::Click(d.Handle(), IDOK);
    });
    Command(p, IDM_DP_REPEATS);
    EXPECT_TRUE(flagDuringDialog);
    EXPECT_EQ(planner::ThePlannerHost().DayPlanners().PlannerModalFlag(), 0);
    EXPECT_TRUE(IsWindowEnabled(p->Handle()));
    store::An_Appointment* e = At(2024, 3, 5, 9, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_repeatKind, store::kRepeatDaily);
    // The end is stored as midnight one year after the entry's date, not after the date picked in
    // the dialog.
    EXPECT_EQ(e->m_repeatUntil, Seconds(2025, 3, 5));
    // The series was expanded.
    EXPECT_NE(At(2024, 3, 6, 9, 0), nullptr);
    // 2025-03-04 is the last day before the stored end, so the expansion reaches it.
    EXPECT_NE(At(2025, 3, 4, 9, 0), nullptr);
    // Expanding the series leaves the planner on the day it was showing.
    EXPECT_EQ(p->Date().year, 2024);
    EXPECT_EQ(p->Date().day, 5);
}

TEST_F(PlannerDialogs, RepeatsWeeklyForEightYearsStoresFive)
{
    store::An_Appointment* e = AddEntry(2024, 3, 5, 8, 0, "Choir");
    AppointBook2* p = Open(2024, 3, 5);
    ASSERT_TRUE(p);
    gui::DialogScript dialogs;
    dialogs.Expect(IDD_REPEAT, [&](fw::Dialog& d) {
        gui::Click(d.Handle(), IDC_REPEAT_WEEKLY);
        gui::SetPickerTime(d.Handle(), IDC_REPEAT_UNTIL, Day(2032, 3, 5));
        gui::Click(d.Handle(), IDOK);
    });
    Command(p, IDM_DP_REPEATS);
    e = At(2024, 3, 5, 8, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_repeatKind, store::kRepeatWeekly);
    // Picking eight years of weekly repeats stores an end five years after the start, 2029-03-05.
    EXPECT_EQ(e->m_repeatUntil, Seconds(2029, 3, 5));
    // 2024-03-05 is a Tuesday, so the weekly rule records that weekday and the next occurrence
    // falls on March 12.
    EXPECT_NE(e->m_weekday.find("Tue"), std::string::npos);
    EXPECT_NE(At(2024, 3, 12, 8, 0), nullptr);
}

TEST_F(PlannerDialogs, RepeatsCancelledChangesNothing)
{
    store::An_Appointment* e = AddEntry(2024, 3, 5, 8, 0, "Once");
    AppointBook2* p = Open(2024, 3, 5);
    ASSERT_TRUE(p);
    gui::DialogScript dialogs;
    dialogs.Expect(IDD_REPEAT, [&](fw::Dialog& d) {
        gui::Click(d.Handle(), IDC_REPEAT_DAILY);
        gui::Click(d.Handle(), IDCANCEL);
    });
    Command(p, IDM_DP_REPEATS);
    // Clicking Daily and then Cancel leaves repeat kind 0 and adds no occurrences, and the modal
    // flag is cleared on this path too.
    EXPECT_EQ(e->m_repeatKind, 0);
    EXPECT_EQ(m_store->GetSize(), 1u);
    EXPECT_EQ(planner::ThePlannerHost().DayPlanners().PlannerModalFlag(), 0);
}

TEST_F(PlannerDialogs, RepeatsYearlyFromTheLeapDayComesBackInEveryLeapYear)
{
    AddEntry(2028, 2, 29, 9, 0, "Leap party");
    AppointBook2* p = Open(2028, 2, 29);
    ASSERT_TRUE(p);
    ClickSlot(p, 1, true);  // 9:00
    gui::DialogScript dialogs;
    dialogs.Expect(IDD_REPEAT, [&](fw::Dialog& d) {
        gui::Click(d.Handle(), IDC_REPEAT_YEARLY);
        gui::SetPickerTime(d.Handle(), IDC_REPEAT_UNTIL, Day(2036, 3, 5));
        gui::Click(d.Handle(), IDOK);
    });
    Command(p, IDM_DP_REPEATS);
    // 2032 and 2036 are leap years, so the occurrence keeps February 29 and no March 1 copy
    // exists.
    for (int year : {2032, 2036}) {
        EXPECT_NE(At(year, 2, 29, 9, 0), nullptr) << year;
        EXPECT_EQ(At(year, 3, 1, 9, 0), nullptr) << year;
    }
    // In the non-leap years 2029 to 2031 and 2033 to 2035, the occurrence falls on March 1.
    for (int year : {2029, 2030, 2031, 2033, 2034, 2035})
        EXPECT_NE(At(year, 3, 1, 9, 0), nullptr) << year;
    // Nine entries: the leap-day original, the two leap-year occurrences and the six March 1
    // occurrences.
    EXPECT_EQ(m_store->GetSize(), 9u);
}

// The Repeat dialog: its captions from the appointment's day, the until
// dates the rule buttons propose, and what it hands back.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "PlannerDialogsFixture.h"
#include "planner/Repeat.h"
#include "res/resource.h"
#include "store/SettingsRecord.h"
#include "store/StoreHost.h"
#include "tests/gui/harness/Harness.h"
#include "tests/unit/store/FakeStoreHost.h"

namespace planner_test {
namespace {

using RepeatDialog = PlannerDialogsTest;

// Indexed by rule number: clicking kRuleIds[r] makes Rule() return r, as the tests check for 5
// (month weekday) and 6 (yearly).
const int kRuleIds[7] = {IDC_REPEAT_NONE,      IDC_REPEAT_DAILY,         IDC_REPEAT_WEEKLY, IDC_REPEAT_OTHER_WEEK,
                         IDC_REPEAT_MONTH_DAY, IDC_REPEAT_MONTH_WEEKDAY, IDC_REPEAT_YEARLY};

std::string Caption(HWND window)
{
    char text[256] = {};
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

// The picker's date as seconds at local midnight, dropping the time of day so that comparisons go
// by date only.
int64_t PickerDate(HWND dialog)
{
    const SYSTEMTIME st = gui::PickerTime(dialog, IDC_REPEAT_UNTIL);
    return Local(Date{st.wYear, st.wMonth, st.wDay});
}

// What a user's choice in the picker does: the date changes and the picker
// tells its dialog.
void PickDate(HWND dialog, int year, int month, int day)
{
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(month);
    st.wDay = static_cast<WORD>(day);
    // The change notification is built and sent by hand, so the dialog handles the new date as it
    // would a user's pick.
    gui::SetPickerTime(dialog, IDC_REPEAT_UNTIL, st);
    NMDATETIMECHANGE change{};
    change.nmhdr.hwndFrom = ::GetDlgItem(dialog, IDC_REPEAT_UNTIL);
    change.nmhdr.idFrom = IDC_REPEAT_UNTIL;
    change.nmhdr.code = DTN_DATETIMECHANGE;
    // GDT_VALID marks st as a real date rather than no date.
    change.dwFlags = GDT_VALID;
    change.st = st;
    ::SendMessageA(dialog, WM_NOTIFY, IDC_REPEAT_UNTIL, reinterpret_cast<LPARAM>(&change));
}

TEST_F(RepeatDialog, CaptionsNameTheWeekdayAndTheOrdinalsOfTheDay)
{
    // December 2026 begins on a Tuesday. The week ordinal is (day-1)/7+1, so day 22 gives 21/7+1 =
    // 4th. The day ordinals test 11th to 13th against 21st to 23rd.
    struct Case {
        int day;  // of December 2026
        const char* weekday;
        const char* dayOrdinal;
        const char* weekOrdinal;
    } cases[] = {
        {1, "Tuesday", "1st", "1st"},     {2, "Wednesday", "2nd", "1st"},  {3, "Thursday", "3rd", "1st"},
        {7, "Monday", "7th", "1st"},      {8, "Tuesday", "8th", "2nd"},    {11, "Friday", "11th", "2nd"},
        {12, "Saturday", "12th", "2nd"},  {13, "Sunday", "13th", "2nd"},   {14, "Monday", "14th", "2nd"},
        {15, "Tuesday", "15th", "3rd"},   {21, "Monday", "21st", "3rd"},   {22, "Tuesday", "22nd", "4th"},
        {23, "Wednesday", "23rd", "4th"}, {28, "Monday", "28th", "4th"},   {29, "Tuesday", "29th", "5th"},
        {30, "Wednesday", "30th", "5th"}, {31, "Thursday", "31st", "5th"},
    };
    for (const Case& c : cases) {
        Repeat dialog;
        // The arguments are day, month, year, hour, minute, the until time (0 for none) and the
        // text shown in the caption.
        dialog.SetAppointment(c.day, 12, 2026, 9, 0, 0, "Dentist");
        dialog.SetRule(0, "");
        gui::DialogScript script;
        script.Expect(IDD_REPEAT, [&](fw::Dialog& d) {
            HWND h = d.Handle();
            const std::string weekday = c.weekday;
            EXPECT_EQ(gui::ItemText(h, IDC_REPEAT_NONE), "does not repeat");
            EXPECT_EQ(gui::ItemText(h, IDC_REPEAT_DAILY), "everyday");
            EXPECT_EQ(gui::ItemText(h, IDC_REPEAT_WEEKLY), "every " + weekday) << c.day;
            EXPECT_EQ(gui::ItemText(h, IDC_REPEAT_OTHER_WEEK), "every other " + weekday) << c.day;
            EXPECT_EQ(gui::ItemText(h, IDC_REPEAT_MONTH_DAY), std::string("every month on the ") + c.dayOrdinal);
            EXPECT_EQ(gui::ItemText(h, IDC_REPEAT_MONTH_WEEKDAY),
                      std::string(c.weekOrdinal) + " " + weekday + " of every month");
            EXPECT_EQ(gui::ItemText(h, IDC_REPEAT_YEARLY), "every year on this day");
            EXPECT_EQ(Caption(h), "9:00am: Dentist");
            if (c.day == 22)
                gui::SaveWindowPng(h, "repeat_dialog");
            gui::Click(h, IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        // WeekOrdinal hands back the same ordinal that the month-weekday caption shows.
        EXPECT_EQ(dialog.WeekOrdinal(), c.weekOrdinal);
        // The weekly caption is the weekday text the entry keeps.
        EXPECT_EQ(dialog.WeekdayText(), std::string("every ") + c.weekday);
        EXPECT_EQ(dialog.Day(), c.day);
        EXPECT_EQ(dialog.Rule(), 0);
    }
}

TEST_F(RepeatDialog, CaptionFollowsTheMilitaryTimeSetting)
{
    store::TheSettings().MilitaryTime = 1;
    Repeat dialog;
    dialog.SetAppointment(22, 12, 2026, 14, 30, 0, "Gym");
    dialog.SetRule(0, "");
    gui::DialogScript script;
    script.Expect(IDD_REPEAT, [&](fw::Dialog& d) {
        EXPECT_EQ(Caption(d.Handle()), "14:30: Gym");
        gui::Click(d.Handle(), IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(RepeatDialog, RuleButtonsProposeTheirUntilDates)
{
    // Daily proposes 14 days on, weekly and every other week one year, the two monthly rules two
    // years, and yearly ten years. A daily date past 2036 is held at 31 December 2036, while a
    // monthly or yearly date past it falls back to the same day in 2035. 29 February in a year
    // without one becomes 1 March.
    struct Case {
        int year, month, day;
        int rule;
        int64_t until;  // expected, at the start's time of day (10:30)
    } cases[] = {
        {2026, 12, 22, 1, Local(Date{2027, 1, 5}, At{10, 30})},    // 14 days
        {2036, 12, 25, 1, Local(Date{2036, 12, 31}, At{10, 30})},  // shown within the picker's range
        {2026, 3, 10, 2, Local(Date{2027, 3, 10}, At{10, 30})},
        {2026, 3, 10, 3, Local(Date{2027, 3, 10}, At{10, 30})},
        {2026, 3, 10, 4, Local(Date{2028, 3, 10}, At{10, 30})},
        {2026, 3, 10, 5, Local(Date{2028, 3, 10}, At{10, 30})},
        {2035, 6, 1, 4, Local(Date{2035, 6, 1}, At{10, 30})},   // 2037 is past the limit: 2035
        {2027, 6, 1, 6, Local(Date{2035, 6, 1}, At{10, 30})},   // 2037 -> 2035
        {2026, 6, 1, 6, Local(Date{2036, 6, 1}, At{10, 30})},   // exactly 2036 stays
        {2024, 2, 29, 2, Local(Date{2025, 3, 1}, At{10, 30})},  // no 29 February in 2025
        {2020, 2, 29, 6, Local(Date{2030, 3, 1}, At{10, 30})},
        {2024, 2, 29, 4, Local(Date{2026, 3, 1}, At{10, 30})},
        {2026, 3, 10, 0, Local(Date{2026, 3, 10}, At{10, 30})},  // no repeat: the start itself
    };
    for (const Case& c : cases) {
        Repeat dialog;
        dialog.SetAppointment(c.day, c.month, c.year, 10, 30, 0, "Rule");
        dialog.SetRule(0, "");
        gui::DialogScript script;
        script.Expect(IDD_REPEAT, [&](fw::Dialog& d) {
            gui::Click(d.Handle(), kRuleIds[c.rule]);
            // The expected seconds go back through fw::LocalTime to a bare date, since the picker
            // shows no time of day.
            const fw::LocalTime expected(c.until);
            EXPECT_EQ(PickerDate(d.Handle()), Local(Date{expected.Year(), expected.Month(), expected.Day()}))
                << c.year << "-" << c.month << "-" << c.day << " rule " << c.rule;
            gui::Click(d.Handle(), IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.Rule(), c.rule);
        // Until itself keeps the start's 10:30.
        EXPECT_EQ(dialog.Until(), c.until) << c.year << "-" << c.month << "-" << c.day << " rule " << c.rule;
    }
}

TEST_F(RepeatDialog, RuleDailyProposesExactly14DaysLaterAcrossSummerTime)
{
    Repeat dialog;
    dialog.SetAppointment(20, 3, 2026, 8, 0, 0, "Pills");  // summer time begins on 29 March
    dialog.SetRule(0, "");
    gui::DialogScript script;
    script.Expect(IDD_REPEAT, [&](fw::Dialog& d) {
        gui::Click(d.Handle(), IDC_REPEAT_DAILY);
        gui::Click(d.Handle(), IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Fourteen days after the 20th is 3 April, after the zone's summer time starts, yet the
    // difference is expected to be exactly 14 × 86400 seconds.
    EXPECT_EQ(dialog.Until() - Local(Date{2026, 3, 20}, At{8, 0}), 14 * 86400);
}

TEST_F(RepeatDialog, AnExistingUntilDateIsKeptWhateverRuleIsClicked)
{
    const int64_t until = Local(Date{2027, 8, 15}, At{10, 30});
    Repeat dialog;
    dialog.SetAppointment(22, 12, 2026, 10, 30, until, "Series");
    // Rule 2 preselects the weekly button. The until date given is expected to survive whatever
    // rule is clicked.
    dialog.SetRule(2, "4th");
    gui::DialogScript script;
    script.Expect(IDD_REPEAT, [&](fw::Dialog& d) {
        HWND h = d.Handle();
        EXPECT_TRUE(gui::IsChecked(h, IDC_REPEAT_WEEKLY));
        for (int id : kRuleIds) {
            gui::Click(h, id);
            EXPECT_EQ(PickerDate(h), Local(Date{2027, 8, 15})) << id;
        }
        gui::Click(h, IDC_REPEAT_MONTH_WEEKDAY);
        gui::Click(h, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Month weekday, the last rule clicked, is index 5 in kRuleIds.
    EXPECT_EQ(dialog.Rule(), 5);
    EXPECT_EQ(dialog.Until(), until);
}

TEST_F(RepeatDialog, APickedDateIsKeptWithTheTimeOfDay)
{
    Repeat dialog;
    dialog.SetAppointment(22, 12, 2026, 10, 30, 0, "Picked");
    dialog.SetRule(0, "");
    gui::DialogScript script;
    script.Expect(IDD_REPEAT, [&](fw::Dialog& d) {
        HWND h = d.Handle();
        gui::Click(h, IDC_REPEAT_WEEKLY);
        // A date picked by hand also survives a later rule click.
        PickDate(h, 2027, 2, 14);
        gui::Click(h, IDC_REPEAT_YEARLY);
        EXPECT_EQ(PickerDate(h), Local(Date{2027, 2, 14}));
        gui::Click(h, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.Rule(), 6);
    // The picked date takes the appointment's time of day.
    EXPECT_EQ(dialog.Until(), Local(Date{2027, 2, 14}, At{10, 30}));
}

// The dialog is reused by its planner: a new appointment starts afresh.
TEST_F(RepeatDialog, ReuseRenewsTheChosenState)
{
    Repeat dialog;
    dialog.SetAppointment(22, 12, 2026, 10, 30, Local(Date{2027, 8, 15}, At{10, 30}), "First");
    dialog.SetRule(2, "");
    gui::DialogScript script;
    script.Expect(IDD_REPEAT, [&](fw::Dialog& d) { gui::Click(d.Handle(), IDOK); });
    ASSERT_EQ(dialog.DoModal(), IDOK);

    // 1 June 2026 is a Monday. With no until given, yearly proposes ten years on at 9:00, so
    // nothing from the first use carries over.
    dialog.SetAppointment(1, 6, 2026, 9, 0, 0, "Second");
    dialog.SetRule(0, "");
    script.Expect(IDD_REPEAT, [&](fw::Dialog& d) {
        EXPECT_EQ(gui::ItemText(d.Handle(), IDC_REPEAT_WEEKLY), "every Monday");
        EXPECT_TRUE(gui::IsChecked(d.Handle(), IDC_REPEAT_NONE));
        gui::Click(d.Handle(), IDC_REPEAT_YEARLY);
        gui::Click(d.Handle(), IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.Until(), Local(Date{2036, 6, 1}, At{9, 0}));
    EXPECT_EQ(dialog.WeekdayText(), "every Monday");
}

TEST_F(RepeatDialog, PickerOffers1970To2036)
{
    Repeat dialog;
    dialog.SetAppointment(22, 12, 2026, 10, 30, 0, "Range");
    dialog.SetRule(0, "");
    gui::DialogScript script;
    script.Expect(IDD_REPEAT, [&](fw::Dialog& d) {
        SYSTEMTIME range[2] = {};
        const LRESULT limits
            = ::SendDlgItemMessageA(d.Handle(), IDC_REPEAT_UNTIL, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(range));
        EXPECT_EQ(limits, GDTR_MIN | GDTR_MAX);
        EXPECT_EQ(range[0].wYear, 1970);
        EXPECT_EQ(range[0].wMonth, 1);
        EXPECT_EQ(range[0].wDay, 1);
        EXPECT_EQ(range[1].wYear, 2036);
        EXPECT_EQ(range[1].wMonth, 12);
        EXPECT_EQ(range[1].wDay, 31);
        gui::Click(d.Handle(), IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(RepeatDialog, NoCheckedRuleCountsAsNoRepeat)
{
    Repeat dialog;
    dialog.SetAppointment(22, 12, 2026, 10, 30, 0, "None");
    dialog.SetRule(9, "");  // an unknown rule checks no button
    gui::DialogScript script;
    script.Expect(IDD_REPEAT, [&](fw::Dialog& d) {
        for (int id : kRuleIds)
            EXPECT_FALSE(gui::IsChecked(d.Handle(), id));
        gui::Click(d.Handle(), IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // With no button checked, OK reports rule 0.
    EXPECT_EQ(dialog.Rule(), 0);
}

TEST_F(RepeatDialog, HelpOpensTheHelpFileBesideTheProgramAndTheDialogStays)
{
    // Records shell calls such as ShellOpen instead of carrying them out.
    gui::ScriptedSeams seams;
    // The program lies elsewhere than the working folder.
    struct ProgramElsewhere : store::FakeStoreHost {
        // Installs itself as the store host for its lifetime and removes itself in its destructor,
        // so the dialog sees this module path.
        ProgramElsewhere()
        {
            modulePath = "D:\\Tools\\Lorvo\\LorvoCal.exe";
            store::SetStoreHost(this);
        }
        ~ProgramElsewhere() override { store::SetStoreHost(nullptr); }
    } host;
    Repeat dialog;
    dialog.SetAppointment(22, 12, 2026, 10, 30, 0, "Help");
    dialog.SetRule(0, "");
    gui::DialogScript script;
    script.Expect(IDD_REPEAT, [&](fw::Dialog& d) {
        gui::Click(d.Handle(), IDC_REPEAT_HELP);
        // Pressing Help leaves the dialog open.
        EXPECT_TRUE(::IsWindow(d.Handle()));
        gui::Click(d.Handle(), IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    const std::vector<gui::SeamCall> opened = seams.CallsOf("ShellOpen");
    ASSERT_EQ(opened.size(), 1u);
    // The help path is the program's path with .exe replaced by .chm.
    EXPECT_EQ(opened[0].text, "D:\\Tools\\Lorvo\\LorvoCal.chm");
    EXPECT_EQ(opened[0].detail, "|");  // the default verb, no parameters
    EXPECT_EQ(opened[0].flags, static_cast<DWORD>(SW_SHOW));
}

}  // namespace
}  // namespace planner_test

// Scheduling a to-do row: the Schedule command through the to-do window's
// menu, the real Scheduling dialog driven inside its modal loop, and the
// entry it leaves in the store.
#include "planner/AppointBook2.h"
#include "planner/EditBox.h"
#include "planner/PlannerHost.h"
#include "res/resource.h"
#include "store/KeptRange.h"
#include "store/SettingsRecord.h"
#include "tests/gui/todo/ToDoFixture.h"

namespace todotest {
namespace {

// Only the date and a noon hour are set. Minute, second and the other fields stay zero.
SYSTEMTIME Day(int year, int month, int day)
{
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(month);
    st.wDay = static_cast<WORD>(day);
    st.wHour = 12;
    return st;
}

SYSTEMTIME TimeOfDay(int hour, int minute)
{
    // The date is the fixture's default today. Only the hour and minute matter when this value
    // sets the time picker.
    SYSTEMTIME st = Day(2026, 5, 12);
    st.wHour = static_cast<WORD>(hour);
    st.wMinute = static_cast<WORD>(minute);
    return st;
}

std::string Shown(const SYSTEMTIME& date, const SYSTEMTIME& time)
{
    char buf[40];
    // Joins the date of one picker value with the time of the other. For example, Day(2026, 5, 12)
    // and TimeOfDay(14, 30) give "2026-05-12 14:30", 16 characters, well within the buffer.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", date.wYear, date.wMonth, date.wDay, time.wHour,
                  time.wMinute);
    return buf;
}

class Scheduling : public ToDoTest {
protected:
    // Opens the list with text in row 0 of Personal.
    void OpenWithRow(const std::string& text)
    {
        Open();
        gui::Type(text);
    }
    store::An_Appointment* AddEntry(int year, int month, int day, int hour, int minute, const std::string& text)
    {
        // Entries added this way occupy slots, so a proposal or a landing slot has to move past
        // them.
        auto* e = new store::An_Appointment(*m_store);
        e->SetDateTimeText(year, month, day, hour, minute, text);
        e->RecomputeTime();
        m_store->Sort();
        return e;
    }
    store::An_Appointment* At(int year, int month, int day, int hour, int minute)
    {
        // Returns null when nothing is stored at that exact minute. The tests use this to check
        // which slot an entry landed in.
        return m_store->FindAt(year, month, day, hour, minute, nullptr);
    }
    // Runs Schedule; the driver reads what the dialog proposes, sets the
    // pickers when asked, and presses OK.
    std::string Schedule(const SYSTEMTIME* date = nullptr, const SYSTEMTIME* time = nullptr, bool remove = false)
    {
        std::string proposed;
        gui::DialogScript dialogs;
        dialogs.Expect(IDD_SCHEDULE, [&](fw::Dialog& d) {
            // Read before the pickers are changed, so it holds the dialog's own proposal.
            proposed = Shown(gui::PickerTime(d, IDC_SCHEDULE_DATE), gui::PickerTime(d, IDC_SCHEDULE_TIME));
            if (date)
                gui::SetPickerTime(d, IDC_SCHEDULE_DATE, *date);
            if (time)
                gui::SetPickerTime(d, IDC_SCHEDULE_TIME, *time);
            if (remove)
                gui::Click(d, IDC_SCHEDULE_REMOVE);
            gui::Click(d, IDOK);
            // Read after OK, so it shows what the dialog wrote back into the pickers. For example,
            // a chosen 14:10 reads as 14:30.
            shownAtOk = Shown(gui::PickerTime(d, IDC_SCHEDULE_DATE), gui::PickerTime(d, IDC_SCHEDULE_TIME));
        });
        Command(IDM_TODO_SCHEDULE);
        // Zero pending means the dialog really opened and the script ran.
        EXPECT_EQ(dialogs.Pending(), 0u);
        return proposed;
    }
    // Holds the last Schedule call's picker values as they were after OK.
    std::string shownAtOk;
};

TEST_F(Scheduling, TheDialogProposesTheFirstFreeHalfHourAndTheEntryLandsThere)
{
    // The clock says 09:47. The next half hour, 10:00, and the one after, 10:30, are both taken,
    // so 11:00 is the first free slot.
    AddEntry(2026, 5, 12, 10, 0, "taken");
    AddEntry(2026, 5, 12, 10, 30, "taken too");
    OpenWithRow("Water the plants");
    ToDo* toDo = Window();
    std::string caption;
    bool ownerDisabled = false;
    HWND owner = nullptr;
    std::string picture;
    gui::DialogScript dialogs;
    dialogs.Expect(IDD_SCHEDULE, [&](fw::Dialog& d) {
        caption = d.GetText();
        owner = GetWindow(d.Handle(), GW_OWNER);
        ownerDisabled = !IsWindowEnabled(toDo->Handle());
        EXPECT_FALSE(gui::IsChecked(d, IDC_SCHEDULE_REMOVE));
        EXPECT_EQ(Shown(gui::PickerTime(d, IDC_SCHEDULE_DATE), gui::PickerTime(d, IDC_SCHEDULE_TIME)),
                  "2026-05-12 11:00");
        picture = gui::SaveWindowPng(d.Handle(), "todo_scheduling_dialog");
        gui::Click(d, IDOK);
    });
    Command(IDM_TODO_SCHEDULE);
    EXPECT_EQ(dialogs.Pending(), 0u);
    EXPECT_EQ(caption, "Scheduling Water the plants");
    EXPECT_EQ(owner, toDo->Handle());
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(toDo->Handle()));
    EXPECT_FALSE(picture.empty());

    store::An_Appointment* e = At(2026, 5, 12, 11, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_text, "Water the plants");
    EXPECT_EQ(e->m_color, store::TheSettings().ColorText);
    EXPECT_EQ(e->m_remindMinutes, store::TheSettings().DefaultRemindMinutes);
    EXPECT_EQ(e->m_repeatKind, 0);
    EXPECT_NE(unsigned(e->m_timerId), 0u) << "due within the day: its reminder is armed";
    EXPECT_EQ(toDo->Lists()[0][0].text, "Water the plants") << "kept without the check box";
    EXPECT_GT(m_plannerHost.monthRepaints, 0);
}

TEST_F(Scheduling, ThePresentSlotIsProposedUntilItsFirstSecondHasPassed)
{
    const struct {
        int second;
        const char* proposed;
    } cases[] = {{0, "2026-05-12 10:00"}, {1, "2026-05-12 10:30"}};
    for (const auto& c : cases) {
        // At 10:00:00 the 10:00 slot is still offered. One second later it counts as past, and
        // 10:30 is proposed.
        SetNow(2026, 5, 12, 10, 0, c.second);
        OpenWithRow("x");
        gui::DialogScript dialogs;
        std::string proposed;
        dialogs.Expect(IDD_SCHEDULE, [&](fw::Dialog& d) {
            proposed = Shown(gui::PickerTime(d, IDC_SCHEDULE_DATE), gui::PickerTime(d, IDC_SCHEDULE_TIME));
            d.EndDialog(IDCANCEL);
        });
        Command(IDM_TODO_SCHEDULE);
        EXPECT_EQ(proposed, c.proposed);
        EXPECT_EQ(m_store->GetSize(), 0u) << "Cancel creates nothing";
        // Each case opens a fresh window, because the loop reopens the list every time.
        CloseWindow();
    }
}

TEST_F(Scheduling, AChosenTimeIsRoundedUpAndPastMidnightTheDatePickerShowsTheNextDay)
{
    OpenWithRow("Rounded");
    SYSTEMTIME t1410 = TimeOfDay(14, 10);
    Schedule(nullptr, &t1410);
    // 14:10 rounds up to the next half hour.
    EXPECT_EQ(shownAtOk, "2026-05-12 14:30");
    ASSERT_NE(At(2026, 5, 12, 14, 30), nullptr);

    SYSTEMTIME t2350 = TimeOfDay(23, 50);
    // 23:50 rounds to midnight, which moves the date picker to the 13th as well.
    Schedule(nullptr, &t2350);
    EXPECT_EQ(shownAtOk, "2026-05-13 00:00");
    ASSERT_NE(At(2026, 5, 13, 0, 0), nullptr);
    EXPECT_EQ(At(2026, 5, 13, 0, 0)->m_text, "Rounded");
}

TEST_F(Scheduling, ATakenSlotGivesTheNextFreeHalfHourEvenOnTheNextDay)
{
    AddEntry(2026, 6, 1, 23, 0, "a");
    AddEntry(2026, 6, 1, 23, 30, "b");
    AddEntry(2026, 6, 2, 0, 0, "c");
    OpenWithRow("Late");
    SYSTEMTIME june1 = Day(2026, 6, 1);
    SYSTEMTIME t2300 = TimeOfDay(23, 0);
    // 23:00, 23:30 and the next day's 00:00 are all taken, so the search crosses midnight and
    // lands at 00:30 on June 2.
    Schedule(&june1, &t2300);
    store::An_Appointment* e = At(2026, 6, 2, 0, 30);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_text, "Late");
}

TEST_F(Scheduling, TextTypedInAnOpenPlannerSlotIsCommittedFirst)
{
    planner::ThePlannerHost().DayPlanners().Open(2026, 5, 20, m_view.Handle(), m_monthFont.Get());
    AppointBook2* planner = planner::ThePlannerHost().DayPlanners().Find(2026, 5, 20);
    ASSERT_NE(planner, nullptr);
    UpdateWindow(planner->Handle());
    gui::PumpPending();
    // Top hour 8: row 2's ":00" slot is 10:00.
    planner->OpenSlotEditorAt(2, 1);
    ASSERT_NE(planner->Editor(), nullptr);
    SetFocus(planner->Editor()->Handle());
    gui::Type("Typed in the planner");
    // The slot editor still holds the text; nothing is stored at 10:00 yet.
    ASSERT_EQ(At(2026, 5, 20, 10, 0), nullptr) << "not committed yet";

    ToDo* toDo = Open();
    SetActiveWindow(toDo->Handle());
    SetFocus(Editor());
    gui::Type("From the list");
    SYSTEMTIME may20 = Day(2026, 5, 20);
    SYSTEMTIME t1000 = TimeOfDay(10, 0);
    // The planner's pending text is committed before the search runs. It takes 10:00, which pushes
    // the list row to 10:30.
    Schedule(&may20, &t1000);
    ASSERT_NE(At(2026, 5, 20, 10, 0), nullptr);
    EXPECT_EQ(At(2026, 5, 20, 10, 0)->m_text, "Typed in the planner");
    ASSERT_NE(At(2026, 5, 20, 10, 30), nullptr);
    EXPECT_EQ(At(2026, 5, 20, 10, 30)->m_text, "From the list");
    UpdateWindow(planner->Handle());
    gui::PumpPending();
    EXPECT_FALSE(gui::SaveWindowPng(planner->Handle(), "todo_scheduled_into_planner").empty());
}

TEST_F(Scheduling, TheCheckBoxEmptiesTheRowAtOnceAndInItsFile)
{
    OpenWithRow("Gone after scheduling");
    // With the remove box ticked, the row should be emptied in the window and the editor at once,
    // and in its list file after closing.
    Schedule(nullptr, nullptr, true);
    EXPECT_EQ(Window()->Lists()[0][0].text, "");
    EXPECT_EQ(EditorText(), "");
    ASSERT_NE(At(2026, 5, 12, 10, 0), nullptr);
    EXPECT_EQ(At(2026, 5, 12, 10, 0)->m_text, "Gone after scheduling");
    CloseWindow();
    EXPECT_EQ(RowsInFile(0)[0].text, "");
}

// A row carried over from the older version's registry is cut to what its
// list file keeps, and scheduled whole: a to-do row is shorter than an
// entry's text.
TEST_F(Scheduling, ARowFromTheRegistryIsScheduledWhole)
{
    // The stored value is 150 characters long; the list editor holds only the first 99.
    m_host.PutRegString("SOFTWARE\\Quellmar\\LorvoCal\\ToDo\\0", "notes", std::string(150, 'r'));
    Open();
    ASSERT_EQ(EditorText(), std::string(99, 'r'));
    Schedule();
    ASSERT_NE(At(2026, 5, 12, 10, 0), nullptr);
    // The entry gets the same 99 characters the row holds, with nothing cut further.
    EXPECT_EQ(At(2026, 5, 12, 10, 0)->m_text, std::string(99, 'r'));
}

TEST_F(Scheduling, AnEmptyRowIsRefusedWithoutADialog)
{
    Open();
    // No dialog script is set up here; the only UI expected is this information box.
    gui::MessageScript boxes{{"Please first select a non-empty entry."}};
    Command(IDM_TODO_SCHEDULE);
    EXPECT_EQ(boxes.Pending(), 0u);
    EXPECT_EQ(boxes.Shown()[0].flags, UINT(MB_OK | MB_ICONINFORMATION));
    EXPECT_EQ(m_store->GetSize(), 0u);
}

TEST_F(Scheduling, DatesOutsideTheRangesGiveTheirMessageAndNoEntry)
{
    OpenWithRow("Far away");
    {
        // Scoped, so this message expectation ends before the one for the dialog's own refusal is
        // declared.
        gui::MessageScript boxes{{store::kNotKeptDateMessage}};
        SYSTEMTIME y2040 = Day(2040, 3, 1);
        // The refusal comes after OK, and no entry is made.
        Schedule(&y2040);
        EXPECT_EQ(boxes.Pending(), 0u);
    }
    EXPECT_EQ(m_store->GetSize(), 0u);

    // Before 1970, where the time type starts, the dialog itself refuses,
    // and stays open.
    gui::MessageScript boxes{{"Please select a date after 1970 and before 2036."}};
    gui::DialogScript dialogs;
    bool stayedOpen = false;
    dialogs.Expect(IDD_SCHEDULE, [&](fw::Dialog& d) {
        SYSTEMTIME y1965 = Day(1965, 7, 4);
        gui::SetPickerTime(d, IDC_SCHEDULE_DATE, y1965);
        gui::Click(d, IDOK);
        // Checked right after OK: the refusal keeps the dialog showing, so the script has to end
        // it with Cancel.
        stayedOpen = IsWindowVisible(d.Handle()) != FALSE;
        d.EndDialog(IDCANCEL);
    });
    Command(IDM_TODO_SCHEDULE);
    EXPECT_EQ(boxes.Pending(), 0u);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(m_store->GetSize(), 0u);
}

TEST_F(Scheduling, January2038IsRefusedThoughTheTimeCountReachesIt)
{
    OpenWithRow("Too late");
    const struct {
        const char* what;
        SYSTEMTIME date, time;
    } refused[] = {
        {"the first day of 2038", Day(2038, 1, 1), TimeOfDay(10, 0)},
        {"the last whole day of the count", Day(2038, 1, 18), TimeOfDay(12, 0)},
        {"the count's last hours", Day(2038, 1, 19), TimeOfDay(2, 0)},
        {"rounded past the last kept midnight", Day(2037, 12, 31), TimeOfDay(23, 50)},
    };
    // Each case must give the not-kept message and leave the store empty. The last case rounds
    // 23:50 up to midnight of 2038-01-01.
    for (const auto& c : refused) {
        gui::MessageScript boxes{{store::kNotKeptDateMessage}};
        Schedule(&c.date, &c.time);
        EXPECT_EQ(boxes.Pending(), 0u) << c.what;
        EXPECT_EQ(m_store->GetSize(), 0u) << c.what;
    }

    // The last slot the file keeps is taken; the search for the next free
    // one would run into 2038.
    SYSTEMTIME lastDay = Day(2037, 12, 31), lastSlot = TimeOfDay(23, 30);
    // 23:30 on 2037-12-31 is accepted and stored.
    Schedule(&lastDay, &lastSlot);
    ASSERT_NE(At(2037, 12, 31, 23, 30), nullptr);
    EXPECT_EQ(At(2037, 12, 31, 23, 30)->m_text, "Too late");
    gui::MessageScript boxes{{store::kNotKeptDateMessage}};
    // The same slot is now taken. The next free one would be 2038-01-01 00:00, so it is refused,
    // and the store keeps its single entry.
    Schedule(&lastDay, &lastSlot);
    EXPECT_EQ(boxes.Pending(), 0u);
    EXPECT_EQ(m_store->GetSize(), 1u);
}

}  // namespace
}  // namespace todotest

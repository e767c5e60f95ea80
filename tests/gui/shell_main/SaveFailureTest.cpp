// The save after a pause, met where a user meets it: an operation whose
// message is up never reaches the file half done, a failure's message that
// stays up holds no save back, and a file that cannot be written is told
// once however many pauses fail, in the day planner, the to-do list and the
// notes alike; after that box, as after a visit to another window, the keys
// go on into the editor the user was typing in.
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "fw/core/Format.h"
#include "planner/AppointBook2.h"
#include "planner/EditBox.h"
#include "planner/EditView.h"
#include "planner/NotesFiles.h"
#include "planner/PlannerHost.h"
#include "planner/ToDo.h"
#include "res/resource.h"
#include "shell/LorvoCalView.h"
#include "store/ChangeSaver.h"
#include "store/HeldDocuments.h"
#include "store/ReminderSettings.h"
#include "store/SavePause.h"
#include "store/SettingsRecord.h"
#include "store/An_Appointment.h"
#include "tests/gui/harness/Harness.h"
#include "tests/gui/shell_main/ShellMainFixture.h"

namespace {

// The tests' shortened save pause plus 600 ms, so one pump of this length lets an armed pause run
// out and its save finish. With a pause of 1000 ms, for example, the pump would run 1600 ms.
constexpr DWORD kPastThePause = shelltest::kTestSavePauseMs + 600;

// True while a held document has changes its file does not hold.
bool HeldChangesNotOnDisk()
{
    // Looks at every document store::HeldDocuments() lists and stops at the first with unsaved
    // changes. An empty list gives false. The closed-window test uses it to see that typed text
    // outlived its window, and then that the reopen and close left nothing unwritten.
    for (store::HeldDocument* document : store::HeldDocuments())
        if (document->HasUnsavedChanges())
            return true;
    return false;
}

// Gives each test the shortened save pause. It also gives two helpers: one commits a planner entry
// and waits out the pause, and one builds the exact failure text a MessageScript entry must match.
class SaveFailure : public shelltest::ShellMainTest {
protected:
    // The saves wait the tests' shorter pause.
    gui::TimerPeriods m_periods{gui::TimerPeriods::Shorten(store::kSavePauseMs, shelltest::kTestSavePauseMs)};

    // A committed entry in the planner's editor row, and the pause after it.
    void CommitAndPause(AppointBook2* planner, const std::string& text)
    {
        // Enter is what commits the slot; typing alone writes nothing. So the pump that follows
        // must come after Enter for the pause's save to carry the new entry.
        gui::Type(text, planner->Editor()->Handle());
        gui::PressEnter(planner->Editor()->Handle());
        gui::PumpFor(kPastThePause);
    }
    // Builds the text with the same store::SaveFailureMessage the program uses, for a file that
    // could not be opened and with Retry advice, so a scripted box matches only that message.
    // `what` is the name the message gives the file: "appointment data", "to-do list" or "notes".
    static std::string Told(const char* what, const std::string& path)
    {
        return store::SaveFailureMessage(what, store::SaveOutcome{store::FileSave::NotOpened, path},
                                         store::SaveAdvice::Retry);
    }
};

// Each change of an entry already on disk reaches the file after the pause,
// made as the user makes it in the day planner.
TEST_F(SaveFailure, EveryChangeOfAnEntryReachesTheFileAfterThePause)
{
    ASSERT_NE(StartFrame(), nullptr);
    AppointBook2* planner = OpenTodaysPlanner();
    ASSERT_NE(planner, nullptr);
    const std::string data = DataPath("LorvoCal.bin");
    // The record holding text, or empty.
    auto recordOf = [&](const std::string& text) {
        const std::string bytes = gui::ReadFileBytes(data);
        // Walks the calendar file in whole 204-byte records; a trailing partial record is never
        // read. The text is read from offset 56 up to its first NUL, so it must equal `text`
        // exactly. The first matching record is returned, and an empty string means none matched.
        for (std::size_t at = 0; at + 204 <= bytes.size(); at += 204)
            if (std::string(bytes.c_str() + at + 56) == text)
                return bytes.substr(at, 204);
        return std::string();
    };
    // Copies four bytes into an int32_t rather than casting the pointer, so an offset that is not
    // aligned is still read correctly. The bytes are taken in the host's order.
    auto field = [](const std::string& record, std::size_t offset) {
        int32_t v = 0;
        std::memcpy(&v, record.data() + offset, 4);
        return v;
    };
    // Each case pairs a change, made the way a user makes it, with a check on the file keyed by
    // that case's probe text. The checks expect the colour's red, green and blue at offsets 164,
    // 168 and 172, the reminder lead at 36 and the repeat kind at 24.
    const struct {
        const char* change;
        std::function<void(HWND editor)> make;
        std::function<bool(const std::string& probe)> onDisk;
    } cases[] = {
        {"its text",
         [&](HWND editor) {
             // Selecting everything first makes the typing replace the probe rather than add to
             // it. The check then needs the probe's record gone and a "Rewritten" one present.
             SendMessageA(editor, EM_SETSEL, 0, -1);
             gui::Type("Rewritten", editor);
             gui::PressEnter(editor);
         },
         [&](const std::string& probe) { return recordOf(probe).empty() && !recordOf("Rewritten").empty(); }},
        {"its colour",
         [&](HWND) {
             // Queues the answer the colour command takes, RGB(10, 20, 30); the check looks for
             // these three components in the record.
             m_seams.colors.push_back({true, RGB(10, 20, 30)});
             SendMessageA(planner->Handle(), WM_COMMAND, IDM_DP_COLOR, 0);
         },
         [&](const std::string& probe) {
             const std::string r = recordOf(probe);
             return !r.empty() && field(r, 164) == 10 && field(r, 168) == 20 && field(r, 172) == 30;
         }},
        {"its reminder",
         [&](HWND) {
             // The script has to be in place before the command is sent, because the dialog is
             // answered while that send is still running. It sets a lead of 45 minutes, which the
             // check then reads at offset 36.
             gui::DialogScript dialogs;
             dialogs.Expect(IDD_EARLY, [](fw::Dialog& d) {
                 gui::SetItemText(d.Handle(), IDC_EARLY_MINUTES, "45");
                 gui::Click(d.Handle(), IDOK);
             });
             SendMessageA(planner->Handle(), WM_COMMAND, IDM_DP_REMINDER, 0);
         },
         [&](const std::string& probe) {
             const std::string r = recordOf(probe);
             return !r.empty() && field(r, 36) == 45;
         }},
        {"its repeat",
         [&](HWND) {
             gui::DialogScript dialogs;
             dialogs.Expect(IDD_REPEAT, [](fw::Dialog& d) {
                 gui::Click(d.Handle(), IDC_REPEAT_WEEKLY);
                 gui::Click(d.Handle(), IDOK);
             });
             SendMessageA(planner->Handle(), WM_COMMAND, IDM_DP_REPEATS, 0);
         },
         [&](const std::string& probe) {
             const std::string r = recordOf(probe);
             return !r.empty() && field(r, 24) == store::kRepeatWeekly;
         }},
        {"its delete",
         [&](HWND editor) {
             // An empty script: no message box is expected from the delete.
             gui::MessageScript noQuestion;
             SendMessageA(planner->Handle(), WM_COMMAND, IDM_DP_DELETE, 0);
             gui::PumpPending();
             gui::PressEnter(editor);  // the emptied slot is committed as it is left
         },
         [&](const std::string& probe) { return recordOf(probe).empty(); }},
    };
    // Numbers the probes "Probe 1" to "Probe 5", so each case finds only its own record and not
    // one left by an earlier case.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        const std::string probe = "Probe " + std::to_string(++n);
        gui::Type(probe, planner->Editor()->Handle());
        gui::PressEnter(planner->Editor()->Handle());
        // Waits until the probe is in the file before making the change, so each case changes an
        // entry already on disk.
        ASSERT_TRUE(gui::PumpUntil([&] { return !recordOf(probe).empty(); }, shelltest::kTestSaveWaitMs));
        // Back to the entry, as a user goes back with the Up key.
        gui::PostKey(VK_UP, planner->Editor()->Handle());
        gui::PumpPending();
        ASSERT_NE(planner->Editor(), nullptr);
        c.make(planner->Editor()->Handle());
        // Only the pause stands between the change and the check, so a change that reached the
        // file only later, or never, fails here.
        gui::PumpFor(kPastThePause);
        EXPECT_TRUE(c.onDisk(probe)) << "LorvoCal.bin after the pause";
        EXPECT_FALSE(m_frame->Store().HasUnsavedChanges());
        // On to a slot of its own for the next case.
        if (planner->Editor()) {
            gui::PostKey(VK_DOWN, planner->Editor()->Handle());
            gui::PumpPending();
        }
        ASSERT_NE(planner->Editor(), nullptr);
        gui::PostKey(VK_DOWN, planner->Editor()->Handle());
        gui::PumpPending();
    }
}

// A reminder with a lead of an hour fires and its lead becomes 0; a kill
// after the pause and a restart find it so, and the reminder of the time
// itself armed.
TEST_F(SaveFailure, AReminderLeadEndedAtItsPopIsWhatARestartFinds)
{
    // Now is 10:15:58 and the entry is at 11:16 with a 60-minute lead. The lead is due at 10:16,
    // two seconds away, well inside the 5000 ms the wait below allows for it to fire.
    SetNow(2024, 3, 15, 10, 15, 58);
    ASSERT_NE(StartFrame(), nullptr);
    store::TheSettings().OptionFlags &= ~store::kOptionRemindersEnabled;  // the lead ends without a pop-up
    AddEntry(2024, 3, 15, 11, 16, "Train");
    store::An_Appointment* e = m_frame->Store().FindAt(2024, 3, 15, 11, 16);
    ASSERT_NE(e, nullptr);
    // The first value is the lead of 60 minutes that the firing brings down to 0.
    e->SetReminder(store::ReminderSettings{60, 1, 0, 0});
    e->ScheduleReminder();
    ASSERT_NE(e->m_timerId, 0u);
    const std::string data = DataPath("LorvoCal.bin");
    // Reads the lead only when the file is exactly one record; any other size gives -2. That way
    // the wait for 0 cannot pass on an empty or longer file.
    auto leadOnDisk = [&] {
        const std::string bytes = gui::ReadFileBytes(data);
        int32_t lead = -2;
        if (bytes.size() == 204)
            std::memcpy(&lead, bytes.data() + 36, 4);
        return lead;
    };
    ASSERT_TRUE(gui::PumpUntil([&] { return e->m_remindMinutes == 0; }, 5000)) << "the reminder fired";
    ASSERT_TRUE(gui::PumpUntil([&] { return leadOnDisk() == 0; }, shelltest::kTestSaveWaitMs));
    // The bytes on disk once the saved lead is 0, before the orderly close gets a chance to write
    // again.
    const std::string leftByAKill = gui::ReadFileBytes(data);

    CloseFrame();
    // Putting the snapshot back after the close makes the restart read what a killed process would
    // have left, not what the close wrote.
    ASSERT_TRUE(shelltest::WriteFileBytes(data, leftByAKill));
    ASSERT_NE(StartFrame(), nullptr);
    e = m_frame->Store().FindAt(2024, 3, 15, 11, 16);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_remindMinutes, 0);
    EXPECT_NE(e->m_timerId, 0u) << "the reminder at 11:16 itself is armed";
}

TEST_F(SaveFailure, TheRepeatConflictsMessageHeldOpenKeepsTheFileAsBeforeTheRepeat)
{
    ASSERT_NE(StartFrame(), nullptr);
    AppointBook2* planner = OpenTodaysPlanner();
    ASSERT_NE(planner, nullptr);
    const int hour = planner->TopHour() + planner->EditRow();
    // The expected message spells the time as "%d:00am", which matches only a morning hour.
    ASSERT_LT(hour, 12);
    AddEntry(2024, 3, 22, hour, 0, "Occupied");  // next week, the same slot
    // Marks the store changed, so the next pause writes "Occupied" and the snapshot below includes
    // it.
    m_frame->Store().NoteChange();
    const std::string data = DataPath("LorvoCal.bin");
    ASSERT_GE(gui::WaitForFileHolding(data, "Occupied", shelltest::kTestSaveWaitMs), 0);
    const std::string before = gui::ReadFileBytes(data);

    // No Enter: the repeat command acts on the slot being typed in, with its text still in the
    // editor.
    gui::Type("Weekly probe", planner->Editor()->Handle());
    std::string duringTheMessage;
    // The box is answered with IDOK only after two pauses plus 600 ms have been pumped while it is
    // up. Any save that ran during the box would then show up in the snapshot.
    gui::MessageScript boxes{
        {fw::Format("Unable to (further) schedule the repeating appointment [Weekly probe]; it conflicts with an "
                    "existing appointment at 2024/3/22 %d:00am",
                    hour),
         IDOK, [&] {
             gui::PumpFor(2 * shelltest::kTestSavePauseMs + 600);
             duringTheMessage = gui::ReadFileBytes(data);
         }}};
    gui::DialogScript dialogs;
    dialogs.Expect(IDD_REPEAT, [](fw::Dialog& d) {
        gui::Click(d.Handle(), IDC_REPEAT_WEEKLY);
        gui::Click(d.Handle(), IDOK);
    });
    // Weekly repeats of this slot meet "Occupied" on 2024/3/22, which raises the conflict box
    // scripted above.
    SendMessageA(planner->Handle(), WM_COMMAND, IDM_DP_REPEATS, 0);
    // Nothing pending means the conflict message was shown and answered.
    EXPECT_EQ(boxes.Pending(), 0u);
    EXPECT_EQ(duringTheMessage, before) << "the pauses inside the message wrote nothing";

    ASSERT_GE(gui::WaitForFileHolding(data, "Weekly probe", shelltest::kTestSaveWaitMs), 0);
    const std::string after = gui::ReadFileBytes(data);
    // Two records: 2 x 204 = 408 bytes.
    EXPECT_EQ(after.size(), 2 * 204u) << "the probe and the entry it met, no copy of the probe";
    // The explicit length keeps the terminating NUL in the search, so "Occupied" must end right
    // there. The next two checks rule out the texts being run together.
    EXPECT_NE(after.find(std::string("Occupied\0", 9)), std::string::npos) << "next week's text is its own";
    EXPECT_EQ(after.find("Weekly Occupied"), std::string::npos);
    EXPECT_EQ(after.find("Occupied Weekly"), std::string::npos);
}

TEST_F(SaveFailure, TheEndOfTheSessionWritesBehindAFailuresMessageThatStaysUp)
{
    ASSERT_NE(StartFrame(), nullptr);
    AppointBook2* planner = OpenTodaysPlanner();
    ASSERT_NE(planner, nullptr);
    const std::string data = DataPath("LorvoCal.bin");
    // The first save creates the file, so there is something to hold.
    CommitAndPause(planner, "Saved first");
    ASSERT_TRUE(gui::FileHolds(data, "Saved first"));

    // While the file is held, the save after the pause fails with the message that Told builds.
    gui::HeldFile held(data);
    ASSERT_TRUE(held.Held());
    gui::Type("Typed later", planner->Editor()->Handle());
    gui::PressEnter(planner->Editor()->Handle());
    bool endedInside = false;
    // Runs while the box is still up: it frees the file, types more and ends the session from
    // inside the box. The check on the file is taken before the box returns.
    gui::MessageScript boxes{{Told("appointment data", data), IDOK, [&] {
                                  // The user is away; the file is free again when the session ends.
                                  held.Release();
                                  gui::Type("In the editor", planner->Editor()->Handle());
                                  SendMessageA(m_frame->Handle(), WM_QUERYENDSESSION, 0, 0);
                                  SendMessageA(m_frame->Handle(), WM_ENDSESSION, TRUE, 0);
                                  endedInside = gui::FileHolds(data, "Typed later") && gui::FileHolds(data, "In the editor");
                              }}};
    // The pause's save fails here and shows the box, and everything scripted inside the box runs
    // during this pump.
    gui::PumpFor(kPastThePause);
    EXPECT_EQ(boxes.Pending(), 0u);
    EXPECT_TRUE(endedInside) << "everything is on disk when the session ends";
    EXPECT_FALSE(m_frame->Store().HasUnsavedChanges());
}

TEST_F(SaveFailure, TenFailingPausesOfTheDayPlannerGiveOneMessage)
{
    ASSERT_NE(StartFrame(), nullptr);
    AppointBook2* planner = OpenTodaysPlanner();
    ASSERT_NE(planner, nullptr);
    const std::string data = DataPath("LorvoCal.bin");
    CommitAndPause(planner, "Entry 0");
    const std::string before = gui::ReadFileBytes(data);
    // Exactly one record, "Entry 0".
    ASSERT_EQ(before.size(), 204u);

    gui::HeldFile held(data);
    ASSERT_TRUE(held.Held());
    // One expected box; a second box for the same failure would not match the script.
    gui::MessageScript boxes{{Told("appointment data", data)}};
    for (int i = 1; i <= 10; ++i)
        CommitAndPause(planner, "Entry " + std::to_string(i));
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(gui::ReadFileBytes(data), before) << "the old file is left whole";
    EXPECT_TRUE(m_frame->Store().HasUnsavedChanges());

    held.Release();
    // The file now gets Entry 0 to Entry 11: 1 + 10 + 1 = 12 records, 12 x 204 = 2448 bytes.
    CommitAndPause(planner, "Entry 11");
    EXPECT_EQ(gui::ReadFileBytes(data).size(), 12 * 204u) << "the next pause writes what the failures kept";
}

TEST_F(SaveFailure, TenFailingPausesOfTheToDoListGiveOneMessage)
{
    ASSERT_NE(StartFrame(), nullptr);
    SendMessageA(m_frame->Handle(), WM_COMMAND, ID_VIEW_TODOLIST, 0);
    ToDo* toDo = TheToDoWindow();
    ASSERT_NE(toDo, nullptr);
    // Painting and pumping let the list create its row editor before the test types into it.
    UpdateWindow(toDo->Handle());
    gui::PumpPending();
    ASSERT_NE(toDo->Editor(), nullptr);
    const std::string per = DataPath("per.bin");
    ASSERT_TRUE(shelltest::FileExists(per));

    gui::HeldFile held(per);
    ASSERT_TRUE(held.Held());
    gui::MessageScript boxes{{Told("to-do list", per)}};
    for (int i = 0; i < 10; ++i) {
        // No Enter: each "x" adds to the same row, so ten rounds give "xxxxxxxxxx".
        gui::Type("x", toDo->Editor()->Handle());
        gui::PumpFor(kPastThePause);
    }
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_FALSE(gui::FileHolds(per, "xxxxxxxxxx"));
    EXPECT_TRUE(toDo->HasUnsavedChanges());

    // Free again: the exit writes the rows, and says nothing.
    held.Release();
    // Exit writes the rows now that the file is free. m_frame is cleared because the exit closed
    // the frame.
    SendMessageA(m_frame->Handle(), WM_COMMAND, ID_APP_EXIT, 0);
    gui::PumpPending();
    m_frame = nullptr;
    EXPECT_TRUE(gui::FileHolds(per, "xxxxxxxxxx"));
}

TEST_F(SaveFailure, TenFailingPausesOfTheNotesGiveOneMessage)
{
    ASSERT_NE(StartFrame(), nullptr);
    const std::string path = DayNotesFile(2024, 3, 15);
    // The file is written before the planner opens, so the date has notes to show.
    ASSERT_TRUE(shelltest::WriteFileBytes(path, "Old notes")) << path;
    ASSERT_NE(OpenTodaysPlanner(), nullptr);
    EditView* notes = TheNotesWindow();
    ASSERT_NE(notes, nullptr) << "a date with notes shows them with its planner";
    ASSERT_EQ(notes->Path(), path);
    ASSERT_NE(shelltest::ClickIntoNotes(*notes), nullptr);
    SendMessageA(notes->Editor(), EM_SETSEL, 9, 9);  // typed at the end

    gui::HeldFile held(path);
    ASSERT_TRUE(held.Held());
    gui::MessageScript boxes{{Told("notes", path)}};
    for (int i = 0; i < 10; ++i) {
        gui::Type("y", notes->Editor());
        gui::PumpFor(kPastThePause);
    }
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(gui::ReadFileBytes(path), "Old notes");
    EXPECT_TRUE(notes->HasUnsavedChanges());
    EXPECT_EQ(TheNotesWindow(), notes) << "the notes stay open for typing";

    held.Release();
    gui::Type("z", notes->Editor());
    gui::PumpFor(kPastThePause);
    // Nine old characters, ten "y" from the failed pauses and the "z": all are written by the
    // first pause after the release.
    EXPECT_EQ(gui::ReadFileBytes(path), "Old notesyyyyyyyyyyz");
    EXPECT_FALSE(notes->HasUnsavedChanges());
}

// A notes or to-do window that closes or switches while its file is held:
// what was typed is told once, survives the window, comes back with it and
// is written once the file is free; nothing typed, no box and no write.
TEST_F(SaveFailure, AClosedOrSwitchedWindowKeepsWhatItsHeldFileRefused)
{
    // Each way of leaving is tried once with typing and once untouched, ten cases in all, run one
    // after another in a single frame.
    enum class Way { NotesNextDay, NotesEscape, NotesPlannerClosed, ToDoEscape, ToDoCloseBox };
    const struct {
        Way way;
        const char* name;
        bool typed;
    } cases[] = {
        {Way::NotesNextDay, "notes, next day", true},
        {Way::NotesNextDay, "notes, next day, untouched", false},
        {Way::NotesEscape, "notes, Esc", true},
        {Way::NotesEscape, "notes, Esc, untouched", false},
        {Way::NotesPlannerClosed, "notes, planner closed", true},
        {Way::NotesPlannerClosed, "notes, planner closed, untouched", false},
        {Way::ToDoEscape, "to-do, Esc", true},
        {Way::ToDoEscape, "to-do, Esc, untouched", false},
        {Way::ToDoCloseBox, "to-do, close box", true},
        {Way::ToDoCloseBox, "to-do, close box, untouched", false},
    };
    ASSERT_NE(StartFrame(), nullptr);
    const std::string notesPath = DayNotesFile(2024, 3, 15);
    const std::string per = DataPath("per.bin");
    // Closes today's planner if one is open, and the notes window with it; otherwise it does
    // nothing.
    auto closePlanner = [] {
        if (AppointBook2* open = planner::ThePlannerHost().DayPlanners().Find(2024, 3, 15)) {
            SendMessageA(open->Handle(), WM_CLOSE, 0, 0);
            gui::PumpPending();
        }
    };
    auto openToDo = [&] {
        SendMessageA(m_frame->Handle(), WM_COMMAND, ID_VIEW_TODOLIST, 0);
        ToDo* toDo = TheToDoWindow();
        if (toDo) {
            UpdateWindow(toDo->Handle());
            gui::PumpPending();
        }
        return toDo;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Decides the file for this case: the day's notes file or per.bin.
        const bool notes = c.way == Way::NotesNextDay || c.way == Way::NotesEscape || c.way == Way::NotesPlannerClosed;
        const std::string path = notes ? notesPath : per;
        std::string typed;
        if (notes) {
            // Each notes case starts again from "Old notes", so text from an earlier case cannot
            // carry over.
            ASSERT_TRUE(shelltest::WriteFileBytes(path, "Old notes"));
            ASSERT_NE(OpenTodaysPlanner(), nullptr);
            EditView* view = TheNotesWindow();
            ASSERT_NE(view, nullptr);
            if (c.typed) {
                ASSERT_NE(shelltest::ClickIntoNotes(*view), nullptr);
                SendMessageA(view->Editor(), EM_SETSEL, 9, 9);
                gui::Type(" and more", view->Editor());
                typed = "Old notes and more";
            }
        } else {
            ToDo* toDo = openToDo();
            ASSERT_NE(toDo, nullptr);
            ASSERT_NE(toDo->Editor(), nullptr);
            // Starts as the row's present text, so an untouched case expects the reopened row to
            // read the same.
            typed = toDo->Lists()[0][0].text;  // what the row holds already
            if (c.typed) {
                gui::Type("Call the bank", toDo->Editor()->Handle());
                typed = toDo->Lists()[0][0].text;
                ASSERT_NE(typed.find("Call the bank"), std::string::npos);
            }
        }
        // Taken before the file is held; the file must still read this after the window is gone.
        const std::string before = gui::ReadFileBytes(path);
        gui::HeldFile held(path);
        ASSERT_TRUE(held.Held());
        {
            gui::MessageScript boxes;
            // A box is expected only when something was typed; for an untouched window the empty
            // script expects no box at all.
            if (c.typed)
                boxes.Expect(Told(notes ? "notes" : "to-do list", path));
            // Looked up before the switch; only the next-day case uses it.
            AppointBook2* planner = planner::ThePlannerHost().DayPlanners().Find(2024, 3, 15);
            switch (c.way) {
            case Way::NotesNextDay:
                SendMessageA(planner->Handle(), WM_COMMAND, IDM_DP_NEXT, 0);
                break;
            case Way::NotesEscape:
                gui::PressKey(VK_ESCAPE, TheNotesWindow()->Handle());
                break;
            case Way::NotesPlannerClosed:
                closePlanner();
                break;
            case Way::ToDoEscape:
                gui::PressKey(VK_ESCAPE, TheToDoWindow()->Editor()->Handle());
                break;
            case Way::ToDoCloseBox:
                SendMessageA(TheToDoWindow()->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
                break;
            }
            gui::PumpPending();
            EXPECT_EQ(boxes.Shown().size(), c.typed ? 1u : 0u);
        }
        EXPECT_EQ(gui::ReadFileBytes(path), before) << "the held file keeps what it held";
        EXPECT_EQ(HeldChangesNotOnDisk(), c.typed) << "what was typed outlives its window";
        // Moving to the next day keeps the notes window open, now on 2024/3/16's file; every other
        // way closes the window.
        if (c.way == Way::NotesNextDay)
            EXPECT_EQ(TheNotesWindow()->Path(), DayNotesFile(2024, 3, 16));
        else if (notes)
            EXPECT_EQ(TheNotesWindow(), nullptr);
        else
            EXPECT_EQ(TheToDoWindow(), nullptr);
        held.Release();

        // Back to the same date or list: what was typed is there, and the
        // close writes it now that the file is free.
        {
            // No box is expected while coming back or closing again.
            gui::MessageScript none;
            if (notes) {
                // The next-day case returns with Previous; the others close the planner and open
                // today's again.
                if (c.way == Way::NotesNextDay) {
                    AppointBook2* planner = planner::ThePlannerHost().DayPlanners().Find(2024, 3, 16);
                    ASSERT_NE(planner, nullptr);
                    SendMessageA(planner->Handle(), WM_COMMAND, IDM_DP_PREVIOUS, 0);
                    gui::PumpPending();
                } else {
                    closePlanner();
                    ASSERT_NE(OpenTodaysPlanner(), nullptr);
                }
                ASSERT_NE(TheNotesWindow(), nullptr);
                EXPECT_EQ(TheNotesWindow()->Text(), c.typed ? typed : "Old notes");
                // Closing now writes the notes, since the file is free.
                closePlanner();
            } else {
                ToDo* toDo = openToDo();
                ASSERT_NE(toDo, nullptr);
                EXPECT_EQ(toDo->Lists()[0][0].text, typed);
                SendMessageA(toDo->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
                gui::PumpPending();
            }
        }
        // Nothing unwritten remains once the window closed again.
        EXPECT_FALSE(HeldChangesNotOnDisk());
        if (notes)
            EXPECT_EQ(gui::ReadFileBytes(path), c.typed ? typed : "Old notes");
        else if (c.typed)
            EXPECT_TRUE(gui::FileHolds(path, "Call the bank"));
        else
            EXPECT_EQ(gui::ReadFileBytes(path), before) << "an untouched list is not rewritten";
    }
}

}  // namespace

namespace {

std::string WindowText(HWND hwnd)
{
    // Zero-filled, so a failed call returns an empty string; longer texts are cut to 511
    // characters.
    char text[512] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

// The windows that save what is typed into them after a pause.
enum class Typing { Planner, ToDo, Notes };

// Runs each test once for the planner, the to-do list and the notes, with SaveFailure's shortened
// pause and helpers.
class FocusAfterFailureBox : public SaveFailure, public ::testing::WithParamInterface<Typing> {
protected:
    // Starts the program and opens the window with its editor focused;
    // m_file is the file its typing goes to, m_what the name its failure
    // message gives it. Null when any step failed.
    HWND StartAndOpen()
    {
        // Open fills m_file and m_what through its reference parameters.
        if (StartFrame() == nullptr)
            return nullptr;
        return Open(m_file, m_what);
    }

    std::string m_file;
    const char* m_what = "";
    // Set only in the planner case; the tests press Enter only when it is non-null, because only a
    // committed planner slot is saved.
    AppointBook2* m_planner = nullptr;

private:
    HWND Open(std::string& file, const char*& what)
    {
        switch (GetParam()) {
        case Typing::Planner: {
            m_planner = OpenTodaysPlanner();
            if (m_planner == nullptr)
                return nullptr;
            // The calendar's file stands after its first save.
            CommitAndPause(m_planner, "Entry 0");
            file = DataPath("LorvoCal.bin");
            what = "appointment data";
            return m_planner->Editor()->Handle();
        }
        case Typing::ToDo: {
            SendMessageA(m_frame->Handle(), WM_COMMAND, ID_VIEW_TODOLIST, 0);
            ToDo* toDo = TheToDoWindow();
            if (toDo == nullptr)
                return nullptr;
            UpdateWindow(toDo->Handle());
            gui::PumpPending();
            file = DataPath("per.bin");
            what = "to-do list";
            // Null when the list shows no editor, which fails the test's first check.
            return toDo->Editor() != nullptr ? toDo->Editor()->Handle() : nullptr;
        }
        case Typing::Notes: {
            file = DayNotesFile(2024, 3, 15);
            what = "notes";
            if (!shelltest::WriteFileBytes(file, "Old notes") || OpenTodaysPlanner() == nullptr)
                return nullptr;
            EditView* notes = TheNotesWindow();
            if (notes == nullptr)
                return nullptr;
            // The caret is put at the end only when the click reached the editor; the editor is
            // returned either way.
            if (shelltest::ClickIntoNotes(*notes) != nullptr)
                SendMessageA(notes->Editor(), EM_SETSEL, 9, 9);
            return notes->Editor();
        }
        }
        // Reached only by a value outside the three instantiated ones.
        return nullptr;
    }
};

// The save that fails after a pause shows the system's own box over the
// window the user types in; once it is answered, what is typed next, Enter
// included, lands in the editor that had the focus, not on its frame.
TEST_P(FocusAfterFailureBox, TheNextKeysReachTheEditor)
{
    const HWND editor = StartAndOpen();
    ASSERT_NE(editor, nullptr);
    const std::string& file = m_file;
    ASSERT_TRUE(shelltest::FileExists(file)) << file;
    // Both the box and the key checks afterwards depend on typing going to the focus, as a user's
    // keys do.
    ASSERT_EQ(GetFocus(), editor) << "the editor has the focus before the box";
    // The top-level window that holds the editor.
    const HWND frame = GetAncestor(editor, GA_ROOT);

    {
        gui::HeldFile held(file);
        ASSERT_TRUE(held.Held()) << file;
        gui::MessageScript boxes{{Told(m_what, file)}};
        // The box really appears, so activation and focus go through it as they do for a user.
        boxes.ShowRealBoxes();
        gui::Type("a");
        // The planner saves only committed slots, so it needs Enter to start the pause; the list
        // and the notes save on typing alone.
        if (m_planner != nullptr)
            gui::PressEnter();
        gui::PumpFor(kPastThePause);
        // Exactly one box: the failing save was shown once.
        ASSERT_EQ(boxes.Shown().size(), 1u);
    }
    EXPECT_EQ(GetActiveWindow(), frame) << "the window is active again after its box";
    const HWND focus = GetFocus();
    ASSERT_NE(focus, nullptr);
    EXPECT_NE(focus, frame) << "the focus was left on the frame";
    // A window inside the typed-in window, not the frame itself, must hold the focus.
    EXPECT_TRUE(IsChild(frame, focus)) << "the focus is not in the window the user typed in";
    gui::Type(" X1");
    EXPECT_NE(WindowText(GetFocus()).find(" X1"), std::string::npos)
        << "typed after the box: \"" << WindowText(GetFocus()) << "\"";
    if (m_planner != nullptr) {
        gui::PressEnter();
        bool committed = false;
        // The slot after "Entry 0" is not known here, so 8:00, 8:30, 9:00 and 9:30 are each
        // searched for " X1".
        for (int hour = 8; hour <= 9; ++hour)
            for (int minute : {0, 30})
                if (const store::An_Appointment* a = m_frame->Store().FindAt(2024, 3, 15, hour, minute))
                    committed = committed || std::string(a->m_text).find(" X1") != std::string::npos;
        EXPECT_TRUE(committed) << "Enter after the box did not commit the slot";
    }
}

// The user goes to the main window (to restore a backup, say) and comes
// back: the keys go on into the editor.
TEST_P(FocusAfterFailureBox, AfterAnotherWindowTheKeysReachTheEditor)
{
    const HWND editor = StartAndOpen();
    ASSERT_NE(editor, nullptr);
    const HWND typedIn = GetFocus();
    ASSERT_TRUE(typedIn != nullptr && GetAncestor(typedIn, GA_ROOT) == GetAncestor(editor, GA_ROOT));
    const HWND frame = GetAncestor(editor, GA_ROOT);
    // Activating the main window stands for the user's visit to another window.
    SetActiveWindow(m_frame->Handle());
    gui::PumpPending();
    // Shows that the visit really took the focus away from the editor.
    ASSERT_EQ(GetFocus(), TheMonthView()->Handle()) << "the main window's keys go to its month view";
    SetActiveWindow(frame);
    gui::PumpPending();
    // Coming back must give the focus to the same control that held it before.
    EXPECT_EQ(GetFocus(), typedIn);
    gui::Type(" X1");
    EXPECT_NE(WindowText(typedIn).find(" X1"), std::string::npos) << "typed on coming back: \"" << WindowText(typedIn)
                                                                   << "\"";
}

// One run of each test per window that saves after a pause.
INSTANTIATE_TEST_SUITE_P(EveryWindowThatSaves, FocusAfterFailureBox,
                         ::testing::Values(Typing::Planner, Typing::ToDo, Typing::Notes));

}  // namespace

// Every way out of the program while a store operation's box is up, with a
// disk that works and one that fails: what the user typed is on disk or in a
// rescue copy that the program names, and the close never runs under the
// operation (the frame and its store outlive the box).
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "fw/core/Format.h"
#include "planner/AppointBook2.h"
#include "planner/EditBox.h"
#include "planner/EditView.h"
#include "planner/PlannerHost.h"
#include "planner/ToDo.h"
#include "planner/rules/NotesFileRules.h"
#include "res/resource.h"
#include "store/An_Appointment.h"
#include "store/ChangeSaver.h"
#include "store/SavePause.h"
#include "store/SettingsRecord.h"
#include "store/TimerIds.h"
#include "store/ToDoFiles.h"
#include "tests/gui/harness/Harness.h"
#include "tests/gui/shell_main/ShellMainFixture.h"

namespace {

using shelltest::WayOut;
// The store operations whose message box is up while the way out is taken: the report of a weekly
// repeat that meets an entry, the question after a repeating entry is deleted, and the report
// after a restore from backup.
enum class OperationBox { RepeatConflict, RepeatQuestion, RestoreReport };
// Fails means the data file is held open by another handle, from inside the operation's box, so
// every save after that point cannot write it.
enum class Disk { Works, Fails };

using Case = std::tuple<WayOut, OperationBox, Disk>;

// The size of one record in the data file image, used as the stride in RecordsOf and to check that
// a file holds only whole records.
constexpr std::size_t kRecord = 204;

// The records of a data file image, each as (year, month, day, text,
// repeat kind).
struct Record {
    int year, month, day;
    std::string text;
    int repeatKind;
};
// Splits a data file image into records of kRecord bytes. Year, month, day and repeat kind are
// 4-byte fields at offsets 0, 4, 8 and 24, and the text is the NUL-ended string at offset 56. A
// short tail is dropped, which is why callers compare the size with records.size() × kRecord. An
// empty image gives no records.
std::vector<Record> RecordsOf(const std::string& bytes)
{
    std::vector<Record> records;
    // memcpy reads the field in host byte order, with no alignment needed at the record's offset.
    auto field = [&](std::size_t at, std::size_t offset) {
        int32_t v = 0;
        std::memcpy(&v, bytes.data() + at + offset, 4);
        return static_cast<int>(v);
    };
    for (std::size_t at = 0; at + kRecord <= bytes.size(); at += kRecord)
        records.push_back(Record{field(at, 0), field(at, 4), field(at, 8), std::string(bytes.c_str() + at + 56),
                                 field(at, 24)});
    return records;
}

// GetTempPathA gives a folder ending in a backslash, so callers append file names directly. If the
// call fails, the zeroed buffer yields an empty string.
std::string TemporaryFolder()
{
    char folder[MAX_PATH + 1] = {};
    GetTempPathA(sizeof folder, folder);
    return folder;
}

// Each instance runs one (way out, operation box, disk) case. The rescue copy's path is fixed per
// run by the fixture's clock.
class WaysOut : public shelltest::ShellMainTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        ShellMainTest::SetUp();
        // The clock of the fixture names the rescue copy; one left by an
        // earlier run would move the name on.
        m_rescue = TemporaryFolder() + "LorvoCal.rescue-20240315-1015.bin";
        DeleteFileA(m_rescue.c_str());
    }
    // Removes the rescue copy before the base tear-down, so a failing case cannot leave one that
    // shifts the next run's expected name.
    void TearDown() override
    {
        DeleteFileA(m_rescue.c_str());
        ShellMainTest::TearDown();
    }

    // The path the rescue box must name and the end-of-session checks read. It carries the
    // fixture's clock, 2024-03-15 10:15.
    std::string m_rescue;
};

TEST_P(WaysOut, TheTypedEntryIsOnDiskOrInANamedRescueCopy)
{
    const auto [way, box, disk] = GetParam();
    if (box == OperationBox::RestoreReport && way == WayOut::CloseBox)
        GTEST_SKIP() << "the Backup dialog disables the main window: its close box does nothing under it";
    // Only the end of the session leaves the windows up and puts a failed save into a rescue copy;
    // the other two ways must close the frame.
    const bool endOfSession = way == WayOut::EndOfSession;
    const bool failing = disk == Disk::Fails;
    ASSERT_NE(StartFrame(), nullptr);
    // With this option cleared, the exit and the close box end the frame instead of hiding it; the
    // check of !IsWindow(frame) below depends on that.
    store::TheSettings().OptionFlags &= ~store::kOptionCloseHidesMainWindow;
    AppointBook2* planner = OpenTodaysPlanner();
    ASSERT_NE(planner, nullptr);
    // The hour of the slot the editor stands on. Every entry below goes in at this hour, so a
    // weekly repeat of it meets them a week on.
    const int hour = planner->TopHour() + planner->EditRow();
    // The conflict box's text ends in "%d:00am", so the slot must be a morning hour for the
    // expected text to match.
    ASSERT_LT(hour, 12);
    // The handle is kept because the frame object is gone after a close; IsWindow on the handle is
    // how its end is seen.
    const HWND frame = m_frame->Handle();
    const std::string data = DataPath("LorvoCal.bin");

    // What is on disk before the operation: the entry next week that the
    // repeat meets, a weekly series of today and next week, or an entry in
    // two weeks beside a backup file of next week's.
    const std::string backup = DataPath("Restore me.bin");
    // The text that must be in the data file before the operation starts, one per box. The wait
    // below uses it to know the pre-operation image has been written.
    const char* const saved
        = box == OperationBox::RepeatConflict ? "Occupied" : box == OperationBox::RepeatQuestion ? "Gym" : "Kept";
    // 2024-03-22 is one week after the fixture's today, so the probe's weekly repeat meets this
    // entry there.
    if (box == OperationBox::RepeatConflict) {
        AddEntry(2024, 3, 22, hour, 0, "Occupied");
    } else if (box == OperationBox::RestoreReport) {
        AddEntry(2024, 3, 22, hour, 0, "Restored entry");
        std::string bytes;
        m_frame->Store().File().EncodeRecords(bytes);
        ASSERT_TRUE(shelltest::WriteFileBytes(backup, bytes));
        m_frame->Store().Discard(m_frame->Store().FindAt(2024, 3, 22, hour, 0));
        AddEntry(2024, 3, 29, hour, 0, "Kept");
    } else {
        // A weekly series with occurrences today and next week. Deleting today's occurrence then
        // asks about the other one.
        for (int day : {15, 22}) {
            AddEntry(2024, 3, day, hour, 0, "Gym");
            m_frame->Store().FindAt(2024, 3, day, hour, 0)->SetRepeat(store::kRepeatWeekly, "", "Friday", 15);
        }
        // The editor stands on the slot again and shows the entry.
        gui::PostKey(VK_DOWN, planner->Editor()->Handle());
        gui::PumpPending();
        gui::PostKey(VK_UP, planner->Editor()->Handle());
        gui::PumpPending();
        ASSERT_EQ(planner->Editor()->GetText(), "Gym");
    }
    // The change is noted, then the test waits up to three save pauses for the file to hold the
    // saved text. Without this wait, "before" could be an older image.
    m_frame->Store().NoteChange();
    ASSERT_GE(gui::WaitForFileHolding(data, saved, 3 * store::kSavePauseMs), 0);
    // For the failing end of session, the held file must still equal this image afterwards.
    const std::string before = gui::ReadFileBytes(data);

    // The box of the operation, and what the user does while it is up: the
    // disk starts failing, and the way out is taken.
    std::optional<gui::HeldFile> held;
    bool frameKeptUnderTheBox = false;
    std::string onDiskUnderTheBox;
    // The callback runs while the box is up: hold the file when failing, take the way out, pump,
    // then record whether the frame survived and what was on disk at that moment. The answer is No
    // to the repeat question, so only today's occurrence is deleted; the other boxes get OK.
    const gui::ExpectedBox operation(
        box == OperationBox::RepeatConflict
            ? fw::Format("Unable to (further) schedule the repeating appointment [Weekly probe]; it conflicts with "
                         "an existing appointment at 2024/3/22 %d:00am",
                         hour)
        : box == OperationBox::RepeatQuestion
            ? std::string("You have deleted a datebook entry which repeats.\n Delete the other \"Gym\" repeating "
                          "entries in this time slot as well?")
            : std::string("Restored 1 entries from backup."),
        box == OperationBox::RepeatQuestion ? IDNO : IDOK, [&] {
            if (failing) {
                held.emplace(data);
                ASSERT_TRUE(held->Held());
            }
            shelltest::TakeWayOut(frame, way);
            gui::PumpPending();
            // Both must hold: the window exists and the program's main frame is still this object,
            // not a freed or replaced one.
            frameKeptUnderTheBox = IsWindow(frame) && TheMainFrame() == m_frame;
            // Read here because at the end of the session the data must already be on disk before
            // the box returns; this copy is checked only for a working disk.
            onDiskUnderTheBox = gui::ReadFileBytes(data);
        });
    // A failing disk: the end of the session names the rescue copy; a close
    // asks, and is told to try again once the other program has let go.
    const gui::ExpectedBox rescued("Windows ended the session while LorvoCal could not save:\n    your appointments: "
                                   + data + "\n\nWhat could not be saved there was written to:\n    " + m_rescue
                                   + "\nRestore in File > Backup reads the appointments' copy back.");
    // Yes releases the held file first, so the retry it asks for finds the file free and the close
    // can finish.
    const gui::ExpectedBox retried(
        "LorvoCal could not save:\n    your appointments: " + data
            + "\n\nPlease check that the disk has room and that no other program holds these files.\n\nYes: try "
              "again now.\nNo: end LorvoCal anyway. What you changed in these since they were last saved is "
              "lost.\nCancel: keep LorvoCal open, with your changes; it tries again when you next end it.",
        IDYES, [&] { held->Release(); });
    // The boxes are expected in this order. A working disk gives only the operation's box. A
    // failing one adds, after it, the rescue notice at the end of the session or the retry
    // question for the exit and the close box.
    std::optional<gui::MessageScript> boxes;
    if (!failing)
        boxes.emplace(std::initializer_list<gui::ExpectedBox>{operation});
    else
        boxes.emplace(std::initializer_list<gui::ExpectedBox>{operation, endOfSession ? rescued : retried});

    // The probe is typed into today's slot, and the Repeat dialog picks weekly and OK.
    // SendMessageA returns only after the dialog, the conflict box and its callback have all run.
    if (box == OperationBox::RepeatConflict) {
        gui::Type("Weekly probe", planner->Editor()->Handle());
        gui::DialogScript dialogs;
        dialogs.Expect(IDD_REPEAT, [](fw::Dialog& d) {
            gui::Click(d.Handle(), IDC_REPEAT_WEEKLY);
            gui::Click(d.Handle(), IDOK);
        });
        SendMessageA(planner->Handle(), WM_COMMAND, IDM_DP_REPEATS, 0);
    } else if (box == OperationBox::RepeatQuestion) {
        // Deleting the slot's repeating entry raises the question; Enter then commits the emptied
        // slot.
        SendMessageA(planner->Handle(), WM_COMMAND, IDM_DP_DELETE, 0);
        gui::PressEnter(planner->Editor()->Handle());  // the emptied slot is committed
    } else {
        // A typed entry is committed first, so the check can find it kept beside what the restore
        // brings back.
        gui::Type("Typed before", planner->Editor()->Handle());
        gui::PressEnter(planner->Editor()->Handle());
        gui::DialogScript dialogs;
        dialogs.Expect(IDD_BACKUP, [&](fw::Dialog& d) {
            // Queues the backup file as the answer to the file prompt that Restore opens. Cancel
            // then closes the Backup dialog after the report box.
            m_seams.openFiles.push_back({true, backup});
            gui::Click(d.Handle(), IDC_BACKUP_RESTORE);
            gui::Click(d.Handle(), IDCANCEL);
        });
        // The main window's menu is used with the main window active.
        SetActiveWindow(frame);
        gui::PumpPending();
        SendMessageA(frame, WM_COMMAND, ID_FILE_BACKUP, 0);
    }
    EXPECT_TRUE(frameKeptUnderTheBox) << "nothing is closed under the operation";
    // The exit and the close box are taken up only after the operation's box returns, so the
    // window is waited for here. The end of the session leaves it standing.
    if (!endOfSession)
        ASSERT_TRUE(gui::PumpUntil([&] { return !IsWindow(frame); })) << "the close is taken up after the box";
    else
        gui::PumpPending();
    // Every expected box was shown. Resetting the script before the file checks ends its handling
    // of boxes.
    EXPECT_EQ(boxes->Pending(), 0u);
    boxes.reset();

    // What the typed change left: the probe with its weekly repeat beside
    // the entry it met, or next week's occurrence alone.
    const auto expectTyped = [&](const std::string& bytes, const char* where) {
        SCOPED_TRACE(where);
        const std::vector<Record> records = RecordsOf(bytes);
        // Any size that is not a whole number of records fails here, before the records are read.
        ASSERT_EQ(bytes.size(), records.size() * kRecord);
        if (box == OperationBox::RepeatConflict) {
            // In date order: the probe on the 15th, then "Occupied" on the 22nd. The conflict
            // leaves no occurrence of the probe on the 22nd.
            ASSERT_EQ(records.size(), 2u) << "the probe and the entry it met, no copy of the probe";
            EXPECT_EQ(records[0].text, "Weekly probe");
            EXPECT_EQ(records[0].repeatKind, store::kRepeatWeekly);
            EXPECT_EQ(records[1].text, "Occupied");
        } else if (box == OperationBox::RepeatQuestion) {
            // Answering No deletes only the 15th, so the occurrence on the 22nd is the one left.
            ASSERT_EQ(records.size(), 1u) << "today's occurrence is deleted";
            EXPECT_EQ(records[0].day, 22);
            EXPECT_EQ(records[0].text, "Gym");
        } else {
            // In date order: the 15th, the 22nd and the 29th.
            ASSERT_EQ(records.size(), 3u) << "the typed entry, the restored one and the one kept";
            EXPECT_EQ(records[0].text, "Typed before");
            EXPECT_EQ(records[1].text, "Restored entry");
            EXPECT_EQ(records[2].text, "Kept");
        }
    };
    // At the end of the session the held file is never released before the checks, so the data
    // file keeps its image and the rescue copy carries the typed change. In every other case the
    // data file has it and no rescue copy was made.
    if (failing && endOfSession) {
        EXPECT_EQ(gui::ReadFileBytes(data), before) << "the held file keeps what it held";
        expectTyped(gui::ReadFileBytes(m_rescue), "the rescue copy");
    } else {
        expectTyped(gui::ReadFileBytes(data), "LorvoCal.bin");
        EXPECT_FALSE(shelltest::FileExists(m_rescue));
    }
    if (endOfSession && !failing)
        expectTyped(onDiskUnderTheBox, "LorvoCal.bin while the box was still up");
    // Clearing m_frame records that the frame is already gone, for the fixture that outlives this
    // test.
    if (endOfSession) {
        EXPECT_TRUE(IsWindow(frame)) << "the system ends the process; the windows stay until then";
    } else {
        EXPECT_EQ(TheMainFrame(), nullptr);
        m_frame = nullptr;
    }
}

// Each array is indexed by the enumerator's value, so its order must follow the enum's. For
// example, (CloseBox, RestoreReport, Fails) gives "CloseBoxRestoreReportDiskFails".
std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    static const char* const kWays[] = {"ExitCommand", "CloseBox", "EndOfSession"};
    static const char* const kBoxes[] = {"RepeatConflict", "RepeatQuestion", "RestoreReport"};
    static const char* const kDisks[] = {"DiskWorks", "DiskFails"};
    return std::string(kWays[static_cast<int>(std::get<0>(info.param))])
           + kBoxes[static_cast<int>(std::get<1>(info.param))] + kDisks[static_cast<int>(std::get<2>(info.param))];
}

// 3 × 3 × 2 = 18 cases, of which the two CloseBox and RestoreReport ones skip.
INSTANTIATE_TEST_SUITE_P(EveryWayBoxAndDisk, WaysOut,
                         ::testing::Combine(::testing::Values(WayOut::ExitCommand, WayOut::CloseBox,
                                                              WayOut::EndOfSession),
                                            ::testing::Values(OperationBox::RepeatConflict,
                                                              OperationBox::RepeatQuestion,
                                                              OperationBox::RestoreReport),
                                            ::testing::Values(Disk::Works, Disk::Fails)),
                         CaseName);

class PlannerDialog : public shelltest::ShellMainTest { };

// A planner's own dialog is a modal loop too: File > Exit given while the
// Repeat dialog is up closes nothing under it, and the repeat the dialog
// chose is on disk once the close has been taken up.
TEST_F(PlannerDialog, FileExitWaitsForTheRepeatDialog)
{
    ASSERT_NE(StartFrame(), nullptr);
    AppointBook2* planner = OpenTodaysPlanner();
    ASSERT_NE(planner, nullptr);
    const HWND frame = m_frame->Handle();
    gui::Type("Weekly probe", planner->Editor()->Handle());
    bool frameKept = false;
    // No box at all is expected during this test.
    gui::MessageScript noBoxes;
    gui::DialogScript dialogs;
    dialogs.Expect(IDD_REPEAT, [&](fw::Dialog& d) {
        // The exit is sent while the Repeat dialog's modal loop is running. The frame and the
        // planner must both survive it until the dialog returns.
        SendMessageA(frame, WM_COMMAND, ID_APP_EXIT, 0);
        gui::PumpPending();
        frameKept = IsWindow(frame) && IsWindow(planner->Handle());
        gui::Click(d.Handle(), IDC_REPEAT_WEEKLY);
        gui::Click(d.Handle(), IDOK);
    });
    SendMessageA(planner->Handle(), WM_COMMAND, IDM_DP_REPEATS, 0);
    EXPECT_TRUE(frameKept);
    // The exit is taken up only once the dialog's SendMessageA has returned.
    ASSERT_TRUE(gui::PumpUntil([&] { return !IsWindow(frame); }));
    m_frame = nullptr;
    const std::vector<Record> records = RecordsOf(gui::ReadFileBytes(DataPath("LorvoCal.bin")));
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0].text, "Weekly probe");
    EXPECT_EQ(records[0].repeatKind, store::kRepeatWeekly);
    // The weekly repeat was set on today's entry, the 15th, and nothing else is in the file.
    EXPECT_EQ(records[0].day, 15);
}

// A session that started against a data file it could not read keeps that
// file as it is; what was typed in it is written beside it, in its format,
// and the way out says where.
class UnreadableDataFile : public shelltest::ShellMainTest, public ::testing::WithParamInterface<WayOut> { };

TEST_P(UnreadableDataFile, TheSessionsEntriesAreWrittenBesideTheKeptFile)
{
    const std::string data = DataPath("LorvoCal.bin");
    // A folder where the data file belongs makes the file unreadable at start-up. RemoveDirectoryA
    // at the end also needs the folder to be empty, so it proves nothing was written into it.
    ASSERT_TRUE(CreateDirectoryA(data.c_str(), nullptr)) << "a folder stands where the file belongs";
    // The session's copy sits beside the kept path, named with the fixture's clock.
    const std::string copy = DataPath("LorvoCal.unsaved-20240315-1015.bin");
    {
        // Scoped to the start only: the start-up notice must be shown and answered before the
        // frame is returned.
        gui::MessageScript told{{"LorvoCal could not read your appointment file " + data
                                 + ". It is left as it is: the appointments of this session are saved as you go to "
                                 + copy
                                 + " instead. Please check the file and start LorvoCal again; Restore in File > "
                                   "Backup then brings them back."}};
        ASSERT_NE(StartFrame(), nullptr);
    }
    store::TheSettings().OptionFlags &= ~store::kOptionCloseHidesMainWindow;
    AppointBook2* planner = OpenTodaysPlanner();
    ASSERT_NE(planner, nullptr);
    // Kept to find the restored entry after the restart.
    const int hour = planner->TopHour() + planner->EditRow();
    gui::Type("Typed in this session", planner->Editor()->Handle());
    gui::PressEnter(planner->Editor()->Handle());
    // What a kill would leave: the pause has put the entry in the copy.
    ASSERT_GE(gui::WaitForFileHolding(copy, "Typed in this session", store::kSavePauseMs + 3000), 0)
        << "written after the pause, not only at the end";

    const HWND frame = m_frame->Handle();
    // The notice given at the way out names both paths.
    const std::string notice = "LorvoCal could not read your appointment file " + data
                               + " when it started, so that file is left as it is. The appointments of this session "
                                 "were written to "
                               + copy
                               + " instead. Once the appointment file can be read again, start LorvoCal and bring "
                                 "them back with Restore in File > Backup.";
    {
        gui::MessageScript boxes{{notice}};
        shelltest::TakeWayOut(frame, GetParam());
        // The exit closes the frame before TakeWayOut returns. The end of the session leaves the
        // window until the process ends.
        if (GetParam() != WayOut::EndOfSession) {
            EXPECT_FALSE(IsWindow(frame));
            m_frame = nullptr;
        }
        gui::PumpPending();
        EXPECT_EQ(boxes.Pending(), 0u);
    }
    const std::vector<Record> records = RecordsOf(gui::ReadFileBytes(copy));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, "Typed in this session");
    // The folder is still a folder: nothing replaced what stood at the data path.
    EXPECT_EQ(GetFileAttributesA(data.c_str()) & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY)
        << "the kept one is left as it is";
    CloseFrame();
    ASSERT_TRUE(RemoveDirectoryA(data.c_str()));

    // File > Backup's Restore reads the copy back.
    ASSERT_NE(StartFrame(), nullptr);
    {
        // The restore reads the copy in the data file format, so one entry comes back, at the same
        // slot on the 15th.
        gui::MessageScript report{{"Restored 1 entries from backup."}};
        gui::DialogScript dialogs;
        dialogs.Expect(IDD_BACKUP, [&](fw::Dialog& d) {
            m_seams.openFiles.push_back({true, copy});
            gui::Click(d.Handle(), IDC_BACKUP_RESTORE);
            gui::Click(d.Handle(), IDCANCEL);
        });
        SendMessageA(m_frame->Handle(), WM_COMMAND, ID_FILE_BACKUP, 0);
        EXPECT_EQ(report.Pending(), 0u);
    }
    const store::An_Appointment* restored = m_frame->Store().FindAt(2024, 3, 15, hour, 0);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->m_text, "Typed in this session");
}

// Only the exit and the end of the session; the close box is not among these cases.
INSTANTIATE_TEST_SUITE_P(ExitAndEndOfSession, UnreadableDataFile,
                         ::testing::Values(WayOut::ExitCommand, WayOut::EndOfSession),
                         [](const ::testing::TestParamInfo<WayOut>& info) -> std::string {
                             return info.param == WayOut::ExitCommand ? "ExitCommand" : "EndOfSession";
                         });

// An exit whose save fails asks once, for every file at a time: Cancel keeps
// LorvoCal open with the changes, No ends it and nothing asks again on the
// way; at the end of the session the lists go to rescue copies instead.
class FailedExit : public shelltest::ShellMainTest {
protected:
    // The to-do list open with a row typed and its file held by another
    // program.
    void TypeARowAndHoldItsFile()
    {
        // The order matters. The file is read into m_before before typing, and held only after the
        // row is typed, so the saves at the exit are the ones refused.
        ASSERT_NE(StartFrame(), nullptr);
        store::TheSettings().OptionFlags &= ~store::kOptionCloseHidesMainWindow;
        SendMessageA(m_frame->Handle(), WM_COMMAND, ID_VIEW_TODOLIST, 0);
        m_toDo = TheToDoWindow();
        ASSERT_NE(m_toDo, nullptr);
        // The list window is painted and pumped before its editor is checked and typed into.
        UpdateWindow(m_toDo->Handle());
        gui::PumpPending();
        ASSERT_NE(m_toDo->Editor(), nullptr);
        m_per = DataPath("per.bin");
        ASSERT_TRUE(shelltest::FileExists(m_per));
        m_before = gui::ReadFileBytes(m_per);
        gui::Type("Row typed", m_toDo->Editor()->Handle());
        m_held.emplace(m_per);
        ASSERT_TRUE(m_held->Held());
    }
    // The exit's question for the to-do lists: the same wording as for the appointments, with only
    // the kind and the path changed.
    std::string Question() const
    {
        return "LorvoCal could not save:\n    your to-do lists: " + m_per
               + "\n\nPlease check that the disk has room and that no other program holds these files.\n\nYes: try "
                 "again now.\nNo: end LorvoCal anyway. What you changed in these since they were last saved is "
                 "lost.\nCancel: keep LorvoCal open, with your changes; it tries again when you next end it.";
    }

    ToDo* m_toDo = nullptr;
    std::string m_per;
    std::string m_before;
    std::optional<gui::HeldFile> m_held;
};

TEST_F(FailedExit, CancelKeepsLorvoCalOpenAndNoEndsWithoutAnotherBox)
{
    // Each answer gets a fresh start. Cancel must keep the frame and the unsaved row; No must end
    // the program without writing.
    for (const int answer : {IDCANCEL, IDNO}) {
        SCOPED_TRACE(answer == IDCANCEL ? "Cancel" : "No");
        TypeARowAndHoldItsFile();
        const HWND frame = m_frame->Handle();
        {
            gui::MessageScript boxes{{Question(), answer}};
            SendMessageA(frame, WM_COMMAND, ID_APP_EXIT, 0);
            gui::PumpPending();
            EXPECT_EQ(boxes.Pending(), 0u);
        }
        if (answer == IDCANCEL) {
            ASSERT_TRUE(IsWindow(frame)) << "LorvoCal stays open";
            EXPECT_EQ(TheToDoWindow(), m_toDo);
            EXPECT_TRUE(m_toDo->HasUnsavedChanges());
            m_held->Release();
            // A second exit, with the file free, shows no box at all and writes the kept row.
            gui::MessageScript none;
            SendMessageA(frame, WM_COMMAND, ID_APP_EXIT, 0);
            gui::PumpPending();
            EXPECT_FALSE(IsWindow(frame));
            EXPECT_TRUE(gui::FileHolds(m_per, "Row typed")) << "the next exit writes what was kept";
        } else {
            EXPECT_FALSE(IsWindow(frame)) << "ended anyway, and told once";
            m_held->Release();
            EXPECT_EQ(gui::ReadFileBytes(m_per), m_before) << "the file keeps what it held";
        }
        // The frame ended in both branches; the held file is dropped so the next round holds it
        // anew.
        m_frame = nullptr;
        m_held.reset();
    }
}

// The pause's write of the row is still on its way when File > Exit comes,
// and it fails: the exit waits for it and asks its one question; the
// failure of that write is not told before it, nor after.
TEST_F(FailedExit, AFailingWriteInFlightGivesOnlyTheExitsQuestion)
{
    // The save pause is shortened to the test value so the write comes within the waits below.
    gui::TimerPeriods periods(gui::TimerPeriods::Shorten(store::kSavePauseMs, shelltest::kTestSavePauseMs));
    TypeARowAndHoldItsFile();
    // Writes from here on are kept in flight. Pumping past the pause plus 600 ms leaves exactly
    // the pause's write held.
    m_host.holdLaterWrites = true;
    gui::PumpFor(shelltest::kTestSavePauseMs + 600);
    ASSERT_EQ(m_host.HeldWrites(), 1u) << "the pause's write is on its way";
    const HWND frame = m_frame->Handle();
    {
        gui::MessageScript boxes{{Question(), IDNO}};
        SendMessageA(frame, WM_COMMAND, ID_APP_EXIT, 0);
        // The 300 ms give a failure of the held write time to raise a box of its own; only the
        // question may appear.
        gui::PumpFor(300);
        EXPECT_EQ(boxes.Pending(), 0u);
        EXPECT_EQ(boxes.Shown().size(), 1u) << "one box at an exit";
    }
    EXPECT_FALSE(IsWindow(frame));
    m_frame = nullptr;
    m_held->Release();
}

TEST_F(FailedExit, TheEndOfTheSessionPutsTheListsInRescueCopiesAndNamesThem)
{
    const std::string temp = TemporaryFolder();
    std::string copies[3];
    const char* const lists[] = {"per", "wor", "oth"};
    for (int i = 0; i < 3; ++i) {
        // All three lists get a rescue copy named from the fixture's clock, even though a row was
        // typed only in the first.
        copies[i] = temp + lists[i] + ".rescue-20240315-1015.bin";
        DeleteFileA(copies[i].c_str());
    }
    TypeARowAndHoldItsFile();
    {
        gui::MessageScript boxes{{"Windows ended the session while LorvoCal could not save:\n    your to-do lists: "
                                  + m_per + "\n\nWhat could not be saved there was written to:\n    " + copies[0]
                                  + "\n    " + copies[1] + "\n    " + copies[2]}};
        shelltest::TakeWayOut(m_frame->Handle(), WayOut::EndOfSession);
        gui::PumpPending();
        EXPECT_EQ(boxes.Pending(), 0u);
    }
    EXPECT_TRUE(gui::FileHolds(copies[0], "Row typed"));
    // The copy has the full size of a list file, not just the typed row.
    EXPECT_EQ(gui::ReadFileBytes(copies[0]).size(), store::kToDoFileBytes) << "in the list file's own format";
    m_held->Release();
    EXPECT_EQ(gui::ReadFileBytes(m_per), m_before);
    for (const std::string& copy : copies)
        DeleteFileA(copy.c_str());
}

TEST_F(FailedExit, TheEndOfTheSessionPutsTheNotesInARescueCopyOfTheirOwnForm)
{
    ASSERT_NE(StartFrame(), nullptr);
    const std::string path = DayNotesFile(2024, 3, 15);
    ASSERT_TRUE(shelltest::WriteFileBytes(path, "Old notes")) << path;
    const std::string copy = TemporaryFolder() + "20240315.rescue-20240315-1015.txt";
    DeleteFileA(copy.c_str());
    ASSERT_NE(OpenTodaysPlanner(), nullptr);
    EditView* notes = TheNotesWindow();
    ASSERT_NE(notes, nullptr);
    ASSERT_NE(shelltest::ClickIntoNotes(*notes), nullptr);
    // "Old notes" is 9 characters, so the caret goes to its end.
    SendMessageA(notes->Editor(), EM_SETSEL, 9, 9);
    // A second line: the copy must keep its break as the notes file does.
    gui::Type("\rNew line", notes->Editor());
    gui::HeldFile held(path);
    ASSERT_TRUE(held.Held());
    {
        gui::MessageScript boxes{{"Windows ended the session while LorvoCal could not save:\n    your notes: " + path
                                  + "\n\nWhat could not be saved there was written to:\n    " + copy}};
        shelltest::TakeWayOut(m_frame->Handle(), WayOut::EndOfSession);
        gui::PumpPending();
        EXPECT_EQ(boxes.Pending(), 0u);
    }
    held.Release();
    EXPECT_EQ(gui::ReadFileBytes(path), "Old notes") << "the held file keeps what it had";
    const std::string kept = gui::ReadFileBytes(copy);
    EXPECT_EQ(NotesTextFromFile(kept), "Old notes\r\nNew line") << "reads back as the notes typed";
    // The raw copy has "\r\r\n" where the text read back has "\r\n"; the copy is written in the
    // notes file's own form, not as the editor's text.
    EXPECT_EQ(kept, "Old notes\r\r\nNew line") << "in the notes file's own form";
    DeleteFileA(copy.c_str());
}

// Adds a shown window that takes input to the list.
BOOL CALLBACK CollectEnabledWindow(HWND window, LPARAM list)
{
    if (IsWindowVisible(window) && IsWindowEnabled(window))
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// The exit's question holds every window of the program: nothing typed
// behind it; and what still got committed under it (a posted key, a timer)
// is written when the user ends anyway and the disk is back.
TEST_F(FailedExit, TheQuestionHoldsEveryWindowAndEndingAnywayWritesWhatItCan)
{
    ASSERT_NE(StartFrame(), nullptr);
    store::TheSettings().OptionFlags &= ~store::kOptionCloseHidesMainWindow;
    AppointBook2* planner = OpenTodaysPlanner();
    ASSERT_NE(planner, nullptr);
    const std::string data = DataPath("LorvoCal.bin");
    gui::Type("Saved first", planner->Editor()->Handle());
    gui::PressEnter(planner->Editor()->Handle());
    // The file holds "Saved first" before it is held, so the test can tell what was written before
    // the question from what was written after it.
    ASSERT_GE(gui::WaitForFileHolding(data, "Saved first", store::kSavePauseMs + 3000), 0);
    const HWND frame = m_frame->Handle();
    const HWND plannerWindow = planner->Handle();

    gui::HeldFile held(data);
    ASSERT_TRUE(held.Held());
    std::vector<HWND> enabledUnder;
    bool plannerEnabledUnder = true;
    const std::string question
        = "LorvoCal could not save:\n    your appointments: " + data
          + "\n\nPlease check that the disk has room and that no other program holds these files.\n\nYes: try "
            "again now.\nNo: end LorvoCal anyway. What you changed in these since they were last saved is "
            "lost.\nCancel: keep LorvoCal open, with your changes; it tries again when you next end it.";
    {
        // Inside the question, the callback lists every visible, enabled window of the thread and
        // the planner's state. It then tries input on today's planner, found again by date, and
        // releases the file so that answering No still writes what was committed.
        gui::MessageScript boxes{{question, IDNO, [&] {
                                      EnumThreadWindows(GetCurrentThreadId(), &CollectEnabledWindow,
                                                        reinterpret_cast<LPARAM>(&enabledUnder));
                                      plannerEnabledUnder = IsWindowEnabled(plannerWindow) != FALSE;
                                      // Looked up by date; the key and the text go in only if the
                                      // planner and its editor are still open.
                                      AppointBook2* open = planner::ThePlannerHost().DayPlanners().Find(2024, 3, 15);
                                      if (open && open->Editor()) {
                                          gui::PostKey(VK_DOWN, open->Editor()->Handle());
                                          gui::PumpPending();
                                          gui::Type("Under the question", open->Editor()->Handle());
                                          gui::PressEnter(open->Editor()->Handle());
                                      }
                                      held.Release();
                                  }}};
        SendMessageA(frame, WM_COMMAND, ID_APP_EXIT, 0);
        gui::PumpPending();
        EXPECT_EQ(boxes.Pending(), 0u);
        EXPECT_EQ(boxes.Shown().size(), 1u) << "one box at the exit";
    }
    EXPECT_FALSE(plannerEnabledUnder) << "the day planner took input under the question";
    EXPECT_TRUE(enabledUnder.empty()) << enabledUnder.size() << " windows took input under the question";
    EXPECT_FALSE(IsWindow(frame));
    m_frame = nullptr;
    EXPECT_TRUE(gui::FileHolds(data, "Saved first"));
    EXPECT_TRUE(gui::FileHolds(data, "Under the question")) << "ended anyway, the disk back: written";
}

}  // namespace

namespace {

// What was typed into the to-do list or today's notes, taken every way out
// of its window or of the program while the saving is in each state: after
// the program ends the file holds it (or, at the end of the session with
// the file still held, a named rescue copy does), and a window that opens
// on it again shows it as last typed. The saving shows no box of its own
// inside any of these: a failure is told once, from the main frame's loop,
// and an exit that fails asks its one question.
enum class Typed { ToDo, Notes };
// The ways out: the three that end the program, plus the ones that close or switch only the window
// the text was typed in.
enum class Way { ExitCommand, CloseBox, EndOfSession, ToDoClose, NotesClose, NotesDateSwitch, Reopen };
// Fine and WriteInFlight leave the file free. The other three hold it, each with a different box
// up when the way is taken.
enum class Saving { Fine, WriteInFlight, Failing, FailureBoxUp, ExitQuestionUp };
using DocumentCase = std::tuple<std::pair<Way, Typed>, Saving>;

class DocumentWaysOut : public shelltest::ShellMainTest, public ::testing::WithParamInterface<DocumentCase> {
protected:
    // A member, so the shortened pause holds from before SetUp until after TearDown.
    gui::TimerPeriods m_periods{gui::TimerPeriods::Shorten(store::kSavePauseMs, shelltest::kTestSavePauseMs)};

    void SetUp() override
    {
        ShellMainTest::SetUp();
        const std::string temp = TemporaryFolder();
        // The expected rescue names: the three to-do lists, then today's notes at index 3.
        m_rescues = {temp + "per.rescue-20240315-1015.bin", temp + "wor.rescue-20240315-1015.bin",
                     temp + "oth.rescue-20240315-1015.bin", temp + "20240315.rescue-20240315-1015.txt"};
        for (const std::string& copy : m_rescues)
            DeleteFileA(copy.c_str());
    }
    // Held writes are let go and finished, and the file is released, before the base tear-down, so
    // no write is still pending while the frame is taken down.
    void TearDown() override
    {
        m_host.holdLaterWrites = false;
        m_host.FinishHeldWrites();
        m_held.reset();
        ShellMainTest::TearDown();
        for (const std::string& copy : m_rescues)
            DeleteFileA(copy.c_str());
    }

    // What the typed text looks like where it is shown, and its file.
    bool ShownAsTyped(Typed typed, const std::string& text) const
    {
        if (typed == Typed::ToDo)
            return TheToDoWindow() && TheToDoWindow()->Lists()[0][0].text == text;
        return TheNotesWindow() && TheNotesWindow()->Text() == text;
    }
    // A to-do file must contain the text. A notes file must equal, byte for byte, the text in the
    // notes file's form.
    static bool FileHoldsTyped(Typed typed, const std::string& path, const std::string& text)
    {
        if (typed == Typed::ToDo)
            return gui::FileHolds(path, text);
        return gui::ReadFileBytes(path) == NotesTextToFile(text);
    }
    // Null when today's planner is not open.
    AppointBook2* TodaysPlanner() const { return planner::ThePlannerHost().DayPlanners().Find(2024, 3, 15); }
    void ClosePlanner()
    {
        if (AppointBook2* open = TodaysPlanner())
            SendMessageA(open->Handle(), WM_CLOSE, 0, 0);
        gui::PumpPending();
    }

    std::vector<std::string> m_rescues;
    std::optional<gui::HeldFile> m_held;
};

TEST_P(DocumentWaysOut, WhatWasTypedIsOnDiskAndShownAgain)
{
    const auto [wayAndTyped, saving] = GetParam();
    const auto [way, typed] = wayAndTyped;
    const bool programWay = way == Way::ExitCommand || way == Way::CloseBox || way == Way::EndOfSession;
    // For the exit and the close box, the question is raised by the exit itself, so there is no
    // second way to take under it.
    if (saving == Saving::ExitQuestionUp && way != Way::EndOfSession && programWay)
        GTEST_SKIP() << "the exit question is itself the way out";
    // These three states hold the file, so every write after the hold fails until it is released.
    const bool failing = saving == Saving::Failing || saving == Saving::FailureBoxUp || saving == Saving::ExitQuestionUp;

    ASSERT_NE(StartFrame(), nullptr);
    store::TheSettings().OptionFlags &= ~store::kOptionCloseHidesMainWindow;
    const HWND frame = m_frame->Handle();
    const std::string notesPath = DayNotesFile(2024, 3, 15);
    // The notes file exists beforehand, so typing appends to it and path always names an existing
    // file.
    ASSERT_TRUE(shelltest::WriteFileBytes(notesPath, "Old notes"));
    ASSERT_NE(OpenTodaysPlanner(), nullptr);
    ASSERT_NE(TheNotesWindow(), nullptr);
    OpenToDoList();
    ASSERT_NE(TheToDoWindow(), nullptr);
    ASSERT_NE(TheToDoWindow()->Editor(), nullptr);
    const std::string path = typed == Typed::ToDo ? DataPath("per.bin") : notesPath;
    ASSERT_TRUE(shelltest::FileExists(path));

    // Typed into the window, and more while a write of it is in flight.
    std::string text = typed == Typed::ToDo ? "Typed" : "Old notes typed";
    const auto type = [&](const std::string& more) {
        if (typed == Typed::ToDo) {
            gui::Type(more, TheToDoWindow()->Editor()->Handle());
        } else {
            if (!TheNotesWindow()->IsEditing()) {
                ASSERT_NE(shelltest::ClickIntoNotes(*TheNotesWindow()), nullptr);
            }
            // A position past the end puts the caret at the end of the text, so each call appends.
            SendMessageA(TheNotesWindow()->Editor(), EM_SETSEL, 0x7fff, 0x7fff);
            gui::Type(more, TheNotesWindow()->Editor());
        }
    };
    type(typed == Typed::ToDo ? "Typed" : " typed");
    // One write of the first text is held in flight, then more is typed. The file must end with
    // the later text, not the held write's.
    if (saving == Saving::WriteInFlight) {
        m_host.holdLaterWrites = true;
        gui::PumpFor(shelltest::kTestSavePauseMs + 600);
        ASSERT_EQ(m_host.HeldWrites(), 1u) << "the pause's write is on its way";
        type(" more");
        text += " more";
    }
    // The file is held only after typing, so the typed text is already in the window.
    if (failing) {
        m_held.emplace(path);
        ASSERT_TRUE(m_held->Held());
    }

    // The way, and the check of the window opened again.
    std::string shownAgain = "(not opened again)";
    // Runs either at once or inside a box's callback (FailureBoxUp, ExitQuestionUp), so each
    // branch must work with a modal box up.
    const auto takeWay = [&] {
        switch (way) {
        case Way::ExitCommand:
        case Way::CloseBox:
        case Way::EndOfSession:
            shelltest::TakeWayOut(frame, way == Way::ExitCommand ? WayOut::ExitCommand
                                         : way == Way::CloseBox  ? WayOut::CloseBox
                                                                 : WayOut::EndOfSession);
            break;
        case Way::ToDoClose:
            SendMessageA(TheToDoWindow()->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
            gui::PumpPending();
            break;
        case Way::NotesClose:
            gui::PressKey(VK_ESCAPE, TheNotesWindow()->Handle());
            gui::PumpPending();
            break;
        // Going to the next day and back makes the notes for the 15th open again, from what was
        // saved or kept.
        case Way::NotesDateSwitch:
            SendMessageA(TodaysPlanner()->Handle(), WM_COMMAND, IDM_DP_NEXT, 0);
            gui::PumpPending();
            if (AppointBook2* next = planner::ThePlannerHost().DayPlanners().Find(2024, 3, 16))
                SendMessageA(next->Handle(), WM_COMMAND, IDM_DP_PREVIOUS, 0);
            gui::PumpPending();
            shownAgain = TheNotesWindow() ? TheNotesWindow()->Text() : "(no notes window)";
            break;
        case Way::Reopen:
            if (typed == Typed::ToDo) {
                SendMessageA(TheToDoWindow()->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
                gui::PumpPending();
                OpenToDoList();
                shownAgain = TheToDoWindow() ? TheToDoWindow()->Lists()[0][0].text : "(no to-do window)";
            } else {
                ClosePlanner();
                OpenTodaysPlanner();
                shownAgain = TheNotesWindow() ? TheNotesWindow()->Text() : "(no notes window)";
            }
            break;
        }
    };

    // The boxes each case gives, in order.
    const char* what = typed == Typed::ToDo ? "to-do list" : "notes";
    const char* whatAtExit = typed == Typed::ToDo ? "to-do lists" : "notes";
    // Built with the store's own function, so the expected text follows any change in its wording.
    const std::string failureBox
        = store::SaveFailureMessage(what, store::SaveOutcome{store::FileSave::NotOpened, path}, store::SaveAdvice::Retry);
    const std::string question
        = "LorvoCal could not save:\n    your " + std::string(whatAtExit) + ": " + path
          + "\n\nPlease check that the disk has room and that no other program holds these files.\n\nYes: try "
            "again now.\nNo: end LorvoCal anyway. What you changed in these since they were last saved is "
            "lost.\nCancel: keep LorvoCal open, with your changes; it tries again when you next end it.";
    std::string rescued = "Windows ended the session while LorvoCal could not save:\n    your "
                          + std::string(whatAtExit) + ": " + path + "\n\nWhat could not be saved there was written to:";
    // Each of the three list copies is named, even though only the first list was typed in.
    if (typed == Typed::ToDo)
        for (int i = 0; i < 3; ++i)
            rescued += "\n    " + m_rescues[static_cast<std::size_t>(i)];
    else
        rescued += "\n    " + m_rescues[3];
    // Resetting m_held lets go of the file, so a retry after it succeeds.
    const auto release = [&] { m_held.reset(); };
    std::vector<gui::ExpectedBox> boxes;
    const bool exitWay = way == Way::ExitCommand || way == Way::CloseBox;
    switch (saving) {
    case Saving::Fine:
    case Saving::WriteInFlight:
        break;
    // Failing: the exit ways get the question, answered Yes once the file is free. The end of the
    // session gets the rescue notice. A window's close gets the failure box, after the close has
    // returned.
    case Saving::Failing:
        if (exitWay)
            boxes.emplace_back(question, IDYES, release);
        else if (way == Way::EndOfSession)
            boxes.emplace_back(rescued);
        else
            boxes.emplace_back(failureBox);  // the close's failure, once its stack has unwound
        break;
    // The pause's failing write raises the failure box, and the way is taken inside it. The
    // program ways then still give the question or the rescue notice; a window way gives no second
    // box.
    case Saving::FailureBoxUp:
        boxes.emplace_back(failureBox, IDOK, takeWay);
        if (exitWay)
            boxes.emplace_back(question, IDYES, release);
        else if (way == Way::EndOfSession)
            boxes.emplace_back(rescued);
        break;
    // At the end of the session the question gets Cancel after the session ends under it, and the
    // rescue notice follows. For the other ways the way is taken under the question, and Yes, with
    // the file free, completes the exit.
    case Saving::ExitQuestionUp:
        if (way == Way::EndOfSession) {
            boxes.emplace_back(question, IDCANCEL, takeWay);
            boxes.emplace_back(rescued);
        } else {
            boxes.emplace_back(question, IDYES, [&] {
                takeWay();
                release();
            });
        }
        break;
    }
    std::optional<gui::MessageScript> script;
    script.emplace();
    for (const gui::ExpectedBox& box : boxes)
        script->Expect(box);
    // FailureBoxUp waits for the pause's write to fail and raise its box. ExitQuestionUp starts
    // with the exit. The other states take the way at once.
    if (saving == Saving::FailureBoxUp)
        gui::PumpFor(shelltest::kTestSavePauseMs + 1200);
    else if (saving == Saving::ExitQuestionUp)
        SendMessageA(frame, WM_COMMAND, ID_APP_EXIT, 0);
    else
        takeWay();
    gui::PumpPending();
    // These are the cases whose exit completes; the window may go only after their boxes are
    // answered.
    if (exitWay || (saving == Saving::ExitQuestionUp && way != Way::EndOfSession)) {
        EXPECT_TRUE(gui::PumpUntil([&] { return !IsWindow(frame); }, 5000)) << "the program has ended";
    }
    // A further pump gives any deferred box its chance before the count is checked.
    gui::PumpFor(200);
    EXPECT_EQ(script->Pending(), 0u);
    script.reset();

    if (way == Way::Reopen || way == Way::NotesDateSwitch) {
        EXPECT_EQ(shownAgain, text) << "the window opened again shows the latest text";
    }

    // The end, where the program has not ended yet: the disk works again.
    if (way == Way::EndOfSession && failing) {
        EXPECT_TRUE(FileHoldsTyped(typed, typed == Typed::ToDo ? m_rescues[0] : m_rescues[3], text))
            << "the named rescue copy holds it";
        return;
    }
    // The disk works again and held writes finish. A program still open then exits with no box, so
    // its writes reach the file.
    m_held.reset();
    m_host.holdLaterWrites = false;
    m_host.FinishHeldWrites();
    if (IsWindow(frame) && way != Way::EndOfSession) {
        gui::MessageScript none;
        SendMessageA(frame, WM_COMMAND, ID_APP_EXIT, 0);
        gui::PumpPending();
        EXPECT_FALSE(IsWindow(frame));
    }
    if (!IsWindow(frame))
        m_frame = nullptr;
    EXPECT_TRUE(FileHoldsTyped(typed, path, text)) << "the file holds what was typed";
}

// For example, (Reopen, Notes) with FailureBoxUp gives "ReopenNotesFailureBoxUp".
std::string DocumentCaseName(const ::testing::TestParamInfo<DocumentCase>& info)
{
    static const char* const kWays[] = {"ExitCommand", "CloseBox",        "EndOfSession", "ToDoClose",
                                        "NotesClose",  "NotesDateSwitch", "Reopen"};
    static const char* const kSavings[] = {"WritingFine", "WriteInFlight", "WritesFailing", "FailureBoxUp",
                                           "ExitQuestionUp"};
    const auto& [wayAndTyped, saving] = info.param;
    return std::string(kWays[static_cast<int>(wayAndTyped.first)])
           + (wayAndTyped.second == Typed::ToDo ? "ToDo" : "Notes") + kSavings[static_cast<int>(saving)];
}

// 10 way-and-typed pairs × 5 states = 50 cases. The ExitQuestionUp ones for ExitCommand (both
// kinds) and CloseBox skip, so 3 skip.
INSTANTIATE_TEST_SUITE_P(
    EveryWayAndStateOfTheSaving, DocumentWaysOut,
    ::testing::Combine(::testing::Values(std::make_pair(Way::ExitCommand, Typed::ToDo),
                                         std::make_pair(Way::ExitCommand, Typed::Notes),
                                         std::make_pair(Way::CloseBox, Typed::ToDo),
                                         std::make_pair(Way::EndOfSession, Typed::ToDo),
                                         std::make_pair(Way::EndOfSession, Typed::Notes),
                                         std::make_pair(Way::ToDoClose, Typed::ToDo),
                                         std::make_pair(Way::NotesClose, Typed::Notes),
                                         std::make_pair(Way::NotesDateSwitch, Typed::Notes),
                                         std::make_pair(Way::Reopen, Typed::ToDo),
                                         std::make_pair(Way::Reopen, Typed::Notes)),
                       ::testing::Values(Saving::Fine, Saving::WriteInFlight, Saving::Failing, Saving::FailureBoxUp,
                                         Saving::ExitQuestionUp)),
    DocumentCaseName);

}  // namespace

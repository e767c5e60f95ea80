// The Advanced Settings dialog through File > Preferences > Advanced, and
// the month-view hints through Help > Quick Hints, of the real main window.
#include <cstring>
#include <functional>
#include <string>

#include "res/resource.h"
#include "store/All_Appointments.h"
#include "store/SettingsRecord.h"
#include "tests/gui/dialogs/DialogsFixture.h"
#include "tests/gui/harness/Harness.h"

namespace {

// Compares two settings records byte for byte with memcmp, so padding and reserved bytes count as
// well as the named fields; any single differing byte makes the records unequal.
bool SameRecord(const store::SettingsRecord& a, const store::SettingsRecord& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Reads the window's extended style and tests only the WS_EX_TOPMOST bit, so the result follows
// the live window rather than the stored AlwaysOnTop field.
bool IsTopMost(HWND hwnd) { return (GetWindowLongPtrA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

// Fixture for the Advanced Settings tests: each test starts the main frame itself, then drives the
// modal dialog through Open.
class AdvancedSettings : public dialogtest::DialogsTest {
protected:
    // Opens the dialog from its menu item; the driver answers it.
    void Open(std::function<void(fw::Dialog&)> driver)
    {
        // The script waits for a dialog with this resource id and runs the driver inside it; the
        // driver must end the dialog or the menu command would not return.
        gui::DialogScript dialogs;
        dialogs.Expect(IDD_ADVANCED_SETTINGS, std::move(driver));
        MenuCommand(ID_PREFERENCES_ADVANCED);
        // Zero pending means the expected dialog really appeared and its driver ran.
        EXPECT_EQ(dialogs.Pending(), 0u);
        // A modal dialog disables its owner while open, so this shows the dialog was fully torn
        // down.
        EXPECT_TRUE(IsWindowEnabled(m_frame->Handle())) << "the main window is enabled again";
    }
    // An entry whose reminder timer runs (due in half an hour).
    void AddRemindedEntry()
    {
        // The entry is created on the frame's own store so the frame's reminder code can see it.
        auto* entry = new store::An_Appointment(m_frame->Store());
        entry->SetDateTimeText(2024, 3, 15, 11, 0, "Dentist");
        entry->m_remindMinutes = 15;
        entry->m_remindOn = 1;
        // The derived time is recomputed and the store sorted before the reminder is scheduled, so
        // the reminder works from the entry's final time and position.
        entry->RecomputeTime();
        m_frame->Store().Sort();
        entry->ScheduleReminder();
        // A nonzero timer id proves a reminder timer is armed; later tests count re-arming against
        // this baseline.
        ASSERT_NE(entry->m_timerId, 0u);
    }
};

// OK with untouched controls must leave every byte of the record as it was, yet still write the
// settings file.
TEST_F(AdvancedSettings, OkWithoutAChangeKeepsEveryFieldAndStillSaves)
{
    ASSERT_NE(StartFrame(), nullptr);
    // Flags with bits of no option of this dialog, reminders on and off.
    const uint32_t flags[] = {0x3 | 0x100, 0x100, 0x0, 0x2, 0x80000001};
    // Bit 0 drives the two reminder radio buttons and bit 1 drives the close-hides box; 0x100 and
    // the high bit belong to no control here and must survive OK unchanged.
    for (uint32_t f : flags) {
        store::TheSettings().OptionFlags = f;
        store::TheSettings().DefaultRemindMinutes = 45;
        store::TheSettings().SummarySeconds = 7;
        store::TheSettings().MilitaryTime = 1;
        // A reserved byte is set so the byte comparison below would catch the dialog clearing
        // fields it does not show.
        store::TheSettings().Reserved1084[2] = 9;
        const store::SettingsRecord before = store::TheSettings();
        // The file is removed first so that its presence afterwards proves this OK saved it.
        RemoveSettingsFile();
        Open([&](fw::Dialog& d) {
            EXPECT_EQ(gui::ItemText(d.Handle(), IDC_ADVANCED_MINUTES), "45");
            EXPECT_EQ(gui::ItemText(d.Handle(), IDC_ADVANCED_SUMMARY_SECONDS), "7");
            EXPECT_EQ(gui::IsChecked(d.Handle(), IDC_ADVANCED_ENABLE_REMINDERS), (f & 1) != 0);
            EXPECT_EQ(gui::IsChecked(d.Handle(), IDC_ADVANCED_NO_REMINDERS), (f & 1) == 0);
            EXPECT_EQ(gui::IsChecked(d.Handle(), IDC_ADVANCED_CLOSE_HIDES), (f & 2) != 0);
            EXPECT_TRUE(gui::IsChecked(d.Handle(), IDC_ADVANCED_MILITARY_TIME));
            // The website blocker is never shown, and its box is never stored.
            HWND blocker = GetDlgItem(d.Handle(), IDC_ADVANCED_WEBSITE_BLOCKER);
            EXPECT_FALSE(IsWindowVisible(blocker));
            EXPECT_FALSE(gui::IsChecked(d.Handle(), IDC_ADVANCED_WEBSITE_BLOCKER));
            // Ticking the hidden blocker box before OK checks that its state never reaches the
            // record.
            gui::SetChecked(d.Handle(), IDC_ADVANCED_WEBSITE_BLOCKER, true);
            gui::Click(d.Handle(), IDOK);
        });
        // Holds even though the blocker was ticked, so the box is not stored.
        EXPECT_TRUE(SameRecord(store::TheSettings(), before)) << std::hex << f;
        std::string file = SettingsFile();
        ASSERT_EQ(file.size(), store::kSettingsRecordSize) << "the settings are saved after OK";
        // Only the first 1640 bytes of the file are compared with the record taken before the
        // dialog opened.
        EXPECT_EQ(std::memcmp(file.data(), &before, 1640), 0) << std::hex << f;
    }
}

// The widest accepted values, 180 minutes and 300 seconds, must both load and display without
// clipping.
TEST_F(AdvancedSettings, EveryAcceptedNumberCanBeTypedAndIsShownWhole)
{
    ASSERT_NE(StartFrame(), nullptr);
    store::TheSettings().DefaultRemindMinutes = 180;
    store::TheSettings().SummarySeconds = 300;
    const struct Field {
        int id;
        int highest;
        const char* typed;
    } fields[] = {{IDC_ADVANCED_MINUTES, 180, "108"}, {IDC_ADVANCED_SUMMARY_SECONDS, 300, "288"}};
    Open([&](fw::Dialog& d) {
        EXPECT_EQ(gui::ItemText(d.Handle(), IDC_ADVANCED_MINUTES), "180");
        EXPECT_EQ(gui::ItemText(d.Handle(), IDC_ADVANCED_SUMMARY_SECONDS), "300");
        gui::SaveWindowPng(d.Handle(), "dialogs_advanced_settings_wide_numbers");
        for (const Field& f : fields) {
            HWND edit = GetDlgItem(d.Handle(), f.id);
            // Every value from 0 to the field's highest is measured against the edit's width, not
            // only the widest one.
            for (int value = 0; value <= f.highest; ++value)
                EXPECT_TRUE(gui::FitsInEdit(edit, std::to_string(value))) << f.id << ": " << value;
            // Typed over the whole field, key by key, as a user does.
            SetFocus(edit);
            // Selecting all text first makes the typed keys replace the old value instead of being
            // inserted into it.
            SendMessageA(edit, EM_SETSEL, 0, -1);
            gui::SendTyping(edit, f.typed);
            EXPECT_EQ(gui::ItemText(d.Handle(), f.id), f.typed) << f.id;
        }
        gui::Click(d.Handle(), IDOK);
    });
    // The typed values differ from the loaded 180 and 300, so these checks prove the typed text
    // was read back on OK.
    EXPECT_EQ(store::TheSettings().DefaultRemindMinutes, 108);
    EXPECT_EQ(store::TheSettings().SummarySeconds, 288);
}

// Limits are inclusive: 180 and 300, as well as 0 and 0, are accepted, while 181, 301 and empty
// text each raise a message box naming the rule.
TEST_F(AdvancedSettings, RefusedNumbersReportTheFirstBadFieldAndStoreNothing)
{
    ASSERT_NE(StartFrame(), nullptr);
    struct Case {
        const char* minutes;
        const char* seconds;
        const char* message;  // null: accepted
        int focused;
    } cases[] = {
        {"180", "300", nullptr, 0},
        {"0", "0", nullptr, 0},
        {"181", "0", "Enter an integer between 0 and 180.", IDC_ADVANCED_MINUTES},
        {"0", "301", "Enter an integer between 0 and 300.", IDC_ADVANCED_SUMMARY_SECONDS},
        // Only the first bad field is reported.
        {"181", "301", "Enter an integer between 0 and 180.", IDC_ADVANCED_MINUTES},
        {"", "5", "Enter an integer.", IDC_ADVANCED_MINUTES},
        {"5", "", "Enter an integer.", IDC_ADVANCED_SUMMARY_SECONDS},
    };
    // Each case starts from minutes 10 and seconds 20 with no settings file, so a stored value or
    // saved file can only come from this case.
    for (const Case& c : cases) {
        store::TheSettings().DefaultRemindMinutes = 10;
        store::TheSettings().SummarySeconds = 20;
        const store::SettingsRecord before = store::TheSettings();
        RemoveSettingsFile();
        gui::MessageScript boxes;
        if (c.message)
            boxes.Expect(c.message);
        Open([&](fw::Dialog& d) {
            gui::SetItemText(d.Handle(), IDC_ADVANCED_MINUTES, c.minutes);
            gui::SetItemText(d.Handle(), IDC_ADVANCED_SUMMARY_SECONDS, c.seconds);
            // Military time is toggled in every case; in accepted cases the flipped value proves
            // checkbox state is stored alongside the numbers.
            gui::Click(d.Handle(), IDC_ADVANCED_MILITARY_TIME);
            gui::Click(d.Handle(), IDOK);
            if (!c.message)
                return;
            EXPECT_TRUE(IsWindowVisible(d.Handle())) << "the dialog stays open";
            // After a refusal, focus goes to the field that failed, which is the minutes field
            // whenever both fields are bad.
            EXPECT_EQ(gui::FocusedId(), c.focused);
            EXPECT_TRUE(SameRecord(store::TheSettings(), before)) << "nothing stored yet";
            gui::Click(d.Handle(), IDCANCEL);
        });
        EXPECT_EQ(boxes.Pending(), 0u);
        if (c.message) {
            ASSERT_EQ(boxes.Shown().size(), 1u) << c.minutes << "/" << c.seconds;
            EXPECT_EQ(boxes.Shown()[0].flags & MB_ICONEXCLAMATION, UINT(MB_ICONEXCLAMATION));
            EXPECT_TRUE(SameRecord(store::TheSettings(), before)) << c.minutes << "/" << c.seconds;
            // Because the file was removed before opening, its absence shows that neither the
            // refusal nor the Cancel wrote it.
            EXPECT_FALSE(shelltest::FileExists(DataPath("settings.bin"))) << "nothing saved after Cancel";
        } else {
            EXPECT_EQ(store::TheSettings().DefaultRemindMinutes, atoi(c.minutes));
            EXPECT_EQ(store::TheSettings().SummarySeconds, atoi(c.seconds));
            // The expected value is simply the opposite of what was loaded before the single
            // click.
            EXPECT_EQ(store::TheSettings().MilitaryTime, before.MilitaryTime ? 0 : 1);
            EXPECT_TRUE(shelltest::FileExists(DataPath("settings.bin")));
        }
    }
}

// Edits the minutes and clicks six checkboxes, then leaves by each of the three ways; the record,
// file, timers and topmost style must all come out unchanged.
TEST_F(AdvancedSettings, CancelEscAndTheCloseBoxStoreNothing)
{
    ASSERT_NE(StartFrame(), nullptr);
    AddRemindedEntry();
    struct Case {
        const char* ending;
        std::function<void(fw::Dialog&)> end;
    } cases[] = {
        {"Cancel", [](fw::Dialog& d) { gui::Click(d.Handle(), IDCANCEL); }},
        {"Esc", [](fw::Dialog&) { gui::PostKey(VK_ESCAPE); }},
        {"close box", [](fw::Dialog& d) { d.Post(WM_SYSCOMMAND, SC_CLOSE); }},
    };
    for (const Case& c : cases) {
        const store::SettingsRecord before = store::TheSettings();
        RemoveSettingsFile();
        // Count of reminder timers armed so far by the counting host; any re-arm would raise it.
        const int armed = m_countingHost.timersArmed;
        const bool onTop = IsTopMost(m_frame->Handle());
        Open([&](fw::Dialog& d) {
            gui::SetItemText(d.Handle(), IDC_ADVANCED_MINUTES, "99");
            for (int id : {IDC_ADVANCED_NO_REMINDERS, IDC_ADVANCED_START_MINIMIZED, IDC_ADVANCED_ALWAYS_ON_TOP,
                           IDC_ADVANCED_FAST_PRINTING, IDC_ADVANCED_EUROPEAN_CALENDAR, IDC_ADVANCED_CLOSE_HIDES})
                gui::Click(d.Handle(), id);
            c.end(d);
        });
        EXPECT_TRUE(SameRecord(store::TheSettings(), before)) << c.ending;
        EXPECT_FALSE(shelltest::FileExists(DataPath("settings.bin"))) << c.ending;
        // Leaving without OK must not re-arm the reminder timer set up by AddRemindedEntry.
        EXPECT_EQ(m_countingHost.timersArmed, armed) << c.ending << ": nothing re-armed";
        EXPECT_EQ(IsTopMost(m_frame->Handle()), onTop) << c.ending;
    }
}

// Re-arming reminders follows only a change in minutes, and the topmost style follows only a
// change in the always-on-top box.
TEST_F(AdvancedSettings, FollowUpsRunOnlyOnTheirOwnChange)
{
    ASSERT_NE(StartFrame(), nullptr);
    AddRemindedEntry();
    // The cases share state in order: on top starts off, is turned on, stays on through the
    // military-time change, is turned off, then turned on again in the last case.
    store::TheSettings().AlwaysOnTop = 0;
    struct Case {
        const char* change;
        std::function<void(fw::Dialog&)> edit;
        bool rearmed;
        bool onTop;
    } cases[] = {
        {"minutes", [](fw::Dialog& d) { gui::SetItemText(d.Handle(), IDC_ADVANCED_MINUTES, "30"); }, true, false},
        {"always on top", [](fw::Dialog& d) { gui::Click(d.Handle(), IDC_ADVANCED_ALWAYS_ON_TOP); }, false, true},
        {"military time", [](fw::Dialog& d) { gui::Click(d.Handle(), IDC_ADVANCED_MILITARY_TIME); }, false, true},
        {"always on top again", [](fw::Dialog& d) { gui::Click(d.Handle(), IDC_ADVANCED_ALWAYS_ON_TOP); }, false,
         false},
        {"both",
         [](fw::Dialog& d) {
             gui::SetItemText(d.Handle(), IDC_ADVANCED_MINUTES, "5");
             gui::Click(d.Handle(), IDC_ADVANCED_ALWAYS_ON_TOP);
         },
         true, true},
    };
    // No file removal or reset between cases, so each expectation depends on the cases before it.
    for (const Case& c : cases) {
        const int armed = m_countingHost.timersArmed;
        Open([&](fw::Dialog& d) {
            c.edit(d);
            gui::Click(d.Handle(), IDOK);
        });
        // Only a rise in the armed count matters here, not by how much.
        EXPECT_EQ(m_countingHost.timersArmed > armed, c.rearmed) << c.change;
        EXPECT_EQ(IsTopMost(m_frame->Handle()), c.onTop) << c.change;
        EXPECT_EQ(store::TheSettings().AlwaysOnTop != 0, c.onTop) << c.change;
    }
}

TEST_F(AdvancedSettings, ChoicesAreInTheSettingsFileAfterExitAndComeBack)
{
    ASSERT_NE(StartFrame(), nullptr);
    // Reminders on (bit 0), close box hides (bit 1), plus bit 6, which no control here touches.
    store::TheSettings().OptionFlags = 0x3 | 0x40;
    Open([&](fw::Dialog& d) {
        gui::SaveWindowPng(d.Handle(), "dialogs_advanced_settings");
        gui::Click(d.Handle(), IDC_ADVANCED_NO_REMINDERS);
        gui::SetItemText(d.Handle(), IDC_ADVANCED_MINUTES, "120");
        for (int id : {IDC_ADVANCED_START_MINIMIZED, IDC_ADVANCED_FAST_PRINTING, IDC_ADVANCED_MILITARY_TIME,
                       IDC_ADVANCED_EUROPEAN_CALENDAR, IDC_ADVANCED_CLOSE_HIDES})
            gui::Click(d.Handle(), id);
        gui::SetItemText(d.Handle(), IDC_ADVANCED_SUMMARY_SECONDS, "250");
        gui::Click(d.Handle(), IDOK);
    });
    CloseFrame();
    std::string bytes = SettingsFile();
    ASSERT_EQ(bytes.size(), store::kSettingsRecordSize);
    // The record's layout in the file: minutes at 1064, option flags at 1068, four option bytes
    // from 1072, always on top at 1076 and seconds at 1080.
    EXPECT_EQ(U32At(bytes, 1064), 120u);
    // Clicking No Reminders clears bit 0 and clicking Close Hides clears bit 1, leaving only 0x40.
    EXPECT_EQ(U32At(bytes, 1068), 0x40u) << "reminders off, the close box ends, bit 6 kept";
    const int bytesAt[] = {1072, 1073, 1074, 1075};  // start minimised, fast printing, military, European
    for (int offset : bytesAt)
        EXPECT_EQ(bytes[offset], 1) << offset;
    EXPECT_EQ(bytes[1076], 0) << "always on top";
    EXPECT_EQ(U32At(bytes, 1080), 250u);

    // The close box now ends the program, so it hides nothing at the next
    // start: the next run's dialog shows what was chosen.
    store::SetDefaultSettings(store::TheSettings(), Now());
    ASSERT_NE(StartFrame(), nullptr);
    Open([&](fw::Dialog& d) {
        EXPECT_EQ(gui::ItemText(d.Handle(), IDC_ADVANCED_MINUTES), "120");
        EXPECT_EQ(gui::ItemText(d.Handle(), IDC_ADVANCED_SUMMARY_SECONDS), "250");
        EXPECT_TRUE(gui::IsChecked(d.Handle(), IDC_ADVANCED_NO_REMINDERS));
        EXPECT_FALSE(gui::IsChecked(d.Handle(), IDC_ADVANCED_CLOSE_HIDES));
        EXPECT_TRUE(gui::IsChecked(d.Handle(), IDC_ADVANCED_EUROPEAN_CALENDAR));
        gui::Click(d.Handle(), IDCANCEL);
    });
}

// Help leaves the dialog open and asks the shell once to open the help file with SW_SHOW.
TEST_F(AdvancedSettings, HelpOpensTheHelpFileBesideTheProgram)
{
    ASSERT_NE(StartFrame(), nullptr);
    Open([&](fw::Dialog& d) {
        gui::Click(d.Handle(), IDC_ADVANCED_HELP);
        EXPECT_TRUE(IsWindowVisible(d.Handle())) << "the dialog stays open";
        gui::Click(d.Handle(), IDCANCEL);
    });
    // The shell call goes through a recorded seam, so no help viewer really starts.
    auto opens = m_seams.CallsOf("ShellOpen");
    ASSERT_EQ(opens.size(), 1u);
    // The program of the test lies in the test's data folder.
    EXPECT_EQ(opens[0].text, DataPath("LorvoCal.chm"));
    EXPECT_EQ(opens[0].flags, DWORD(SW_SHOW));
}

// The month-view hints dialog closes by Enter, Esc or its close box, and changes no setting.
TEST_F(AdvancedSettings, QuickHintsCloseWithEnterEscAndTheCloseBox)
{
    ASSERT_NE(StartFrame(), nullptr);
    const store::SettingsRecord before = store::TheSettings();
    struct Case {
        const char* ending;
        std::function<void(fw::Dialog&)> end;
    } cases[] = {
        {"Enter", [](fw::Dialog& d) { gui::PostKey(VK_RETURN, d.Handle()); }},
        {"Esc", [](fw::Dialog& d) { gui::PostKey(VK_ESCAPE, d.Handle()); }},
        {"close box", [](fw::Dialog& d) { d.Post(WM_SYSCOMMAND, SC_CLOSE); }},
    };
    // The caption, icon, last bullet and screenshot are checked only on the first opening; later
    // openings test only the way the dialog is closed.
    bool first = true;
    for (const Case& c : cases) {
        gui::DialogScript dialogs;
        dialogs.Expect(IDD_MONTH_HINTS, [&](fw::Dialog& d) {
            if (first) {
                char caption[64] = {};
                GetWindowTextA(d.Handle(), caption, sizeof caption);
                EXPECT_STREQ(caption, "Quick hints on using the Month View");
                EXPECT_NE(SendMessageA(d.Handle(), WM_GETICON, ICON_SMALL, 0), 0);
                EXPECT_NE(GetDlgItem(d.Handle(), IDC_MONTH_HINTS_BULLET8), nullptr);
                gui::SaveWindowPng(d.Handle(), "dialogs_month_hints");
                first = false;
            }
            c.end(d);
        });
        MenuCommand(ID_HELP_QUICKHINTS);
        EXPECT_EQ(dialogs.Pending(), 0u) << c.ending;
    }
    // One snapshot taken before all three openings must still match byte for byte.
    EXPECT_TRUE(SameRecord(store::TheSettings(), before));
}

}  // namespace

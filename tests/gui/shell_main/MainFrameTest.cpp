// The main frame as a real window under Wine: start-up order, the timers
// table, the tray icon and its menu, hiding and showing, and the exit.
#include <string>
#include <vector>

#include "fw/win/App.h"
#include "res/resource.h"
#include "shell/FastView.h"
#include "shell/LorvoCalView.h"
#include "shell/ReminderPopup.h"
#include "store/All_Appointments.h"
#include "store/SettingsFile.h"
#include "store/SettingsRecord.h"
#include "tests/gui/shell_main/ShellMainFixture.h"

using gui::ReadFileBytes;
using shelltest::FileExists;
using shelltest::WriteFileBytes;

namespace {

// Fixture for the main-frame tests, adding helpers that poke the tray icon as the shell would and
// that put a settings file in place before a start.
class MainFrame : public shelltest::ShellMainTest {
protected:
    // Sends the tray callback the shell would send for the icon with id kTrayIconId, carrying the
    // mouse message in lParam.
    void SendTray(UINT mouseMessage)
    {
        SendMessageA(m_frame->Handle(), kTrayCallbackMessage, kTrayIconId, mouseMessage);
    }
    // The tip text as currently held in the frame's own tray record.
    std::string Tip() const { return m_frame->TrayRecord().szTip; }
    // Writes the record in its on-disk byte form as settings.bin, so the next StartFrame reads it.
    void WriteSettings(const store::SettingsRecord& record)
    {
        ASSERT_TRUE(WriteFileBytes(DataPath("settings.bin"), store::SettingsToFileBytes(record)));
    }
};

TEST_F(MainFrame, SettingsAreLoadedBeforeTheWindowIsPlaced)
{
    store::SettingsRecord saved;
    store::SetDefaultSettings(saved, Now());
    saved.MainWindowPos = {200, 150};
    WriteSettings(saved);
    // The live setting is zeroed so that the 200,150 position can only have come from the file,
    // which shows the file is read before the window is placed.
    store::TheSettings().MainWindowPos = {0, 0};

    ASSERT_NE(StartFrame(), nullptr);
    RECT r = m_frame->WindowRect();
    EXPECT_EQ(r.left, 200);
    EXPECT_EQ(r.top, 150);
    EXPECT_FALSE(m_frame->IsParked());
    // The client area is the month view's size plus 2 x 6 pixels.
    RECT c = m_frame->ClientRect();
    fw::ClientDC dc(m_frame->Handle());
    int w = 0, h = 0;
    TheMonthView()->GetMonthViewSize(dc, &w, &h);
    // Width gets 2 extra pixels and height 6, so a month view of 300 x 200 gives a client area of
    // 302 x 206.
    EXPECT_EQ(c.right, w + 2);
    EXPECT_EQ(c.bottom, h + 6);
    // FrameExtraHeight is the window height less the client height, plus the same 6; a 240-high
    // window over a 206-high client gives 40.
    EXPECT_EQ(m_frame->FrameExtraHeight(), (r.bottom - r.top) - c.bottom + 6);
}

// Each case writes its own settings and starts a fresh frame, closing it before the next, so no
// position carries over between cases.
TEST_F(MainFrame, SavedPositionOffTheScreenStartsAtTheCorner)
{
    int screenW = GetSystemMetrics(SM_CXSCREEN);
    struct Case {
        int left, top;
    } cases[] = {{-20, 5}, {screenW - 40, 300}};
    for (const Case& c : cases) {
        store::SettingsRecord saved;
        store::SetDefaultSettings(saved, Now());
        saved.MainWindowPos = {c.left, c.top};
        WriteSettings(saved);
        ASSERT_NE(StartFrame(), nullptr);
        RECT r = m_frame->WindowRect();
        EXPECT_EQ(r.left, 0) << c.left;
        // The top is kept unless it is under 10: the first case's 5 becomes 0, while the second
        // case's 300 stays.
        EXPECT_EQ(r.top, c.top < 10 ? 0 : c.top) << c.left;
        CloseFrame();
    }
}

TEST_F(MainFrame, StartMinimisedParksTheWindowUntilTheTrayBringsItBack)
{
    store::SettingsRecord saved;
    store::SetDefaultSettings(saved, Now());
    saved.StartMinimized = 1;
    saved.MainWindowPos = {120, 80};
    WriteSettings(saved);
    ASSERT_NE(StartFrame(), nullptr);
    EXPECT_TRUE(m_frame->IsParked());
    // A parked window sits at x 5000 yet stays visible, which is why IsParked is tested rather
    // than visibility.
    EXPECT_EQ(m_frame->WindowRect().left, 5000);
    EXPECT_TRUE(IsWindowVisible(m_frame->Handle()));

    // A left click on the icon shows the parked window instead of hiding it.
    SendTray(WM_LBUTTONDOWN);
    EXPECT_FALSE(m_frame->IsParked());
    EXPECT_TRUE(IsWindowVisible(m_frame->Handle()));
    // Back from the tray it takes the saved 120 again, not the parked 5000.
    EXPECT_EQ(m_frame->WindowRect().left, 120);
}

TEST_F(MainFrame, AlwaysOnTopHoldsFromTheFirstShowingOn)
{
    store::SettingsRecord saved;
    store::SetDefaultSettings(saved, Now());
    saved.AlwaysOnTop = 1;
    WriteSettings(saved);
    ASSERT_NE(StartFrame(), nullptr);
    HWND hwnd = m_frame->Handle();
    // Reads the top-most bit from the extended style each time rather than caching it, because
    // each layout below can change it.
    auto topMost = [hwnd] { return (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
    // The layout made while the window is created leaves it not top-most.
    EXPECT_FALSE(topMost());

    // Shown again from the tray it is.
    SendMessageA(hwnd, WM_COMMAND, ID_TRAY_HIDE, 0);
    // Hide then Show runs the showing path that applies the setting.
    SendMessageA(hwnd, WM_COMMAND, ID_TRAY_SHOW, 0);
    EXPECT_TRUE(topMost());

    // Without the setting every layout leaves it not top-most.
    store::TheSettings().AlwaysOnTop = 0;
    // Show on an already visible window still lays it out, and with the setting now off it drops
    // the top-most bit.
    SendMessageA(hwnd, WM_COMMAND, ID_TRAY_SHOW, 0);
    EXPECT_FALSE(topMost());

    // The re-layout after a font rescale follows the setting too.
    store::TheSettings().AlwaysOnTop = 1;
    // Sending the relayout timer directly stands in for the rescale's tick.
    SendMessageA(hwnd, WM_TIMER, RelayoutTimer, 0);
    EXPECT_TRUE(topMost());
    EXPECT_TRUE(IsWindowVisible(hwnd));
    store::TheSettings().AlwaysOnTop = 0;
    SendMessageA(hwnd, WM_TIMER, RelayoutTimer, 0);
    EXPECT_FALSE(topMost());
    // Still owned by the hidden window: no task-bar button.
    EXPECT_EQ(GetWindow(hwnd, GW_OWNER), m_frame->HiddenOwner());
}

// The first run only creates LorvoCal.bin; the weekday copy appears on a later start, which is why
// the frame is closed and started again.
TEST_F(MainFrame, WeekdayCopyHoldsTheFileTheStartLoaded)
{
    // A first run writes one entry.
    ASSERT_NE(StartFrame(), nullptr);
    AddEntry(2024, 3, 20, 9, 0, "Written by the first run");
    CloseFrame();
    std::string bytes = ReadFileBytes(DataPath("LorvoCal.bin"));
    // One entry takes 204 bytes in the file; other tests rely on the same size.
    ASSERT_EQ(bytes.size(), 204u);
    ASSERT_FALSE(FileExists(DataPath("LorvoCal.Fri.bin")));

    // 15 March 2024 is a Friday.
    ASSERT_NE(StartFrame(), nullptr);
    // Written through the writer thread, once the window is up.
    EXPECT_GE(gui::WaitForFileBytes(DataPath("LorvoCal.Fri.bin"), bytes, 3000), 0);
    // The store still holds exactly the one entry, so the copy did not alter what was loaded.
    EXPECT_EQ(m_frame->Store().GetSize(), 1u);
}

TEST_F(MainFrame, TodaysSummaryShowsOnlyWhenTodayHasEntries)
{
    ASSERT_NE(StartFrame(), nullptr);
    // With no entry today the start shows no summary.
    EXPECT_EQ(TheDaySummary(), nullptr);
    AddEntry(2024, 3, 15, 16, 0, "Today's meeting");
    CloseFrame();

    // A new start has a new month view, which has summarised nothing yet.
    ASSERT_NE(StartFrame(), nullptr);
    ASSERT_NE(TheDaySummary(), nullptr);
    EXPECT_TRUE(IsWindowVisible(TheDaySummary()->Handle()));
    // Owned by the main window: no task-bar button of its own.
    EXPECT_EQ(GetWindow(TheDaySummary()->Handle(), GW_OWNER), m_frame->Handle());
    // The summary timer closes it.
    SendMessageA(m_frame->Handle(), WM_TIMER, SummaryTimer, 0);
    // The summary's timer tick destroys it, and the accessor then gives null.
    EXPECT_EQ(TheDaySummary(), nullptr);
}

TEST_F(MainFrame, StartUpTimersTickInTurnAtTheirMoments)
{
    // Zeroing the live value shows that the 12 seconds the summary timer asks for comes from the
    // file.
    store::TheSettings().SummarySeconds = 0;
    store::SettingsRecord saved;
    store::SetDefaultSettings(saved, Now());  // made at 10:15:45, the daily website's time of day
    saved.SummarySeconds = 12;
    WriteSettings(saved);
    // Started at 08:31:44, with an entry today, so the start shows today's
    // summary.
    SetNow(2026, 12, 15, 8, 31, 44);
    // The first start only adds today's entry; the second start is the one measured, and it shows
    // the summary because of that entry.
    ASSERT_NE(StartFrame(), nullptr);
    AddEntry(2026, 12, 15, 16, 0, "Today's meeting");
    CloseFrame();

    // What the start asks the system for, and a wait of a second or two
    // instead, in the same order, so each tick arrives through the loop.
    struct Moment {
        // Timer id, period the frame asks SetTimer for, and the shorter period actually granted
        // during the start.
        UINT_PTR id;
        UINT asked;
        UINT waits;
    } moments[] = {
        {SummaryTimer, 12000, 200},          // the setting's 12 s
        {ClockTimer, 16000, 900},            // 08:32:00, not 30 s later
        {DailyWebsiteTimer, 6241000, 1600},  // 10:15:45: 1 h 44 min 1 s away
        {PeriodicSaveTimer, 10800000, 2000},
        {ArmRemindersTimer, 82800000, 2400},
    };
    // Only armings made while starting are shortened; once a timer ticks it arms again with its
    // real period, which is far too long to fire again inside the test.
    bool starting = true;
    // Called for every SetTimer the frame makes; each arming is recorded, and the returned value
    // is the period used.
    gui::TimerPeriods periods([&](const gui::TimerPeriods::Arming& a) {
        for (const Moment& m : moments)
            if (starting && a.id == m.id)
                return m.waits;
        return a.askedMs;
    });
    ASSERT_NE(StartFrame(), nullptr);
    starting = false;
    // Checks the last arming of each timer, so an id armed more than once during the start is
    // judged by its final arming.
    for (const Moment& m : moments) {
        const std::vector<gui::TimerPeriods::Arming> armed = periods.ArmingsOf(m.id);
        ASSERT_FALSE(armed.empty()) << m.id;
        EXPECT_EQ(armed.back().window, m_frame->Handle()) << m.id;
        EXPECT_EQ(armed.back().askedMs, m.asked) << m.id;
    }
    // A first tick re-arms the timer, so a second recorded arming means it has ticked.
    auto ticked = [&](UINT_PTR id) { return periods.ArmingsOf(id).size() >= 2; };  // it arms itself again

    ASSERT_NE(TheDaySummary(), nullptr);
    ASSERT_TRUE(gui::PumpUntil([] { return TheDaySummary() == nullptr; }, 3000)) << "the summary's tick closes it";
    // The summary was granted 200 ms and the clock 900 ms, so once the summary has gone the clock
    // must not have fired yet.
    EXPECT_FALSE(ticked(ClockTimer)) << "the clock's tick comes after the summary's";

    // Time is moved to the minute boundary before the clock's tick arrives, so its re-arm measures
    // from 08:32:00.
    SetNow(2026, 12, 15, 8, 32, 0);
    ASSERT_TRUE(gui::PumpUntil([&] { return ticked(ClockTimer); }, 3000));
    EXPECT_EQ(periods.ArmingsOf(ClockTimer)[1].askedMs, 60000u) << "turned on the minute, it waits a whole one";
    EXPECT_FALSE(ticked(DailyWebsiteTimer));

    // Moving to 10:15:45 makes the daily timer's re-arm fall a full day ahead, 86400000 ms.
    SetNow(2026, 12, 15, 10, 15, 45);
    ASSERT_TRUE(gui::PumpUntil([&] { return ticked(DailyWebsiteTimer); }, 3000));
    EXPECT_EQ(periods.ArmingsOf(DailyWebsiteTimer)[1].askedMs, 86400000u) << "at its time, it waits for tomorrow's";

    // These two were granted 2000 and 2400 ms, so both tick within the 3 s wait.
    ASSERT_TRUE(gui::PumpUntil([&] { return ticked(PeriodicSaveTimer) && ticked(ArmRemindersTimer); }, 3000));
    // 10800000 ms is three hours and 82800000 ms is twenty-three, the same periods they asked for
    // at the start.
    EXPECT_EQ(periods.ArmingsOf(PeriodicSaveTimer)[1].askedMs, 10800000u);
    EXPECT_EQ(periods.ArmingsOf(ArmRemindersTimer)[1].askedMs, 82800000u);
}

TEST_F(MainFrame, RetryIdsAreRecognisedAsTheirBase)
{
    ASSERT_NE(StartFrame(), nullptr);
    struct Case {
        UINT_PTR id;
        UINT_PTR base;
    } cases[]
        = {{3000, 3000}, {3009, 3000}, {3010, 0}, {3444, 3444}, {3453, 3444}, {3488, 3488}, {3489, 3489}, {3490, 3490},
           {3491, 3489}, {3498, 3489}, {3499, 0}, {6969, 6969}, {6970, 0},    {7979, 7979}, {5, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(m_frame->BaseTimerOf(c.id), c.base) << c.id;
}

TEST_F(MainFrame, ClockTickReArmsForTheNextMinuteBoundary)
{
    ASSERT_NE(StartFrame(), nullptr);
    SetNow(2024, 3, 15, 10, 16, 45);
    // A tick under a retry id is the clock's own tick.
    SendMessageA(m_frame->Handle(), WM_TIMER, ClockTimer + 3, 0);
    EXPECT_EQ(m_frame->ArmedTimerId(ClockTimer), ClockTimer);
    // At 10:16:45 the next boundary is 10:17:00, so 15000 ms.
    EXPECT_EQ(m_frame->ArmedTimerPeriod(ClockTimer), 15000u);
    SetNow(2024, 3, 15, 10, 17, 0);
    SendMessageA(m_frame->Handle(), WM_TIMER, ClockTimer, 0);
    // Exactly on the minute the wait is a full 60000 ms, not zero.
    EXPECT_EQ(m_frame->ArmedTimerPeriod(ClockTimer), 60000u);
}

TEST_F(MainFrame, ThreeHourTickSavesTheStoreAndRenewsTheIcon)
{
    ASSERT_NE(StartFrame(), nullptr);
    AddEntry(2024, 3, 18, 8, 30, "Saved by the tick");
    // Hovering once builds the detailed tip, so the later reset to the plain tip can be seen.
    SendTray(WM_MOUSEMOVE);
    ASSERT_NE(Tip(), "Lorvo Calendar");
    // No file yet, so the only way one appears is through this tick.
    ASSERT_FALSE(FileExists(DataPath("LorvoCal.bin")));

    // Sent under a retry id, PeriodicSaveTimer + 2, to show it is treated as the periodic save.
    SendMessageA(m_frame->Handle(), WM_TIMER, PeriodicSaveTimer + 2, 0);
    // The file is written off the window's thread.
    EXPECT_TRUE(gui::PumpUntil([this] { return ReadFileBytes(DataPath("LorvoCal.bin")).size() == 204u; }))
        << "the 3-hour save never wrote the entry";
    EXPECT_EQ(Tip(), "Lorvo Calendar");
    // Re-armed under the base id and the full three-hour period.
    EXPECT_EQ(m_frame->ArmedTimerId(PeriodicSaveTimer), PeriodicSaveTimer);
    EXPECT_EQ(m_frame->ArmedTimerPeriod(PeriodicSaveTimer), 10800000u);

    SendMessageA(m_frame->Handle(), WM_TIMER, ArmRemindersTimer, 0);
    // The reminders timer re-arms for 23 hours.
    EXPECT_EQ(m_frame->ArmedTimerPeriod(ArmRemindersTimer), 82800000u);
}

TEST_F(MainFrame, UnknownTimerIsOnlyStopped)
{
    ASSERT_NE(StartFrame(), nullptr);
    // A timer the frame never set, given a long period so it cannot fire by itself during the
    // test.
    ASSERT_NE(SetTimer(m_frame->Handle(), 4242, 100000, nullptr), 0u);
    SendMessageA(m_frame->Handle(), WM_TIMER, 4242, 0);
    // KillTimer fails because the handler has already stopped the timer.
    EXPECT_FALSE(KillTimer(m_frame->Handle(), 4242));
}

TEST_F(MainFrame, TrayRecordAndTodaysIcon)
{
    // Called before the start so the tray code sees the pointer where the fixture puts it.
    shelltest::ParkPointer();
    ASSERT_NE(StartFrame(), nullptr);
    const NOTIFYICONDATAA& record = m_frame->TrayRecord();
    // The record is filled at the version-3 size; on 32-bit builds that is 504 bytes.
    EXPECT_EQ(record.cbSize, static_cast<DWORD>(NOTIFYICONDATAA_V3_SIZE));
#ifndef _WIN64
    EXPECT_EQ(record.cbSize, 504u);
#endif
    EXPECT_EQ(record.hWnd, m_frame->Handle());
    EXPECT_EQ(record.uID, kTrayIconId);
    // 7 is NIF_MESSAGE | NIF_ICON | NIF_TIP, that is 1 + 2 + 4.
    EXPECT_EQ(record.uFlags, 7u);
    EXPECT_EQ(record.uCallbackMessage, kTrayCallbackMessage);
    EXPECT_NE(record.hIcon, nullptr);
    EXPECT_STREQ(record.szTip, "Lorvo Calendar");
    // The 15th's picture is icon 213.
    HICON day15
        = static_cast<HICON>(LoadImageA(fw::App::Instance(), MAKEINTRESOURCEA(213), IMAGE_ICON, 16, 16, LR_SHARED));
    EXPECT_EQ(record.hIcon, day15);
}

TEST_F(MainFrame, TipIsRebuiltAtMostOncePerSecond)
{
    // The first hover builds the tip from the store, which is empty at this point.
    ASSERT_NE(StartFrame(), nullptr);
    SendTray(WM_MOUSEMOVE);
    EXPECT_EQ(Tip(), "Lorvo Calendar: no appointments are scheduled");

    AddEntry(2024, 3, 15, 13, 0, "Lunch with a very long description that goes on and on and on");
    // Twenty hovers within the same second leave the tip as it was, even though an entry now
    // exists.
    for (int i = 0; i < 20; ++i)
        SendTray(WM_MOUSEMOVE);
    EXPECT_EQ(Tip(), "Lorvo Calendar: no appointments are scheduled");

    // One second past the fixture's clock lets the next hover rebuild the tip.
    SetNow(2024, 3, 15, 10, 15, 46);
    SendTray(WM_MOUSEMOVE);
    EXPECT_EQ(Tip(), "1:00pm: Lunch with a very long description that goes on and ...");
    // The entry's text is cut so the whole tip, "..." included, is 63 characters.
    EXPECT_EQ(Tip().size(), 63u);
}

TEST_F(MainFrame, TaskbarCreatedAddsTheIconAgain)
{
    ASSERT_NE(StartFrame(), nullptr);
    SendTray(WM_MOUSEMOVE);
    ASSERT_NE(Tip(), "Lorvo Calendar");
    // The shell broadcasts this registered message when it restarts; the frame adds its icon
    // again, starting from the plain tip.
    SendMessageA(m_frame->Handle(), RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    EXPECT_EQ(Tip(), "Lorvo Calendar");
    EXPECT_NE(m_frame->TrayRecord().hIcon, nullptr);
}

TEST_F(MainFrame, LeftClickHidesAndShows)
{
    ASSERT_NE(StartFrame(), nullptr);
    ASSERT_TRUE(IsWindowVisible(m_frame->Handle()));
    SendTray(WM_LBUTTONDOWN);
    EXPECT_FALSE(IsWindowVisible(m_frame->Handle()));
    // The hidden window keeps its icon and timers.
    EXPECT_EQ(m_frame->ArmedTimerId(PeriodicSaveTimer), PeriodicSaveTimer);
    SendTray(WM_LBUTTONDOWN);
    EXPECT_TRUE(IsWindowVisible(m_frame->Handle()));
    // Another icon's messages are not ours.
    SendMessageA(m_frame->Handle(), kTrayCallbackMessage, 1, WM_LBUTTONDOWN);
    EXPECT_TRUE(IsWindowVisible(m_frame->Handle()));
}

TEST_F(MainFrame, MinimiseAndCloseBoxHideWhenSetTo)
{
    ASSERT_NE(StartFrame(), nullptr);
    // Minimise hides into the tray rather than leaving the window iconic.
    SendMessageA(m_frame->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_FALSE(IsWindowVisible(m_frame->Handle()));
    EXPECT_FALSE(IsIconic(m_frame->Handle()));
    SendTray(WM_LBUTTONDOWN);
    ASSERT_TRUE(IsWindowVisible(m_frame->Handle()));

    // With this flag set, the close box only hides the window; it stays alive.
    store::TheSettings().OptionFlags |= store::kOptionCloseHidesMainWindow;
    SendMessageA(m_frame->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(IsWindow(m_frame->Handle()));
    EXPECT_FALSE(IsWindowVisible(m_frame->Handle()));

    store::TheSettings().OptionFlags &= ~store::kOptionCloseHidesMainWindow;
    HWND hwnd = m_frame->Handle();
    SendMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    // With the flag cleared, close destroys the frame; pending messages are pumped so that
    // destruction finishes, and m_frame is then cleared so the fixture does not close it again.
    gui::PumpPending();
    EXPECT_FALSE(IsWindow(hwnd));
    m_frame = nullptr;
}

TEST_F(MainFrame, TrayCommandsHideAndShow)
{
    ASSERT_NE(StartFrame(), nullptr);
    SendMessageA(m_frame->Handle(), WM_COMMAND, ID_TRAY_HIDE, 0);
    EXPECT_FALSE(IsWindowVisible(m_frame->Handle()));
    SendMessageA(m_frame->Handle(), WM_COMMAND, ID_TRAY_SHOW, 0);
    EXPECT_TRUE(IsWindowVisible(m_frame->Handle()));
}

TEST_F(MainFrame, ReminderShowsWhileTheWindowIsInTheTray)
{
    ASSERT_NE(StartFrame(), nullptr);
    SendMessageA(m_frame->Handle(), WM_COMMAND, ID_TRAY_HIDE, 0);
    ASSERT_FALSE(IsWindowVisible(m_frame->Handle()));
    // Raised while the frame is hidden, the pop-up must still appear on screen.
    ShowReminderPopup(2024, 3, 15, 11, 0, "While hidden", false);
    HWND popup = FindWindowA(nullptr, "While hidden");
    ASSERT_NE(popup, nullptr);
    // Owned by the hidden main window and shown all the same.
    EXPECT_EQ(GetWindow(popup, GW_OWNER), m_frame->Handle());
    EXPECT_TRUE(gui::PumpUntil([popup] { return IsWindowVisible(popup) != 0; })) << "the pop-up never showed";
    EXPECT_FALSE(IsWindowVisible(m_frame->Handle()));
    // Closing the main window takes the pop-up with it.
    HWND hwnd = m_frame->Handle();
    // Exit destroys the frame, and its owned pop-up is destroyed with it.
    SendMessageA(hwnd, WM_COMMAND, ID_APP_EXIT, 0);
    gui::PumpPending();
    EXPECT_FALSE(IsWindow(popup));
    m_frame = nullptr;
}

TEST_F(MainFrame, RightClickOpensTheTrayMenu)
{
    ASSERT_NE(StartFrame(), nullptr);
    struct Case {
        bool visible;
        const char* first;
        UINT firstId;
    } cases[] = {{true, "&Hide", ID_TRAY_HIDE}, {false, "&Show", ID_TRAY_SHOW}};
    for (const Case& c : cases) {
        // Visibility is set directly, without the tray, so that only the menu's choice is tested.
        ShowWindow(m_frame->Handle(), c.visible ? SW_SHOW : SW_HIDE);
        std::vector<std::string> texts;
        std::vector<UINT> readIds;
        // The first lambda opens the menu; the second runs while it is open, reads every item with
        // its id, then ends the menu.
        ASSERT_TRUE(gui::WhileMenuOpen([this] { SendTray(WM_RBUTTONDOWN); },
                                       [&](HWND, HMENU menu) {
                                           for (const gui::MenuItem& item : gui::ReadMenu(menu)) {
                                               texts.push_back(item.text);
                                               readIds.push_back(item.id);
                                           }
                                           EndMenu();
                                       }));
        // Empty strings with id 0 are the separators.
        std::vector<std::string> items = {c.first, "", "&Year", "&Week", "To &Do List", "", "&Today"};
        std::vector<UINT> ids = {c.firstId, 0, ID_VIEW_YEAR, ID_VIEW_WEEK, ID_VIEW_TODOLIST, 0, ID_VIEW_TODAY};
        EXPECT_EQ(texts, items);
        EXPECT_EQ(readIds, ids);
    }
}

TEST_F(MainFrame, PicturesOfTheMonthAndTheTrayMenu)
{
    ASSERT_NE(StartFrame(), nullptr);
    AddEntry(2024, 3, 4, 9, 0, "Dentist");
    AddEntry(2024, 3, 21, 18, 30, "Choir");
    // Moved to a fixed place and repainted so the saved picture is the same from run to run.
    SetWindowPos(m_frame->Handle(), nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    InvalidateRect(m_frame->Handle(), nullptr, TRUE);
    std::string month = gui::SaveWindowPng(m_frame->Handle(), "main_frame_month");
    EXPECT_FALSE(month.empty());

    std::string trayMenu;
    gui::WhileMenuOpen([this] { SendTray(WM_RBUTTONDOWN); },
                       [&trayMenu](HWND window, HMENU) {
                           trayMenu = gui::SaveWindowPng(window, "tray_menu");
                           EndMenu();
                       });
    EXPECT_FALSE(trayMenu.empty());
}

TEST_F(MainFrame, ExitCommandSavesEverythingAndAsksNothing)
{
    ASSERT_NE(StartFrame(), nullptr);
    AddEntry(2024, 4, 1, 9, 30, "Kept");
    store::TheSettings().MilitaryTime = 1;
    // MessageScript records every message box, and none may be shown.
    gui::MessageScript noBoxes;
    HWND hwnd = m_frame->Handle();
    SendMessageA(hwnd, WM_COMMAND, ID_APP_EXIT, 0);
    gui::PumpPending();
    EXPECT_FALSE(IsWindow(hwnd));
    // The global frame pointer is cleared when the frame goes.
    EXPECT_EQ(TheMainFrame(), nullptr);
    m_frame = nullptr;
    EXPECT_TRUE(noBoxes.Shown().empty());

    EXPECT_EQ(ReadFileBytes(DataPath("LorvoCal.bin")).size(), 204u);
    std::string settings = ReadFileBytes(DataPath("settings.bin"));
    // The settings file is 1648 bytes; the byte at 1074 holds the MilitaryTime flag.
    ASSERT_EQ(settings.size(), 1648u);
    EXPECT_EQ(settings[1074], 1);  // MilitaryTime
}

TEST_F(MainFrame, EndingSessionSavesAsTheExitDoes)
{
    ASSERT_NE(StartFrame(), nullptr);
    AddEntry(2024, 4, 2, 9, 30, "Kept at log-off");
    store::TheSettings().AlwaysOnTop = 1;
    // wParam FALSE means the session is not ending, so nothing is written.
    SendMessageA(m_frame->Handle(), WM_ENDSESSION, FALSE, 0);
    EXPECT_FALSE(FileExists(DataPath("LorvoCal.bin")));
    // With TRUE the store and settings are written at once, during the message itself and before
    // any pump.
    SendMessageA(m_frame->Handle(), WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(ReadFileBytes(DataPath("LorvoCal.bin")).size(), 204u);
    std::string settings = ReadFileBytes(DataPath("settings.bin"));
    ASSERT_EQ(settings.size(), 1648u);
    EXPECT_EQ(settings[1076], 1);  // AlwaysOnTop
}

TEST_F(MainFrame, MainMenuGreysWhatNobodyServes)
{
    ASSERT_NE(StartFrame(), nullptr);
    HMENU bar = GetMenu(m_frame->Handle());
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(GetMenuItemCount(bar), 3);
    HMENU file = GetSubMenu(bar, 0);
    HMENU help = GetSubMenu(bar, 2);
    // lParam gives the pop-up's position in the bar, 0 for File and 2 for Help, as
    // WM_INITMENUPOPUP expects.
    SendMessageA(m_frame->Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
    SendMessageA(m_frame->Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(help), 2);
    auto greyed = [](HMENU menu, UINT id) { return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0; };
    EXPECT_FALSE(greyed(file, ID_APP_EXIT));
    EXPECT_FALSE(greyed(help, ID_APP_ABOUT));
    EXPECT_FALSE(greyed(file, ID_FILE_BACKUP));
    // Help stands at the right end of the bar.
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE;
    // By position (TRUE): the third item of the bar.
    GetMenuItemInfoA(bar, 2, TRUE, &info);
    EXPECT_TRUE(info.fType & MFT_RIGHTJUSTIFY);
}

TEST_F(MainFrame, AcceleratorTableCarriesTheCtrlKeys)
{
    HACCEL table = LoadAcceleratorsA(fw::App::Instance(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(table, nullptr);
    ACCEL keys[32];
    // Copying into 32 slots returns the table's entry count, which must be 16.
    int n = CopyAcceleratorTableA(table, keys, 32);
    ASSERT_EQ(n, 16);
    struct Case {
        WORD key;
        WORD cmd;
    } cases[] = {{'A', 32832}, {'C', 32829}, {'D', 32816}, {'M', 32812}, {'N', 32819}, {'O', 30856},
                 {'P', 32818}, {'R', 32793}, {'S', 32855}, {'T', 32833}, {'V', 32830}, {VK_DELETE, 32847},
                 {'W', 32797}, {'X', 32828}, {'Y', 32795}, {'Z', 32826}};
    // The entries are compared in table order, so reordering the resource breaks the test.
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(keys[i].key, cases[i].key) << i;
        EXPECT_EQ(keys[i].cmd, cases[i].cmd) << i;
        // Of the modifier bits, exactly virtual key, Ctrl and no-invert are set; Shift and Alt are
        // not.
        EXPECT_EQ(keys[i].fVirt & (FVIRTKEY | FCONTROL | FSHIFT | FALT | FNOINVERT), FVIRTKEY | FCONTROL | FNOINVERT)
            << i;
    }
}

TEST_F(MainFrame, MovesAfterTheThirdAreSavedAsThePosition)
{
    ASSERT_NE(StartFrame(), nullptr);
    store::TheSettings().MainWindowPos = {0, 0};
    // Four moves to x 300 to 303; the setting, zeroed beforehand, ends with the last one, 303.
    for (int i = 0; i < 4; ++i)
        SetWindowPos(m_frame->Handle(), nullptr, 300 + i, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(store::TheSettings().MainWindowPos.left, 303);
    EXPECT_EQ(store::TheSettings().MainWindowPos.top, 200);
}

TEST_F(MainFrame, SecondCopyFindsTheMainFrameNotItsOwner)
{
    ASSERT_NE(StartFrame(), nullptr);
    // Looks the window up by class and title, as a second copy of the program would.
    HWND found = FindWindowA(kMainFrameClassName, kMainWindowTitle);
    EXPECT_EQ(found, m_frame->Handle());
    EXPECT_NE(found, m_frame->HiddenOwner());
    // The frame is owned by a hidden window, which keeps it off the task bar.
    EXPECT_EQ(GetWindow(m_frame->Handle(), GW_OWNER), m_frame->HiddenOwner());
    EXPECT_FALSE(IsWindowVisible(m_frame->HiddenOwner()));
    char title[32] = {};
    GetWindowTextA(m_frame->HiddenOwner(), title, sizeof title);
    // The owner has a title of its own, "LorvoCal", unlike the main window's title.
    EXPECT_STREQ(title, "LorvoCal");
    LONG style = GetWindowLongA(m_frame->Handle(), GWL_STYLE);
    for (LONG bit : {WS_BORDER, WS_SYSMENU, WS_THICKFRAME, WS_MINIMIZEBOX})
        EXPECT_TRUE(style & bit) << std::hex << bit;
    // Resizable and minimisable, but with no maximise box.
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
}

}  // namespace

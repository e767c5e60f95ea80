// The daily website: the check the main frame makes at its start and on each
// tick of its timer, and the dialog of File > Preferences > Daily Website.
// Its clock rules are tested natively (tests/unit/shell_rules).
#include <cstring>
#include <functional>
#include <string>

#include "res/resource.h"
#include "shell/rules/DailyWebsiteClock.h"
#include "store/SettingsRecord.h"
#include "tests/fixtures/DateAndTime.h"
#include "tests/gui/dialogs/DialogsFixture.h"
#include "tests/gui/harness/Harness.h"

namespace {

using testdates::At;
using testdates::Date;

// Gives the local date and time as the 32-bit seconds value that DailyWebsiteTime holds.
int32_t Local(Date date, At time)
{
    return fw::LocalTime(date.year, date.month, date.day, time.hour, time.minute, time.second).Seconds32();
}

const char kAddress[] = "https://www.example.org/daily";
// The exact question text the message script expects before a browser is opened.
const char kQuestion[] = "Would you like LorvoCal to open a web browser for: https://www.example.org/daily?";

// Ticks of the daily website's timer that reach the main window's loop.
HWND g_watched = nullptr;
// Counted only by the hook below and read by OneTimerAtATime.
int g_dailyTicks = 0;

// A WH_GETMESSAGE hook that counts only daily-website WM_TIMER messages taken off the queue of
// g_watched; ticks sent by Tick() never pass through the queue, so only real timer expiries are
// counted; every message is passed on down the chain.
LRESULT CALLBACK CountDailyTicks(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* m = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && m->hwnd == g_watched && m->message == WM_TIMER
        && m->wParam == DailyWebsiteTimer)
        ++g_dailyTicks;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

class DailyWebsite : public dialogtest::DialogsTest {
protected:
    // Settings that offer kAddress at 09:00 every day, asking first.
    static store::SettingsRecord OfferingSettings()
    {
        // Starts from the defaults and changes only the daily website fields; the 2020 date is
        // never used when arming, as the 1970 times below arm the same way.
        store::SettingsRecord s;
        store::SetDefaultSettings(s, Now());
        s.DailyWebsiteEnabled = 1;
        s.DailyWebsiteAsk = 1;
        s.DailyWebsiteWeekdaysOnly = 0;
        store::SetSettingsText(s.DailyWebsiteAddress, kAddress);
        s.DailyWebsiteTime = Local(Date{2020, 1, 1}, At{9, 0, 0});
        return s;
    }
    // Sends the timer message directly, so the whole check has run by the time Tick returns,
    // without waiting for a real timer.
    void Tick() { SendMessageA(m_frame->Handle(), WM_TIMER, DailyWebsiteTimer, 0); }
    // Like the Colors dialog's Open: one scripted dialog, opened from the menu, and the script
    // must be used up afterwards.
    void OpenDialog(std::function<void(fw::Dialog&)> driver)
    {
        gui::DialogScript dialogs;
        dialogs.Expect(IDD_DAILY_WEBSITE, std::move(driver));
        MenuCommand(ID_PREFERENCES_DAILYWEBSITE);
        EXPECT_EQ(dialogs.Pending(), 0u);
    }
    // Checks that the frame's timer record and its daily website id both hold DailyWebsiteTimer,
    // and that the period in milliseconds is seconds × 1000.
    void ExpectArmedFor(int32_t seconds, const std::string& what)
    {
        EXPECT_EQ(m_frame->ArmedTimerId(DailyWebsiteTimer), DailyWebsiteTimer) << what;
        EXPECT_EQ(m_frame->DailyWebsiteTimerId(), DailyWebsiteTimer) << what;
        EXPECT_EQ(m_frame->ArmedTimerPeriod(DailyWebsiteTimer), static_cast<UINT>(seconds) * 1000u) << what;
    }
    // Both the timer record and the daily website id must be clear.
    void ExpectNotArmed(const std::string& what)
    {
        EXPECT_EQ(m_frame->ArmedTimerId(DailyWebsiteTimer), 0u) << what;
        EXPECT_EQ(m_frame->DailyWebsiteTimerId(), 0u) << what;
    }
};

TEST_F(DailyWebsite, StartArmsTheTimerAndOffersNothing)
{
    WriteSettingsFile(OfferingSettings());
    gui::MessageScript boxes;
    ASSERT_NE(StartFrame(), nullptr);
    // 10:15:45 now: 09:00 comes again tomorrow.
    ExpectArmedFor(86400 - (75 * 60 + 45), "at start");
    // The wait armed is 86400 − 4545 = 81855 s, with 4545 s being the 1 h 15 min 45 s since 09:00;
    // starting asks nothing and opens nothing.
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_TRUE(m_seams.CallsOf("ShellOpen").empty());
}

TEST_F(DailyWebsite, WhatATickOffers)
{
    struct Case {
        const char* what;
        std::function<void(store::SettingsRecord&)> set;
        int day;     // of March 2024: the 15th is a Friday, the 16th a Saturday
        int answer;  // to the question, 0: no question
        bool opened;
        bool armed;
    } cases[] = {
        {"asks, Yes", [](store::SettingsRecord&) {}, 15, IDYES, true, true},
        {"asks, No", [](store::SettingsRecord&) {}, 15, IDNO, false, true},
        {"ask first clear", [](store::SettingsRecord& s) { s.DailyWebsiteAsk = 0; }, 15, 0, true, true},
        {"disabled", [](store::SettingsRecord& s) { s.DailyWebsiteEnabled = 0; }, 15, 0, false, true},
        {"weekdays only, Friday", [](store::SettingsRecord& s) { s.DailyWebsiteWeekdaysOnly = 1; }, 15, IDYES, true,
         true},
        {"weekdays only, Saturday", [](store::SettingsRecord& s) { s.DailyWebsiteWeekdaysOnly = 1; }, 16, 0, false,
         true},
        {"weekdays only, Sunday", [](store::SettingsRecord& s) { s.DailyWebsiteWeekdaysOnly = 1; }, 17, 0, false, true},
        {"Saturday without the rule", [](store::SettingsRecord&) {}, 16, IDYES, true, true},
        {"empty address", [](store::SettingsRecord& s) { s.DailyWebsiteAddress[0] = 0; }, 15, 0, false, false},
        {"one character", [](store::SettingsRecord& s) { store::SetSettingsText(s.DailyWebsiteAddress, "x"); }, 15, 0,
         false, false},
    };
    // Each case writes its settings, sets the clock to 09:00 on its day, starts a new frame and
    // ticks it once.
    for (const Case& c : cases) {
        store::SettingsRecord s = OfferingSettings();
        c.set(s);
        WriteSettingsFile(s);
        SetNow(2024, 3, c.day, 9, 0, 0);
        // A new seam and message script for each case, so calls from earlier cases do not count.
        gui::ScriptedSeams seams;
        gui::MessageScript boxes;
        // Only cases with an answer expect the question: with ask first clear, when disabled, on a
        // weekend under the weekdays rule and with a too-short address, no box is shown.
        if (c.answer)
            boxes.Expect(kQuestion, c.answer);
        ASSERT_NE(StartFrame(), nullptr);
        Tick();
        EXPECT_EQ(boxes.Pending(), 0u) << c.what;
        EXPECT_EQ(boxes.Shown().size(), c.answer ? 1u : 0u) << c.what;
        if (c.answer) {
            EXPECT_EQ(boxes.Shown()[0].flags, UINT(MB_YESNO | MB_ICONQUESTION)) << c.what;
        }
        auto opens = seams.CallsOf("ShellOpen");
        ASSERT_EQ(opens.size(), c.opened ? 1u : 0u) << c.what;
        if (c.opened) {
            // The browser is opened with no owner window, shown normally.
            EXPECT_EQ(opens[0].text, kAddress);
            EXPECT_EQ(opens[0].owner, nullptr);
            EXPECT_EQ(opens[0].flags, DWORD(SW_SHOW));
        }
        // The tick re-arms for the same time tomorrow, whatever was offered.
        if (c.armed)
            ExpectArmedFor(86400, c.what);
        else
            ExpectNotArmed(c.what);
        // Closed so the next case's StartFrame reads the file just written.
        CloseFrame();
    }
}

TEST_F(DailyWebsite, DialogShowsTheSettingsAndOkStoresAndArms)
{
    WriteSettingsFile(OfferingSettings());
    ASSERT_NE(StartFrame(), nullptr);
    OpenDialog([&](fw::Dialog& d) {
        EXPECT_EQ(gui::ItemText(d.Handle(), IDC_WEBSITE_ADDRESS), kAddress);
        EXPECT_TRUE(gui::IsChecked(d.Handle(), IDC_WEBSITE_ENABLED));
        EXPECT_TRUE(gui::IsChecked(d.Handle(), IDC_WEBSITE_ASK_FIRST));
        EXPECT_FALSE(gui::IsChecked(d.Handle(), IDC_WEBSITE_WEEKDAYS_ONLY));
        // The picker shows 09:00, the time stored by OfferingSettings.
        SYSTEMTIME shown = gui::PickerTime(d.Handle(), IDC_WEBSITE_OPEN_AT);
        EXPECT_EQ(shown.wHour, 9);
        EXPECT_EQ(shown.wMinute, 0);
        gui::SaveWindowPng(d.Handle(), "dialogs_daily_website");

        gui::SetItemText(d.Handle(), IDC_WEBSITE_ADDRESS, "https://www.example.org/other");
        gui::SetChecked(d.Handle(), IDC_WEBSITE_ASK_FIRST, false);
        gui::SetChecked(d.Handle(), IDC_WEBSITE_WEEKDAYS_ONLY, true);
        SYSTEMTIME st = shown;
        st.wHour = 10;
        st.wMinute = 30;
        st.wSecond = 0;
        gui::SetPickerTime(d.Handle(), IDC_WEBSITE_OPEN_AT, st);
        gui::Click(d.Handle(), IDOK);
    });
    const store::SettingsRecord& s = store::TheSettings();
    EXPECT_STREQ(s.DailyWebsiteAddress, "https://www.example.org/other");
    EXPECT_EQ(s.DailyWebsiteEnabled, 1);
    EXPECT_EQ(s.DailyWebsiteAsk, 0);
    EXPECT_EQ(s.DailyWebsiteWeekdaysOnly, 1);
    fw::LocalTime stored(s.DailyWebsiteTime);
    EXPECT_EQ(stored.Hour(), 10);
    EXPECT_EQ(stored.Minute(), 30);
    // 10:15:45 now: the new time is 14 min 15 s away.
    ExpectArmedFor(14 * 60 + 15, "after OK");

    CloseFrame();
    std::string bytes = SettingsFile();
    ASSERT_EQ(bytes.size(), store::kSettingsRecordSize);
    // The file starts with the enabled, ask first and weekdays-only bytes; the address follows
    // from byte 3, ending at its first zero, and the time is the 32-bit value at offset 260.
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[2], 1);
    EXPECT_EQ(std::string(bytes.data() + 3), "https://www.example.org/other");
    EXPECT_EQ(static_cast<int32_t>(U32At(bytes, 260)), s.DailyWebsiteTime);

    // Memory is reset to defaults, so the timer and dialog at the next start must come from the
    // file.
    store::SetDefaultSettings(store::TheSettings(), Now());
    ASSERT_NE(StartFrame(), nullptr);
    ExpectArmedFor(14 * 60 + 15, "at the next start");
    OpenDialog([&](fw::Dialog& d) {
        EXPECT_EQ(gui::ItemText(d.Handle(), IDC_WEBSITE_ADDRESS), "https://www.example.org/other");
        EXPECT_TRUE(gui::IsChecked(d.Handle(), IDC_WEBSITE_WEEKDAYS_ONLY));
        EXPECT_EQ(gui::PickerTime(d.Handle(), IDC_WEBSITE_OPEN_AT).wHour, 10);
        gui::Click(d.Handle(), IDCANCEL);
    });
}

// The stored values differ from the defaults (off, no asking, 09:10:20), so Defaults visibly
// changes every control, while Cancel leaves the record byte for byte as it was.
TEST_F(DailyWebsite, DefaultsFillTheControlsAndCancelStoresNothing)
{
    store::SettingsRecord s = OfferingSettings();
    s.DailyWebsiteEnabled = 0;
    s.DailyWebsiteAsk = 0;
    s.DailyWebsiteTime = Local(Date{2020, 1, 1}, At{9, 10, 20});
    WriteSettingsFile(s);
    ASSERT_NE(StartFrame(), nullptr);
    const store::SettingsRecord before = store::TheSettings();
    OpenDialog([&](fw::Dialog& d) {
        gui::SetItemText(d.Handle(), IDC_WEBSITE_ADDRESS, "typed");
        gui::Click(d.Handle(), IDC_WEBSITE_DEFAULTS);
        // Defaults also replaces text typed into the address.
        EXPECT_EQ(gui::ItemText(d.Handle(), IDC_WEBSITE_ADDRESS), store::kDefaultDailyWebsiteAddress);
        for (int id : {IDC_WEBSITE_ENABLED, IDC_WEBSITE_ASK_FIRST, IDC_WEBSITE_WEEKDAYS_ONLY})
            EXPECT_TRUE(gui::IsChecked(d.Handle(), id)) << id;
        SYSTEMTIME t = gui::PickerTime(d.Handle(), IDC_WEBSITE_OPEN_AT);
        EXPECT_EQ(t.wHour, 9);
        EXPECT_EQ(t.wMinute, 30);
        EXPECT_EQ(t.wSecond, 0);
        gui::Click(d.Handle(), IDCANCEL);
    });
    EXPECT_EQ(std::memcmp(&store::TheSettings(), &before, sizeof before), 0);
}

TEST_F(DailyWebsite, ARefusedAddressStoresNothing)
{
    WriteSettingsFile(OfferingSettings());
    ASSERT_NE(StartFrame(), nullptr);
    const store::SettingsRecord before = store::TheSettings();
    // The script expects one message box with this text.
    gui::MessageScript boxes{{"Enter no more than 128 characters."}};
    OpenDialog([&](fw::Dialog& d) {
        gui::SetChecked(d.Handle(), IDC_WEBSITE_WEEKDAYS_ONLY, true);
        // 129 characters, one more than the message allows.
        gui::SetItemText(d.Handle(), IDC_WEBSITE_ADDRESS, std::string(129, 'a'));
        gui::Click(d.Handle(), IDOK);
        EXPECT_TRUE(IsWindowVisible(d.Handle())) << "the dialog stays open";
        // The weekdays-only tick is not stored either, though it was a valid change.
        EXPECT_EQ(std::memcmp(&store::TheSettings(), &before, sizeof before), 0);
        gui::Click(d.Handle(), IDCANCEL);
    });
    EXPECT_EQ(boxes.Pending(), 0u);
    EXPECT_EQ(std::memcmp(&store::TheSettings(), &before, sizeof before), 0);
    // The timer is left as start armed it.
    ExpectArmedFor(86400 - (75 * 60 + 45), "as at start");
}

TEST_F(DailyWebsite, AStoredTimeThatCannotBeConvertedArmsNothing)
{
    store::SettingsRecord s = OfferingSettings();
    // A stored time that cannot be converted.
    s.DailyWebsiteTime = -5;
    WriteSettingsFile(s);
    gui::MessageScript boxes;
    ASSERT_NE(StartFrame(), nullptr);
    ExpectNotArmed("at start");
    EXPECT_TRUE(boxes.Shown().empty());
    // The dialog opens at the next half hour from now.
    OpenDialog([&](fw::Dialog& d) {
        SYSTEMTIME t = gui::PickerTime(d.Handle(), IDC_WEBSITE_OPEN_AT);
        EXPECT_EQ(t.wHour, 10);
        EXPECT_EQ(t.wMinute, 30);
        gui::Click(d.Handle(), IDOK);
    });
    // OK stores 10:30, which is 855 s away.
    ExpectArmedFor(14 * 60 + 15, "after OK");
}

TEST_F(DailyWebsite, AStoredTimeOnADateThePickerRefusesSurvivesOpeningAndOk)
{
    // The registry import keeps such times; the picker takes dates from
    // 2 January 1970 to 18 January 2038 only.
    struct Case {
        int year, month, day, hour, minute, second;
    } cases[] = {{1970, 1, 1, 9, 0, 17}, {1970, 1, 1, 0, 0, 0}, {2038, 1, 19, 1, 30, 0}, {1970, 1, 2, 11, 45, 0}};
    for (const Case& c : cases) {
        // The label leaves out the month.
        const std::string what = std::to_string(c.year) + "-" + std::to_string(c.day) + " " + std::to_string(c.hour);
        store::SettingsRecord s = OfferingSettings();
        s.DailyWebsiteTime = Local(Date{c.year, c.month, c.day}, At{c.hour, c.minute, c.second});
        WriteSettingsFile(s);
        ASSERT_NE(StartFrame(), nullptr) << what;
        OpenDialog([&](fw::Dialog& d) {
            const SYSTEMTIME t = gui::PickerTime(d.Handle(), IDC_WEBSITE_OPEN_AT);
            // The picker keeps the stored time of day, seconds included, such as the 17 s in
            // 09:00:17.
            EXPECT_EQ(t.wHour, c.hour) << what;
            EXPECT_EQ(t.wMinute, c.minute) << what;
            EXPECT_EQ(t.wSecond, c.second) << what;
            gui::Click(d.Handle(), IDOK);
        });
        EXPECT_EQ(store::TheSettings().DailyWebsiteTime, s.DailyWebsiteTime) << what << ": stored as it was";
        CloseFrame();
        EXPECT_EQ(static_cast<int32_t>(U32At(SettingsFile(), 260)), s.DailyWebsiteTime) << what;
    }

    // A change in the picker is stored.
    store::SettingsRecord s = OfferingSettings();
    s.DailyWebsiteTime = Local(Date{1970, 1, 1}, At{9, 0, 0});
    WriteSettingsFile(s);
    ASSERT_NE(StartFrame(), nullptr);
    OpenDialog([&](fw::Dialog& d) {
        SYSTEMTIME t = gui::PickerTime(d.Handle(), IDC_WEBSITE_OPEN_AT);
        t.wHour = 10;
        t.wMinute = 30;
        gui::SetPickerTime(d.Handle(), IDC_WEBSITE_OPEN_AT, t);
        gui::Click(d.Handle(), IDOK);
    });
    fw::LocalTime stored(store::TheSettings().DailyWebsiteTime);
    EXPECT_EQ(stored.Hour(), 10);
    EXPECT_EQ(stored.Minute(), 30);
    ExpectArmedFor(14 * 60 + 15, "after OK");
}

TEST_F(DailyWebsite, OneTimerAtATime)
{
    store::SettingsRecord s = OfferingSettings();
    s.DailyWebsiteEnabled = 0;  // ticks re-arm and offer nothing
    // 10:15:47 is 2 s after the clock's 10:15:45, so the timer is armed for 2 s.
    s.DailyWebsiteTime = Local(Date{2024, 3, 15}, At{10, 15, 47});
    WriteSettingsFile(s);
    ASSERT_NE(StartFrame(), nullptr);
    ExpectArmedFor(2, "at start");
    g_watched = m_frame->Handle();
    g_dailyTicks = 0;
    // Hooks only this thread's message retrieval, where the frame's timer messages arrive.
    HHOOK hook = SetWindowsHookExA(WH_GETMESSAGE, CountDailyTicks, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    // The dialog's OK arms again for the same moment: it replaces the timer.
    OpenDialog([&](fw::Dialog& d) { gui::Click(d.Handle(), IDOK); });
    ExpectArmedFor(2, "after OK");
    // Pumps messages for up to 4000 ms until the first real tick is counted.
    EXPECT_TRUE(gui::PumpUntil([] { return g_dailyTicks > 0; }, 4000)) << "the daily timer never ticked";
    // A second timer left armed by the dialog would tick within the next
    // second; the one the tick armed needs another 2 s.
    gui::PumpFor(1000);
    // Unhooked before the checks so later tests count nothing.
    UnhookWindowsHookEx(hook);
    g_watched = nullptr;
    // The clock of the test stands still: the tick re-armed for 2 s again,
    // and that one has not come yet.
    EXPECT_EQ(g_dailyTicks, 1);
    ExpectArmedFor(2, "after the tick");
}

}  // namespace

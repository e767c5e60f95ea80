// The main frame's commands that reach the month view, driven through
// WM_COMMAND on the real main window, and the font's rescale cycle.
#include <string>

#include "fw/win/App.h"
#include "planner/AppointBook2.h"
#include "planner/PlannerHost.h"
#include "res/resource.h"
#include "shell/LorvoCalView.h"
#include "store/SettingsRecord.h"
#include "tests/gui/harness/Harness.h"
#include "tests/gui/shell_main/ShellMainFixture.h"

namespace {

// What the main window goes through while a test watches: how often it is
// hidden and how often the re-layout timer ticks.
HWND g_watched = nullptr;
int g_hides = 0;
int g_relayoutTicks = 0;

LRESULT CALLBACK CountHides(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* m = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && m->hwnd == g_watched && m->message == WM_SHOWWINDOW && !m->wParam)
        ++g_hides;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK CountRelayoutTicks(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* m = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && m->hwnd == g_watched && m->message == WM_TIMER
        && m->wParam == RelayoutTimer)
        ++g_relayoutTicks;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

class WindowWatch {
public:
    explicit WindowWatch(HWND hwnd)
    {
        g_watched = hwnd;
        g_hides = 0;
        g_relayoutTicks = 0;
        m_send = SetWindowsHookExA(WH_CALLWNDPROC, CountHides, nullptr, GetCurrentThreadId());
        m_get = SetWindowsHookExA(WH_GETMESSAGE, CountRelayoutTicks, nullptr, GetCurrentThreadId());
    }
    ~WindowWatch()
    {
        UnhookWindowsHookEx(m_send);
        UnhookWindowsHookEx(m_get);
        g_watched = nullptr;
    }
    bool Hooked() const { return m_send && m_get; }

private:
    HHOOK m_send = nullptr;
    HHOOK m_get = nullptr;
};

class MainFrameCommands : public shelltest::ShellMainTest {
protected:
    void Command(UINT id) { SendMessageA(m_frame->Handle(), WM_COMMAND, id, 0); }
    void ShowMonth(int year, int month) { TheMonthView()->ShowMonth(year, month); }
    // The start's layout is done: no re-layout waits and the window shows.
    bool StartSettled()
    {
        return gui::PumpUntil(
            [this] { return m_frame->ArmedTimerId(RelayoutTimer) == 0 && IsWindowVisible(m_frame->Handle()) != 0; });
    }
    static LONG MonthFontHeight() { return FontDescription(MonthViewFontObject()->Get()).lfHeight; }
    // The client area as the main frame's own layout leaves it for the
    // month font now in use.
    void ExpectLaidOut(int extraHeight)
    {
        int w = 0, h = 0;
        {
            fw::ClientDC dc(m_frame->Handle());
            TheMonthView()->GetMonthViewSize(dc, &w, &h);
        }
        RECT c = m_frame->ClientRect();
        EXPECT_EQ(c.right, w + 2);
        EXPECT_EQ(c.bottom, h + extraHeight);
    }
};

TEST_F(MainFrameCommands, MonthStepsReachTheMonthView)
{
    ASSERT_NE(StartFrame(), nullptr);
    SetActiveWindow(m_frame->Handle());
    struct Case {
        UINT command;
        int fromYear, fromMonth;
        int year, month;
    } cases[] = {
        {ID_NAV_NEXT, 2024, 12, 2025, 1},     {ID_NAV_NEXT, 2024, 3, 2024, 4},
        {ID_NAV_NEXT, 2036, 12, 2036, 1},     {ID_NAV_PREVIOUS, 2024, 1, 2023, 12},
        {ID_NAV_PREVIOUS, 1970, 1, 1970, 12}, {ID_VIEW_THISMONTH, 2030, 7, 2024, 3},
    };
    for (const Case& c : cases) {
        ShowMonth(c.fromYear, c.fromMonth);
        Command(c.command);
        EXPECT_EQ(TheMonthView()->ShownYear(), c.year) << c.command << " from " << c.fromYear << "/" << c.fromMonth;
        EXPECT_EQ(TheMonthView()->ShownMonth(), c.month) << c.command << " from " << c.fromYear << "/" << c.fromMonth;
    }
}

TEST_F(MainFrameCommands, NextAndPreviousMoveTheActiveDayPlannerInstead)
{
    ASSERT_NE(StartFrame(), nullptr);
    ShowMonth(2024, 3);
    TheMonthView()->OpenDayPlanner(2024, 3, 20);
    AppointBook2* planner = planner::ThePlannerHost().DayPlanners().Find(2024, 3, 20);
    ASSERT_NE(planner, nullptr);
    SetActiveWindow(planner->Handle());
    ASSERT_EQ(GetActiveWindow(), planner->Handle());

    Command(ID_NAV_NEXT);
    EXPECT_EQ(planner->Date().day, 21);
    Command(ID_NAV_PREVIOUS);
    Command(ID_NAV_PREVIOUS);
    EXPECT_EQ(planner->Date().day, 19);
    // The month view stays where it was.
    EXPECT_EQ(TheMonthView()->ShownMonth(), 3);

    // With the main window active again the month moves.
    SetActiveWindow(m_frame->Handle());
    Command(ID_NAV_NEXT);
    EXPECT_EQ(TheMonthView()->ShownMonth(), 4);
    EXPECT_EQ(planner->Date().day, 19);
}

TEST_F(MainFrameCommands, FontCommandLaysTheWindowOutForTheNewFontOnce)
{
    ASSERT_NE(StartFrame(), nullptr);
    ASSERT_TRUE(StartSettled());
    LOGFONTA chosen = FontDescription(MonthViewFontObject()->Get());
    chosen.lfHeight = -30;
    m_seams.fonts.push_back({true, chosen});
    WindowWatch watch(m_frame->Handle());
    ASSERT_TRUE(watch.Hooked());

    Command(ID_PREFERENCES_FONT);
    EXPECT_EQ(MonthFontHeight(), -30);
    EXPECT_EQ(store::TheSettings().MonthViewFont.lfHeight, -30);
    ExpectLaidOut(6);
    // The layout's own size events leave the chosen font alone. Nothing is
    // to follow: a short pump gives a wrongly armed re-layout (5 ms) the
    // time to show.
    gui::PumpFor(200);
    EXPECT_EQ(MonthFontHeight(), -30);
    EXPECT_EQ(g_hides, 0);
    EXPECT_EQ(g_relayoutTicks, 0);
    EXPECT_TRUE(IsWindowVisible(m_frame->Handle()));

    // Cancel in the font dialog changes nothing.
    m_seams.fonts.push_back({false, LOGFONTA{}});
    Command(ID_PREFERENCES_FONT);
    EXPECT_EQ(MonthFontHeight(), -30);
}

TEST_F(MainFrameCommands, FontCommandChangesTheMonthFont)
{
    ASSERT_NE(StartFrame(), nullptr);
    ASSERT_TRUE(StartSettled());
    CLorvoCalView* view = TheMonthView();
    LOGFONTA chosen = FontDescription(MonthViewFontObject()->Get());
    chosen.lfHeight = -26;
    m_seams.fonts.push_back({true, chosen});
    Command(ID_PREFERENCES_FONT);
    EXPECT_EQ(-26, FontDescription(MonthViewFontObject()->Get()).lfHeight);
    EXPECT_EQ(-26, store::TheSettings().MonthViewFont.lfHeight);
    // The command had the view skip two size events: the two of the layout
    // that followed it, which leave the chosen font as it is.
    EXPECT_EQ(0, view->SizeEventsToSkip());
    // The derived fonts follow: italic weekdays, a heavier title.
    LOGFONTA weekday = FontDescription(view->WeekdayFont());
    LOGFONTA title = FontDescription(view->TitleFont());
    EXPECT_EQ(1, weekday.lfItalic);
    EXPECT_EQ(-26, weekday.lfHeight);
    EXPECT_EQ(static_cast<LONG>(chosen.lfWeight * 1.7f), title.lfWeight);

    // Cancel changes nothing.
    m_seams.fonts.push_back({false, LOGFONTA{}});
    Command(ID_PREFERENCES_FONT);
    EXPECT_EQ(-26, FontDescription(MonthViewFontObject()->Get()).lfHeight);
    EXPECT_TRUE(::IsWindowEnabled(view->Handle()));
}

TEST_F(MainFrameCommands, WideningTheMainWindowRescalesTheFontInOneCycle)
{
    ASSERT_NE(StartFrame(), nullptr);
    ASSERT_TRUE(StartSettled());
    const LONG before = MonthFontHeight();
    WindowWatch watch(m_frame->Handle());
    ASSERT_TRUE(watch.Hooked());

    // The user drags the right edge out by half the width.
    RECT r = m_frame->WindowRect();
    SetWindowPos(m_frame->Handle(), nullptr, 0, 0, (r.right - r.left) * 3 / 2, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(gui::PumpUntil([] { return g_relayoutTicks > 0; }, 5000));
    ASSERT_TRUE(gui::PumpUntil([&] { return IsWindowVisible(m_frame->Handle()) != 0; }, 5000));
    // No second cycle may follow: a short pump gives one the time to start.
    gui::PumpFor(200);

    const LONG after = MonthFontHeight();
    EXPECT_LT(after, before * 5 / 4);  // heights are negative: about 1.5 times larger
    EXPECT_EQ(store::TheSettings().MonthViewFont.lfHeight, after);
    // Hidden once, laid out once: the re-layout starts no second cycle.
    EXPECT_EQ(g_hides, 1);
    EXPECT_EQ(g_relayoutTicks, 1);
    ExpectLaidOut(2);
    EXPECT_EQ(TheMonthView()->ClientRect().right, m_frame->ClientRect().right);

    // Dragging only the bottom edge leaves the font as it is.
    r = m_frame->WindowRect();
    SetWindowPos(m_frame->Handle(), nullptr, 0, 0, r.right - r.left, r.bottom - r.top + 40,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    gui::PumpFor(200);  // nothing is to happen: time for a wrong re-layout to show
    EXPECT_EQ(MonthFontHeight(), after);
    EXPECT_EQ(g_hides, 1);
    EXPECT_EQ(g_relayoutTicks, 1);
}

TEST_F(MainFrameCommands, ShowingTheWindowFromTheTrayKeepsTheFont)
{
    ASSERT_NE(StartFrame(), nullptr);
    ASSERT_TRUE(StartSettled());
    const LONG before = MonthFontHeight();
    SendMessageA(m_frame->Handle(), WM_COMMAND, ID_TRAY_HIDE, 0);
    SendMessageA(m_frame->Handle(), WM_COMMAND, ID_TRAY_SHOW, 0);
    gui::PumpFor(200);  // the font is to stay: time for a wrong rescale to show
    EXPECT_TRUE(IsWindowVisible(m_frame->Handle()));
    EXPECT_EQ(MonthFontHeight(), before);
    ExpectLaidOut(6);
}

TEST_F(MainFrameCommands, BackgroundCommandShowsAndRemovesTheImage)
{
    ASSERT_NE(StartFrame(), nullptr);
    const COLORREF green = RGB(10, 200, 30);
    const std::string path = DataPath("green.bmp");
    ASSERT_TRUE(shelltest::WriteBitmapFile(path, 64, 64, green));
    // A point of the weekday row that no text or frame covers.
    auto corner = [] {
        HDC dc = GetDC(TheMonthView()->Handle());
        COLORREF c = GetPixel(dc, 1, TheMonthView()->CellHeight() + 1);
        ReleaseDC(TheMonthView()->Handle(), dc);
        return c;
    };

    {
        gui::MessageScript noQuestion;  // no image yet: the file dialog at once
        m_seams.openFiles.push_back({true, path});
        Command(ID_PREFERENCES_BACKGROUND);
    }
    EXPECT_EQ(std::string(store::TheSettings().MonthBackgroundPath), path);
    EXPECT_NE(store::TheSettings().MonthBackgroundBitmap, 0u);
    UpdateWindow(TheMonthView()->Handle());
    EXPECT_EQ(corner(), green);

    {
        gui::MessageScript remove{{"Select a new image - press Yes.\nRemove the current image - press No.", IDNO}};
        Command(ID_PREFERENCES_BACKGROUND);
    }
    EXPECT_STREQ(store::TheSettings().MonthBackgroundPath, "none");
    EXPECT_EQ(store::TheSettings().MonthBackgroundBitmap, 0u);
    UpdateWindow(TheMonthView()->Handle());
    EXPECT_EQ(corner(), store::TheSettings().ColorBackground);
}

TEST_F(MainFrameCommands, MenuOffersWhatTheProgramServes)
{
    ASSERT_NE(StartFrame(), nullptr);
    HMENU bar = GetMenu(m_frame->Handle());
    HMENU file = GetSubMenu(bar, 0);
    HMENU preferences = GetSubMenu(file, 0);
    HMENU view = GetSubMenu(bar, 1);
    ASSERT_TRUE(preferences && view);
    SendMessageA(m_frame->Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(preferences), 0);
    SendMessageA(m_frame->Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(view), 1);
    struct Case {
        HMENU menu;
        UINT id;
        bool greyed;
    } cases[] = {
        {preferences, ID_PREFERENCES_FONT, false},
        {preferences, ID_PREFERENCES_BACKGROUND, false},
        {view, ID_VIEW_THISMONTH, false},
        {view, ID_VIEW_TODAY, false},
        {view, ID_VIEW_YEAR, false},
        {view, ID_VIEW_WEEK, false},
        {view, ID_VIEW_TODOLIST, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ((GetMenuState(c.menu, c.id, MF_BYCOMMAND) & MF_GRAYED) != 0, c.greyed) << c.id;
}

// Timer and Sounds are reached from the running program's menu, and each
// opens its own dialog; their prompt strings are in the string table.
TEST_F(MainFrameCommands, TimerAndSoundsOpenTheirDialogsFromTheMenu)
{
    ASSERT_NE(StartFrame(), nullptr);
    HMENU file = GetSubMenu(GetMenu(m_frame->Handle()), 0);
    HMENU preferences = GetSubMenu(file, 0);
    ASSERT_TRUE(file && preferences);
    SendMessageA(m_frame->Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
    SendMessageA(m_frame->Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(preferences), 0);
    struct Case {
        HMENU menu;
        UINT command;
        UINT dialog;
        const char* prompt;
    } cases[] = {
        {file, ID_FILE_TIMER, IDD_COUNTDOWN_TIMER, "Set a single timer"},
        {preferences, ID_PREFERENCES_SOUNDS, IDD_SOUNDS, "Choose sounds"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetMenuState(c.menu, c.command, MF_BYCOMMAND) & MF_GRAYED, 0u) << c.command;
        char prompt[64] = {};
        LoadStringA(fw::App::Instance(), c.command, prompt, sizeof prompt);
        EXPECT_STREQ(prompt, c.prompt);
        bool opened = false;
        {
            gui::DialogScript script;
            script.Expect(c.dialog, [&](fw::Dialog& d) {
                opened = true;
                gui::Click(d.Handle(), IDCANCEL);
            });
            Command(c.command);
        }
        EXPECT_TRUE(opened) << c.command;
    }
}

}  // namespace

/*
 * Sets up the month-view tests: a host frame created once and kept for every test, a new month
 * view placed in it for each test, an appointment store held in a function static and emptied
 * before each test, a fixed zero-offset zone, and a clock frozen at 12 June 2024 10:15 UTC. SetUp
 * passes these to the test environment before any window exists. It then sizes the frame to the
 * view with LayoutForView, shows the frame without activating it if it is hidden, and shows June
 * 2024. TearDown deletes only the view and restores the environment. The frame answers the
 * re-layout timer as the main frame does, and it counts re-layouts and hides for the tests to
 * check.
 */
#include "tests/gui/monthview/MonthViewFixture.h"

#include "store/TimerIds.h"
#include "tests/gui/harness/Pump.h"

namespace monthtest {

namespace {

// Every test reads the time from here: FixedClock returns whatever SetNow last stored, so time
// does not move during a test.
int64_t g_now = 0;
int64_t FixedClock() { return g_now; }

// OnTimer answers only this id and ignores every other timer.
constexpr UINT_PTR kRelayoutTimer = store::FixedTimerId(store::FixedTimer::Relayout);

}  // namespace

int64_t Utc(int year, int month, int day, int hour, int minute)
{
    // Adds no zone offset: the day count times 86400, plus hour*3600 + minute*60. For example,
    // 10:15 adds 36000 + 900 = 36900 seconds to the start of its day.
    return fw::civil::DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60;
}

void HostFrame::LayoutForView()
{
    // Both sizes stay 0 when there is no month view, which leaves a client area of 2 by 2 pixels.
    int w = 0, h = 0;
    {
        fw::ClientDC dc(Handle());
        if (CLorvoCalView* view = TheMonthView())
            view->GetMonthViewSize(dc, &w, &h);
    }
    // AdjustWindowRectEx turns the wanted client size into an outer window size, using the frame's
    // current style and extended style and no menu.
    RECT r{0, 0, w + 2, h + 2};
    ::AdjustWindowRectEx(&r, static_cast<DWORD>(::GetWindowLongPtrA(Handle(), GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongPtrA(Handle(), GWL_EXSTYLE)));
    ::SetWindowPos(Handle(), nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void HostFrame::OnTimer(UINT_PTR id)
{
    if (id != kRelayoutTimer)
        return;
    // The timer fires once: it is stopped before the layout, so only this tick counts.
    KillTimer(id);
    ++relayouts;
    LayoutForView();
    // A second kill after the layout removes any timer of this id set while the resize ran, so one
    // tick gives exactly one re-layout.
    KillTimer(id);
    ::ShowWindow(Handle(), SW_RESTORE);
}

void HostFrame::OnShowWindow(bool show, UINT status)
{
    // Only hides are counted. The widening test expects exactly one hide for each re-layout cycle.
    if (!show)
        ++hides;
    fw::FrameWindow::OnShowWindow(show, status);
}

void MonthViewTest::SetNow(int64_t seconds) { g_now = seconds; }

// One frame serves every test (under Wine without a window manager every
// hide of a framed window waits two seconds for the unmap); each test has a
// month view of its own.
HostFrame* MonthViewTest::frame = nullptr;
CLorvoCalView* MonthViewTest::view = nullptr;

store::All_Appointments& MonthViewTest::Store()
{
    static store::All_Appointments all;
    return all;
}

void MonthViewTest::ClearStore()
{
    // Deletes every year from 1970 through 2037, so nothing an earlier test added is left in the
    // shared store.
    for (int year = 1970; year <= 2037; ++year)
        Store().DeleteYear(year);
}

store::An_Appointment& MonthViewTest::AddEntry(int year, int month, int day, int hour, int minute,
                                               const std::string& text, bool noHighlight)
{
    // The entry is built on the heap with the store passed in. The fixture keeps no pointer to it
    // and never deletes it; ClearStore's year deletes are what empty the store.
    auto* e = new store::An_Appointment(Store());
    e->SetDateTimeText(year, month, day, hour, minute, text);
    // The time is recomputed after the date and text are set, and before the highlight flag and
    // colour are filled in.
    e->RecomputeTime();
    e->m_noHighlight = noHighlight ? 1 : 0;
    // Each entry gets the text colour from the settings, so only the highlight flag tells marked
    // days from quiet ones.
    e->m_color = store::TheSettings().ColorText;
    return *e;
}

void MonthViewTest::SetUp()
{
    static shell::Win32StoreHost host;
    m_env.UseStoreHost(&host);
    m_env.UseStore(&Store());
    m_env.UseTimeZone(&Zone());
    // Now is stored before the default settings are built, because SetDefaultSettings receives
    // g_now.
    SetNow(Utc(2024, 6, 12, 10, 15));
    m_env.UseClock(&FixedClock);
    store::SetDefaultSettings(store::TheSettings(), g_now);

    // The frame is created only on the first SetUp and is reused after that.
    if (frame == nullptr) {
        frame = new HostFrame;
        ASSERT_TRUE(
            frame->CreateEx(0, nullptr, "LorvoCal", WS_BORDER | WS_SYSMENU | WS_THICKFRAME, 40, 40, 300, 300, nullptr));
    }
    view = new CLorvoCalView;
    // Creates the view as a 10 by 10 child. LayoutForView below gives the frame its real size.
    ASSERT_TRUE(view->CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, frame->Handle()));
    frame->SetView(view);
    // The tests begin with an empty store.
    ClearStore();
    // Clears any size-event skipping left over from an earlier test, so the layout below reaches
    // the view.
    view->SkipSizeEvents(0);
    frame->LayoutForView();
    // Shows the frame again when an earlier test hid it, for example with Escape.
    if (!::IsWindowVisible(frame->Handle()))
        ::ShowWindow(frame->Handle(), SW_SHOWNOACTIVATE);
    gui::PumpPending();
    Show(2024, 6);
}

void MonthViewTest::TearDown()
{
    HideDaySummary();
    // Only the view is destroyed; the frame and the store stay for the next test.
    delete view;
    view = nullptr;
    gui::PumpPending();
    m_env.Restore();
}

const fw::FixedOffsetZone& MonthViewTest::Zone()
{
    // A zero offset, so the seconds from Utc are also local times.
    static const fw::FixedOffsetZone utc(0);
    return utc;
}

void MonthViewTest::Show(int year, int month) { view->ShowMonth(year, month); }

void MonthViewTest::LeftClick(POINT p)
{
    // Down and up are sent one after the other at the same point, both handled before SendMessageA
    // returns.
    const LPARAM at = MAKELPARAM(p.x, p.y);
    ::SendMessageA(ViewWindow(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageA(ViewWindow(), WM_LBUTTONUP, 0, at);
}

void MonthViewTest::RightClick(POINT p)
{
    const LPARAM at = MAKELPARAM(p.x, p.y);
    ::SendMessageA(ViewWindow(), WM_RBUTTONDOWN, MK_RBUTTON, at);
    ::SendMessageA(ViewWindow(), WM_RBUTTONUP, 0, at);
}

void MonthViewTest::Hover(POINT p) { ::SendMessageA(ViewWindow(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y)); }

}  // namespace monthtest

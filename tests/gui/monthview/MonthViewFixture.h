// A real month view inside a small frame that stands in for the main frame:
// it lays the window out for the view's font and answers the re-layout
// timer as the main frame does.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "fw/core/LocalTime.h"
#include "fw/win/Frame.h"
#include "shell/FastView.h"
#include "shell/LorvoCalView.h"
#include "shell/Win32StoreHost.h"
#include "store/All_Appointments.h"
#include "store/SettingsRecord.h"
#include "tests/gui/harness/TestEnvironment.h"

namespace monthtest {

// Seconds of a UTC moment (the tests run in a fixed zone).
int64_t Utc(int year, int month, int day, int hour, int minute);

class HostFrame : public fw::FrameWindow {
public:
    // Client area = the view's size plus 2 pixels each way, as the main
    // frame's re-layout leaves it.
    void LayoutForView();
    int relayouts = 0;
    int hides = 0;

protected:
    void OnTimer(UINT_PTR id) override;
    void OnShowWindow(bool show, UINT status) override;
};

class MonthViewTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows year/month and draws it.
    void Show(int year, int month);
    POINT CentreOf(const RECT& r) const { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    void LeftClick(POINT p);
    void RightClick(POINT p);
    void Hover(POINT p);

    HWND ViewWindow() const { return view->Handle(); }
    int W() const { return view->CellWidth(); }
    int H() const { return view->CellHeight(); }

    static void SetNow(int64_t seconds);
    // A new entry in the store (not highlighted when quiet).
    static store::An_Appointment& AddEntry(int year, int month, int day, int hour, int minute, const std::string& text,
                                           bool noHighlight = false);
    static void ClearStore();
    static store::All_Appointments& Store();

    static const fw::FixedOffsetZone& Zone();
    static HostFrame* frame;
    static CLorvoCalView* view;

    gui::TestEnvironment m_env;
};

}  // namespace monthtest

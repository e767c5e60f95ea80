// The main window's showing, hiding and placing: where it stands from the
// settings, its size from the month view, its place above or beside the
// task bar, and its position kept at every move.
#include "shell/MainFrame.h"

#include "fw/win/Gdi.h"
#include "menukit/MenuKit.h"
#include "shell/LorvoCalView.h"
#include "store/SettingsRecord.h"
#include "ui/SoundPlayers.h"

namespace {

// SetWindowPos that also ends the top-most state when asked to. Under Wine
// an owned window that lies just above its owner stays top-most through
// HWND_NOTOPMOST (its place is kept above the owner); without the owner
// for that one call it does not, and the owner is given back at once.
void PlaceInZOrder(HWND hwnd, HWND order, int x, int y, int cx, int cy, UINT flags)
{
    SetWindowPos(hwnd, order, x, y, cx, cy, flags);
    if (order != HWND_NOTOPMOST || !(GetWindowLongPtrA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST))
        return;
    HWND owner = GetWindow(hwnd, GW_OWNER);
    SetWindowLongPtrA(hwnd, GWLP_HWNDPARENT, 0);
    SetWindowPos(hwnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowLongPtrA(hwnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
}

}  // namespace

void CMainFrame::OnSysCommand(UINT cmd, LPARAM lParam)
{
    (void)lParam;
    if (cmd == SC_MINIMIZE || (cmd == SC_CLOSE && store::CloseHidesMainWindow(store::TheSettings()))) {
        HideToTray();
        return;
    }
    Default();
}

void CMainFrame::OnActivate(UINT state, HWND other, bool minimized)
{
    fw::FrameWindow::OnActivate(state, other, minimized);
    if (minimized)
        HideToTray();
}

void CMainFrame::OnMove(int x, int y)
{
    fw::FrameWindow::OnMove(x, y);
    // The moves of the window's creation and first layout keep the saved
    // position.
    if (++m_moveCount <= 3)
        return;
    RECT r = WindowRect();
    fw::ClientDC dc(Handle());
    int screenW = GetDeviceCaps(dc, HORZRES);
    int screenH = GetDeviceCaps(dc, VERTRES);
    int left = r.left < 0 || r.left > screenW ? 0 : r.left;
    int top = r.top < 0 || r.top > screenH ? 0 : r.top;
    store::TheSettings().MainWindowPos.left = left;
    store::TheSettings().MainWindowPos.top = top;
}

void CMainFrame::OnPaint()
{
    {
        fw::PaintDC dc(Handle());
    }
    // The single-instance search finds the window by this text.
    SetWindowTextA(Handle(), kMainWindowTitle);
}

void CMainFrame::PlaceFromSettings(int& x, int& y, int screenW, int screenH, const RECT& r, bool keepOnScreen) const
{
    x = store::TheSettings().MainWindowPos.left;
    y = store::TheSettings().MainWindowPos.top;
    if (x < 0 || x > screenW - 50)
        x = 0;
    if (y < 0 || y > screenH - 50)
        y = 0;
    if (y < 10)
        y = 0;
    if (x < 10)
        x = 0;
    if (keepOnScreen) {
        int height = r.bottom - r.top;
        int width = r.right - r.left;
        if (y > screenH - height - 10)
            y = screenH - height;
        if (x > screenW - width - 10)
            x = screenW - width;
    }
}

void CMainFrame::LayoutMainWindow()
{
    // The first layout leaves the window not top-most; every later one makes
    // it top-most exactly when the settings ask for it. The window comes to
    // the top of its band at once, but is made top-most only when it is to
    // stay so: an owned window that was made top-most on the way is not
    // always made not top-most again (Wine keeps it above its owner).
    HWND order = !m_firstLayout && store::TheSettings().AlwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST;
    MainWindowLayout layout;
    layout.keepOnScreen = !m_firstLayout && menukit::QueryWindowsGeneration() < 9;
    layout.decidesParking = true;
    layout.sizingOrder = order == HWND_TOPMOST ? HWND_TOPMOST : HWND_TOP;
    layout.order = order;
    layout.roomBelowMonthView = 6;
    layout.frameExtraCountsRoom = true;
    PlaceMainWindow(layout);
    m_firstLayout = false;
}

void CMainFrame::RestoreMainWindowLayout()
{
    MainWindowLayout layout;
    layout.keepOnScreen = true;
    layout.decidesParking = false;
    layout.sizingOrder = HWND_NOTOPMOST;
    layout.order = store::TheSettings().AlwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST;
    layout.roomBelowMonthView = 2;
    layout.frameExtraCountsRoom = false;
    PlaceMainWindow(layout);
}

void CMainFrame::PlaceMainWindow(const MainWindowLayout& layout)
{
    fw::ClientDC dc(Handle());
    int w = 0, h = 0;
    if (CLorvoCalView* view = MonthView())
        view->GetMonthViewSize(dc, &w, &h);
    RECT r = WindowRect();
    int x, y;
    PlaceFromSettings(x, y, GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES), r, layout.keepOnScreen);
    if (layout.decidesParking) {
        m_mainWindowParked = m_firstLayout && store::TheSettings().StartMinimized;
        if (m_mainWindowParked)
            x = 5000;
    }
    SetWindowPos(Handle(), layout.sizingOrder, x, y, w, h, SWP_FRAMECHANGED);
    RECT c = ClientRect();
    int frameWidth = w - c.right;
    int frameHeight = h - c.bottom;
    m_frameExtraHeight = frameHeight + (layout.frameExtraCountsRoom ? layout.roomBelowMonthView : 0);
    PlaceInZOrder(Handle(), layout.order, x, y, w + frameWidth + 2, h + frameHeight + layout.roomBelowMonthView,
                  SWP_FRAMECHANGED);
}

void CMainFrame::ShowMainWindow()
{
    PlayClickSound();
    // The size events of the restore must not rescale the month font.
    if (MonthView())
        MonthView()->SkipSizeEvents(2);
    ShowWindow(Handle(), SW_RESTORE);
    BringWindowToTop(Handle());
    SetActiveWindow(Handle());
    LayoutMainWindow();
}

void CMainFrame::ActivateMainFrame() { SetActiveWindow(Handle()); }

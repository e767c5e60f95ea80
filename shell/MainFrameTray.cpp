// The main frame's icon in the notification area: its picture of the day,
// its tip, its menu and its clicks.
#include "shell/MainFrame.h"

#include "fw/core/LocalTime.h"
#include "fw/win/App.h"
#include "fw/win/ModalGuard.h"
#include "res/resource.h"
#include "shell/LorvoCalView.h"
#include "shell/TrayIcon.h"
#include "shell/rules/TrayTip.h"
#include "store/SettingsRecord.h"
#include "ui/SoundPlayers.h"

namespace {

// The local day of the month, or 0 when the local time cannot be computed. That 0 is stored in
// m_trayDay and also picks the icon.
int TodaysDay()
{
    try {
        return fw::LocalTime::Now().Day();
    } catch (const fw::DateTimeError&) {
        return 0;
    }
}

}  // namespace

void CMainFrame::UpdateTrayIcon(bool modify)
{
    // The whole record is cleared first, so nothing from an earlier call reaches the shell. The
    // tip goes back to the fixed text until the next hover rebuilds it.
    m_trayIcon = {};
    // The size of the record as the shell of Windows 2000 and later knows
    // it (504 bytes in the 32-bit program).
    m_trayIcon.cbSize = NOTIFYICONDATAA_V3_SIZE;
    m_trayIcon.hWnd = Handle();
    m_trayIcon.uID = kTrayIconId;
    m_trayIcon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_trayIcon.uCallbackMessage = kTrayCallbackMessage;
    // RenewTrayIconForToday compares the current day with this value. For example, an icon made on
    // the 14th keeps m_trayDay at 14 until the first clock tick of the 15th, when the two differ
    // and the icon is modified.
    m_trayDay = TodaysDay();
    int resource = shell::tray::IconResourceForDay(m_trayDay);
    m_trayIcon.hIcon = static_cast<HICON>(
        LoadImageA(fw::App::Instance(), MAKEINTRESOURCEA(resource), IMAGE_ICON, 16, 16, LR_SHARED));
    lstrcpynA(m_trayIcon.szTip, "Lorvo Calendar", sizeof m_trayIcon.szTip);
    // The next hover builds the tip again, in this second too.
    m_tipBuilt = false;
    // NIM_MODIFY updates an icon that has already been added; NIM_ADD is used for the first one.
    Shell_NotifyIconA(modify ? NIM_MODIFY : NIM_ADD, &m_trayIcon);
}

void CMainFrame::RenewTrayIconForToday()
{
    // While the date cannot be read, both sides are 0, so the icon is left alone until the date
    // can be read again.
    if (TodaysDay() != m_trayDay)
        UpdateTrayIcon(true);
}

void CMainFrame::RebuildTrayTip()
{
    int64_t now = fw::CurrentTimeSeconds();
    // At most once per second of the clock, however often the mouse moves.
    if (m_tipBuilt && now == m_lastTrayTipTime)
        return;
    m_tipBuilt = true;
    m_lastTrayTipTime = now;

    // The first entry after the current second, or null when there is none; BuildTip then gets a
    // null pointer instead of an entry.
    const store::An_Appointment* e = m_store.FindFirstAfter(static_cast<int32_t>(now));
    std::string tip;
    if (e) {
        shell::tray::NextEntry next;
        next.year = e->m_year;
        next.month = e->m_month;
        next.day = e->m_day;
        next.hour = e->m_hour;
        next.minute = e->m_minute;
        next.occurrence = e->m_time;
        next.text = e->m_text;
        tip = shell::tray::BuildTip(&next, now, store::TheSettings().MilitaryTime != 0);
    } else {
        tip = shell::tray::BuildTip(nullptr, now, store::TheSettings().MilitaryTime != 0);
    }
    tip = shell::tray::CutTip(tip);
    // lstrcpynA still cuts the copy to the size of szTip and ends it with a terminating zero.
    lstrcpynA(m_trayIcon.szTip, tip.c_str(), sizeof m_trayIcon.szTip);
    Shell_NotifyIconA(NIM_MODIFY, &m_trayIcon);
}

bool CMainFrame::IsParked() const { return m_mainWindowParked; }

void CMainFrame::ShowTrayMenu()
{
    HMENU menu = CreatePopupMenu();
    if (!menu)
        return;
    // A parked window is visible but stands off the screen at x = 5000, so it counts as hidden and
    // the menu offers Show.
    bool shown = IsWindowVisible(Handle()) && !m_mainWindowParked;
    if (shown)
        AppendMenuA(menu, MF_STRING, ID_TRAY_HIDE, "&Hide");
    else
        AppendMenuA(menu, MF_STRING, ID_TRAY_SHOW, "&Show");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, ID_VIEW_YEAR, "&Year");
    AppendMenuA(menu, MF_STRING, ID_VIEW_WEEK, "&Week");
    AppendMenuA(menu, MF_STRING, ID_VIEW_TODOLIST, "To &Do List");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, ID_VIEW_TODAY, "&Today");

    POINT pt;
    GetCursorPos(&pt);
    if (IsWindowVisible(Handle()) && MonthView())
        MonthView()->RequestRepaint();
    // Without the foreground the menu would not close on a click elsewhere.
    SetForegroundWindow(Handle());
    HWND self = Handle();
    {
        fw::ModalGuard guard(*this);
        TrackPopupMenu(menu, TPM_RIGHTBUTTON, pt.x, pt.y, 0, self, nullptr);
    }
    // Makes the window handle one more message after the menu's loop, so the next right click
    // opens the menu again instead of closing it at once.
    PostMessageA(self, WM_NULL, 0, 0);
    DestroyMenu(menu);
}

void CMainFrame::HideToTray()
{
    PlayClickSound();
    ShowWindow(Handle(), SW_HIDE);
}

void CMainFrame::OnTrayNotify(UINT iconId, UINT mouseMessage)
{
    if (iconId != kTrayIconId)
        return;
    switch (mouseMessage) {
    case WM_LBUTTONDOWN:
        // A left click toggles the window: a shown window hides to the tray, while a hidden or
        // parked one loses its parking and is shown and laid out again.
        if (IsWindowVisible(Handle()) && !m_mainWindowParked) {
            HideToTray();
        } else {
            m_mainWindowParked = false;
            ShowMainWindow();
        }
        break;
    case WM_RBUTTONDOWN:
        ShowTrayMenu();
        break;
    case WM_MOUSEMOVE:
        // Every hover asks for the tip; RebuildTrayTip rebuilds it at most once per second.
        RebuildTrayTip();
        break;
    default:
        break;
    }
}

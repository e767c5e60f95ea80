// The main frame's openers of the week and year views: each exists at most
// once, comes forward when asked for again, and is owned by the main window
// through the month view.
#include "fw/core/LocalTime.h"
#include "fw/win/Gdi.h"
#include "planner/ViewWeek.h"
#include "planner/ViewYear.h"
#include "shell/LorvoCalView.h"
#include "shell/MainFrame.h"
#include "ui/SoundPlayers.h"

void CMainFrame::OpenYearView()
{
    PlayClickSound();
    if (ViewYear* open = TheYearView()) {
        SetActiveWindow(open->Handle());
        ShowWindow(open->Handle(), SW_RESTORE);
        return;
    }
    fw::LocalTime now;
    if (!LocalNow(now))
        return;
    auto* view = new ViewYear;
    fw::ClientDC dc(Handle());
    if (!view->Create(dc, now.Year()))
        delete view;
}

void CMainFrame::OpenWeekView(ViewWeek* week, int year, int month, int day)
{
    if (day > 31)
        return;
    PlayClickSound();
    if (week) {
        week->GoToDate(year, month, day);
        SetActiveWindow(week->Handle());
        ShowWindow(week->Handle(), SW_RESTORE);
        return;
    }
    auto* view = new ViewWeek;
    fw::ClientDC dc(Handle());
    if (!view->Create(dc, year, month, day))
        delete view;
}

void CMainFrame::OpenWeekViewToday(ViewWeek* week)
{
    fw::LocalTime now;
    if (LocalNow(now))
        OpenWeekView(week, now.Year(), now.Month(), now.Day());
}

void CMainFrame::OnViewWeek() { OpenWeekViewToday(TheWeekView()); }

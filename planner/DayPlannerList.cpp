#include "planner/DayPlannerList.h"

#include "planner/AppointBook2.h"

namespace {
// The open planners, oldest first; only the first MaxOpenDayPlanners are used.
AppointBook2* OpenDayPlanners[kDayPlannerSlots] = {};
int g_plannerModalFlag = 0;
bool g_shuttingDown = false;

// Moves the planners after an emptied slot up, so the oldest stays first.
void CompactDayPlannerList()
{
    int to = 0;
    for (int from = 0; from < MaxOpenDayPlanners; ++from)
        if (OpenDayPlanners[from])
            OpenDayPlanners[to++] = OpenDayPlanners[from];
    for (; to < MaxOpenDayPlanners; ++to)
        OpenDayPlanners[to] = nullptr;
}
}  // namespace

int PlannerModalFlag() { return g_plannerModalFlag; }

void SetPlannerModalFlag(int flag) { g_plannerModalFlag = flag; }

bool RegisterDayPlanner(AppointBook2* planner)
{
    for (int i = 0; i < MaxOpenDayPlanners; ++i) {
        if (!OpenDayPlanners[i]) {
            OpenDayPlanners[i] = planner;
            return true;
        }
    }
    return false;
}

AppointBook2* FindDayPlanner(int year, int month, int day)
{
    for (int i = 0; i < MaxOpenDayPlanners; ++i) {
        AppointBook2* p = OpenDayPlanners[i];
        if (p && p->m_year == year && p->m_month == month && p->m_day == day)
            return p;
    }
    return nullptr;
}

void UnregisterDayPlanner(AppointBook2* planner)
{
    for (int i = 0; i < MaxOpenDayPlanners; ++i)
        if (OpenDayPlanners[i] == planner)
            OpenDayPlanners[i] = nullptr;
    CompactDayPlannerList();
}

AppointBook2* DayPlannerAt(int slot)
{
    return slot >= 0 && slot < MaxOpenDayPlanners ? OpenDayPlanners[slot] : nullptr;
}

bool CloseOldestDayPlanner()
{
    for (int i = 0; i < MaxOpenDayPlanners; ++i) {
        AppointBook2* p = OpenDayPlanners[i];
        // A planner whose own dialog runs would be destroyed under it.
        if (!p || p->IsBusy())
            continue;
        UnregisterDayPlanner(p);
        if (IsWindow(p->Handle()))
            p->DestroyWindow();
        else
            delete p;
        return true;
    }
    return false;
}

void CloseAllDayPlanners()
{
    g_shuttingDown = true;
    for (int i = 0; i < MaxOpenDayPlanners; ++i) {
        AppointBook2* p = OpenDayPlanners[0];
        if (!p)
            break;
        UnregisterDayPlanner(p);
        if (IsWindow(p->Handle()))
            p->DestroyWindow();
    }
}

void ClearDayPlannerList()
{
    for (AppointBook2*& p : OpenDayPlanners)
        p = nullptr;
    g_shuttingDown = false;  // a new month view: a new run
}

void BeginDayPlannerShutdown() { g_shuttingDown = true; }

bool DayPlannersShuttingDown() { return g_shuttingDown; }

bool OpenDayPlannerFor(int year, int month, int day, HWND monthView, HFONT monthViewFont)
{
    if (AppointBook2* open = FindDayPlanner(year, month, day)) {
        if (IsWindow(open->Handle())) {
            SetActiveWindow(open->Handle());
            ShowWindow(open->Handle(), SW_RESTORE);
            return false;
        }
        // Its window is gone, so nothing else will delete it: forget it and
        // open the date afresh.
        UnregisterDayPlanner(open);
        delete open;
    }
    AppointBook2* planner = new AppointBook2();
    bool closedOldest = false;
    if (!RegisterDayPlanner(planner)) {
        closedOldest = CloseOldestDayPlanner();
        if (!closedOldest || !RegisterDayPlanner(planner)) {
            // Every open planner is busy with a dialog of its own.
            delete planner;
            return false;
        }
    }
    HDC dc = GetDC(monthView);
    // A failed creation deletes the planner, which leaves the list.
    planner->Create(year, month, day, monthViewFont, dc);
    ReleaseDC(monthView, dc);
    return closedOldest;
}

/*
 * Keeps the open day planners in a fixed array that is packed to the front after every removal, so
 * index 0 is the oldest. Open either brings forward the planner already showing a date or creates
 * a new one. When the list is full, it first closes the oldest planner that is not busy. The modal
 * scope sets a flag that every planner checks through the host's list.
 */
#include "planner/DayPlannerList.h"

#include "planner/AppointBook2.h"
#include "planner/PlannerHost.h"

namespace planner {

// The destructor asks the host again rather than keeping this list, so it resets whichever list
// stands when the scope ends.
PlannerModalScope::PlannerModalScope() { ThePlannerHost().DayPlanners().SetPlannerModalFlag(1); }
PlannerModalScope::~PlannerModalScope() { ThePlannerHost().DayPlanners().SetPlannerModalFlag(0); }

// Stable packing. For example, [null, B] becomes [B, null], so the order of opening survives a
// removal.
void DayPlannerList::Compact()
{
    int to = 0;
    for (int from = 0; from < MaxOpenDayPlanners; ++from)
        if (m_planners[from])
            m_planners[to++] = m_planners[from];
    for (; to < MaxOpenDayPlanners; ++to)
        m_planners[to] = nullptr;
}

bool DayPlannerList::Register(AppointBook2* planner)
{
    // Because the list stays packed, the first empty slot is right after the newest planner, which
    // keeps the list oldest first.
    for (int i = 0; i < MaxOpenDayPlanners; ++i) {
        if (!m_planners[i]) {
            m_planners[i] = planner;
            return true;
        }
    }
    return false;
}

AppointBook2* DayPlannerList::Find(int year, int month, int day) const
{
    for (int i = 0; i < MaxOpenDayPlanners; ++i) {
        AppointBook2* p = m_planners[i];
        if (p && p->ShowsDate(year, month, day))
            return p;
    }
    return nullptr;
}

void DayPlannerList::Unregister(AppointBook2* planner)
{
    // Clears every slot holding the pointer, so a duplicate entry cannot survive.
    for (int i = 0; i < MaxOpenDayPlanners; ++i)
        if (m_planners[i] == planner)
            m_planners[i] = nullptr;
    Compact();
}

AppointBook2* DayPlannerList::At(int slot) const
{
    return slot >= 0 && slot < MaxOpenDayPlanners ? m_planners[slot] : nullptr;
}

// Scanning from index 0 tries the oldest first and falls through to newer ones only while older
// ones are busy.
bool DayPlannerList::CloseOldest()
{
    for (int i = 0; i < MaxOpenDayPlanners; ++i) {
        AppointBook2* p = m_planners[i];
        // A planner whose own dialog runs would be destroyed under it.
        if (!p || p->IsBusy())
            continue;
        // Removed from the list before it is destroyed, so Find and At never return it during or
        // after destruction.
        Unregister(p);
        if (IsWindow(p->Handle()))
            p->DestroyWindow();
        else
            delete p;
        return true;
    }
    return false;
}

void DayPlannerList::CloseAll()
{
    m_shuttingDown = true;
    for (int i = 0; i < MaxOpenDayPlanners; ++i) {
        // Always reads slot 0: Unregister packs the list, so the next planner moves up each time,
        // and the loop bound caps the passes at the list size.
        AppointBook2* p = m_planners[0];
        if (!p)
            break;
        Unregister(p);
        if (IsWindow(p->Handle()))
            p->DestroyWindow();
    }
}

void DayPlannerList::Clear()
{
    for (AppointBook2*& p : m_planners)
        p = nullptr;
    // Resets shutdown as well, so a new run starts with planners that can bring the summary back.
    m_shuttingDown = false;  // a new run
}

bool DayPlannerList::Open(int year, int month, int day, HWND monthView, HFONT monthViewFont)
{
    if (AppointBook2* open = Find(year, month, day)) {
        if (IsWindow(open->Handle())) {
            SetActiveWindow(open->Handle());
            ShowWindow(open->Handle(), SW_RESTORE);
            // False here means no planner was closed. The existing one was only activated and
            // restored.
            return false;
        }
        // Its window is gone, so nothing else will delete it: forget it and
        // open the date afresh.
        Unregister(open);
        delete open;
    }
    AppointBook2* planner = new AppointBook2();
    bool closedOldest = false;
    // Example: two planners are open and a third date is asked for. Register fails, CloseOldest
    // frees slot 0 and packs the list, and the second Register puts the new planner in slot 1.
    if (!Register(planner)) {
        closedOldest = CloseOldest();
        if (!closedOldest || !Register(planner)) {
            // Every open planner is busy with a dialog of its own.
            delete planner;
            return false;
        }
    }
    HDC dc = GetDC(monthView);
    // A failed creation deletes the planner, which leaves the list.
    planner->Create(year, month, day, monthViewFont, dc);
    ReleaseDC(monthView, dc);
    // True only when the oldest planner was closed to make room.
    return closedOldest;
}

}  // namespace planner

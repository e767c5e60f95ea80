// The open day planners: at most two, one per date, oldest first. The list
// is compacted whenever a planner leaves it, so slot 0 always holds the
// planner opened first. The main window's side owns the list and hands it
// out through the planner host (planner/PlannerHost.h).
#pragma once

#include <windows.h>

class AppointBook2;

namespace planner {

constexpr int kDayPlannerSlots = 10;  // reserved; only the first MaxOpenDayPlanners are used
constexpr int MaxOpenDayPlanners = 2;

class DayPlannerList;

// Raises the planners' modal flag for as long as it lives, and lowers it
// however the scope is left: a throw inside the Repeat dialog must not leave
// Reminder, Repeats and Delete dead in every planner. The flag is lowered on
// the list of the host that stands then, which may have changed under the
// dialog's loop.
class PlannerModalScope {
public:
    PlannerModalScope();
    ~PlannerModalScope();
    PlannerModalScope(const PlannerModalScope&) = delete;
    PlannerModalScope& operator=(const PlannerModalScope&) = delete;
};

class DayPlannerList {
public:
    DayPlannerList() = default;
    DayPlannerList(const DayPlannerList&) = delete;
    DayPlannerList& operator=(const DayPlannerList&) = delete;

    // 1 while a planner's Repeat dialog runs: Reminder, Repeats and Delete of
    // every planner then do nothing.
    int PlannerModalFlag() const { return m_plannerModalFlag; }
    void SetPlannerModalFlag(int flag) { m_plannerModalFlag = flag; }

    // Stores the planner in the first empty slot; false when the list is full.
    bool Register(AppointBook2* planner);
    // The planner showing that date, or null.
    AppointBook2* Find(int year, int month, int day) const;
    // Takes the planner out of the list and moves the later ones up.
    void Unregister(AppointBook2* planner);
    // Closes the oldest planner that is not running a dialog of its own;
    // false when every open planner is busy.
    bool CloseOldest();
    // Closes every planner (the end of the month view).
    void CloseAll();
    // Empties the list without closing anything, for a new run.
    void Clear();
    // The planner in slot i (0 = oldest), or null.
    AppointBook2* At(int slot) const;

    // While the program shuts down, closing planners does not bring the day
    // summary back. The main frame calls this before its windows close.
    void BeginShutdown() { m_shuttingDown = true; }
    bool ShuttingDown() const { return m_shuttingDown; }

    // Opens the day planner of a date, or brings the open one forward.
    // monthView is the month view's window (the new planner's parent) and
    // monthViewFont its font. True when the oldest planner had to close to
    // make room.
    bool Open(int year, int month, int day, HWND monthView, HFONT monthViewFont);

private:
    // Moves the planners after an emptied slot up, so the oldest stays first.
    void Compact();

    AppointBook2* m_planners[kDayPlannerSlots] = {};
    int m_plannerModalFlag = 0;
    bool m_shuttingDown = false;
};

}  // namespace planner

// The open day planners: at most two, one per date, oldest first. The list
// is compacted whenever a planner leaves it, so slot 0 always holds the
// planner opened first.
#pragma once

#include <windows.h>

class AppointBook2;

constexpr int kDayPlannerSlots = 10;  // reserved; only the first MaxOpenDayPlanners are used
constexpr int MaxOpenDayPlanners = 2;

// 1 while a planner's Repeat dialog runs: Reminder, Repeats and Delete of
// every planner then do nothing.
int PlannerModalFlag();
void SetPlannerModalFlag(int flag);

// Stores the planner in the first empty slot; false when the list is full.
bool RegisterDayPlanner(AppointBook2* planner);
// The planner showing that date, or null.
AppointBook2* FindDayPlanner(int year, int month, int day);
// Takes the planner out of the list and moves the later ones up.
void UnregisterDayPlanner(AppointBook2* planner);
// Closes the oldest planner that is not running a dialog of its own; false
// when every open planner is busy.
bool CloseOldestDayPlanner();
// Closes every planner (the month view's destruction).
void CloseAllDayPlanners();
// Empties the list without closing anything (the month view's start).
void ClearDayPlannerList();
// The planner in slot i (0 = oldest), or null.
AppointBook2* DayPlannerAt(int slot);

// While the program shuts down, closing planners does not bring the day
// summary back. The main frame calls this before its windows close.
void BeginDayPlannerShutdown();
bool DayPlannersShuttingDown();

// Opens the day planner of a date, or brings the open one forward. monthView
// is the month view's window (the new planner's parent) and monthViewFont
// its font. True when the oldest planner had to close to make room.
bool OpenDayPlannerFor(int year, int month, int day, HWND monthView, HFONT monthViewFont);

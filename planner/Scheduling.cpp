// The Schedule command of the to-do list: the selected row becomes an
// appointment at the first free half hour of the chosen date and time.
#include "fw/win/MessageBox.h"
#include "fw/win/ModalGuard.h"
#include "planner/AppointBook2.h"
#include "planner/DayPlannerStore.h"
#include "planner/EditBox.h"
#include "planner/PlannerHost.h"
#include "planner/SchedulingDialog.h"
#include "planner/ToDo.h"
#include "store/KeptRange.h"
#include "store/ToDoSchedule.h"

namespace {

AppointBook2* PlannerOfDate(const fw::LocalTime& t)
{
    return planner::ThePlannerHost().DayPlanners().Find(t.Year(), t.Month(), t.Day());
}

}  // namespace

void ToDo::OnSchedule()
{
    if (m_selectedRow < 0)
        return;
    const int list = m_currentList;
    const int row = m_selectedRow;
    if (m_lists[list][row].text.empty()) {
        fw::ModalGuard guard(*this);
        fw::ShowMessage("Please first select a non-empty entry.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    store::All_Appointments& entries = plannerstore::Store();

    ScheduleDialog dialog;
    dialog.SetCaption(m_lists[list][row].text);
    fw::LocalTime now = fw::LocalTime::Now();
    store::CalendarDate unused = store::CalendarDateOf(now);
    store::RoundUpToHalfHour(now, unused);
    store::FindFreeHalfHour(now, entries);
    dialog.m_date = store::CalendarDateOf(now);
    dialog.m_time = now;
    {
        fw::ModalGuard guard(*this);
        const INT_PTR answer = dialog.DoModal(Handle());  // disables this window while it runs
        if (!guard.WindowAlive() || answer != IDOK)
            return;
    }
    // From here on every question, and the commit of a planner's editor,
    // may see this window closed.
    fw::ModalGuard guard(*this);

    // Both refuse a slot the file would not keep.
    fw::LocalTime slot;
    if (!store::SlotTimeOf(dialog.m_date, dialog.m_time.Hour(), dialog.m_time.Minute(), slot)
        || !store::FindFreeHalfHour(slot, entries)) {
        fw::ShowMessage(store::kNotKeptDateMessage, MB_OK);
        return;
    }
    // Text typed into the slot editor of an open planner of that date is
    // not in the store yet: it is committed first, and the search goes on
    // past what it filled.
    AppointBook2* planner = PlannerOfDate(slot);
    while (planner && planner->Editor()) {
        planner->DestroySlotEditor();
        if (!guard.WindowAlive())
            return;
        if (!store::FindFreeHalfHour(slot, entries)) {
            fw::ShowMessage(store::kNotKeptDateMessage, MB_OK);
            return;
        }
        planner = PlannerOfDate(slot);
    }

    auto* entry = new store::An_Appointment;
    entry->SetDateTimeText(slot.Year(), slot.Month(), slot.Day(), slot.Hour(), slot.Minute(), m_lists[list][row].text);
    entry->ScheduleReminder();
    entries.Sort();

    if (dialog.m_removeFromList) {
        m_lists[list][row].text.clear();
        ListsChanged(list);
        if (m_editor && list == m_currentList && row == m_selectedRow)
            m_editor->SetText("");
        Invalidate(false);
    }
    if (planner && IsWindow(planner->Handle()))
        InvalidateRect(planner->Handle(), nullptr, FALSE);
    planner::ThePlannerHost().RepaintMonthView();
}

#include "planner/DayPlannerLinks.h"

#include "fw/win/Gdi.h"
#include "fw/win/Seams.h"
#include "menukit/MenuKit.h"
#include "planner/AppointBook2.h"

// The windows that the planner calls into come in their own steps; each
// switch turns on the real call once its side is in the program.
#define LORVO_PLANNER_LINK_NOTES 1
#define LORVO_PLANNER_LINK_DIALOGS 1
#define LORVO_PLANNER_LINK_MONTH_VIEW 1
#define LORVO_PLANNER_LINK_DIALOG_LOOK 1
#define LORVO_PLANNER_LINK_SOUNDS 1

#if LORVO_PLANNER_LINK_NOTES
#include "planner/EditView.h"
#endif
#if LORVO_PLANNER_LINK_DIALOGS
#include "planner/CEarlyDialog.h"
#include "planner/Repeat.h"
#endif
#if LORVO_PLANNER_LINK_MONTH_VIEW
#include "shell/LorvoCalView.h"
#endif
#if LORVO_PLANNER_LINK_DIALOG_LOOK
#include "shell/DialogLook.h"
#endif
#if LORVO_PLANNER_LINK_SOUNDS
#include "shell/SoundPlayers.h"
#endif

namespace plannerlinks {

// --- notes window

void CloseNotesWindow()
{
#if LORVO_PLANNER_LINK_NOTES
    ::CloseNotesWindow();
#endif
}

bool NotesWindowOpen()
{
#if LORVO_PLANNER_LINK_NOTES
    return TheNotesWindow != nullptr;
#else
    return false;
#endif
}

bool NotesEditorOpen()
{
#if LORVO_PLANNER_LINK_NOTES
    return TheNotesWindow && TheNotesWindow->IsEditing();
#else
    return false;
#endif
}

void EndNotesEditing()
{
#if LORVO_PLANNER_LINK_NOTES
    if (TheNotesWindow)
        TheNotesWindow->EndEdit();
#endif
}

void ShowNotesForDate(AppointBook2& planner, const RECT& band, HFONT font)
{
#if LORVO_PLANNER_LINK_NOTES
    ::ShowNotesForDate(planner.m_year, planner.m_month, planner.m_day, band, font);
    if (TheNotesWindow)
        TheNotesWindow->SetPlanner(&planner);
#else
    (void)planner;
    (void)band;
    (void)font;
#endif
}

void OpenNotesAndEdit(AppointBook2& planner, const RECT& band, HFONT font)
{
#if LORVO_PLANNER_LINK_NOTES
    if (EditView* notes = OpenNotesWindow(planner.m_year, planner.m_month, planner.m_day, band, font)) {
        notes->SetPlanner(&planner);
        notes->BeginEdit();
    }
#else
    (void)planner;
    (void)band;
    (void)font;
#endif
}

// --- dialogs

bool RunReminderDialog(ReminderChoice& choice)
{
#if LORVO_PLANNER_LINK_DIALOGS
    CEarlyDialog dialog;
    dialog.m_hour = choice.hour;
    dialog.m_minute = choice.minute;
    dialog.m_military = choice.military ? 1 : 0;
    dialog.m_text = choice.text;
    dialog.m_minutesEarly = choice.minutes;
    dialog.m_reminderOn = choice.reminderOn;
    dialog.m_dayBefore = choice.dayBefore;
    dialog.m_noHighlight = choice.noHighlight;
    if (dialog.DoModal() != IDOK)
        return false;
    choice.minutes = dialog.m_minutesEarly;
    choice.reminderOn = dialog.m_reminderOn;
    choice.dayBefore = dialog.m_dayBefore;
    choice.noHighlight = dialog.m_noHighlight;
    return true;
#else
    (void)choice;
    return false;
#endif
}

bool RunRepeatDialog(AppointBook2& planner, RepeatChoice& choice)
{
#if LORVO_PLANNER_LINK_DIALOGS
    (void)planner;
    // Everything the dialog shows is renewed before each showing, so a
    // dialog object per use behaves as one kept by the planner.
    Repeat dialog;
    dialog.SetAppointment(choice.day, choice.month, choice.year, choice.hour, choice.minute, choice.until,
                          choice.text);
    dialog.SetRule(choice.rule, choice.ordinal);
    if (dialog.DoModal() != IDOK)
        return false;
    choice.rule = dialog.Rule();
    choice.chosenUntil = dialog.Until();
    choice.weekOrdinal = dialog.WeekOrdinal();
    choice.weekdayText = dialog.WeekdayText();
    choice.seriesDay = dialog.Day();
    return true;
#else
    (void)planner;
    (void)choice;
    return false;
#endif
}

// --- the other windows

HWND MonthViewWindow()
{
#if LORVO_PLANNER_LINK_MONTH_VIEW
    return TheMonthView ? TheMonthView->Handle() : nullptr;
#else
    return nullptr;
#endif
}

void RepaintMonthView()
{
    if (HWND view = MonthViewWindow())
        InvalidateRect(view, nullptr, FALSE);
}

void InvalidateYearView() {}
void InvalidateWeekView() {}

void RefreshDaySummary()
{
#if LORVO_PLANNER_LINK_MONTH_VIEW
    if (TheMonthView)
        TheMonthView->RefreshDaySummary();
#endif
}

HFONT PickFont(HWND owner, HFONT current, LOGFONTA& chosen)
{
    chosen = LOGFONTA{};
    if (current)
        GetObjectA(current, sizeof chosen, &chosen);
    if (!fw::GetSeams().PickFont(owner, chosen))
        return nullptr;
    return CreateFontIndirectA(&chosen);
}

void PlayClickSound()
{
#if LORVO_PLANNER_LINK_SOUNDS
    ::PlayClickSound();
#endif
}

HBITMAP SelectPlannerBackground(HBITMAP current)
{
#if LORVO_PLANNER_LINK_DIALOG_LOOK
    return SelectBackgroundImage(true, current);
#else
    return current;
#endif
}

HBRUSH DialogColours(HDC dc, HWND control)
{
#if LORVO_PLANNER_LINK_DIALOG_LOOK
    return DialogCtlColor(dc, control);
#else
    (void)dc;
    (void)control;
    return nullptr;
#endif
}

bool PrintingAvailable()
{
    return false;  // the print job comes with the printing of all windows
}

void PrintDayPlanner(AppointBook2&) {}

// --- menu kit

void ConvertMenuBar(HWND frame)
{
    menukit::ConvertMenuBar(frame);
}

void EnableMenuLook(HWND frame)
{
    menukit::EnableMenuLook(frame, true);
}

void PrepareMenu(HWND frame, HMENU popup)
{
    menukit::PrepareMenu(frame, popup, menukit::HasMenuLook(frame), 0);
}

bool MeasureMenuEntry(HWND frame, MEASUREITEMSTRUCT* item)
{
    return menukit::MeasureMenuEntry(frame, item);
}

bool PaintMenuEntry(HWND frame, DRAWITEMSTRUCT* item)
{
    return menukit::PaintMenuEntry(frame, item);
}

LRESULT FindMenuMnemonic(char key, UINT flags, HMENU menu)
{
    if (!menukit::MenuUsesOwnerDraw(menu))
        return -1;
    return menukit::FindMenuMnemonic(key, flags, menu);
}

// --- to-do list: its window comes with the to-do list itself

void ToDoSelectNextEntry(ToDo*) {}
void ToDoSelectPreviousEntry(ToDo*) {}
void ToDoCloseWindow(ToDo*) {}

}  // namespace plannerlinks

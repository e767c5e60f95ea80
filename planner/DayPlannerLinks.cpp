/*
 * Thin forwarding calls from the day planner to the notes window, the reminder and repeat dialogs,
 * the font chooser and the background chooser. Each dialog call copies its inputs into a dialog
 * made for that one call, runs it modally, and copies results back only on OK.
 */
#include "planner/DayPlannerLinks.h"

#include "fw/win/Gdi.h"
#include "fw/win/Seams.h"
#include "planner/AppointBook2.h"
#include "planner/CEarlyDialog.h"
#include "planner/EditView.h"
#include "planner/Repeat.h"
#include "ui/DialogLook.h"

namespace plannerlinks {

// --- notes window

void CloseNotesWindow() { ::CloseNotesWindow(); }

bool NotesWindowOpen() { return TheNotesWindow() != nullptr; }

// Checks that the window exists before asking it, so no notes window counts as not editing.
bool NotesEditorOpen() { return TheNotesWindow() && TheNotesWindow()->IsEditing(); }

void EndNotesEditing()
{
    if (TheNotesWindow())
        TheNotesWindow()->EndEdit();
}

void ShowNotesForDate(AppointBook2& planner, const RECT& band, HFONT font)
{
    const auto date = planner.Date();
    ::ShowNotesForDate(date.year, date.month, date.day, band, font);
    // The planner is attached only when a notes window stands after the call.
    if (TheNotesWindow())
        TheNotesWindow()->SetPlanner(&planner);
}

void OpenNotesAndEdit(AppointBook2& planner, const RECT& band, HFONT font)
{
    const auto date = planner.Date();
    // A null result means no window opened; then nothing is attached and no editing starts.
    if (EditView* notes = OpenNotesWindow(date.year, date.month, date.day, band, font)) {
        notes->SetPlanner(&planner);
        notes->BeginEdit();
    }
}

// --- dialogs

bool RunReminderDialog(int hour, int minute, bool military, const std::string& text, store::ReminderSettings& reminder)
{
    CEarlyDialog dialog;
    dialog.m_hour = hour;
    dialog.m_minute = minute;
    dialog.m_military = military ? 1 : 0;
    dialog.m_text = text;
    dialog.m_reminder = reminder;
    // On cancel, reminder is left exactly as the caller passed it.
    if (dialog.DoModal() != IDOK)
        return false;
    reminder = dialog.m_reminder;
    return true;
}

// The planner argument is not used here.
bool RunRepeatDialog(AppointBook2& planner, RepeatChoice& choice)
{
    (void)planner;
    // Everything the dialog shows is renewed before each showing, so a
    // dialog object per use behaves as one kept by the planner.
    Repeat dialog;
    dialog.SetAppointment(choice.day, choice.month, choice.year, choice.hour, choice.minute, choice.until, choice.text);
    dialog.SetRule(choice.rule, choice.ordinal);
    if (dialog.DoModal() != IDOK)
        return false;
    choice.rule = dialog.Rule();
    choice.chosenUntil = dialog.Until();
    choice.weekOrdinal = dialog.WeekOrdinal();
    choice.weekdayText = dialog.WeekdayText();
    choice.seriesDay = dialog.Day();
    return true;
}

// --- the other windows

HFONT PickFont(HWND owner, HFONT current, LOGFONTA& chosen)
{
    // Zeroing first means that with no current font, the chooser starts from an empty description
    // rather than leftover fields.
    chosen = LOGFONTA{};
    if (current)
        GetObjectA(current, sizeof chosen, &chosen);
    // A cancelled chooser returns null and creates no GDI font.
    if (!fw::GetSeams().PickFont(owner, chosen))
        return nullptr;
    // The new font belongs to the caller, who must delete it.
    return CreateFontIndirectA(&chosen);
}

HBITMAP SelectPlannerBackground(HBITMAP current) { return SelectBackgroundImage(true, current); }

}  // namespace plannerlinks

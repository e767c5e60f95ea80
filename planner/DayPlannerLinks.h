// The day planner's calls into the windows beside it in planner/: the notes
// window, the Repeat and Configure Reminder dialogs, the font and background
// choosers. What it needs from the main window's side goes through
// planner/PlannerHost.h.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "store/ReminderSettings.h"

class AppointBook2;

namespace plannerlinks {

// --- notes window
// Saves and closes the notes window, whatever date it shows.
void CloseNotesWindow();
bool NotesWindowOpen();
// The notes window's own in-place editor is open.
bool NotesEditorOpen();
// Takes the notes editor's text into the notes window and closes the editor.
void EndNotesEditing();
// Shows the date's notes in band when the date has a notes file (or moves
// an open notes window to that date); the planner becomes its planner.
void ShowNotesForDate(AppointBook2& planner, const RECT& band, HFONT font);
// Opens the notes window on the planner's date and starts editing there.
void OpenNotesAndEdit(AppointBook2& planner, const RECT& band, HFONT font);

// --- dialogs
// The Configure Reminder dialog of the slot at hour:minute holding text,
// showing reminder; true on OK, with reminder as the dialog ended.
bool RunReminderDialog(int hour, int minute, bool military, const std::string& text, store::ReminderSettings& reminder);

struct RepeatChoice {
    // in
    int day = 0, month = 0, year = 0, hour = 0, minute = 0;
    int32_t until = 0;
    std::string text;
    int rule = 0;
    std::string ordinal;
    // out, on OK
    int64_t chosenUntil = 0;
    std::string weekOrdinal;
    std::string weekdayText;
    int seriesDay = 0;
};
// The Repeat dialog; true on OK.
bool RunRepeatDialog(AppointBook2& planner, RepeatChoice& choice);

// --- the other windows
// The font chooser; null when cancelled. The old font is the caller's.
HFONT PickFont(HWND owner, HFONT current, LOGFONTA& chosen);
// The day planner's background picture after the chooser ran.
HBITMAP SelectPlannerBackground(HBITMAP current);

}  // namespace plannerlinks

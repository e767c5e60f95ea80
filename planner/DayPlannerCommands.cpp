// The day planner's commands: those of its menu and those the main frame
// routes to the active planner. Every modal dialog runs with the planner
// marked busy, and the entry is looked up again after it: the dialog's
// message loop may have removed it, or closed the planner.
#include <cstring>
#include <string>

#include "fw/core/Format.h"
#include "fw/core/LocalTime.h"
#include "fw/win/ActiveWindowRoutes.h"
#include "fw/win/MessageBox.h"
#include "fw/win/ModalGuard.h"
#include "fw/win/OnScreen.h"
#include "fw/win/Seams.h"
#include "planner/AppointBook2.h"
#include "planner/ClipboardText.h"
#include "planner/DayPlannerHints.h"
#include "planner/DayPlannerLinks.h"
#include "planner/DayPlannerStore.h"
#include "planner/EditBox.h"
#include "planner/PlannerHost.h"
#include "planner/rules/DayPlannerRules.h"
#include "res/resource.h"
#include "store/DataFolders.h"
#include "store/KeptRange.h"
#include "store/SettingsRecord.h"
#include "ui/HelpFile.h"

namespace {

// Shown when a command needs an entry but the editor has no text, or no stored entry could be
// found or made.
const char kEntryMessage[] = "Please first select a non-empty entry.";

// The rows that name a routed key serve the main frame's key too, run as
// they are, without the menu's enabling rules.
const fw::Command<AppointBook2> kPlannerCommands[] = {
    {IDM_DP_CLOSE, &AppointBook2::OnCloseWindow},
    {IDM_DP_HELP_TOPICS, &AppointBook2::OnHelpTopics},
    {IDM_DP_QUICK_HINTS, &AppointBook2::OnQuickHints},
    {IDM_DP_CLEAR_DAY, &AppointBook2::OnClearDay},
    {IDM_DP_COLOR, &AppointBook2::OnColor, fw::RoutedKey{ID_ENTRY_COLOR}},
    {IDM_DP_DELETE, &AppointBook2::OnDeleteEntry, fw::RoutedKey{ID_ENTRY_DELETE}},
    {IDM_DP_REMINDER, &AppointBook2::OnReminder, fw::RoutedKey{ID_ENTRY_REMINDER}},
    {IDM_DP_REPEATS, &AppointBook2::OnRepeats, fw::RoutedKey{ID_ENTRY_REPEATS}},
    {IDM_DP_UNDO, &AppointBook2::OnEditUndo, &AppointBook2::UpdateUndo, fw::RoutedKey{ID_EDIT_UNDO}},
    {IDM_DP_CUT, &AppointBook2::OnMenuEditCut, &AppointBook2::UpdateCutCopy},
    {fw::RoutedKey{ID_EDIT_CUT}, &AppointBook2::OnEditCut},
    {IDM_DP_COPY, &AppointBook2::OnEditCopy, &AppointBook2::UpdateCutCopy, fw::RoutedKey{ID_EDIT_COPY}},
    {IDM_DP_PASTE, &AppointBook2::OnEditPaste, &AppointBook2::UpdatePaste, fw::RoutedKey{ID_EDIT_PASTE}},
    {IDM_DP_SELECT_ALL, &AppointBook2::OnEditSelectAll, &AppointBook2::UpdateSelectAll,
     fw::RoutedKey{ID_EDIT_SELECT_ALL}},
    // The planner has no Schedule of its own: the key does nothing here.
    {fw::RoutedKey{ID_ENTRY_SCHEDULE}, &AppointBook2::OnSchedule},
    {IDM_DP_NEXT, &AppointBook2::OnNext, fw::RoutedKey{ID_NAV_NEXT}},
    {IDM_DP_PREVIOUS, &AppointBook2::OnPrevious, fw::RoutedKey{ID_NAV_PREVIOUS}},
    {IDM_DP_PRINT, &AppointBook2::OnPrintDay},
    {IDM_DP_SELECT_FONT, &AppointBook2::OnSelectFont},
    {IDM_DP_SELECT_BACKGROUND, &AppointBook2::OnSelectBackground},
    {IDM_DP_NOTES, &AppointBook2::OnNotes},
    {IDM_DP_FIND_NOTES, &AppointBook2::OnFindNotes},
    {IDM_DP_VIEW_ALL_NOTES, &AppointBook2::OnViewAllNotes},
    {IDM_DP_COPY_TO_CLIPBOARD, &AppointBook2::OnCopyToClipboard},
};

}  // namespace

bool AppointBook2::OnCmdMsg(UINT id, fw::CommandUpdate* update)
{
    // The planner's table is tried first; ids it does not handle fall through to the frame's own
    // handling.
    return fw::DispatchCommand(this, kPlannerCommands, id, update) || fw::FrameWindow::OnCmdMsg(id, update);
}

// The whole table goes to the routes; by the table's comment only the rows with a routed key serve
// the main frame, without the enabling rules.
void AppointBook2::RegisterActiveWindowCommands(fw::ActiveWindowRoutes& routes) { routes.Register(kPlannerCommands); }

// --- menu updates

void AppointBook2::UpdateUndo(fw::CommandUpdate& u) { u.Enable(m_editor && m_editor->Send(EM_CANUNDO) != 0); }

void AppointBook2::UpdateCutCopy(fw::CommandUpdate& u)
{
    // Without an editor, start and end stay 0 and the item is disabled; with one, EM_GETSEL fills
    // the selection bounds, and an empty selection (start == end) also disables it.
    DWORD start = 0, end = 0;
    if (m_editor)
        m_editor->Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    u.Enable(m_editor && start < end);
}

void AppointBook2::UpdatePaste(fw::CommandUpdate& u) { u.Enable(m_editor != nullptr); }

void AppointBook2::UpdateSelectAll(fw::CommandUpdate& u)
{
    // Select All is offered only when the editor holds some text.
    u.Enable(m_editor && GetWindowTextLengthA(m_editor->Handle()) > 0);
}

// --- shared steps

void AppointBook2::ShowEntryMessage()
{
    // The message box runs with the planner marked busy, like every modal step in this file.
    fw::ModalGuard guard(*this);
    fw::ShowMessage(kEntryMessage, MB_OK | MB_ICONINFORMATION);
}

void AppointBook2::FocusEditor()
{
    if (m_editor)
        SetFocus(m_editor->Handle());
}

void AppointBook2::ActivateAndFocus()
{
    // A modal step may have closed the window; in that case nothing is activated.
    if (!IsWindow(Handle()))
        return;
    SetActiveWindow(Handle());
    FocusEditor();
}

std::string AppointBook2::EditorText() const { return m_editor ? m_editor->GetText() : std::string(); }

// --- the Day Planner menu

void AppointBook2::OnCloseWindow() { Post(WM_CLOSE); }

void AppointBook2::OnHelpTopics() { ui::OpenHelpFile(nullptr); }

void AppointBook2::OnQuickHints()
{
    {
        // The guard is scoped so it ends before the planner is activated again; if the window died
        // during the hints dialog, nothing more is touched.
        fw::ModalGuard guard(*this);
        EditHelp hints;
        hints.DoModal(Handle());
        if (!guard.WindowAlive())
            return;
    }
    ActivateAndFocus();
}

void AppointBook2::OnClearDay()
{
    // The question names the month by name, followed by the day and the year.
    std::string question = fw::Format("%s %s %d, %d?", "Are you sure you wish to delete all day planner entries for",
                                      store::MonthName(m_month), m_day, m_year);
    fw::ModalGuard guard(*this);
    if (fw::ShowMessage(question, MB_YESNO | MB_ICONQUESTION) != IDYES || !guard.WindowAlive())
        return;
    // The editor is destroyed, committing its text, before the deletion, so nothing it holds is
    // stored back into the cleared date afterwards.
    DestroySlotEditor();
    plannerstore::Store().DeleteDate(m_year, m_month, m_day);
    // The planner may have closed during the commit; the month, year and week views are refreshed
    // either way.
    if (IsWindow(Handle()))
        Invalidate(true);
    planner::ThePlannerHost().RepaintMonthView();
    planner::ThePlannerHost().InvalidateYearView();
    planner::ThePlannerHost().InvalidateWeekView();
}

void AppointBook2::OnSelectFont()
{
    // chosen receives the picked LOGFONT; font is a new font object that this method owns until
    // m_font takes it.
    LOGFONTA chosen{};
    HFONT font = nullptr;
    {
        fw::ModalGuard guard(*this, {Handle()});
        font = plannerlinks::PickFont(Handle(), m_font.Get(), chosen);
        // If the planner went away while the font dialog was open, the new font is deleted here,
        // since nothing else would own it.
        if (!guard.WindowAlive()) {
            if (font)
                DeleteObject(font);
            return;
        }
    }
    // A null font means the dialog was cancelled, so the editor just gets the focus back.
    if (!font) {
        FocusEditor();
        return;
    }
    DestroySlotEditor();
    m_font.Reset(font);
    static_assert(sizeof(store::SettingsFont) == sizeof(LOGFONTA), "the settings keep a whole LOGFONT");
    // The whole LOGFONT is copied byte for byte into the settings; the static_assert above keeps
    // the two sizes equal.
    std::memcpy(&store::TheSettings().PlannerFont, &chosen, sizeof chosen);
    {
        // The slots are measured with the new font selected in a client DC, and the window and the
        // notes band then follow the new size.
        fw::ClientDC dc(Handle());
        fw::SelectGuard keep(dc, m_font.Get());
        LayoutSlots(dc, m_slots, false);
    }
    ResizeToSlots();
    PlaceNotesAtBand();
    Invalidate(false);
}

void AppointBook2::OnSelectBackground()
{
    store::SettingsRecord& settings = store::TheSettings();
    // The settings keep the bitmap handle as a 32-bit value, which is sign-extended back to the
    // width of a handle.
    HBITMAP current
        = reinterpret_cast<HBITMAP>(static_cast<intptr_t>(static_cast<int32_t>(settings.PlannerBackgroundBitmap)));
    {
        fw::ModalGuard guard(*this);
        HBITMAP chosen = plannerlinks::SelectPlannerBackground(current);
        // The choice is stored even when the planner has gone away meanwhile.
        settings.PlannerBackgroundBitmap = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(chosen));
        if (!guard.WindowAlive())
            return;
    }
    Invalidate(false);
}

void AppointBook2::OnPrintDay()
{
    fw::ModalGuard guard(*this);
    // The host runs the whole print job; the planner comes back to the front only if it survived.
    planner::ThePlannerHost().PrintDayPlanner(*this);
    if (guard.WindowAlive())
        ActivateAndFocus();
}

RECT AppointBook2::NotesBand()
{
    RECT r = WindowRect();
    // Example: an entry height of 20 gives a band 6*20-16 = 104 pixels high.
    const int bandHeight = 6 * m_entryHeight - 16;
    const fw::ScreenArea work = fw::WorkAreaNear(r.left, r.top, r.right - r.left, r.bottom - r.top);
    const planner::NotesBandPlace place = planner::PlaceNotesBand(r.top, r.bottom, bandHeight, work.top, work.bottom);
    // PlaceNotesBand may give a new top or height for the planner within the work area near it. In
    // that case the planner is moved first and its rectangle read again, so the band takes the
    // planner's final left and right edges.
    if (place.plannerTop != r.top || place.plannerHeight != r.bottom - r.top) {
        SetWindowPos(Handle(), nullptr, r.left, place.plannerTop, r.right - r.left, place.plannerHeight,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        r = WindowRect();
    }
    return RECT{r.left, place.bandTop, r.right, place.bandTop + bandHeight};
}

void AppointBook2::PlaceNotesAtBand()
{
    EditView* notes = TheNotesWindow();
    // Only a notes window attached to this planner follows it.
    if (notes != nullptr && notes->Planner() == this)
        notes->PlaceAt(NotesBand());
}

void AppointBook2::OpenNotesForDay()
{
    // The planner makes room only for a notes window that opens here: an
    // open one keeps its place, and a date without notes opens none.
    const bool opens = !plannerlinks::NotesWindowOpen() && NotesFileExists(m_year, m_month, m_day);
    // An empty rectangle is passed when no room is made for the notes.
    plannerlinks::ShowNotesForDate(*this, opens ? NotesBand() : RECT{}, m_font.Get());
}

void AppointBook2::OnNotes()
{
    // Notes works as a toggle: closing the notes window reopens the slot editor on the first
    // visible row's ":00" slot.
    if (plannerlinks::NotesWindowOpen()) {
        plannerlinks::CloseNotesWindow();
        OpenSlotEditorAt(0, 1);
    } else {
        plannerlinks::OpenNotesAndEdit(*this, NotesBand(), m_font.Get());
    }
}

void AppointBook2::OnFindNotes()
{
    int answer;
    {
        fw::ModalGuard guard(*this);
        answer = fw::ShowMessage("Press OK and I will open Windows Explorer to help with your search.\n"
                                 "Enter search text in the \"Containing text\" field then press \"Search Now\".",
                                 MB_OKCANCEL | MB_ICONINFORMATION);
        if (!guard.WindowAlive())
            return;
    }
    // Explorer's search opens only after OK, and only if the planner survived the message.
    if (answer == IDOK)
        fw::GetSeams().ShellOpen(Handle(), "find", store::NotesFolderPath(), std::string(), std::string(), 0);
}

void AppointBook2::OnViewAllNotes()
{
    fw::GetSeams().ShellOpen(Handle(), "explore", store::NotesFolderPath(), std::string(), std::string(), SW_SHOW);
}

std::string AppointBook2::BuildClipboardText()
{
    const store::SettingsRecord& settings = store::TheSettings();
    // The European setting puts the day first. The header is followed by one tab-separated line
    // for each stored half-hour, and every line ends with CRLF.
    std::string text = settings.EuropeanCalendar
                           ? fw::Format("Day Planner for %d %s, %d\r\n", m_day, store::ShortMonthName(m_month), m_year)
                           : fw::Format("Day Planner for %s %d, %d\r\n", store::ShortMonthName(m_month), m_day, m_year);
    store::All_Appointments& store = plannerstore::Store();
    // All kHourRows hours are scanned in time order, both halves of each; empty slots add nothing.
    for (int hour = 0; hour < planner::kHourRows; ++hour) {
        for (int minute : {0, 30}) {
            store::An_Appointment* entry = store.FindAt(m_year, m_month, m_day, hour, minute, nullptr);
            if (!entry)
                continue;
            std::string time;
            store::FormatTime(hour, minute, time, settings.MilitaryTime);
            text += time + "\t" + entry->m_text + "\r\n";
        }
    }
    return text;
}

void AppointBook2::OnCopyToClipboard()
{
    // An editor standing on a slot with no stored entry is committed first, so text just typed
    // there is included.
    if (m_editor && !EditorEntry())
        CommitEntry();
    m_clipboardText = BuildClipboardText();
    // The text is also kept in m_clipboardText, where ClipboardText() returns it.
    planner::CopyTextThroughEdit(Handle(), IDC_DP_CLIPBOARD_EDIT, m_clipboardText);
}

// --- the Appointment menu

void AppointBook2::OnColor()
{
    if (!m_editor)
        return;
    const std::string text = EditorText();
    m_editor->Send(EM_SETMODIFY, FALSE);  // paint in the entry's colour again
    // Empty editor text is refused before any lookup in the store.
    if (text.empty()) {
        ShowEntryMessage();
        return;
    }
    // Text in an empty slot is committed so there is an entry to colour; if the commit stores
    // nothing, the message is shown.
    if (!EditorEntry())
        CommitEntry();
    store::An_Appointment* entry = EditorEntry();
    if (!entry) {
        ShowEntryMessage();
        return;
    }
    const store::SettingsRecord& s = store::TheSettings();
    // The dialog's sixteen custom colours: eight colours from the settings, the entry's own colour
    // ninth, and the last seven white.
    COLORREF custom[16] = {s.ColorText,           s.ColorBackground,      s.ColorCurrentDay,
                           s.ColorHasAppointment, s.ColorDayPlanner1,     s.ColorDayPlanner2,
                           s.ColorTopHighlight,   s.ColorBottomHighlight, plannerstore::EntryColour(*entry)};
    for (int i = 9; i < 16; ++i)
        custom[i] = 0xFFFFFF;
    COLORREF colour = 0;
    bool chosen;
    {
        fw::ModalGuard guard(*this);
        chosen = fw::GetSeams().PickColor(Handle(), colour, custom, 0);
        if (!guard.WindowAlive())
            return;
    }
    // The entry is looked up again, because the colour dialog's message loop may have removed it.
    entry = EditorEntry();
    if (chosen && entry) {
        entry->m_color = colour;
        plannerstore::Store().NoteChange();
        // Only the editor is repainted, in the new colour.
        m_editor->Invalidate(true);
    }
}

void AppointBook2::OnDeleteEntry()
{
    // Nothing happens while the planners' modal flag is 1, or when there is no editor.
    if (planner::ThePlannerHost().DayPlanners().PlannerModalFlag() == 1 || !m_editor)
        return;
    // An empty editor just takes the focus.
    if (EditorText().empty()) {
        FocusEditor();
        return;
    }
    // Deletion here means cutting all the editor's text to the clipboard; this method does not
    // touch the store itself.
    m_editor->Send(EM_SETSEL, 0, -1);
    m_editor->Send(WM_CUT);
    Invalidate(false);
}

bool AppointBook2::RequireEditorText()
{
    if (!m_editor) {
        ShowEntryMessage();
        return false;
    }
    // An editor without text also gets the focus back, so the user can type.
    if (EditorText().empty()) {
        ShowEntryMessage();
        FocusEditor();
        return false;
    }
    return true;
}

void AppointBook2::OnReminder()
{
    if (planner::ThePlannerHost().DayPlanners().PlannerModalFlag() == 1 || !RequireEditorText())
        return;
    const store::An_Appointment* shownEntry = EditorEntry();
    // before is the stored entry's reminder or, for text not yet stored, a new entry's default
    // with the configured minutes.
    const store::ReminderSettings before
        = shownEntry ? shownEntry->Reminder()
                     : store::ReminderSettings::ForNewEntry(store::SettingDefaultRemindMinutes());
    // The dialog works on the shown form. Stored() converts it back, and the entry changes only
    // when the result differs from before, so an unchanged OK reschedules nothing.
    store::ReminderSettings chosen = before.Shown();
    bool ok;
    {
        fw::ModalGuard guard(*this);
        // The hour is the top row's hour plus the editor's row, and the ":00" half gives minute 0,
        // the other half 30. Example: top hour 8, row 3 and EditOnHour 0 give 11:30.
        ok = plannerlinks::RunReminderDialog(m_topHour + m_editRow, m_editOnHour ? 0 : 30,
                                             store::TheSettings().MilitaryTime != 0, m_editText, chosen);
        if (!guard.WindowAlive())
            return;
    }
    // A text typed into an empty slot is stored whatever the answer.
    if (m_editor && !EditorEntry())
        CommitEntry();
    if (ok) {
        const store::ReminderSettings after = chosen.Stored();
        store::An_Appointment* entry = EditorEntry();
        if (entry && after != before) {
            entry->SetReminder(after);
            entry->ScheduleReminder();
        }
    }
    ActivateAndFocus();
}

void AppointBook2::OnRepeats()
{
    if (planner::ThePlannerHost().DayPlanners().PlannerModalFlag() == 1 || !RequireEditorText())
        return;
    // Repeats need a stored entry, so text that was typed is committed first.
    if (!EditorEntry())
        CommitEntry();
    store::An_Appointment* entry = EditorEntry();
    if (!entry) {
        ShowEntryMessage();
        FocusEditor();
        return;
    }
    plannerlinks::RepeatChoice choice;
    choice.day = m_day;
    choice.month = m_month;
    choice.year = m_year;
    // The dialog starts from the entry's time, repeat end, rule and ordinal and from the editor's
    // text; the date is the planner's.
    choice.hour = entry->m_hour;
    choice.minute = entry->m_minute;
    choice.until = entry->m_repeatUntil;
    choice.text = EditorText();
    choice.rule = entry->m_repeatKind;
    choice.ordinal = entry->m_ordinal;

    HWND monthView = planner::ThePlannerHost().MonthViewWindow();
    {
        planner::PlannerModalScope modal;
        fw::ModalGuard guard(*this, {monthView, Handle()});
        bool ok = plannerlinks::RunRepeatDialog(*this, choice);
        if (ok && guard.WindowAlive()) {
            try {
                // The end is limited from midnight of the shown date. A daily repeat that runs too
                // long is capped, and the user is told, before the entry is changed.
                const int64_t dayStart = fw::LocalTime(m_year, m_month, m_day, 0, 0, 0).Seconds();
                planner::RepeatUntilResult until = planner::LimitRepeatUntil(choice.rule, dayStart, choice.chosenUntil);
                if (until.cappedDailyToOneYear)
                    fw::ShowMessage("Your appointment repeats every single day for a long time...\n"
                                    "How about I set it to repeat for one year from today?\n",
                                    MB_OK);
                // The message box may have let the window or the entry go, so the entry is found
                // again.
                entry = guard.WindowAlive() ? EditorEntry() : nullptr;
                if (entry) {
                    // The rule is set first and the end second, then the reminder is rescheduled
                    // and the repeats expanded, so both of these use the new rule and end.
                    entry->SetRepeat(choice.rule, choice.weekOrdinal, choice.weekdayText, choice.seriesDay);
                    entry->m_repeatUntil = static_cast<int32_t>(until.until);
                    entry->ScheduleReminder();
                    entry->ExpandRepeats();
                    if (IsWindow(Handle()))
                        Invalidate(false);
                }
            } catch (const fw::DateTimeError&) {
                // A date that the time conversion cannot represent ends here with a message.
                fw::ShowMessage("Yikes! Please stick to the years 1990 - 2036.", MB_OK);
            }
        }
        // The guard enables the windows again before the planner is activated.
        guard.EnableWindows();
        if (guard.WindowAlive())
            ActivateAndFocus();
    }
}

// --- the Edit menu: the slot editor's own editing

void AppointBook2::OnEditUndo()
{
    // Each editing command works on the slot editor alone and does nothing without one.
    if (m_editor)
        m_editor->Send(EM_UNDO);
}

void AppointBook2::OnEditCut()
{
    if (m_editor)
        m_editor->Send(WM_CUT);
}

// The menu's Cut and the routed Cut key run the same cut; only the menu's row has enabling rules.
void AppointBook2::OnMenuEditCut() { OnEditCut(); }

void AppointBook2::OnEditCopy()
{
    if (m_editor)
        m_editor->Send(WM_COPY);
}

void AppointBook2::OnEditPaste()
{
    if (m_editor)
        m_editor->Send(WM_PASTE);
}

void AppointBook2::OnEditSelectAll()
{
    if (m_editor)
        m_editor->Send(EM_SETSEL, 0, -1);
}

// --- Previous and Next

void AppointBook2::OnNext() { StepDay(1); }

void AppointBook2::OnPrevious() { StepDay(-1); }

void AppointBook2::StepDay(int direction)
{
    planner::PlannerDate to;
    // A step past the kept range of dates shows a message and leaves the date as it is.
    if (!planner::StepPlannerDate({m_year, m_month, m_day}, direction, to)) {
        fw::ModalGuard guard(*this);
        fw::ShowMessage(store::kNotKeptDateMessage, MB_OK);
        return;
    }
    // If another planner already shows the target date, that planner is activated and restored
    // instead, and this one keeps its date.
    if (AppointBook2* other = planner::ThePlannerHost().DayPlanners().Find(to.year, to.month, to.day)) {
        if (IsWindow(other->Handle())) {
            SetActiveWindow(other->Handle());
            ShowWindow(other->Handle(), SW_RESTORE);
        }
        return;
    }
    // The watch sees whether committing the editor closed the planner; the date changes only if
    // the planner is still alive.
    fw::WindowWatch watch(*this);
    DestroySlotEditor();
    if (!watch.Alive())
        return;
    m_year = to.year;
    m_month = to.month;
    m_day = to.day;
    SetTitleFromDate();
    SetText(m_title);
    Invalidate(false);
    // The new date's notes are shown, and room is made for them only when no notes window was
    // open.
    OpenNotesForDay();
}

// The day planner's slot editor: opening it over a slot, moving it between
// slots, and committing its text to the store when it goes.
#include <algorithm>
#include <cstdint>

#include "fw/win/MessageBox.h"
#include "fw/win/ModalGuard.h"
#include "planner/AppointBook2.h"
#include "planner/DayPlannerLinks.h"
#include "planner/DayPlannerStore.h"
#include "planner/EditBox.h"
#include "planner/PlannerHost.h"
#include "planner/rules/DayPlannerRules.h"
#include "res/resource.h"
#include "store/An_Appointment.h"
#include "store/KeptRange.h"

namespace {
constexpr DWORD kEditorStyle = 0x40010084;  // child, tab stop, multi-line, auto horizontal scroll
constexpr int kLastRow = planner::kVisibleRows - 1;
}  // namespace

void AppointBook2::OpenSlotEditorAt(int row, int onHour)
{
    const planner::SlotRect& s = onHour ? m_slots.hour[row] : m_slots.halfHour[row];
    RECT r{s.left, s.top, s.right, s.bottom};
    OpenSlotEditor(r, row, onHour);
}

void AppointBook2::OpenSlotEditor(const RECT& slot, int row, int onHour)
{
    if (row < 0 || row > kLastRow || m_topHour + row > 23)
        return;
    fw::WindowWatch watch(*this);
    // The old editor commits while m_editRow and m_editOnHour still name
    // its slot.
    DestroySlotEditor();
    if (!watch.Alive() || m_editor)
        return;

    store::An_Appointment* entry = GetEntryAtSlot(row, onHour);
    m_editText = entry ? entry->m_text : std::string();
    m_editBaseText = m_editText;
    EditBox* editor = new EditBox(this);
    m_editor = editor;
    m_editRow = row;
    m_editOnHour = onHour;
    if (!editor->CreateEditor(Handle(), IDC_DP_SLOT_EDITOR, kEditorStyle)) {
        delete editor;  // commits the entry's own text: no change
        return;
    }
    if (HFONT font = m_font.Get())
        editor->Send(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    editor->SetText(m_editText);
    SetWindowPos(editor->Handle(), HWND_TOP, slot.left + 4, slot.top + 2, slot.right - slot.left - 4,
                 slot.bottom - slot.top - 2, SWP_SHOWWINDOW);
    editor->Post(WM_ACTIVATE, WA_CLICKACTIVE);
    // What an entry keeps; the user sees where the text ends.
    editor->Send(EM_LIMITTEXT, store::kEntryTextLimit);
}

void AppointBook2::DestroySlotEditor()
{
    if (m_editor)
        m_editor->Close();
}

store::An_Appointment* AppointBook2::GetEntryAtSlot(int row, int onHour) const
{
    if (row < 0 || m_topHour + row > 23)
        return nullptr;
    return plannerstore::Store().FindAt(m_year, m_month, m_day, m_topHour + row, onHour ? 0 : 30, nullptr);
}

store::An_Appointment* AppointBook2::EditorEntry() const
{
    if (!m_editor || m_editRow < 0)
        return nullptr;
    return GetEntryAtSlot(m_editRow, m_editOnHour);
}

void AppointBook2::SelectNextSlot()
{
    const int r = m_editRow;
    if (r < 0)
        return;
    if (m_editOnHour) {
        OpenSlotEditorAt(r, 0);
    } else if (r < kLastRow) {
        OpenSlotEditorAt(r + 1, 1);
    } else if (m_topHour < planner::kMaxTopHour) {
        fw::WindowWatch watch(*this);
        Scroll(planner::ScrollCode::LineDown);
        if (watch.Alive())
            OpenSlotEditorAt(kLastRow, 1);
    }
}

void AppointBook2::SelectPreviousSlot()
{
    const int r = m_editRow;
    if (r < 0)
        return;
    if (!m_editOnHour) {
        OpenSlotEditorAt(r, 1);
    } else if (r > 0) {
        OpenSlotEditorAt(r - 1, 0);
    } else if (m_topHour > 0) {
        fw::WindowWatch watch(*this);
        Scroll(planner::ScrollCode::LineUp);
        if (watch.Alive())
            OpenSlotEditorAt(0, 0);
    }
}

void AppointBook2::OnSlotEditorChange()
{
    if (m_editor)
        m_editText = m_editor->GetText();
}

void AppointBook2::AfterScreenDrawing()
{
    // A paint during the commit's own question must not open a second
    // editor in the middle of that commit.
    if (!m_editor && !m_committing && !plannerlinks::NotesEditorOpen())
        OpenSlotEditorAt(0, 1);
}

void AppointBook2::CommitEntry()
{
    if (m_editRow == -1 || m_committing)
        return;
    struct Committing {
        bool& flag;
        explicit Committing(bool& f) : flag(f) { flag = true; }
        ~Committing() { flag = false; }
    } committing(m_committing);
    // The store may ask about a repeating entry: the planner must not be
    // closed from under that question.
    fw::ModalGuard guard(*this);

    store::All_Appointments& store = plannerstore::Store();
    store::An_Appointment* entry = GetEntryAtSlot(m_editRow, m_editOnHour);
    const int hour = m_topHour + m_editRow;
    const int minute = m_editOnHour ? 0 : 30;
    const auto entryText = [](const std::string& typed) {
        return planner::IsBlankEntryText(typed) ? std::string() : typed;
    };
    const std::string text = entryText(m_editText);
    if (text == entryText(m_editBaseText))
        return;

    if (!text.empty() && entry) {
        entry->SetText(text);
        m_editBaseText = m_editText;
    } else if (!text.empty() && !store::IsKeptSlot(m_year, m_month, m_day, hour, minute)) {
        // The next save would drop it without a word.
        fw::ShowMessage(store::kNotKeptDateMessage, MB_OK | MB_ICONINFORMATION);
    } else if (!text.empty()) {
        store::An_Appointment* created = new store::An_Appointment();  // joins the store
        created->SetDateTimeText(m_year, m_month, m_day, hour, minute, text);
        created->ScheduleReminder();
        if (planner::IsQuoteText(text)) {
            created->m_remindOn = 0;
            created->m_remindMinutes = 0;
            created->ScheduleReminder();
            store::An_Appointment* previous = store.FindPrevious(created);
            if (previous && (previous->m_hour == created->m_hour || previous->m_hour == created->m_hour - 1)) {
                created->SetText(planner::ContinuedText(previous->m_text));
                created->m_color = previous->m_color;
                m_editText = created->m_text;
                created->m_originalDay = previous->m_originalDay;
                created->m_weekday = previous->m_weekday;
                created->m_ordinal = previous->m_ordinal;
                created->m_repeatUntil
                    = static_cast<int32_t>(std::min<int64_t>(int64_t(previous->m_repeatUntil) + 1800, INT32_MAX));
                created->m_repeatKind = previous->m_repeatKind;
                created->ScheduleReminder();
                if (created->m_repeatKind != 0) {
                    created->GenerateRepeats();
                    if (IsWindow(Handle()))
                        Invalidate(false);
                }
            }
        }
        m_editBaseText = m_editText;
    } else if (entry) {
        // RemoveAppointment frees the entry: read what the repaint needs first.
        const bool repeated = entry->m_repeatKind != 0;
        const bool marked = entry->m_externalMark != 0;
        int removed = 0;
        store.RemoveAppointment(entry, true, &removed);
        entry = nullptr;
        m_editBaseText = m_editText;
        if (IsWindow(Handle()) && (repeated || marked || removed > 1))
            Invalidate(false);
    }
    // One sort for whatever the commit changed: the new entry, its copies.
    store.Sort();
    // The day's mark in the month view follows its entries at once.
    planner::ThePlannerHost().RepaintMonthView();
    planner::ThePlannerHost().InvalidateYearView();
    planner::ThePlannerHost().InvalidateWeekView();
}

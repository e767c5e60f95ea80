/*
 * A subclassed edit control that edits either one day planner slot or one to-do entry. The to-do
 * owner is kept only when no planner is given. Text is committed to the planner at most once,
 * whether the editor leaves through Close or is deleted directly, and the owner's back pointer is
 * cleared on the way out. Navigation keys and the wheel hand control to the owner, which may
 * destroy this editor. Pasting flattens text to one line. Until the user changes the text,
 * painting draws it in the entry's own colour.
 */
#include "planner/EditBox.h"

#include <string>

#include "fw/win/Gdi.h"
#include "planner/AppointBook2.h"
#include "planner/DayPlannerLinks.h"
#include "planner/DayPlannerStore.h"
#include "planner/ToDo.h"
#include "planner/rules/DayPlannerRules.h"
#include "store/SettingsRecord.h"

// The to-do pointer is dropped whenever a planner is given, so at most one owner is set.
EditBox::EditBox(AppointBook2* planner, ToDo* toDo) : m_planner(planner), m_toDo(planner ? nullptr : toDo) { }

EditBox::~EditBox()
{
    // Whoever deletes a planner's editor (a move, a command, the to-do
    // scheduler) commits its text first.
    CommitOnce();
    // Cleared only when the owner still points here, because a newer editor may already have
    // replaced this one.
    if (m_planner && m_planner->m_editor == this)
        m_planner->m_editor = nullptr;
    if (m_toDo && m_toDo->m_editor == this)
        m_toDo->m_editor = nullptr;
}

void EditBox::CommitOnce()
{
    // Close commits and then deletes, so the destructor's call here must return early. A to-do
    // editor never commits.
    if (m_committed || !m_planner)
        return;
    m_committed = true;
    m_planner->CommitEntry();
}

void EditBox::Close()
{
    // A commit can re-enter Close, for example through the planner closing its editor; this guard
    // stops a second delete.
    if (m_closing)
        return;  // already on its way out, further up the stack
    m_closing = true;
    CommitOnce();
    // The object is gone after this line, so callers must not touch it again.
    delete this;
}

bool EditBox::CreateEditor(HWND parent, int controlId, DWORD style)
{
    HWND hwnd
        = CreateWindowExA(0, "EDIT", "", style, 0, 0, 0, 0, parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)), GetModuleHandleA(nullptr), nullptr);
    if (!hwnd)
        return false;
    // The subclass routes the control's messages to HandleMessage and the key, char, wheel and
    // paint handlers below.
    SubclassWindow(hwnd);
    return true;
}

store::An_Appointment* EditBox::Entry() const { return m_planner ? m_planner->EditorEntry() : nullptr; }

LRESULT EditBox::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PASTE:
        // Pasted line breaks would make a second line nobody sees.
        PasteAsOneLine();
        return 0;
    default:
        return fw::Window::HandleMessage(msg, wParam, lParam);
    }
}

void EditBox::OnKeyDown(UINT vk, UINT repeat, UINT flags)
{
    switch (vk) {
    case VK_TAB:
    case VK_RETURN:
    case VK_DOWN:
        if (PlannerMode())
            m_planner->SelectNextSlot();
        else
            m_toDo->SelectNextEntry();
        return;  // this editor may be gone now
    case VK_UP:
        if (PlannerMode())
            m_planner->SelectPreviousSlot();
        else
            m_toDo->SelectPreviousEntry();
        return;
    case VK_PRIOR:
        if (PlannerMode())
            m_planner->Scroll(planner::ScrollCode::PageUp);
        return;
    case VK_NEXT:
        if (PlannerMode())
            m_planner->Scroll(planner::ScrollCode::PageDown);
        return;
    case VK_ESCAPE:
        if (PlannerMode())
            m_planner->Post(WM_CLOSE);
        else
            m_toDo->OnCloseWindow();
        return;
    default:
        // The first real key after a custom paint forces a full repaint, so the control's own
        // painting takes over. Ctrl alone does not count, so a shortcut doesn't trigger it.
        if (m_untouched && vk != VK_CONTROL) {
            InvalidateRect(Handle(), nullptr, TRUE);
            m_untouched = false;
        }
        fw::Window::OnKeyDown(vk, repeat, flags);
    }
}

void EditBox::OnChar(UINT ch, UINT repeat, UINT flags)
{
    // The key downs of Enter, Tab and Ctrl+Enter already moved the editor;
    // their characters must not reach the text.
    if (ch == '\r' || ch == '\n' || ch == '\t')
        return;
    fw::Window::OnChar(ch, repeat, flags);
}

void EditBox::OnMouseWheel(UINT, short delta, POINT)
{
    if (!PlannerMode())
        return;
    // A wheel turned up (positive delta) moves to the previous slot, and a wheel turned down moves
    // to the next. A zero delta does nothing.
    if (delta > 0)
        m_planner->SelectPreviousSlot();
    else if (delta < 0)
        m_planner->SelectNextSlot();
}

void EditBox::PasteAsOneLine()
{
    // If another window holds the clipboard, the paste is silently dropped.
    if (!OpenClipboard(Handle()))
        return;
    std::string text;
    // Only text in the ANSI CF_TEXT format is read; with no such data, text stays empty.
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* p = static_cast<const char*>(GlobalLock(data))) {
            text = p;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    text = planner::SingleLineText(text);
    // EM_REPLACESEL keeps to the text limit and records the undo step.
    Send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

void EditBox::OnPaint()
{
    // EM_GETMODIFY is nonzero once the user has edited; from then on, and always for to-do
    // editors, the control paints itself.
    if (!PlannerMode() || Send(EM_GETMODIFY)) {
        fw::Window::OnPaint();
        return;
    }
    PaintUntouched();
}

void EditBox::PaintUntouched()
{
    {
        fw::PaintDC dc(Handle());
        // Marks the custom paint, so that the next key in OnKeyDown repaints the control normally.
        m_untouched = true;
        store::An_Appointment* entry = Entry();
        // With no entry in the slot yet, the text falls back to the planner's plain text colour.
        SetTextColor(dc, entry ? plannerstore::EntryColour(*entry) : COLORREF(store::TheSettings().ColorText));
        fw::SelectGuard font(dc, m_planner->PlannerFont());
        std::string text = GetText();
        TextOutA(dc, 2, 0, text.c_str(), static_cast<int>(text.size()));
    }
    // Each custom paint of a planner slot ends any editing open in the notes window.
    plannerlinks::EndNotesEditing();
}

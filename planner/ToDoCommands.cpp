// The commands of the to-do list's menu and their enabling.
#include "fw/win/ActiveWindowRoutes.h"
#include "fw/win/App.h"
#include "fw/win/Commands.h"
#include "fw/win/ModalGuard.h"
#include "planner/EditBox.h"
#include "planner/PlannerHost.h"
#include "planner/ToDo.h"
#include "planner/ToDoHelp.h"
#include "planner/rules/ToDoRules.h"
#include "res/resource.h"

namespace {

// The rows that name a routed key serve the main frame's key too, run as
// they are, without the menu's enabling rules. The list has no Next or
// Previous: those keys move the month instead.
const fw::Command<ToDo> kToDoCommands[] = {
    {IDM_TODO_COPY_TO_CLIPBOARD, &ToDo::OnCopyToClipboard},
    {IDM_TODO_SCHEDULE, &ToDo::OnSchedule},
    {fw::RoutedKey{ID_ENTRY_SCHEDULE}, &ToDo::OnScheduleKey},
    {IDM_TODO_DELETE, &ToDo::OnDeleteEntry, fw::RoutedKey{ID_ENTRY_DELETE}},
    {IDM_TODO_PRINT, &ToDo::OnPrintList},
    {IDM_TODO_CLOSE, &ToDo::OnCloseWindow},
    {IDM_TODO_PERSONAL, &ToDo::OnPersonal},
    {IDM_TODO_WORK, &ToDo::OnWork},
    {IDM_TODO_OTHER, &ToDo::OnOther},
    {IDM_TODO_UNDO, &ToDo::OnEditUndo, &ToDo::UpdateUndo, fw::RoutedKey{ID_EDIT_UNDO}},
    {IDM_TODO_CUT, &ToDo::OnEditCut, &ToDo::UpdateCutCopy, fw::RoutedKey{ID_EDIT_CUT}},
    {IDM_TODO_COPY, &ToDo::OnEditCopy, &ToDo::UpdateCutCopy, fw::RoutedKey{ID_EDIT_COPY}},
    {IDM_TODO_PASTE, &ToDo::OnEditPaste, &ToDo::UpdatePaste, fw::RoutedKey{ID_EDIT_PASTE}},
    {IDM_TODO_SELECT_ALL, &ToDo::OnEditSelectAll, &ToDo::UpdateSelectAll, fw::RoutedKey{ID_EDIT_SELECT_ALL}},
    {IDM_TODO_QUICK_HINTS, &ToDo::OnQuickHints},
};

}  // namespace

bool ToDo::OnCmdMsg(UINT id, fw::CommandUpdate* update)
{
    return fw::DispatchCommand(this, kToDoCommands, id, update) || ui::MenuLookFrame::OnCmdMsg(id, update);
}

void ToDo::RegisterActiveWindowCommands(fw::ActiveWindowRoutes& routes) { routes.Register(kToDoCommands); }

// The key activates the list before it schedules the row.
void ToDo::OnScheduleKey()
{
    SetActiveWindow(Handle());
    OnSchedule();
}

// --- lists

void ToDo::ShowList(int list)
{
    if (list == m_currentList)
        return;
    m_currentList = list;
    SwitchList();
}

void ToDo::SwitchList()
{
    SetWindowTitle();
    Invalidate(false);
    // The editor stays on the same row number, now in the new list.
    OpenEntryEditor(m_selectedRow);
}

void ToDo::OnPersonal() { ShowList(0); }
void ToDo::OnWork() { ShowList(1); }
void ToDo::OnOther() { ShowList(2); }

// --- commands

void ToDo::OnCloseWindow() { Post(WM_CLOSE); }

void ToDo::OnDeleteEntry()
{
    if (m_selectedRow < 0 || !m_editor)
        return;
    // The text goes to the clipboard; the row empties through EN_CHANGE.
    m_editor->Send(EM_SETSEL, 0, -1);
    m_editor->Send(WM_CUT);
}

void ToDo::OnCopyToClipboard()
{
    if (m_selectedRow < 0)
        return;
    m_clipboardText = planner::ToDoClipboardText(m_currentList, CurrentRows());
    // A hidden edit control puts the text on the clipboard as plain text.
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | ES_MULTILINE, 0, 5000, 1, 5001, Handle(),
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_TODO_CLIPBOARD_EDIT)),
                                fw::App::Instance(), nullptr);
    if (!edit)
        return;
    SetWindowTextA(edit, m_clipboardText.c_str());
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, EM_SCROLLCARET, 0, 0);
    SendMessageA(edit, WM_COPY, 0, 0);
    ::DestroyWindow(edit);
}

void ToDo::OnQuickHints()
{
    ToDoHelp hints;
    fw::ModalGuard guard(*this);
    hints.DoModal(Handle());  // disables this window while it runs
}

void ToDo::OnPrintList()
{
    fw::ModalGuard guard(*this);
    planner::ThePlannerHost().PrintToDoList(*this);
}

// --- the editor's commands

void ToDo::OnEditUndo()
{
    if (m_editor)
        m_editor->Send(EM_UNDO);
}

void ToDo::OnEditCut()
{
    if (m_editor)
        m_editor->Send(WM_CUT);
}

void ToDo::OnEditCopy()
{
    if (m_editor)
        m_editor->Send(WM_COPY);
}

void ToDo::OnEditPaste()
{
    if (m_editor)
        m_editor->Send(WM_PASTE);
}

void ToDo::OnEditSelectAll()
{
    if (m_editor)
        m_editor->Send(EM_SETSEL, 0, -1);
}

void ToDo::UpdateUndo(fw::CommandUpdate& u) { u.Enable(m_editor && m_editor->Send(EM_CANUNDO) != 0); }

void ToDo::UpdateCutCopy(fw::CommandUpdate& u)
{
    DWORD start = 0, end = 0;
    if (m_editor)
        m_editor->Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    u.Enable(m_editor && start != end);
}

void ToDo::UpdatePaste(fw::CommandUpdate& u) { u.Enable(m_editor != nullptr); }

void ToDo::UpdateSelectAll(fw::CommandUpdate& u) { u.Enable(m_editor && !EditorText().empty()); }

#include "planner/ToDo.h"

#include <cstring>
#include <utility>

#include "fw/win/App.h"
#include "fw/win/MessageBox.h"
#include "fw/win/ModalGuard.h"
#include "fw/win/OnScreen.h"
#include "planner/DayPlannerList.h"
#include "planner/EditBox.h"
#include "planner/PlannerHost.h"
#include "planner/rules/ToDoRules.h"
#include "res/resource.h"
#include "store/SettingsRecord.h"
#include "store/StoreHost.h"

FW_IMPLEMENT_RUNTIME_CLASS(ToDo)

namespace {

constexpr DWORD kToDoStyle = WS_CAPTION | WS_SYSMENU;                   // 0x00C80000
constexpr DWORD kEditorStyle = WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL;  // 0x40010080
constexpr DWORD kClipboardEditStyle = WS_CHILD | ES_MULTILINE;          // 0x40000004

ToDo* g_toDoWindow = nullptr;

}  // namespace

ToDo* TheToDoWindow() { return g_toDoWindow; }

void OpenToDoList(HWND monthView, HFONT monthViewFont)
{
    if (ToDo* open = TheToDoWindow()) {
        SetActiveWindow(open->Handle());
        ShowWindow(open->Handle(), SW_RESTORE);
        return;
    }
    auto* toDo = new ToDo;
    fw::ClientDC dc(monthView);
    toDo->Create(monthViewFont, dc);
}

ToDo::ToDo()
{
    g_toDoWindow = this;
    m_lists.Load(store::TheStoreHost(), m_registry);
    m_saves.TakeBackLeftChanges();
}

ToDo::~ToDo()
{
    if (g_toDoWindow == this)
        g_toDoWindow = nullptr;
    if (m_editor && !m_editor->IsClosing())
        delete m_editor;
}

bool ToDo::Create(HFONT monthViewFont, HDC dc)
{
    LOGFONTA monthLogFont;
    if (monthViewFont && ::GetObjectA(monthViewFont, sizeof monthLogFont, &monthLogFont))
        m_font.Create(monthLogFont);
    const store::SettingsRecord& settings = store::TheSettings();
    if (settings.PlannerFont.lfHeight != 0) {
        LOGFONTA lf;
        std::memcpy(&lf, &settings.PlannerFont, sizeof lf);
        m_ownFont = fw::Font(lf);
    }
    for (int list = 0; list < store::kToDoListCount; ++list)
        LayoutRows(dc, m_lists[list], false);

    SetAutoDelete(true);
    // The month view is the parent, so the main window owns the list.
    fw::WindowWatch watch(*this);
    if (!CreateEx(0, nullptr, "", kToDoStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                  WindowFromDC(dc), nullptr)) {
        if (watch.ObjectExists())
            delete this;
        return false;
    }
    AttachMenuLook();

    const planner::ToDoPoint at = planner::PlaceToDoWindow(
        planner::ToDoPoint{settings.ToDoPos.left, settings.ToDoPos.top}, GetDeviceCaps(dc, VERTRES), WindowHeight());
    const fw::ScreenBox onScreen = fw::PlaceOnScreen(at.x, at.y, m_rowWidth + 11, WindowHeight());
    SetWindowPos(Handle(), HWND_TOP, onScreen.x, onScreen.y, onScreen.width, onScreen.height, SWP_SHOWWINDOW);

    HANDLE icon = LoadImageA(fw::App::Instance(), MAKEINTRESOURCEA(IDI_TODO), IMAGE_ICON, 16, 16, LR_SHARED);
    if (icon)
        Send(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    SetWindowTitle();
    m_selectedRow = 0;
    OpenEntryEditor(0);
    TellUnreadableFiles();
    return true;
}

int ToDo::WindowHeight() const
{
    // 22 rows below this window's own caption and menu bar (attached at the
    // first paint).
    RECT r{0, 0, m_rowWidth + 11, store::kToDoRowCount * m_rowHeight};
    AdjustWindowRectEx(&r, kToDoStyle, TRUE, 0);
    return r.bottom - r.top;
}

void ToDo::TellUnreadableFiles()
{
    const std::string message = m_lists.UnreadableMessage();
    if (message.empty())
        return;
    fw::ModalGuard guard(*this);
    fw::ShowMessage(message, MB_OK | MB_ICONEXCLAMATION);
}

void ToDo::LayoutRows(HDC dc, store::ToDoRows& rows, bool printing)
{
    fw::SelectGuard font(dc, printing ? nullptr : static_cast<HGDIOBJ>(RowFont()));
    const std::string letters(77, 'h');
    SIZE extent{};
    GetTextExtentPoint32A(dc, letters.c_str(), static_cast<int>(letters.size()), &extent);
    const int width = extent.cx + 4;
    const int height = extent.cy + 4;
    if (!printing) {
        m_rowWidth = width;
        m_rowHeight = height;
    }
    planner::LayoutToDoRows(rows, width, height, printing);
}

void ToDo::SetWindowTitle() { SetText(planner::ToDoListTitle(m_currentList)); }

// --- drawing

void ToDo::OnPaint()
{
    AttachMenuBarAtFirstPaint(IDR_TODO_MENU);
    fw::PaintDC dc(Handle());
    DrawList(dc, RowFont(), false);
}

void ToDo::DrawList(HDC hdc, HFONT font, bool printing)
{
    const store::SettingsRecord& settings = store::TheSettings();
    fw::DC dc(hdc, printing);
    // A printout has rows of its own, so the screen rows keep their places.
    store::ToDoRows printed;
    store::ToDoRows& rows = printing ? printed : CurrentRows();
    if (printing)
        printed = CurrentRows();
    LayoutRows(hdc, rows, printing);
    fw::SelectGuard keep(hdc, font && !printing ? static_cast<HGDIOBJ>(font) : nullptr);
    const bool fast = printing && settings.FastPrinting;
    if (!fast)
        dc.SetTextColor(settings.ColorText);
    if (printing)
        dc.TextOut(22, 2, planner::ToDoListTitle(m_currentList));
    for (int k = 0; k < store::kToDoRowCount; ++k)
        DrawRow(dc, rows[k], k % 2 == 0 ? settings.ColorDayPlanner1 : settings.ColorDayPlanner2, fast);
}

std::string ToDo::PrintDocumentName() const { return planner::ToDoListTitle(m_currentList); }

void ToDo::PrintPage(fw::DC& printer, UINT) { DrawList(printer, nullptr, true); }

void ToDo::DrawRow(fw::DC& dc, const store::ToDoEntry& row, COLORREF colour, bool fast)
{
    const int shift = dc.IsPrinting() ? row.bottom - row.top : 0;
    if (!fast)
        dc.FillSolidRect(row.left, row.top + shift, 9999, row.bottom - row.top, colour);
    dc.SetBkMode(OPAQUE);
    dc.TextOut(5, row.top + 2 + shift, row.text);
}

// --- the row editor

void ToDo::DestroyEntryEditor()
{
    // In to-do mode the editor commits nothing: the row already holds its
    // text.
    if (m_editor)
        m_editor->Close();
}

void ToDo::OpenEntryEditor(int row)
{
    if (row < 0 || row >= store::kToDoRowCount)
        return;
    DestroyEntryEditor();
    auto* editor = new EditBox(nullptr, this);
    m_editor = editor;
    if (!editor->CreateEditor(Handle(), IDC_TODO_ROW_EDITOR, kEditorStyle)) {
        delete editor;
        return;
    }
    if (HFONT font = RowFont())
        editor->Send(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    const store::ToDoEntry& place = CurrentRows()[row];
    editor->SetText(place.text);
    SetWindowPos(editor->Handle(), HWND_TOP, place.left + 2, place.top + 2, place.right - place.left,
                 place.bottom - place.top - 2, SWP_SHOWWINDOW);
    editor->Post(WM_ACTIVATE, WA_CLICKACTIVE);
    editor->Send(EM_LIMITTEXT, store::kToDoTextMaxChars);
}

std::string ToDo::EditorText() const { return m_editor ? m_editor->GetText() : std::string(); }

void ToDo::StoreEditorText()
{
    if (!m_editor || m_selectedRow < 0)
        return;
    std::string text = store::CutToDoText(EditorText());
    std::string& row = CurrentRows()[m_selectedRow].text;
    // Opening the editor sets the row's own text again.
    if (row == text)
        return;
    row = std::move(text);
    ListsChanged(m_currentList);
}

void ToDo::ListsChanged(int list) { m_saves.NoteChange(list); }

void ToDo::SaveLists() { m_saves.SaveChanged(); }

store::SaveOutcome ToDo::SaveBeforeExit() { return m_saves.SaveChangedUntold(); }

void ToDo::SelectNextEntry()
{
    const int next = planner::NextToDoRow(m_selectedRow);
    if (next == m_selectedRow)
        return;
    m_selectedRow = next;
    OpenEntryEditor(m_selectedRow);
}

void ToDo::SelectPreviousEntry()
{
    const int previous = planner::PreviousToDoRow(m_selectedRow);
    if (previous == m_selectedRow)
        return;
    m_selectedRow = previous;
    OpenEntryEditor(m_selectedRow);
}

bool ToDo::OnCommand(UINT id, UINT code, HWND control)
{
    if (id == IDC_TODO_ROW_EDITOR && control) {
        if (code == EN_CHANGE)
            StoreEditorText();
        return true;  // the editor's focus changes mean nothing here
    }
    return ui::MenuLookFrame::OnCommand(id, code, control);
}

// --- input

void ToDo::OnLButtonDown(UINT flags, POINT pt)
{
    const int row = planner::HitTestToDoRow(CurrentRows(), pt.x, pt.y);
    if (row >= 0) {
        m_selectedRow = row;
        OpenEntryEditor(row);
    }
    ui::MenuLookFrame::OnLButtonDown(flags, pt);
}

void ToDo::OnKeyDown(UINT vk, UINT repeat, UINT flags)
{
    if (vk == VK_ESCAPE)
        OnCloseWindow();
    ui::MenuLookFrame::OnKeyDown(vk, repeat, flags);
}

void ToDo::OnMove(int, int)
{
    if (!fw::HasPositionToKeep(Handle()))
        return;
    const RECT r = WindowRect();
    store::TheSettings().ToDoPos.left = r.left;
    store::TheSettings().ToDoPos.top = r.top;
}

void ToDo::OnDestroy()
{
    if (g_toDoWindow == this)
        g_toDoWindow = nullptr;
    DestroyEntryEditor();
    m_saves.SaveChanged(planner::ThePlannerHost().DayPlanners().ShuttingDown());
    m_saves.LeaveChangesBehind();
    planner::ThePlannerHost().RepaintMonthView();
    ui::MenuLookFrame::OnDestroy();
}

/*
 * The to-do window's code: the constructor binds the held lists and records the one window in a
 * file-level pointer that TheToDoWindow returns, and OpenToDoList reuses that window or makes a
 * new one. Create measures the rows on the month view's device context, creates and places the
 * window and opens the row editor. Screen painting and printing share DrawList; the screen lays
 * out the current rows in place, while a printout lays out a copy, wraps its text and gives each
 * row a page. Every EN_CHANGE of the editor is copied into the selected row and noted as a change.
 * OnDestroy unbinds the lists, and the destructor unbinds only if OnDestroy never ran.
 */
#include "planner/ToDo.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "fw/win/App.h"
#include "fw/win/MessageBox.h"
#include "fw/win/ModalGuard.h"
#include "fw/win/OnScreen.h"
#include "planner/DayPlannerList.h"
#include "planner/EditBox.h"
#include "planner/PlannerHost.h"
#include "planner/layout/PrintedText.h"
#include "planner/rules/ToDoRules.h"
#include "res/resource.h"
#include "store/SettingsRecord.h"
#include "store/StoreHost.h"
#include "ui/KeptPosition.h"

FW_IMPLEMENT_RUNTIME_CLASS(ToDo)

namespace {

constexpr DWORD kToDoStyle = WS_CAPTION | WS_SYSMENU;                   // 0x00C80000
constexpr DWORD kEditorStyle = WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL;  // 0x40010080
constexpr DWORD kClipboardEditStyle = WS_CHILD | ES_MULTILINE;          // 0x40000004

// Cleared by OnDestroy or the destructor only while it still points at that object, so the end of
// an older window never clears a newer one.
ToDo* g_toDoWindow = nullptr;

}  // namespace

ToDo* TheToDoWindow() { return g_toDoWindow; }

void OpenToDoList(HWND monthView, HFONT monthViewFont)
{
    // An open window is only activated and restored, so a second call never makes a second list
    // window.
    if (ToDo* open = TheToDoWindow()) {
        SetActiveWindow(open->Handle());
        ShowWindow(open->Handle(), SW_RESTORE);
        return;
    }
    // Not kept here: a failed Create deletes the object itself.
    auto* toDo = new ToDo;
    fw::ClientDC dc(monthView);
    toDo->Create(monthViewFont, dc);
}

// The pointer is set before Create, so TheToDoWindow already returns an object whose window may
// not exist yet.
ToDo::ToDo() : m_document(store::ToDoDocument::Bind()), m_lists(m_document.Lists()) { g_toDoWindow = this; }

ToDo::~ToDo()
{
    if (g_toDoWindow == this)
        g_toDoWindow = nullptr;
    // An editor that is already closing is not deleted here; only one that is still open is.
    if (m_editor && !m_editor->IsClosing())
        delete m_editor;
    // A window that never came up lets go of the lists too.
    if (m_bound)
        m_document.Unbind(false);
}

bool ToDo::Create(HFONT monthViewFont, HDC dc)
{
    LOGFONTA monthLogFont;
    // The font is copied through its LOGFONT, so the rows keep a font after the month view deletes
    // its own; a failed GetObjectA leaves m_font empty.
    if (monthViewFont && ::GetObjectA(monthViewFont, sizeof monthLogFont, &monthLogFont))
        m_font.Create(monthLogFont);
    const store::SettingsRecord& settings = store::TheSettings();
    // A non-zero height marks a stored planner font, which RowFont prefers to the month view's
    // copy.
    if (settings.PlannerFont.lfHeight != 0) {
        LOGFONTA lf;
        std::memcpy(&lf, &settings.PlannerFont, sizeof lf);
        m_ownFont = fw::Font(lf);
    }
    // All three lists are laid out before CreateEx, because WindowHeight and the placement read
    // the m_rowWidth and m_rowHeight measured here.
    for (int list = 0; list < store::kToDoListCount; ++list)
        LayoutRows(dc, m_lists[list], false);

    // WindowWatch tells whether a failed creation already destroyed this auto-deleting object, so
    // delete this runs only while it still exists.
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

    // The saved top-left corner is adjusted for the screen height and the window height, then kept
    // on screen for a box m_rowWidth + 11 wide.
    const planner::ToDoPoint at = planner::PlaceToDoWindow(
        planner::ToDoPoint{settings.ToDoPos.left, settings.ToDoPos.top}, GetDeviceCaps(dc, VERTRES), WindowHeight());
    const fw::ScreenBox onScreen = fw::PlaceOnScreen(at.x, at.y, m_rowWidth + 11, WindowHeight());
    SetWindowPos(Handle(), HWND_TOP, onScreen.x, onScreen.y, onScreen.width, onScreen.height, SWP_SHOWWINDOW);

    HANDLE icon = LoadImageA(fw::App::Instance(), MAKEINTRESOURCEA(IDI_TODO), IMAGE_ICON, 16, 16, LR_SHARED);
    if (icon)
        Send(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    SetWindowTitle();
    // TellUnreadableFiles runs last, so its message box stands over a window that is already
    // shown.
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
    // With bMenu TRUE the frame, the caption and one menu bar are added; a row height of 20 gives
    // a client height of 440 plus these.
    AdjustWindowRectEx(&r, kToDoStyle, TRUE, 0);
    return r.bottom - r.top;
}

void ToDo::TellUnreadableFiles()
{
    // The message is taken from the document, so it shows only once.
    const std::string message = m_document.TakeLoadMessage();
    if (message.empty())
        return;
    fw::ModalGuard guard(*this);
    fw::ShowMessage(message, MB_OK | MB_ICONEXCLAMATION);
}

void ToDo::LayoutRows(HDC dc, store::ToDoRows& rows, bool printing)
{
    // On a printer no font is selected, so the printer's current font does the measuring.
    fw::SelectGuard font(dc, printing ? nullptr : static_cast<HGDIOBJ>(RowFont()));
    // Each row is as wide and high as 77 letters 'h' plus 4: an extent of 539 by 16 gives rows 543
    // by 20. Printer sizes are not stored, so the screen rows keep theirs.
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
    // The menu bar comes at the first paint, which is why WindowHeight already counts one.
    AttachMenuBarAtFirstPaint(IDR_TODO_MENU);
    fw::PaintDC dc(Handle());
    DrawList(dc, RowFont(), false);
}

void ToDo::DrawList(HDC hdc, HFONT font, bool printing, UINT page)
{
    const store::SettingsRecord& settings = store::TheSettings();
    fw::DC dc(hdc, printing);
    // A printout has rows of its own, so the screen rows keep their places.
    PrintedList printed;
    if (printing)
        printed = LayOutPrintedList(hdc);
    else
        LayoutRows(hdc, CurrentRows(), false);
    fw::SelectGuard keep(hdc, font && !printing ? static_cast<HGDIOBJ>(font) : nullptr);
    // Fast printing skips the text colour and the row backgrounds.
    const bool fast = printing && settings.FastPrinting;
    if (!fast)
        dc.SetTextColor(settings.ColorText);
    if (printing)
        dc.TextOut(22, 2, planner::ToDoListTitle(m_currentList));
    for (int k = 0; k < store::kToDoRowCount; ++k) {
        // Even rows take the first planner colour and odd rows the second: row 0 the first, row 1
        // the second.
        const COLORREF colour = k % 2 == 0 ? settings.ColorDayPlanner1 : settings.ColorDayPlanner2;
        if (!printing)
            DrawRow(dc, CurrentRows()[k], colour, fast);
        else if (printed.pages[static_cast<std::size_t>(k)] + 1 == static_cast<int>(page))
            DrawRow(dc, printed.rows[k], colour, fast, &printed.lines[static_cast<std::size_t>(k)]);
    }
}

// Measured in the units the page is drawn in: a row wider than the row or
// the paper wraps within both, and the rows that grow run on to the next
// page.
ToDo::PrintedList ToDo::LayOutPrintedList(HDC printer)
{
    PrintedList printed;
    printed.rows = CurrentRows();
    LayoutRows(printer, printed.rows, true);
    // Every row is laid out the same size, so row 0 gives the width and height of all.
    const int rowWidth = printed.rows[0].right - printed.rows[0].left;
    const int rowHeight = printed.rows[0].bottom - printed.rows[0].top;
    // The paper's corner in the units of the page; a page scaled to fit
    // holds its rows of one line each, whatever the rounding of the scale.
    POINT paper{GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES)};
    DPtoLP(printer, &paper, 1);
    // The paper is never shorter than the content, so a page scaled to fit keeps its one-line rows
    // on it.
    paper.y = std::max<LONG>(paper.y, printed.rows[store::kToDoRowCount - 1].bottom + 2 * rowHeight);
    // The text column is the smaller of the row width and the paper width less one row height,
    // minus 5: rows 543 wide, paper 500 and rows 20 high give 475.
    const int column = std::min<int>(rowWidth, paper.x - rowHeight) - 5;
    const planner::TextWidth width = planner::MeasuredOn(printer);
    std::vector<int> counts;
    for (int k = 0; k < store::kToDoRowCount; ++k) {
        printed.lines.push_back(planner::WrapText(printed.rows[k].text, column, width));
        counts.push_back(static_cast<int>(printed.lines.back().size()));
    }
    printed.pages = planner::LayOutPrintedToDoRows(printed.rows, counts, rowWidth, rowHeight, paper.y);
    return printed;
}

// Where the printer's font makes the title or the rows of one line each
// larger than the paper, every page is scaled down evenly, as the other
// printouts are.
SIZE ToDo::PrintContentSize(HDC printer)
{
    // A zeroed set of rows is laid out only to measure; the lists are untouched.
    store::ToDoRows rows{};
    LayoutRows(printer, rows, true);
    const int rowHeight = rows[0].bottom - rows[0].top;
    const std::string title = planner::ToDoListTitle(m_currentList);
    SIZE titleSize{};
    GetTextExtentPoint32A(printer, title.c_str(), static_cast<int>(title.size()), &titleSize);
    SIZE size;
    // The title starts at x 22; the width is the larger of its end and row 0's right edge, plus
    // one row height.
    size.cx = std::max<int>(22 + titleSize.cx, rows[0].right) + rowHeight;
    size.cy = rows[store::kToDoRowCount - 1].bottom + 2 * rowHeight;
    return size;
}

std::string ToDo::PrintDocumentName() const { return planner::ToDoListTitle(m_currentList); }

UINT ToDo::PrintPagesOn(fw::DC& printer)
{
    const SIZE content = PrintContentSize(printer);
    // The scaling stays selected while the rows are laid out, so the page count uses the units
    // PrintPage draws in.
    const planner::FitPageToPaper fit(printer, content.cx, content.cy);
    const PrintedList printed = LayOutPrintedList(printer);
    // The largest page index plus one: rows on pages 0 and 1 give 2 pages.
    return static_cast<UINT>(*std::max_element(printed.pages.begin(), printed.pages.end()) + 1);
}

void ToDo::PrintPage(fw::DC& printer, UINT page)
{
    // A page starts from the printer's own colours, not from the last row's
    // background of the page before it.
    const int saved = SaveDC(printer);
    const SIZE content = PrintContentSize(printer);
    {
        // The scaling ends with this scope, before RestoreDC.
        const planner::FitPageToPaper fit(printer, content.cx, content.cy);
        DrawList(printer, nullptr, true, page);
    }
    RestoreDC(printer, saved);
}

void ToDo::DrawRow(fw::DC& dc, const store::ToDoEntry& row, COLORREF colour, bool fast,
                   const std::vector<std::string>* printedLines)
{
    // At least one line, so an empty wrap never divides by zero; the row's height is shared
    // equally among its lines.
    const int lines = printedLines ? std::max<int>(1, static_cast<int>(printedLines->size())) : 1;
    const int lineHeight = (row.bottom - row.top) / lines;
    // On a printer all of a row moves one line down, below the title drawn at y 2.
    const int shift = dc.IsPrinting() ? lineHeight : 0;
    // The background is filled 9999 units wide, past any row's right edge.
    if (!fast)
        dc.FillSolidRect(row.left, row.top + shift, 9999, row.bottom - row.top, colour);
    dc.SetBkMode(OPAQUE);
    if (!printedLines) {
        dc.TextOut(5, row.top + 2 + shift, row.text);
        return;
    }
    int y = row.top + 2 + shift;
    for (const std::string& line : *printedLines) {
        dc.TextOut(5, y, line);
        y += lineHeight;
    }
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
    // A row out of range leaves the open editor as it is.
    if (row < 0 || row >= store::kToDoRowCount)
        return;
    // The old editor is closed first, so only one editor is ever open.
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
    // The editor accepts no more than store::kToDoTextMaxChars characters.
    editor->Send(EM_LIMITTEXT, store::kToDoTextMaxChars);
}

std::string ToDo::EditorText() const { return m_editor ? m_editor->GetText() : std::string(); }

void ToDo::StoreEditorText()
{
    if (!m_editor || m_selectedRow < 0)
        return;
    // Equal text returns without ListsChanged, so no write is scheduled for it.
    std::string text = store::CutToDoText(EditorText());
    std::string& row = CurrentRows()[m_selectedRow].text;
    // Opening the editor sets the row's own text again.
    if (row == text)
        return;
    row = std::move(text);
    ListsChanged(m_currentList);
}

void ToDo::ListsChanged(int list) { m_document.NoteChange(list); }

void ToDo::SelectNextEntry()
{
    // At the last row NextToDoRow returns the same row, and the editor is not reopened.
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
    // Only the row editor's own notifications end here; every EN_CHANGE stores its text at once.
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
    // A click outside every row gives -1 and selects nothing; the base class still gets the click.
    const int row = planner::HitTestToDoRow(CurrentRows(), pt.x, pt.y);
    if (row >= 0) {
        m_selectedRow = row;
        OpenEntryEditor(row);
    }
    ui::MenuLookFrame::OnLButtonDown(flags, pt);
}

void ToDo::OnKeyDown(UINT vk, UINT repeat, UINT flags)
{
    // Escape closes the window, and the key still goes on to the base class.
    if (vk == VK_ESCAPE)
        OnCloseWindow();
    ui::MenuLookFrame::OnKeyDown(vk, repeat, flags);
}

void ToDo::OnMove(int, int) { ui::KeepWindowPosition(Handle(), store::TheSettings().ToDoPos); }

void ToDo::OnDestroy()
{
    if (g_toDoWindow == this)
        g_toDoWindow = nullptr;
    DestroyEntryEditor();
    // What changed is written now; what fails stays with the lists.
    m_bound = false;
    // m_bound is cleared first, so the destructor does not unbind a second time; the day planners'
    // shutdown state goes to Unbind.
    m_document.Unbind(planner::ThePlannerHost().DayPlanners().ShuttingDown());
    planner::ThePlannerHost().RepaintMonthView();
    ui::MenuLookFrame::OnDestroy();
}

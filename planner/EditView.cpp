#include "planner/EditView.h"

#include "fw/core/Format.h"
#include "fw/win/App.h"
#include "fw/win/Gdi.h"
#include "fw/win/MessageBox.h"
#include "fw/win/ModalGuard.h"
#include "planner/DayPlannerList.h"
#include "planner/NotesFiles.h"
#include "planner/PlannerHost.h"
#include "res/resource.h"
#include "store/DateText.h"
#include "store/SettingsRecord.h"

namespace {

EditView* g_notesWindow = nullptr;

constexpr DWORD kEditorStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE;  // 0x50800004
constexpr int kEditorLimit = 320;
// Posted by LoadNotes with the number of the load whose file was kept.
constexpr UINT kTellFileKeptUnread = WM_APP + 1;

void SetSmallIcon(HWND window)
{
    HANDLE icon = ::LoadImageA(fw::App::Instance(), MAKEINTRESOURCEA(IDI_PLANNER), IMAGE_ICON, 16, 16, LR_SHARED);
    if (icon)
        ::SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

}  // namespace

EditView* TheNotesWindow() { return g_notesWindow; }

EditView::EditView() = default;

EditView::~EditView()
{
    UnbindNotes();
    DestroyEditor();
    if (g_notesWindow == this)
        g_notesWindow = nullptr;
}

const std::string& EditView::Path() const
{
    static const std::string none;
    return m_notes ? m_notes->Path() : none;
}

const std::string& EditView::Text() const
{
    static const std::string none;
    return m_notes ? m_notes->Text() : none;
}

void EditView::TakeEditorText()
{
    if (m_notes && m_editor && ::IsWindow(m_editor))
        m_notes->SetText(fw::WindowText(m_editor));
}

void EditView::UnbindNotes()
{
    if (!m_notes)
        return;
    TakeEditorText();
    NotesDocument* notes = m_notes;
    m_notes = nullptr;
    notes->Unbind(planner::ThePlannerHost().DayPlanners().ShuttingDown());
}

void EditView::DestroyEditor()
{
    if (m_editor && ::IsWindow(m_editor))
        ::DestroyWindow(m_editor);
    m_editor = nullptr;
}

void EditView::EndEdit()
{
    if (!m_editor)
        return;
    TakeEditorText();
    DestroyEditor();
}

void EditView::SaveNotes()
{
    TakeEditorText();
    if (m_notes)
        m_notes->SaveChangesNow();
}

void EditView::TellFileKeptUnread()
{
    const std::string text
        = m_notes->ReadResult() == NotesRead::Folder
              ? "A folder stands where the notes of this date belong:\n" + Path()
                    + "\nIt is left as it is, and notes cannot be entered for this date while it is there."
              : "The notes file\n" + Path()
                    + "\ncould not be read: another program may be holding it open. It is left as it is, and "
                      "these notes cannot be changed until LorvoCal can read them.";
    fw::ModalGuard guard(*this);
    fw::ShowMessage(text, MB_OK | MB_ICONEXCLAMATION);
}

void EditView::LoadNotes(int year, int month, int day)
{
    // What the date shown could not write stays with its document.
    UnbindNotes();
    DestroyEditor();
    m_notes = &NotesDocument::Bind(DayNotesFile(year, month, day));
    const char* monthName = store::ShortMonthName(month);
    if (!monthName)
        monthName = "";
    if (store::TheSettings().EuropeanCalendar)
        m_title = fw::Format("Notes for  %d %s, %d", day, monthName, year);
    else
        m_title = fw::Format("Notes for  %s %d, %d", monthName, day, year);
    ++m_loadSerial;
    if (Handle()) {
        SetText(m_title);
        Invalidate(true);
        if (FileKeptUnread())
            Post(kTellFileKeptUnread, m_loadSerial);
    }
}

void EditView::BeginEdit()
{
    if (FileKeptUnread()) {
        // The other program may have let go of the file meanwhile; until
        // it does, nothing typed here could be saved.
        m_notes->ReadAgain();
        if (FileKeptUnread())
            return;
        Invalidate(true);
    }
    if (m_planner)
        m_planner->CommitSlotEditor();
    EndEdit();
    m_editor = ::CreateWindowExA(0, "EDIT", "", kEditorStyle, 2, 3, NotesWidth - 7 - 2, NotesHeight - 2 - 3, Handle(),
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_NOTES_EDITOR)), fw::App::Instance(),
                                 nullptr);
    if (!m_editor)
        return;
    ::SendMessageA(m_editor, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.Get()), TRUE);
    Send(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.Get()), TRUE);
    ::SetWindowTextA(m_editor, Text().c_str());
    ::SetWindowPos(m_editor, HWND_TOP, 3, 3, NotesWidth - 7, NotesHeight, SWP_SHOWWINDOW);
    ::SendMessageA(m_editor, EM_LIMITTEXT, kEditorLimit, 0);
    ::SetFocus(m_editor);
}

void EditView::SetNotesFont()
{
    LOGFONTA logFont{};
    HFONT monthFont = planner::ThePlannerHost().MonthViewFont();
    bool haveFont = monthFont && ::GetObjectA(monthFont, sizeof logFont, &logFont) != 0;
    if (!haveFont)
        haveFont = ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof logFont, &logFont) != 0;
    if (haveFont)
        NotesFont.Create(logFont);
}

void EditView::OnPaint()
{
    const store::SettingsRecord& settings = store::TheSettings();
    fw::PaintDC dc(Handle());
    dc.FillSolidRect(0, 0, NotesWidth + 3, NotesHeight + 3, settings.ColorBackground);
    dc.SetBkColor(settings.ColorBackground);
    fw::SelectGuard notesFont(dc.Handle(), NotesFont.Get());
    dc.Draw3dRect(1, 1, NotesWidth - 7, NotesHeight - 2, settings.ColorTopHighlight, settings.ColorBottomHighlight);
    fw::SelectGuard openerFont(dc.Handle(), m_font.Get());
    dc.SetTextColor(settings.ColorText);
    RECT box = {7, 5, NotesWidth - 12, NotesHeight - 12};
    dc.DrawText(Text(), box, DT_WORDBREAK);
}

void EditView::OnLButtonDown(UINT, POINT) { BeginEdit(); }

void EditView::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (key == VK_ESCAPE) {
        EndEdit();
        // Written now; the coming WM_DESTROY writes only what failed here.
        SaveNotes();
        Post(WM_CLOSE);
    }
    fw::FrameWindow::OnKeyDown(key, repeat, flags);
}

// Whoever destroys the window (CloseNotesWindow, Esc, or the system at the
// program's end, before any planner can close it) the notes typed since the
// last save are written, or stay with their document to be tried again.
void EditView::OnDestroy()
{
    UnbindNotes();
    if (g_notesWindow == this)
        g_notesWindow = nullptr;
    fw::FrameWindow::OnDestroy();
}

bool EditView::OnCommand(UINT id, UINT code, HWND control)
{
    if (control && control == m_editor && code == EN_CHANGE) {
        TakeEditorText();
        return true;
    }
    return fw::FrameWindow::OnCommand(id, code, control);
}

LRESULT EditView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Activation does nothing here: in particular it does not take the focus
    // from the planner or from the notes editor. Going inactive, the window
    // notes its editor, to give it the focus back when it comes back.
    if (message == WM_ACTIVATE) {
        if (LOWORD(wParam) == WA_INACTIVE)
            NoteFocusedChild();
        return 0;
    }
    if (message == kTellFileKeptUnread) {
        // Told only when the page still shows the notes of that load.
        if (FileKeptUnread() && wParam == m_loadSerial)
            TellFileKeptUnread();
        return 0;
    }
    return fw::FrameWindow::HandleMessage(message, wParam, lParam);
}

void EditView::PlaceAt(const RECT& rect)
{
    NotesWidth = (rect.right - rect.left) - 5;
    NotesHeight = (rect.bottom - rect.top) - 30;
    ::SetWindowPos(Handle(), nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_editor)
        ::SetWindowPos(m_editor, nullptr, 3, 3, NotesWidth - 7, NotesHeight, SWP_NOZORDER);
    Invalidate(true);
}

EditView* OpenNotesWindow(int year, int month, int day, const RECT& rect, HFONT font)
{
    // At most one notes window: an open one is saved and closed first.
    if (g_notesWindow)
        CloseNotesWindow();
    auto* view = new EditView;
    view->NotesWidth = (rect.right - rect.left) - 5;
    view->NotesHeight = (rect.bottom - rect.top) - 30;
    g_notesWindow = view;
    view->SetAutoDelete(true);
    HWND parent = planner::ThePlannerHost().MonthViewWindow();
    if (!view->CreateEx(0, nullptr, "", WS_CAPTION, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                        parent)) {
        g_notesWindow = nullptr;  // a refused creation has deleted the object
        return nullptr;
    }
    ::ShowWindow(view->Handle(), SW_SHOW);
    LOGFONTA openerFont{};
    if (font && ::GetObjectA(font, sizeof openerFont, &openerFont))
        view->m_font.Create(openerFont);
    view->SetNotesFont();
    view->LoadNotes(year, month, day);
    ::UpdateWindow(view->Handle());
    SetSmallIcon(view->Handle());
    return view;
}

void ShowNotesForDate(int year, int month, int day, const RECT& rect, HFONT font)
{
    if (EditView* view = g_notesWindow) {
        // The shown date's notes are written as the window lets go of them.
        view->LoadNotes(year, month, day);
    } else if (NotesFileExists(year, month, day)) {
        OpenNotesWindow(year, month, day, rect, font);
    }
}

void CloseNotesWindow()
{
    if (EditView* view = g_notesWindow) {
        g_notesWindow = nullptr;
        // Its WM_DESTROY writes the notes; the object deletes itself after.
        view->DestroyWindow();
    }
}

// The to-do list: a small frame window showing one of three lists
// ("Personal", "Work", "Other") as 22 coloured rows, with an in-place row
// editor whose every change is kept in the row at once. The lists are a
// document the program holds below the window (store/ToDoDocument.h): the
// window binds to it when it opens and unbinds when it closes. They reach
// their files a few seconds after the changes pause (at the latest 10
// seconds after the first change), and when the window closes: only the
// lists that changed; what could not be written stays with the document,
// tried again after the window has gone, and shows when it opens again.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "fw/win/Gdi.h"
#include "fw/win/RuntimeClass.h"
#include "planner/PrintRequester.h"
#include "store/ToDoDocument.h"
#include "store/ToDoFiles.h"
#include "ui/MenuLookFrame.h"

class EditBox;
namespace fw {
class ActiveWindowRoutes;
}

class ToDo : public ui::MenuLookFrame, public planner::PrintRequester {
    FW_DECLARE_RUNTIME_CLASS(ToDo)

public:
    // Binds to the held lists, loaded when none are held (a missing file
    // is carried over from the older installation's registry rows and
    // written at once).
    ToDo();
    ~ToDo() override;

    // Creates and shows the window with row 0 of "Personal" in the editor.
    // A copy of monthViewFont draws the rows unless the settings hold a
    // planner font; dc (the month view's) measures the rows and the screen.
    // False when the window could not be created (the object is gone then).
    bool Create(HFONT monthViewFont, HDC dc);

    // Drawing of the current list on the screen or a printer page (font
    // null: the device's own). A printout lays its rows out apart from the
    // screen's, so the rows keep their screen places for clicks.
    // A printout draws page (from 1) of its rows.
    void DrawList(HDC dc, HFONT font, bool printing, UINT page = 1);

    // The printout of the month view's print job: the current list, on one
    // page unless long rows make it run on.
    HWND PrintWindow() const override { return Handle(); }
    std::string PrintDocumentName() const override;
    UINT PrintPagesOn(fw::DC& printer) override;
    void PrintPage(fw::DC& printer, UINT page) override;

    // The row editor; the editor calls the moves and the closing.
    void OpenEntryEditor(int row);
    void StoreEditorText();
    void SelectNextEntry();
    void SelectPreviousEntry();
    void OnCloseWindow();

    // Commands of menu 119; the main frame's keys reach the editing ones,
    // Delete and Schedule while this window is active: the rows of its
    // command table that name a routed key.
    static void RegisterActiveWindowCommands(fw::ActiveWindowRoutes& routes);
    void OnCopyToClipboard();
    void OnSchedule();
    // Schedule from the main frame's key.
    void OnScheduleKey();
    void OnDeleteEntry();
    void OnPrintList();
    void OnPersonal();
    void OnWork();
    void OnOther();
    void OnEditUndo();
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnEditSelectAll();
    void OnQuickHints();

    void UpdateUndo(fw::CommandUpdate& u);
    void UpdateCutCopy(fw::CommandUpdate& u);
    void UpdatePaste(fw::CommandUpdate& u);
    void UpdateSelectAll(fw::CommandUpdate& u);

    store::ToDoRows& CurrentRows() { return m_lists[m_currentList]; }
    int RowHeight() const { return m_rowHeight; }

    // What the tests look at.
    const store::ToDoLists& Lists() const { return m_lists; }
    bool HasUnsavedChanges() const { return m_document.HasUnsavedChanges(); }
    // 0 "Personal", 1 "Work", 2 "Other".
    int CurrentList() const { return m_currentList; }
    // The text the last Copy to Clipboard put there.
    const std::string& ClipboardText() const { return m_clipboardText; }
    // The row editor while it is open, else null.
    EditBox* Editor() const { return m_editor; }
    // The row in the editor, -1 before the first.
    int SelectedRow() const { return m_selectedRow; }

protected:
    bool OnCmdMsg(UINT id, fw::CommandUpdate* update) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void OnPaint() override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
    void OnMove(int x, int y) override;
    void OnDestroy() override;

private:
    void ShowList(int list);
    void SwitchList();
    void SetWindowTitle();
    // Measures the rows in dc (with the rows' font on the screen) and lays
    // them out into rows.
    void LayoutRows(HDC dc, store::ToDoRows& rows, bool printing);
    // A printed row draws the lines its text wraps to, one row lower.
    void DrawRow(fw::DC& dc, const store::ToDoEntry& row, COLORREF colour, bool fast,
                 const std::vector<std::string>* printedLines = nullptr);
    // The printout measured on printer: its rows, the lines of each and the
    // page each stands on (from 0).
    struct PrintedList {
        store::ToDoRows rows;
        std::vector<std::vector<std::string>> lines;
        std::vector<int> pages;
    };
    PrintedList LayOutPrintedList(HDC printer);
    // The size of a printed page with one line a row, in the printer's units.
    SIZE PrintContentSize(HDC printer);
    void DestroyEntryEditor();
    std::string EditorText() const;
    HFONT RowFont() const { return m_ownFont ? m_ownFont.Get() : m_font.Get(); }
    int WindowHeight() const;
    void TellUnreadableFiles();
    // A row of that list changed: its file is written once the changes pause.
    void ListsChanged(int list);

    // The editor forgets itself here when it goes.
    friend class EditBox;

    // The held lists, bound from the construction to the window's end.
    store::ToDoDocument& m_document;
    store::ToDoLists& m_lists;
    bool m_bound = true;
    int m_currentList = 0;
    std::string m_clipboardText;
    int m_rowWidth = 0;
    int m_rowHeight = 0;
    EditBox* m_editor = nullptr;
    int m_selectedRow = -1;
    // A copy of the month view's font: the month view replaces (and deletes)
    // its own when the main window is resized.
    fw::Font m_font;
    fw::Font m_ownFont;  // made from the settings' planner font
    bool m_placing = false;  // moves of creation are not the user's
};

// The one to-do window, or null while it is closed.
ToDo* TheToDoWindow();

// Brings the to-do window forward and restores it, or opens it with the
// month view's font and a device context of monthView.
void OpenToDoList(HWND monthView, HFONT monthViewFont);

// The notes window: a small captioned frame that shows the notes of one date
// in a band above the day planner that opened it (below it where the screen
// has no room above, AppointBook2::NotesBand); a click opens an in-place
// multi-line editor over the page. At most one exists (TheNotesWindow). The
// notes of a date are a document the program holds below the window
// (planner/rules/NotesDocument.h): the window binds to the date's document
// when it shows it, hands it every change of the editor, and unbinds when it
// closes (also when the system destroys it at the program's end) or shows
// another date. The notes reach their file when the typing pauses (or at
// the latest 10 seconds after the first change), at those unbindings and at
// Esc; a file nobody typed into is left alone. What could not be written
// stays with the document, and the page of that date shows it when it
// comes back.
#pragma once

#include <windows.h>

#include <string>

#include "fw/win/Gdi.h"
#include "fw/win/Frame.h"
#include "planner/NotesFiles.h"

// What the notes window needs from the day planner that opened it or last
// showed it: starting to edit the notes ends that planner's slot editing.
class NotesPlanner {
public:
    // Destroys the planner's slot editor, which commits its slot.
    virtual void CommitSlotEditor() = 0;

protected:
    ~NotesPlanner() = default;
};

class EditView : public fw::FrameWindow {
public:
    EditView();
    ~EditView() override;

    // Opens the in-place notes editor (ending the planner's slot editing).
    void BeginEdit();
    // Takes the editor's text into the notes and destroys the editor; used
    // when a day planner's slot editor takes over. Nothing when not editing.
    void EndEdit();
    bool IsEditing() const { return m_editor != nullptr; }
    HWND Editor() const { return m_editor; }

    // The planner recorded by the callers of OpenNotesWindow and ShowNotesForDate.
    void SetPlanner(NotesPlanner* planner) { m_planner = planner; }
    NotesPlanner* Planner() const { return m_planner; }

    const std::string& Path() const;
    const std::string& Title() const { return m_title; }
    const std::string& Text() const;
    // True while the notes file of the date shown could not be read and is
    // kept as it is: never written over nor deleted, and the page cannot be
    // edited.
    bool FileKeptUnread() const { return m_notes && m_notes->FileKeptUnread(); }

    // Shows the notes of another date: the editor's text goes to the date
    // shown, whose document is unbound (its changes written now), and the
    // editor is dropped.
    void LoadNotes(int year, int month, int day);
    // Takes the editor's text, then writes the notes to their file when
    // they changed.
    void SaveNotes();
    // Typed since the notes were last written.
    bool HasUnsavedChanges() const { return m_notes && m_notes->HasUnsavedChanges(); }
    // Hands the editor's text to the document (the exit's saves, which
    // write the documents, come after it).
    void TakeEditorText();

    // Moves the window to rect (screen coordinates), its page and editor
    // sized to it as at the opening.
    void PlaceAt(const RECT& rect);

    // The drawing extent: the opening rectangle less 5 by 30.
    int NotesWidth = 0;
    int NotesHeight = 0;

protected:
    void OnPaint() override;
    void OnLButtonDown(UINT flags, POINT point) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnDestroy() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    friend EditView* OpenNotesWindow(int, int, int, const RECT&, HFONT);
    void DestroyEditor();
    // Lets go of the date shown, writing what changed.
    void UnbindNotes();
    // The message about a notes file that could not be read, once for each
    // date shown; posted, so that it never runs inside the opening.
    void TellFileKeptUnread();
    // Makes NotesFont from the month view's font (the system's GUI font
    // without one).
    void SetNotesFont();

    // The notes of the date shown, bound while the window shows them.
    NotesDocument* m_notes = nullptr;
    std::string m_title;
    // A copy of the opener's font: the opener may replace (and delete) its
    // own font while this window is open.
    fw::Font m_font;
    // Made when the window opens; the frame of the page is drawn with it.
    fw::Font NotesFont;
    HWND m_editor = nullptr;
    NotesPlanner* m_planner = nullptr;
    WPARAM m_loadSerial = 0;
};

// The one notes window, or null.
EditView* TheNotesWindow();

// Creates the notes window at rect (screen coordinates) with the opener's
// font and shows the notes of the date.
EditView* OpenNotesWindow(int year, int month, int day, const RECT& rect, HFONT font);
// Open: saves the shown notes and switches to the date's (place, size and
// font stay). Closed: opens the window only when the date has a notes file.
void ShowNotesForDate(int year, int month, int day, const RECT& rect, HFONT font);
// Saves the notes and destroys the window (its notes font with it).
void CloseNotesWindow();

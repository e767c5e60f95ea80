// The notes window: a small captioned frame that shows the notes of one date
// in a band above the day planner that opened it (below it where the screen
// has no room above, AppointBook2::NotesBand); a click opens an in-place
// multi-line editor over the page. At most one exists (TheNotesWindow). The
// notes reach their file when the typing pauses (store/ChangeSaver.h: the
// editor stays open), when the window closes (also when the system destroys
// it at the program's end), when it switches to another date, and at Esc.
#pragma once

#include <windows.h>

#include <string>

#include "fw/win/Gdi.h"
#include "fw/win/Frame.h"
#include "planner/NotesFiles.h"
#include "store/ChangeSaver.h"

// What the notes window needs from the day planner that opened it or last
// showed it: starting to edit the notes ends that planner's slot editing.
class NotesPlanner {
public:
    // Destroys the planner's slot editor, which commits its slot.
    virtual void CommitSlotEditor() = 0;

protected:
    ~NotesPlanner() = default;
};

class EditView : public fw::FrameWindow, private store::ChangeSaverClient {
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

    const std::string& Path() const { return m_path; }
    const std::string& Title() const { return m_title; }
    const std::string& Text() const { return m_text; }
    // True while the notes file of the date shown could not be read and is
    // kept as it is: never written over nor deleted, and the page cannot be
    // edited.
    bool FileKeptUnread() const { return m_read == NotesRead::Unreadable || m_read == NotesRead::Folder; }

    // Shows the notes of another date; the editor is dropped without taking
    // its text (the callers have saved it).
    void LoadNotes(int year, int month, int day);
    // Takes the editor's text, then writes the notes to their file.
    void SaveNotes();
    // Typed since the notes were last written.
    bool HasUnsavedChanges() const { return m_saver.HasUnsavedChanges(); }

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
    void OnTimer(UINT_PTR id) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    friend EditView* OpenNotesWindow(int, int, int, const RECT&, HFONT);
    void TakeEditorText();
    void DestroyEditor();
    // Writes m_text to the file of m_path (SaveNotes without taking the
    // editor's text).
    void WriteNotes();
    // What the saver needs of the window.
    void ArmSaveTimer(std::uint32_t periodMs) override;
    void BeginWrite(store::SaveKind kind) override;
    void ShowSaveFailure(const std::string& message) override;
    // Reads the notes file of m_path into the page; when it could not be
    // read, the page is empty and the file kept (FileKeptUnread).
    void ReadPage();
    // The message about a notes file that could not be read, once for each
    // date shown; posted, so that it never runs inside the opening.
    void TellFileKeptUnread();
    // Makes NotesFont from the month view's font (the system's GUI font
    // without one).
    void SetNotesFont();

    std::string m_path;
    std::string m_title;
    std::string m_text;
    // The notes as their file holds them, trimmed: as last read or written.
    // A pause in the typing writes only a text that differs from it.
    std::string m_fileText;
    // A copy of the opener's font: the opener may replace (and delete) its
    // own font while this window is open.
    fw::Font m_font;
    // Made when the window opens; the frame of the page is drawn with it.
    fw::Font NotesFont;
    HWND m_editor = nullptr;
    NotesPlanner* m_planner = nullptr;
    NotesRead m_read = NotesRead::Missing;
    WPARAM m_loadSerial = 0;
    store::ChangeSaver m_saver{*this, "notes"};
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

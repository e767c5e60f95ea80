// The notes window: a small captioned frame that shows the notes of one date
// in a band above the day planner that opened it (below it where the screen
// has no room above, AppointBook2::NotesBand); a click opens an in-place
// multi-line editor over the page. At most one exists (TheNotesWindow). The
// notes reach their file when the typing pauses (store/FileSaver.h: the
// editor stays open), when the window closes (also when the system destroys
// it at the program's end), when it switches to another date, and at Esc;
// a file nobody typed into is left alone. What a failed save could not
// write when the window closes or switches is tried again a minute later,
// and the page of that date shows it when it comes back.
#pragma once

#include <windows.h>

#include <string>

#include "fw/win/Gdi.h"
#include "fw/win/Frame.h"
#include "planner/NotesFiles.h"
#include "store/FileSaver.h"

// What the notes window needs from the day planner that opened it or last
// showed it: starting to edit the notes ends that planner's slot editing.
class NotesPlanner {
public:
    // Destroys the planner's slot editor, which commits its slot.
    virtual void CommitSlotEditor() = 0;

protected:
    ~NotesPlanner() = default;
};

class EditView : public fw::FrameWindow, private store::FileSaverSource {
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

    // Shows the notes of another date; the editor is dropped after its text
    // is taken (the callers have saved it; what could not be saved is left
    // to be tried again).
    void LoadNotes(int year, int month, int day);
    // Takes the editor's text, then writes the notes to their file when
    // they changed.
    void SaveNotes();
    // Typed since the notes were last written.
    bool HasUnsavedChanges() const { return m_saver.HasUnsavedChanges(); }
    // The exit's save: the editor's text, when it changed, written now with
    // no message; a failure leaves it pending.
    store::SaveOutcome SaveBeforeExit();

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
    void TakeEditorText();
    void DestroyEditor();
    // What the saver needs of the window: the file of the date shown, and
    // the page's text (or the file's removal) unless the file is kept.
    std::string SavePath() const override { return m_path; }
    store::SavedForm Serialize(store::SaveKind kind, std::string& bytes) override;
    void Written() override { m_fileText = m_writtenText; }
    // Takes the editor's text and counts it as a change when it differs
    // from the file's.
    void NoteEditorChange();
    // Shows what a former save of this date's notes left to be written.
    void TakeBackLeftNotes();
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
    // The text of the last Serialize, the file's once it is written.
    std::string m_writtenText;
    // A copy of the opener's font: the opener may replace (and delete) its
    // own font while this window is open.
    fw::Font m_font;
    // Made when the window opens; the frame of the page is drawn with it.
    fw::Font NotesFont;
    HWND m_editor = nullptr;
    NotesPlanner* m_planner = nullptr;
    NotesRead m_read = NotesRead::Missing;
    WPARAM m_loadSerial = 0;
    store::FileSaver m_saver{*this, "notes"};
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

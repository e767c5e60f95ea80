// The day planner: one date's 48 half-hour slots, 11 hour rows visible at a
// time, with an in-place slot editor whose text is committed to the store
// whenever the editor goes away.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "fw/win/Gdi.h"
#include "planner/EditView.h"
#include "planner/PrintRequester.h"
#include "planner/rules/DayPlannerRules.h"
#include "store/An_Appointment.h"
#include "ui/MenuLookFrame.h"

class EditBox;
namespace fw {
class ActiveWindowRoutes;
}

class AppointBook2 : public ui::MenuLookFrame, public NotesPlanner, public planner::PrintRequester {
    FW_DECLARE_RUNTIME_CLASS(AppointBook2)

public:
    AppointBook2();
    ~AppointBook2() override;

    // Creates and shows the window. monthViewFont only tells whether the
    // built-in font may be used; dc (the month view's) measures the font and
    // the screen. False when the window could not be created.
    bool Create(int year, int month, int day, HFONT monthViewFont, HDC dc);

    // The slot editor.
    void OpenSlotEditor(const RECT& slot, int row, int onHour);
    void OpenSlotEditorAt(int row, int onHour);
    // Destroys the editor, committing its text.
    void DestroySlotEditor();
    store::An_Appointment* GetEntryAtSlot(int row, int onHour) const;
    // The entry of the slot the editor stands on, looked up again each time.
    store::An_Appointment* EditorEntry() const;
    void SelectNextSlot();
    void SelectPreviousSlot();
    void OnSlotEditorChange();
    void CommitEntry();
    void Scroll(planner::ScrollCode code, int thumb = 0);

    // Drawing, on the screen or a printer page (from 1; font null: the
    // device's).
    void DrawDay(HDC dc, HFONT font, bool printing, UINT page = 1);

    // The printout of the month view's print job: the title and the hours
    // from 6:00, on one page unless long entries make it run on.
    HWND PrintWindow() const override { return Handle(); }
    std::string PrintDocumentName() const override { return m_title; }
    UINT PrintPagesOn(fw::DC& printer) override;
    void PrintPage(fw::DC& printer, UINT page) override;
    // The header line of a printout: the title and the program's name.
    std::string PrintHeader() const;

    // Commands (menu 66, and those the main frame routes here).
    void OnCloseWindow();
    void OnHelpTopics();
    void OnQuickHints();
    void OnClearDay();
    void OnColor();
    void OnDeleteEntry();
    void OnReminder();
    void OnRepeats();
    void OnEditUndo();
    void OnEditCut();
    void OnMenuEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnEditSelectAll();
    void OnNext();
    void OnPrevious();
    void OnPrintDay();
    void OnSelectFont();
    void OnSelectBackground();
    void OnNotes();
    void OnFindNotes();
    void OnViewAllNotes();
    void OnCopyToClipboard();
    void OnSchedule() { }
    // The main frame's keys that reach the planner while it is active: the
    // rows of its command table that name a routed key.
    static void RegisterActiveWindowCommands(fw::ActiveWindowRoutes& routes);
    void OpenNotesForDay();
    std::string BuildClipboardText();

    // Enabling of the menu's editing items.
    void UpdateUndo(fw::CommandUpdate& u);
    void UpdateCutCopy(fw::CommandUpdate& u);
    void UpdatePaste(fw::CommandUpdate& u);
    void UpdateSelectAll(fw::CommandUpdate& u);

    // The notes window's editing ends this planner's slot editing.
    void CommitSlotEditor() override { DestroySlotEditor(); }

    const planner::SlotGeometry& SlotRects() const { return m_slots; }
    HFONT PlannerFont() const { return m_font.Get(); }

    // The date shown; Next and Previous change it.
    planner::PlannerDate Date() const { return {m_year, m_month, m_day}; }
    bool ShowsDate(int year, int month, int day) const { return m_year == year && m_month == month && m_day == day; }
    const std::string& Title() const { return m_title; }
    // The hour of the first visible row.
    int TopHour() const { return m_topHour; }
    // The height of one slot, in the screen's pixels.
    int LineHeight() const { return m_lineHeight; }
    // The slot editor, or null; its slot is visible row EditRow() (-1 until
    // the first editor opened), its ":00" half when EditOnHour() is 1.
    const EditBox* Editor() const { return m_editor; }
    int EditRow() const { return m_editRow; }
    int EditOnHour() const { return m_editOnHour; }
    // The editor's text as its last change left it: what a commit stores.
    const std::string& EditText() const { return m_editText; }
    // The text the last Copy to Clipboard built.
    const std::string& ClipboardText() const { return m_clipboardText; }

protected:
    bool OnCmdMsg(UINT id, fw::CommandUpdate* update) override;
    void OnPaint() override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
    void OnVScroll(UINT code, UINT pos, HWND scrollBar) override;
    void OnMove(int x, int y) override;
    void OnDestroy() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;

private:
    // The editor leaves its planner when it goes, however it is deleted.
    friend class EditBox;
    // A printout's own metrics stand in this planner's while it is drawn.
    class KeepMetrics;

    // Measures the font selected in dc and lays the slots out for that device.
    void LayoutSlots(HDC dc, planner::SlotGeometry& slots, bool printing);
    int PlannerWidth() const;
    int PlannerHeight() const;
    void ResizeToSlots();
    // A screen paint leaves the planner with a slot editor.
    void AfterScreenDrawing();
    void SavePosition();
    void SetTitleFromDate();
    // The lines a printed slot's entry takes: ":00", ":30".
    using SlotTexts = std::array<std::vector<std::string>, 2>;
    struct PrintedDay {
        std::vector<planner::PrintedPlannerPage> pages;
        std::vector<SlotTexts> lines;  // by hour from 6:00
    };
    // The size of a printed page with one line a slot, in the printer's units.
    SIZE PrintContentSize(HDC printer);
    // The printed pages measured on printer as it is mapped now; leaves the
    // printer's metrics in this planner's (the caller restores them).
    PrintedDay LayOutPrintedDay(HDC printer);
    void DrawHourRow(HDC dc, const planner::SlotGeometry& slots, const planner::HourLabels& labels, int row, int hour,
                     COLORREF rowColour, bool fast, const SlotTexts* printedTexts);
    void DrawEntry(HDC dc, store::An_Appointment* entry, const planner::SlotRect& slot, bool onHour, COLORREF rowColour,
                   bool fast, const std::vector<std::string>* printedLines);
    void StepDay(int direction);
    // The check that Reminder and Repeats share: an editor with text; false
    // when the user was told there is none.
    bool RequireEditorText();
    std::string EditorText() const;
    void FocusEditor();
    void ActivateAndFocus();
    void ShowEntryMessage();
    // Where the notes window stands: a band above the planner, or below it
    // where the screen has no room above (planner::PlaceNotesBand). Moves
    // the planner down, and cuts it, when neither side has room.
    RECT NotesBand();
    // After a change of size, the notes of this planner move to its band.
    void PlaceNotesAtBand();

    int m_year = 0, m_month = 0, m_day = 0;
    int m_editRow = -1;
    int m_editOnHour = 1;
    std::string m_clipboardText;
    std::string m_editText;
    int m_timeColumnWidth = 0, m_lineHeight = 0, m_entryColumnWidth = 0, m_entryHeight = 0;
    int m_movesToSkip = 2;
    EditBox* m_editor = nullptr;
    std::string m_title;
    int m_topHour = 8;
    fw::Font m_font;
    planner::SlotGeometry m_slots{};  // this planner's own screen slots
    bool m_committing = false;
    // The text the editor opened with, or that its last commit stored. A
    // commit changes the store only where the user's text differs from it:
    // an editor nobody typed in neither brings back an entry removed
    // meanwhile (by another planner's repeat question) nor removes or
    // overwrites one that arrived in its slot.
    std::string m_editBaseText;
    bool m_placing = false;  // moves of creation and menu attachment are not the user's
};

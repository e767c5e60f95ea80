// The day planner's commands and its drawing, on real windows.
#include <string>

#include "planner/EditView.h"
#include "planner/rules/DayPlannerRules.h"
#include "res/resource.h"
#include "store/KeptRange.h"
#include "tests/gui/harness/Clipboard.h"
#include "tests/gui/planner/PlannerFixture.h"

using plannertest::PlannerTest;

namespace {

using gui::ClipboardText;

}  // namespace

using DayPlannerCommands = PlannerTest;

TEST_F(DayPlannerCommands, CopyToClipboardInEachForm)
{
    // Three entries on 5 March and one on 6 March. Only the 5th may appear in the copy.
    AddEntry(2024, 3, 5, 9, 0, "Dentist");
    AddEntry(2024, 3, 5, 9, 30, "Call Bob");
    AddEntry(2024, 3, 5, 14, 0, "Train");
    AddEntry(2024, 3, 6, 9, 0, "Not this day");
    // Each case pairs 12- or 24-hour times with a month-first or day-first date. Lines end with
    // CRLF, and a tab separates the time from the text.
    struct Case {
        bool military, european;
        const char* text;
    } cases[] = {
        {false, false, "Day Planner for March 5, 2024\r\n9:00am\tDentist\r\n9:30am\tCall Bob\r\n2:00pm\tTrain\r\n"},
        {true, false, "Day Planner for March 5, 2024\r\n9:00\tDentist\r\n9:30\tCall Bob\r\n14:00\tTrain\r\n"},
        {false, true, "Day Planner for 5 March, 2024\r\n9:00am\tDentist\r\n9:30am\tCall Bob\r\n2:00pm\tTrain\r\n"},
    };
    AppointBook2* p = Open(2024, 3, 5);
    ASSERT_TRUE(p);
    for (const Case& c : cases) {
        store::TheSettings().MilitaryTime = c.military;
        store::TheSettings().EuropeanCalendar = c.european;
        Command(p, IDM_DP_COPY_TO_CLIPBOARD);
        EXPECT_EQ(ClipboardText(), c.text);
        // The system clipboard and the planner's own ClipboardText must hold the same string.
        EXPECT_EQ(p->ClipboardText(), c.text);
    }
}

TEST_F(DayPlannerCommands, CopyToClipboardOfAnEmptyDayAndOfTypedText)
{
    AppointBook2* p = Open(2024, 9, 12);
    ASSERT_TRUE(p);
    Command(p, IDM_DP_COPY_TO_CLIPBOARD);
    // An empty day copies only the heading line.
    EXPECT_EQ(ClipboardText(), "Day Planner for Sept 12, 2024\r\n");

    // Typed into an empty slot: committed first, then copied.
    gui::SendTyping(Editor(p), "New");
    // The copy first commits the text typed into the first slot, so it appears at 8:00am.
    Command(p, IDM_DP_COPY_TO_CLIPBOARD);
    EXPECT_EQ(ClipboardText(), "Day Planner for Sept 12, 2024\r\n8:00am\tNew\r\n");

    // Changed but not committed: the stored text is copied.
    gui::SendTyping(Editor(p), "er");
    Command(p, IDM_DP_COPY_TO_CLIPBOARD);
    EXPECT_EQ(ClipboardText(), "Day Planner for Sept 12, 2024\r\n8:00am\tNew\r\n");
}

TEST_F(DayPlannerCommands, NextAndPreviousStayWithinTheDatesTheFileKeeps)
{
    AppointBook2* p = Open(2036, 12, 31);
    ASSERT_TRUE(p);
    // 2037 is still a kept date, so Next leaves 2036. The host then finds the same planner under
    // its new date.
    Command(p, IDM_DP_NEXT);
    EXPECT_EQ(Text(p->Handle()), "Thursday, January 1, 2037");
    EXPECT_EQ(planner::ThePlannerHost().DayPlanners().Find(2037, 1, 1), p);
    Command(p, IDM_DP_PREVIOUS);
    EXPECT_EQ(Text(p->Handle()), "Wednesday, December 31, 2036");
    p->DestroyWindow();

    // The refusal names the range it keeps to.
    const struct {
        int year, month, day;
        UINT command;
    } ends[] = {{2037, 12, 31, IDM_DP_NEXT}, {1970, 1, 1, IDM_DP_PREVIOUS}};
    for (const auto& end : ends) {
        AppointBook2* q = Open(end.year, end.month, end.day);
        ASSERT_TRUE(q);
        const std::string title = Text(q->Handle());
        {
            // The script sits in its own scope, so the box it expects must appear before the block
            // closes.
            gui::MessageScript script{{store::kNotKeptDateMessage}};
            Command(q, end.command);
            EXPECT_EQ(script.Pending(), 0u) << title;
        }
        // The title and year stay the same, so the planner did not move.
        EXPECT_EQ(Text(q->Handle()), title);
        EXPECT_EQ(q->Date().year, end.year);
        q->DestroyWindow();
    }
}

TEST_F(DayPlannerCommands, NextOntoTheOtherPlannersDateActivatesIt)
{
    AppointBook2* a = Open(2024, 3, 5);
    AppointBook2* b = Open(2024, 3, 6);
    ASSERT_TRUE(a && b);
    // The text typed into a is not yet committed when Next is tried.
    gui::SendTyping(Editor(a), "Kept");
    // a is activated first, so that b becoming active shows that Next went to the open planner for
    // the 6th.
    SetActiveWindow(a->Handle());
    Command(a, IDM_DP_NEXT);
    // a stays on the 5th because another planner already shows the 6th.
    EXPECT_EQ(a->Date().day, 5);
    EXPECT_EQ(GetActiveWindow(), b->Handle());

    // A free date: the editor commits and the planner moves.
    Command(a, IDM_DP_PREVIOUS);
    EXPECT_EQ(a->Date().day, 4);
    ASSERT_NE(At(2024, 3, 5, 8, 0), nullptr);
    EXPECT_EQ(At(2024, 3, 5, 8, 0)->m_text, "Kept");
}

TEST_F(DayPlannerCommands, DeleteCutsTheTextAndTheCommitRemovesTheEntry)
{
    AddEntry(2024, 3, 5, 8, 0, "Old plan");
    AppointBook2* p = Open(2024, 3, 5);
    ASSERT_TRUE(p);
    // Delete empties the editor and puts its text on the clipboard, but the store still holds the
    // entry.
    Command(p, IDM_DP_DELETE);
    EXPECT_EQ(Text(Editor(p)), "");
    EXPECT_EQ(ClipboardText(), "Old plan");
    ASSERT_NE(At(2024, 3, 5, 8, 0), nullptr);  // until the commit
    // Moving down commits the emptied slot, and the commit removes the entry.
    gui::SendKey(Editor(p), VK_DOWN);
    EXPECT_EQ(At(2024, 3, 5, 8, 0), nullptr);

    // While a Repeat dialog runs anywhere, Delete does nothing.
    AddEntry(2024, 3, 5, 10, 0, "Stays");
    // Selects the slot holding "Stays" so Delete has text it could cut.
    ClickSlot(p, 2, true);
    // The flag is set only around the command and cleared at once, so later tests are not blocked.
    planner::ThePlannerHost().DayPlanners().SetPlannerModalFlag(1);
    Command(p, IDM_DP_DELETE);
    planner::ThePlannerHost().DayPlanners().SetPlannerModalFlag(0);
    EXPECT_EQ(Text(Editor(p)), "Stays");
}

TEST_F(DayPlannerCommands, EntryCommandsWithoutTextTellTheUser)
{
    AppointBook2* p = Open(2024, 3, 5);
    ASSERT_TRUE(p);
    // The same message is expected once for each of the three commands on an empty slot, and
    // nothing is added to the store.
    gui::MessageScript script{{"Please first select a non-empty entry."},
                              {"Please first select a non-empty entry."},
                              {"Please first select a non-empty entry."}};
    Command(p, IDM_DP_REMINDER);
    Command(p, IDM_DP_REPEATS);
    Command(p, IDM_DP_COLOR);
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(m_store->GetSize(), 0u);
}

TEST_F(DayPlannerCommands, ColorCommitsTypedTextAndColoursTheEntry)
{
    // The seams stand in for the colour and font dialogs. Each command uses the next queued
    // answer: whether the user accepted it, and the value chosen.
    gui::ScriptedSeams seams;
    AppointBook2* p = Open(2024, 3, 5);
    ASSERT_TRUE(p);
    gui::SendTyping(Editor(p), "Paint me");
    // An accepted colour. The command must commit the typed text before it colours the new entry.
    seams.colors.push_back({true, RGB(200, 0, 100)});
    Command(p, IDM_DP_COLOR);
    store::An_Appointment* e = At(2024, 3, 5, 8, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_text, "Paint me");
    EXPECT_EQ(e->m_color, RGB(200, 0, 100));
    // The custom-colour table passed to the dialog holds the text colour in slot 0, the entry's
    // colour in slot 8 and white in slot 15.
    EXPECT_EQ(seams.lastCustomColors[0], store::TheSettings().ColorText);
    EXPECT_EQ(seams.lastCustomColors[8], store::TheSettings().ColorText);  // the entry's colour before
    EXPECT_EQ(seams.lastCustomColors[15], 0xFFFFFFu);

    // A cancelled dialog leaves the entry's colour as it was.
    seams.colors.push_back({false, RGB(1, 2, 3)});
    Command(p, IDM_DP_COLOR);
    EXPECT_EQ(e->m_color, RGB(200, 0, 100));
}

TEST_F(DayPlannerCommands, ClearDayAsksThenDeletesTheDate)
{
    AddEntry(2024, 3, 5, 8, 0, "One");
    AddEntry(2024, 3, 5, 12, 0, "Two");
    AddEntry(2024, 3, 6, 8, 0, "Other day");
    AppointBook2* p = Open(2024, 3, 5);
    ASSERT_TRUE(p);
    const std::string question = "Are you sure you wish to delete all day planner entries for March 5, 2024?";
    {
        // Answering No leaves all three entries; Yes removes the two on 5 March and keeps the 6th.
        gui::MessageScript script{{question, IDNO}};
        Command(p, IDM_DP_CLEAR_DAY);
    }
    EXPECT_EQ(m_store->GetSize(), 3u);
    {
        gui::MessageScript script{{question, IDYES}};
        Command(p, IDM_DP_CLEAR_DAY);
    }
    EXPECT_EQ(m_store->GetSize(), 1u);
    EXPECT_NE(At(2024, 3, 6, 8, 0), nullptr);
}

TEST_F(DayPlannerCommands, SelectFontResizesAtTheSameCornerAndIsKept)
{
    gui::ScriptedSeams seams;
    AppointBook2* p = Open(2024, 3, 5);
    ASSERT_TRUE(p);
    RECT before = p->WindowRect();
    // A cancelled font dialog leaves the stored font height at 0 and the window where it was.
    seams.fonts.push_back({false, LOGFONTA{}});
    Command(p, IDM_DP_SELECT_FONT);
    EXPECT_EQ(store::TheSettings().PlannerFont.lfHeight, 0);
    EXPECT_EQ(p->WindowRect().right, before.right);

    LOGFONTA big{};
    big.lfHeight = -24;
    std::strcpy(big.lfFaceName, "Palatino Linotype");
    seams.fonts.push_back({true, big});
    // An accepted larger font widens the planner. The left and top corner stay fixed, and the new
    // font is saved in the settings.
    Command(p, IDM_DP_SELECT_FONT);
    RECT after = p->WindowRect();
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_GT(after.right - after.left, before.right - before.left);
    EXPECT_EQ(store::TheSettings().PlannerFont.lfHeight, -24);
    EXPECT_STREQ(store::TheSettings().PlannerFont.lfFaceName, "Palatino Linotype");
}

// At the planner's first place (100, 50) the band above it would start
// above the screen; the notes window stays where its caption can be grabbed.
TEST_F(DayPlannerCommands, NotesWindowOfAPlannerAtTheTopStaysOnTheScreen)
{
    store::TheSettings().DayPlannerPos = {100, 50};
    AppointBook2* p = Open(2024, 3, 5);
    ASSERT_TRUE(p);
    // The planner opens near the top, so there is too little room above it for the notes band.
    ASSERT_LT(p->WindowRect().top, 100);
    SendMessageA(p->Handle(), WM_COMMAND, IDM_DP_NOTES, 0);
    ASSERT_NE(TheNotesWindow(), nullptr);
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    RECT notes = TheNotesWindow()->WindowRect();
    EXPECT_GE(notes.top, work.top);
    EXPECT_EQ(notes.left, p->WindowRect().left);
    // The same command again closes the notes window.
    SendMessageA(p->Handle(), WM_COMMAND, IDM_DP_NOTES, 0);
    EXPECT_EQ(TheNotesWindow(), nullptr);
}

namespace {

bool Overlap(const RECT& a, const RECT& b)
{
    RECT common;
    // IntersectRect returns nonzero only when the rectangles share area. Windows that only touch
    // at an edge do not overlap.
    return IntersectRect(&common, &a, &b) != FALSE;
}

bool Within(const RECT& inner, const RECT& outer)
{
    // Edges are inclusive, so a rectangle flush with the work area counts as within it.
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right
           && inner.bottom <= outer.bottom;
}

std::string Box(const RECT& r)
{
    // Formats a rectangle as left,top-right,bottom for failure messages; for example 0,0-100,50.
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + ","
           + std::to_string(r.bottom);
}

// A planner font of the given points at the screen's 96 dots an inch.
LOGFONTA PlannerFontOf(int points)
{
    LOGFONTA lf{};
    // Points become pixels at 96 dpi, made negative to ask for a character height. For 20 points
    // MulDiv(20, 96, 72) rounds 26.67 to 27, giving -27; 28 points gives -37.
    lf.lfHeight = -MulDiv(points, 96, 72);
    std::strcpy(lf.lfFaceName, "Palatino Linotype");
    return lf;
}

}  // namespace

// Wherever the planner stands, its notes window covers none of it (its
// caption, menu bar and first rows stay usable) and stays on the screen.
TEST_F(DayPlannerCommands, TheNotesWindowNeverCoversItsPlanner)
{
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const struct {
        const char* place;
        int x, y;
        bool notesAbove;
    } cases[] = {
        {"the first place", 0, 0, false},  // opens at 100,50: no room above
        {"low on the screen", 195, 295, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        store::TheSettings().DayPlannerPos = {c.x, c.y};
        AppointBook2* p = Open(2024, 3, 5);
        ASSERT_TRUE(p);
        SendMessageA(p->Handle(), WM_COMMAND, IDM_DP_NOTES, 0);
        ASSERT_NE(TheNotesWindow(), nullptr);
        const RECT planner = p->WindowRect();
        const RECT notes = TheNotesWindow()->WindowRect();
        EXPECT_FALSE(Overlap(notes, planner)) << "notes " << Box(notes) << " over the planner " << Box(planner);
        EXPECT_TRUE(Within(notes, work)) << "notes " << Box(notes) << " off the work area " << Box(work);
        EXPECT_TRUE(Within(planner, work)) << Box(planner);
        EXPECT_EQ(notes.left, planner.left);
        // The notes lie above exactly when their bottom is at or above the planner's top.
        EXPECT_EQ(notes.bottom <= planner.top, c.notesAbove) << Box(notes);
        UpdateWindow(p->Handle());
        UpdateWindow(TheNotesWindow()->Handle());
        // Gives both windows time to paint before the screen is captured.
        gui::PumpFor(300);
        gui::SaveScreenPng(work, std::string("planner-and-notes-") + (c.notesAbove ? "above" : "below"));
        p->DestroyWindow();
        gui::PumpPending();
        // Destroying the planner must also close its notes window.
        ASSERT_EQ(TheNotesWindow(), nullptr);
    }
}

// A larger planner font grows the planner where it stands only as far as
// the screen allows, and its open notes window moves with it: both stay on
// the screen, clear of each other.
TEST_F(DayPlannerCommands, ARefontedPlannerStaysOnTheScreenAndClearOfItsNotes)
{
    gui::ScriptedSeams seams;
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    AppointBook2* p = Open(2024, 3, 5);
    ASSERT_TRUE(p);
    SendMessageA(p->Handle(), WM_COMMAND, IDM_DP_NOTES, 0);
    ASSERT_NE(TheNotesWindow(), nullptr);
    const RECT before = p->WindowRect();
    // Each larger font is fed through the seams in turn. Each result is compared with the
    // planner's size before any change.
    for (int points : {20, 28}) {
        SCOPED_TRACE(points);
        seams.fonts.push_back({true, PlannerFontOf(points)});
        SendMessageA(p->Handle(), WM_COMMAND, IDM_DP_SELECT_FONT, 0);
        gui::PumpPending();
        const RECT planner = p->WindowRect();
        ASSERT_NE(TheNotesWindow(), nullptr);
        const RECT notes = TheNotesWindow()->WindowRect();
        EXPECT_GT(planner.right - planner.left, before.right - before.left) << "the font grew the planner";
        EXPECT_TRUE(Within(planner, work)) << "planner " << Box(planner) << " off the work area " << Box(work);
        EXPECT_FALSE(Overlap(notes, planner)) << "notes " << Box(notes) << " over the planner " << Box(planner);
        EXPECT_TRUE(Within(notes, work)) << "notes " << Box(notes) << " off the work area " << Box(work);
        // The notes band takes the planner's new width after each font change.
        EXPECT_EQ(notes.right - notes.left, planner.right - planner.left) << "the band follows the planner's width";
        UpdateWindow(p->Handle());
        UpdateWindow(TheNotesWindow()->Handle());
        gui::PumpFor(300);
        gui::SaveScreenPng(work, "refonted-planner-and-notes-" + std::to_string(points) + "pt");
    }
}

// A new planner font replaces the planner's own; the open notes window and
// its editor keep a font that still exists.
TEST_F(DayPlannerCommands, SelectFontLeavesTheNotesWindowAFontThatExists)
{
    gui::ScriptedSeams seams;
    AppointBook2* p = Open(2024, 3, 5);
    ASSERT_TRUE(p);
    SendMessageA(p->Handle(), WM_COMMAND, IDM_DP_NOTES, 0);
    ASSERT_NE(TheNotesWindow(), nullptr);
    HWND editor = GetDlgItem(TheNotesWindow()->Handle(), IDC_NOTES_EDITOR);
    ASSERT_NE(editor, nullptr);
    // WM_GETFONT returns the editor's font handle. GetObjectType gives OBJ_FONT only while that
    // handle names a live font, and 0 once it is deleted.
    auto editorFont = [&] { return reinterpret_cast<HGDIOBJ>(SendMessageA(editor, WM_GETFONT, 0, 0)); };
    ASSERT_EQ(GetObjectType(editorFont()), static_cast<DWORD>(OBJ_FONT));

    LOGFONTA big{};
    big.lfHeight = -24;
    std::strcpy(big.lfFaceName, "Palatino Linotype");
    seams.fonts.push_back({true, big});
    // Selecting a new planner font with the notes open must not leave the notes editor holding a
    // deleted font.
    SendMessageA(p->Handle(), WM_COMMAND, IDM_DP_SELECT_FONT, 0);
    EXPECT_EQ(store::TheSettings().PlannerFont.lfHeight, -24);
    ASSERT_NE(TheNotesWindow(), nullptr);
    EXPECT_EQ(GetObjectType(editorFont()), static_cast<DWORD>(OBJ_FONT));
    UpdateWindow(TheNotesWindow()->Handle());
}

TEST_F(DayPlannerCommands, HelpTopicsOpensTheHelpFileBesideTheProgram)
{
    gui::ScriptedSeams seams;
    AppointBook2* p = Open(2024, 3, 5);
    ASSERT_TRUE(p);
    Command(p, IDM_DP_HELP_TOPICS);
    // The help command goes through the ShellOpen seam exactly once. Its text is the help file's
    // path in the program's folder.
    std::vector<gui::SeamCall> calls = seams.CallsOf("ShellOpen");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "C:\\Program Files\\Lorvo Calendar\\LorvoCal.chm");
}

TEST_F(DayPlannerCommands, TheMenusEditingItemsFollowTheEditor)
{
    AppointBook2* p = Open(2024, 3, 5);
    ASSERT_TRUE(p);
    // One CommandUpdate is reused; each Update call sets its enabled state again.
    fw::CommandUpdate u;
    // With an empty editor, Select All and Cut/Copy are off, but Paste is on.
    p->UpdateSelectAll(u);
    EXPECT_FALSE(u.enabled);
    p->UpdateCutCopy(u);
    EXPECT_FALSE(u.enabled);
    p->UpdatePaste(u);
    EXPECT_TRUE(u.enabled);
    gui::SendTyping(Editor(p), "abc");
    Command(p, IDM_DP_SELECT_ALL);
    // After typing and Select All, Cut/Copy and Select All are on, and Undo is available because
    // of the typing.
    p->UpdateCutCopy(u);
    EXPECT_TRUE(u.enabled);
    p->UpdateSelectAll(u);
    EXPECT_TRUE(u.enabled);
    p->UpdateUndo(u);
    EXPECT_TRUE(u.enabled);
}

TEST_F(DayPlannerCommands, ScreenshotOfADayWithEntries)
{
    AddEntry(2024, 3, 5, 8, 0, "Team stand-up");
    // The entries cover a plain entry, a weekly repeat, a monthly repeat that is also externally
    // marked and coloured green, and a marked entry alone.
    store::An_Appointment* weekly = AddEntry(2024, 3, 5, 9, 30, "Gym (repeats weekly)");
    weekly->m_repeatKind = store::kRepeatWeekly;
    store::An_Appointment* both = AddEntry(2024, 3, 5, 12, 0, "Lunch with Ann (synchronised, repeats)");
    both->m_repeatKind = store::kRepeatMonthlyOnDate;
    both->m_externalMark = 1;
    both->m_color = RGB(0, 128, 0);
    store::An_Appointment* marked = AddEntry(2024, 3, 5, 15, 30, "Call the garage (synchronised)");
    marked->m_externalMark = 1;
    AppointBook2* p = Open(2024, 3, 5);
    ASSERT_TRUE(p);
    EXPECT_FALSE(gui::SaveWindowPng(p->Handle(), "day_planner").empty());
    store::TheSettings().MilitaryTime = 1;
    // The planner is repainted with 24-hour times for the second picture.
    p->Invalidate(false);
    EXPECT_FALSE(gui::SaveWindowPng(p->Handle(), "day_planner_24h").empty());
}

TEST_F(DayPlannerCommands, TheMenuBarOffersPrintAndGreysTheEditItemsWhenTheyCannotRun)
{
    AppointBook2* p = Open(2024, 3, 5);
    ASSERT_TRUE(p);
    HMENU bar = GetMenu(p->Handle());
    ASSERT_NE(bar, nullptr);
    char caption[64] = {};
    GetMenuStringA(bar, 0, caption, sizeof caption, MF_BYPOSITION);
    EXPECT_STREQ(caption, "&Day Planner");
    HMENU dayMenu = GetSubMenu(bar, 0);
    HMENU editMenu = GetSubMenu(bar, 2);
    // WM_INITMENUPOPUP sends each submenu with its bar position (0 and 2) so the planner updates
    // its items before they are read.
    SendMessageA(p->Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(dayMenu), 0);
    SendMessageA(p->Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(editMenu), 2);
    EXPECT_FALSE(GetMenuState(dayMenu, IDM_DP_PRINT, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(GetMenuState(dayMenu, IDM_DP_CLEAR_DAY, MF_BYCOMMAND) & MF_GRAYED);
    // Copy is greyed because the empty editor has no selection; Paste stays on.
    EXPECT_TRUE(GetMenuState(editMenu, IDM_DP_COPY, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(GetMenuState(editMenu, IDM_DP_PASTE, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(DayPlannerCommands, EscClosesThePlannerFromItselfAndFromTheEditor)
{
    AppointBook2* a = Open(2024, 3, 5);
    ASSERT_TRUE(a);
    HWND aWindow = a->Handle();
    // Escape sent to the planner window itself closes it.
    gui::SendKey(aWindow, VK_ESCAPE);
    gui::PumpPending();
    EXPECT_FALSE(IsWindow(aWindow));

    AppointBook2* b = Open(2024, 3, 6);
    ASSERT_TRUE(b);
    HWND bWindow = b->Handle();
    gui::SendTyping(Editor(b), "Saved on Esc");
    // Escape sent to the editor also closes the planner, after committing the typed text to 8:00
    // on 6 March.
    gui::SendKey(Editor(b), VK_ESCAPE);
    gui::PumpPending();
    EXPECT_FALSE(IsWindow(bWindow));
    // No planner is left in the host's list.
    EXPECT_EQ(planner::ThePlannerHost().DayPlanners().At(0), nullptr);
    ASSERT_NE(At(2024, 3, 6, 8, 0), nullptr);
    EXPECT_EQ(At(2024, 3, 6, 8, 0)->m_text, "Saved on Esc");
}

TEST_F(DayPlannerCommands, QuickHintsShowsItsDialogAndGivesTheFocusBack)
{
    AppointBook2* p = Open(2024, 3, 5);
    ASSERT_TRUE(p);
    gui::DialogScript dialogs;
    // The callback runs while the dialog is open. The planner must report busy, and the dialog is
    // closed with IDCANCEL because it has no buttons.
    dialogs.Expect(IDD_DAY_PLANNER_HINTS, [&](fw::Dialog& d) {
        EXPECT_TRUE(p->IsBusy());
        EXPECT_FALSE(gui::SaveWindowPng(d.Handle(), "day_planner_quick_hints").empty());
        // No buttons: Esc ends it.
        gui::SendCommand(d.Handle(), IDCANCEL);
    });
    Command(p, IDM_DP_QUICK_HINTS);
    // Once the dialog ends, the planner is no longer busy and is active again, with the focus back
    // in its editor.
    EXPECT_FALSE(p->IsBusy());
    EXPECT_EQ(GetActiveWindow(), p->Handle());
    EXPECT_EQ(GetFocus(), Editor(p));
}

// The slot editor: moves, scrolling, the commit of its text and the quote
// rule, driven through the planner's real windows.
#include "store/KeptRange.h"
#include "tests/gui/harness/Clipboard.h"
#include "tests/gui/planner/PlannerFixture.h"

using plannertest::PlannerTest;

using SlotEditor = PlannerTest;

TEST_F(SlotEditor, TheFirstPaintOpensTheEditorOnTheFirstVisibleHour)
{
    AppointBook2* p = Open(2024, 3, 5);
    ASSERT_TRUE(p);
    ASSERT_NE(Editor(p), nullptr);
    // Row 0 with EditOnHour 1 is the ":00" slot of the top visible hour.
    EXPECT_EQ(p->EditRow(), 0);
    EXPECT_EQ(p->EditOnHour(), 1);
    EXPECT_EQ(GetFocus(), Editor(p));
}

TEST_F(SlotEditor, ScrollAndPageKeysAgainstTheTopHour)
{
    AppointBook2* p = Open(2024, 3, 5);
    ASSERT_TRUE(p);
    struct Step {
        UINT message;
        WPARAM code;
        int topHour;
    } steps[] = {
        {WM_KEYDOWN, VK_NEXT, 13},
        {WM_KEYDOWN, VK_NEXT, 13},
        {WM_KEYDOWN, VK_PRIOR, 8},
        {WM_KEYDOWN, VK_PRIOR, 0},
        {WM_KEYDOWN, VK_PRIOR, 0},
        {WM_KEYDOWN, VK_NEXT, 8},
        {WM_VSCROLL, SB_LINEDOWN, 9},
        {WM_VSCROLL, SB_LINEUP, 8},
        {WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 14), 13},
        {WM_VSCROLL, SB_LINEDOWN, 13},
        {WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1), 0},
        {WM_VSCROLL, SB_LINEUP, 0},
    };
    // i numbers the steps for the failure messages and picks the target for the key presses.
    int i = 0;
    for (const Step& s : steps) {
        // The keys work from the editor and from the planner alike.
        HWND target = s.message == WM_KEYDOWN && i % 2 == 0 ? Editor(p) : p->Handle();
        ASSERT_NE(target, nullptr);
        // An lParam of 1 is a repeat count of one for WM_KEYDOWN.
        SendMessageA(target, s.message, s.code, 1);
        // UpdateWindow forces the paint in which the editor is placed again before the checks run.
        UpdateWindow(p->Handle());
        // The top hour stays between 0 and 13; 13 is the last top hour, at which row 10 shows
        // 23:00.
        EXPECT_EQ(p->TopHour(), s.topHour) << "step " << i;
        // The scroll bar position is always the top hour plus one; this is why thumb position 14
        // gives top hour 13 and position 1 gives 0.
        EXPECT_EQ(GetScrollPos(p->Handle(), SB_VERT), s.topHour + 1) << "step " << i;
        // After any scroll the editor stands on the first visible hour.
        ASSERT_NE(p->Editor(), nullptr) << "step " << i;
        EXPECT_EQ(p->EditRow(), 0) << "step " << i;
        EXPECT_EQ(p->EditOnHour(), 1) << "step " << i;
        ++i;
    }
}

TEST_F(SlotEditor, CommitTable)
{
    struct Case {
        const char* what;
        const char* existing;  // null: the slot is empty
        const char* typed;
        const char* stored;  // null: no entry afterwards
    } cases[] = {
        {"text into an empty slot", nullptr, "Lunch with Ann", "Lunch with Ann"},
        {"blanks into an empty slot", nullptr, "   ", nullptr},
        {"nothing into an empty slot", nullptr, "", nullptr},
        {"text over an entry", "Old", "New text", "New text"},
        {"blanks over an entry", "Old", "  ", nullptr},
        {"nothing over an entry", "Old", "", nullptr},
    };
    // A distinctive default of 25 shows that a new entry takes its reminder minutes from the
    // settings.
    store::TheSettings().DefaultRemindMinutes = 25;
    for (const Case& c : cases) {
        AppointBook2* p = Open(2024, 3, 5);
        ASSERT_TRUE(p) << c.what;
        if (c.existing)
            AddEntry(2024, 3, 5, 9, 30, c.existing);
        ClickSlot(p, 1, false);  // 9:30
        ASSERT_EQ(p->EditRow(), 1);
        Retype(Editor(p), c.typed);
        // Enter moves the editor from 9:30 (row 1) to 10:00 (row 2, on the hour), and that move
        // commits the 9:30 text.
        gui::SendKey(Editor(p), VK_RETURN);
        // The editor moved on to 10:00, committing 9:30.
        EXPECT_EQ(p->EditRow(), 2) << c.what;
        EXPECT_EQ(p->EditOnHour(), 1) << c.what;
        store::An_Appointment* e = At(2024, 3, 5, 9, 30);
        // Empty or all-blank text stores no entry, and it removes an entry that was already there.
        if (!c.stored) {
            EXPECT_EQ(e, nullptr) << c.what;
        } else {
            ASSERT_NE(e, nullptr) << c.what;
            EXPECT_EQ(e->m_text, c.stored) << c.what;
            // Only newly created entries are checked for the defaults; an overwritten entry's
            // other fields are not tested here.
            if (!c.existing) {
                EXPECT_EQ(e->m_remindMinutes, 25) << c.what;
                EXPECT_EQ(e->m_remindOn, 1) << c.what;
                EXPECT_EQ(e->m_color, store::TheSettings().ColorText) << c.what;
            }
        }
        EXPECT_EQ(m_store->GetSize(), c.stored ? 1u : 0u) << c.what;
        // Each case opens a new planner and starts with an empty store, so the counts stay per
        // case.
        p->DestroyWindow();
        gui::PumpPending();
        while (m_store->GetSize() > 0)
            m_store->RemoveAppointment(m_store->GetAt(0), 0, nullptr);
    }
}

TEST_F(SlotEditor, AnEntryThatArrivesUnderAnEmptyEditorIsKept)
{
    AppointBook2* p = Open(2024, 3, 5);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->EditRow(), 0);
    // A series expanded elsewhere puts an occurrence under the open editor.
    AddEntry(2024, 3, 5, 8, 0, "Weekly review");
    // Leaving an editor that was opened on an empty slot must not treat the entry added under it
    // as cleared text.
    gui::SendKey(Editor(p), VK_DOWN);
    ASSERT_NE(At(2024, 3, 5, 8, 0), nullptr);
    EXPECT_EQ(At(2024, 3, 5, 8, 0)->m_text, "Weekly review");
}

TEST_F(SlotEditor, QuoteRule)
{
    struct Case {
        const char* what;
        int previousHour, previousMinute;  // -1: no previous entry
        const char* previousText;
        const char* typed;
        const char* stored;
    } cases[] = {
        {"apostrophe after the same hour", 10, 0, "Meeting", "'", "Meeting (continued)"},
        {"double quote after the hour before", 9, 30, "Meeting", "\"", "Meeting (continued)"},
        {"already continued: no second marker", 10, 0, "Meeting (continued)", "'", "Meeting (continued)"},
        {"previous entry too early", 8, 0, "Breakfast", "'", "'"},
        {"no previous entry", -1, 0, nullptr, "'", "'"},
        {"two apostrophes are text", 10, 0, "Meeting", "''", "''"},
    };
    for (const Case& c : cases) {
        AppointBook2* p = Open(2024, 3, 5);
        ASSERT_TRUE(p) << c.what;
        store::An_Appointment* previous = nullptr;
        if (c.previousHour >= 0) {
            // The colour and the end value are distinctive so that the test can see whether the
            // continuation copied them.
            previous = AddEntry(2024, 3, 5, c.previousHour, c.previousMinute, c.previousText);
            previous->m_color = RGB(10, 120, 30);
            previous->m_repeatUntil = 1000000;
        }
        ClickSlot(p, 2, false);  // 10:30
        Retype(Editor(p), c.typed);
        gui::SendKey(Editor(p), VK_DOWN);
        store::An_Appointment* e = At(2024, 3, 5, 10, 30);
        ASSERT_NE(e, nullptr) << c.what;
        EXPECT_EQ(e->m_text, c.stored) << c.what;
        // Only a single character counts as a quote; "''" has length 2, so it is stored as plain
        // text.
        const bool quoted = std::string(c.typed).size() == 1;
        if (quoted) {
            // Every single-quote entry is stored with its reminder off and no timer, whether or
            // not it became a continuation.
            EXPECT_EQ(e->m_remindOn, 0) << c.what;
            EXPECT_EQ(e->m_remindMinutes, 0) << c.what;
            EXPECT_EQ(e->m_timerId, 0u) << c.what;
        }
        // A quote that became a continuation copies the previous entry's colour, and its end value
        // is 1800 seconds later, in both the 10:00 case and the 9:30 case.
        if (quoted && std::string(c.stored) != "'") {
            EXPECT_EQ(e->m_color, RGB(10, 120, 30)) << c.what;
            EXPECT_EQ(e->m_repeatUntil, 1000000 + 1800) << c.what;
        }
        p->DestroyWindow();
        gui::PumpPending();
        while (m_store->GetSize() > 0)
            m_store->RemoveAppointment(m_store->GetAt(0), 0, nullptr);
    }
}

// The continuation of a weekly entry repeats with it, and the store stays in
// the order of time with the entries the commits made.
TEST_F(SlotEditor, QuoteAfterARepeatingEntryRepeatsTheContinuation)
{
    store::An_Appointment* series = AddEntry(2024, 3, 5, 10, 0, "Standup");
    series->SetRepeat(store::kRepeatWeekly, "", "", 5);
    // A weekly series from March 5 that ends 21 days later has occurrences on March 5, 12, 19 and
    // 26.
    series->m_repeatUntil = series->m_time + 21 * 86400;
    // A later entry in the store shows that the new entries are inserted by time rather than
    // appended.
    AddEntry(2024, 3, 30, 9, 0, "Dentist");  // later than every new entry
    AppointBook2* p = Open(2024, 3, 5);
    ASSERT_TRUE(p);
    ClickSlot(p, 2, false);  // 10:30
    Retype(Editor(p), "'");
    gui::SendKey(Editor(p), VK_DOWN);
    for (int day : {5, 12, 19, 26}) {
        store::An_Appointment* e = At(2024, 3, day, 10, 30);
        ASSERT_NE(e, nullptr) << "March " << day;
        EXPECT_EQ(e->m_text, "Standup (continued)") << "March " << day;
    }
    // April 2 is past the series end, so no continuation appears there.
    EXPECT_EQ(At(2024, 4, 2, 10, 30), nullptr);
    // A plain entry typed after them takes its place in time too.
    ClickSlot(p, 3, false);  // 11:30
    Retype(Editor(p), "Lunch");
    gui::SendKey(Editor(p), VK_DOWN);
    ASSERT_NE(At(2024, 3, 5, 11, 30), nullptr);
    // Seven entries: Standup, Dentist, the four continuations and Lunch.
    ASSERT_EQ(m_store->GetSize(), 7u);
    for (std::size_t i = 1; i < m_store->GetSize(); ++i)
        EXPECT_LE(m_store->GetAt(i - 1)->m_time, m_store->GetAt(i)->m_time) << "entry " << i;
}

TEST_F(SlotEditor, EdgeMovesAtTheEndsOfTheDay)
{
    AppointBook2* p = Open(2024, 3, 5);
    ASSERT_TRUE(p);
    // Down on the ":30" slot of the last row scrolls one hour.
    ClickSlot(p, 10, false);  // 18:30
    gui::SendKey(Editor(p), VK_DOWN);
    EXPECT_EQ(p->TopHour(), 9);
    EXPECT_EQ(p->EditRow(), 10);
    EXPECT_EQ(p->EditOnHour(), 1);  // 19:00

    gui::SendKey(p->Handle(), VK_NEXT);
    UpdateWindow(p->Handle());
    ClickSlot(p, 10, false);  // 23:30
    gui::SendKey(Editor(p), VK_DOWN);
    // At the last slot of the day, 23:30 at top hour 13, Down can neither scroll nor move, so
    // nothing changes.
    EXPECT_EQ(p->TopHour(), 13);
    EXPECT_EQ(p->EditRow(), 10);
    EXPECT_EQ(p->EditOnHour(), 0);

    // Thumb position 1 sets the top hour to 0.
    SendMessageA(p->Handle(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1), 0);
    UpdateWindow(p->Handle());
    ClickSlot(p, 0, true);  // 0:00
    gui::SendKey(Editor(p), VK_UP);
    // Up from 0:00 at top hour 0 has no earlier slot, so the editor stays.
    EXPECT_EQ(p->TopHour(), 0);
    EXPECT_EQ(p->EditRow(), 0);
    EXPECT_EQ(p->EditOnHour(), 1);

    // Up on the first row's ":00" slot scrolls back one hour.
    SendMessageA(p->Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
    UpdateWindow(p->Handle());
    gui::SendKey(Editor(p), VK_UP);
    EXPECT_EQ(p->TopHour(), 0);
    EXPECT_EQ(p->EditRow(), 0);
    EXPECT_EQ(p->EditOnHour(), 0);  // 0:30
}

TEST_F(SlotEditor, WheelMovesOneSlotPerNotch)
{
    AppointBook2* p = Open(2024, 3, 5);
    ASSERT_TRUE(p);
    // One notch down (-WHEEL_DELTA) moves the editor from 8:00 to 8:30, and one notch up moves it
    // back.
    SendMessageA(Editor(p), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    EXPECT_EQ(p->EditRow(), 0);
    EXPECT_EQ(p->EditOnHour(), 0);
    SendMessageA(Editor(p), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(p->EditOnHour(), 1);
}

TEST_F(SlotEditor, EnterTabAndPastedLineBreaksNeverReachTheText)
{
    AppointBook2* p = Open(2024, 3, 5);
    ASSERT_TRUE(p);
    HWND edit = Editor(p);
    gui::SendTyping(edit, "ab");
    // A stray character of Enter, Tab or Ctrl+Enter is dropped.
    SendMessageA(edit, WM_CHAR, '\r', 1);
    SendMessageA(edit, WM_CHAR, '\n', 1);
    SendMessageA(edit, WM_CHAR, '\t', 1);
    EXPECT_EQ(Text(edit), "ab");

    // A paste turns each line break into a single space, and "\r\n" counts as one break.
    const char pasted[] = "first\r\nsecond\nthird";
    ASSERT_TRUE(OpenClipboard(p->Handle()));
    EmptyClipboard();
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, sizeof pasted);
    std::memcpy(GlobalLock(mem), pasted, sizeof pasted);
    GlobalUnlock(mem);
    // After SetClipboardData succeeds, the clipboard owns the memory, so the test does not free
    // it.
    SetClipboardData(CF_TEXT, mem);
    CloseClipboard();
    Command(p, IDM_DP_PASTE);
    EXPECT_EQ(Text(edit), "abfirst second third");
    EXPECT_EQ(p->EditText(), "abfirst second third");
}

TEST_F(SlotEditor, TypedAndPastedTextsKeepToTheAppointmentFilesLimit)
{
    AppointBook2* p = Open(2024, 3, 5);
    ASSERT_TRUE(p);
    gui::SendTyping(Editor(p), std::string(120, 'x'));
    // The editor takes at most 100 characters, so 20 of the 120 typed characters are dropped.
    EXPECT_EQ(Text(Editor(p)).size(), 100u);
    gui::SendKey(Editor(p), VK_RETURN);
    ASSERT_NE(At(2024, 3, 5, 8, 0), nullptr);
    EXPECT_EQ(At(2024, 3, 5, 8, 0)->m_text, std::string(100, 'x'));

    // 8:30: a paste into a text already typed stops at the limit too.
    gui::SendTyping(Editor(p), "ab");
    ASSERT_TRUE(gui::PutClipboardText(p->Handle(), std::string(150, 'p')));
    Command(p, IDM_DP_PASTE);
    // The paste fills only the room that is left: 100 minus the 2 characters typed is 98.
    EXPECT_EQ(Text(Editor(p)), "ab" + std::string(98, 'p'));
    gui::SendKey(Editor(p), VK_RETURN);
    ASSERT_NE(At(2024, 3, 5, 8, 30), nullptr);
    EXPECT_EQ(At(2024, 3, 5, 8, 30)->m_text, "ab" + std::string(98, 'p'));
}

// The follow-up of an entry as long as the file keeps: its marker fits, so
// after a restart it is still a follow-up and goes with its first entry.
TEST_F(SlotEditor, AFollowUpOfAFullEntryStaysOneAfterARestart)
{
    std::string full;
    // The loop builds at least 100 characters of text, and resize then cuts it to exactly 100.
    for (int i = 0; full.size() < 100; ++i)
        full += "Meeting " + std::to_string(i) + " ";
    full.resize(100);
    AppointBook2* p = Open(2024, 3, 5);
    ASSERT_TRUE(p);
    gui::SendTyping(Editor(p), full);  // 8:00
    gui::SendKey(Editor(p), VK_DOWN);
    gui::SendTyping(Editor(p), "'");  // 8:30
    gui::SendKey(Editor(p), VK_DOWN);
    // The follow-up keeps the first 88 characters, because 88 plus the 12 characters of "
    // (continued)" is exactly the 100-character limit.
    const std::string followUp = full.substr(0, 88) + " (continued)";
    ASSERT_NE(At(2024, 3, 5, 8, 30), nullptr);
    EXPECT_EQ(At(2024, 3, 5, 8, 30)->m_text, followUp);
    // This unrelated entry must survive the deletion below and give the final count of 1.
    AddEntry(2024, 3, 5, 9, 30, "Lunch");

    // Restart reloads the store from the file, so the follow-up is recognised from the saved text
    // alone.
    Restart();
    ASSERT_NE(At(2024, 3, 5, 8, 0), nullptr);
    EXPECT_EQ(At(2024, 3, 5, 8, 0)->m_text, full);
    ASSERT_NE(At(2024, 3, 5, 8, 30), nullptr);
    EXPECT_EQ(At(2024, 3, 5, 8, 30)->m_text, followUp);

    // The user deletes the first entry's text.
    p = Open(2024, 3, 5);
    ASSERT_TRUE(p);
    // The saved image only has to exist; its contents are not checked.
    EXPECT_FALSE(gui::SaveWindowPng(p->Handle(), "planner_follow_up_after_restart").empty());
    ClickSlot(p, 0, true);
    Retype(Editor(p), "");
    gui::SendKey(Editor(p), VK_DOWN);
    EXPECT_EQ(At(2024, 3, 5, 8, 0), nullptr);
    // Clearing the first entry's text also removes its follow-up.
    EXPECT_EQ(At(2024, 3, 5, 8, 30), nullptr) << "the follow-up goes with it";
    ASSERT_NE(At(2024, 3, 5, 9, 30), nullptr);
    EXPECT_EQ(m_store->GetSize(), 1u);
}

// Two planners show one daily series; it is deleted in one of them while
// the other's editor stands on its slot. That editor brings it back only
// with what the user typed in it.
TEST_F(SlotEditor, AnEntryRemovedInOnePlannerIsNotBroughtBackByTheOther)
{
    const struct {
        // At a top hour of 13, row 9 is 22:00, so the ":30" slot on that row is 22:30.
        const char* typed;  // into the 16 December planner's editor
        const char* after;  // at 16 December 22:30 afterwards; null: none
    } cases[] = {
        {nullptr, nullptr},
        {" tonight", "Daily pill tonight"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "nothing typed");
        store::An_Appointment* series = AddEntry(2026, 12, 16, 22, 30, "Daily pill");
        series->SetRepeat(store::kRepeatDaily, "", "", 16);
        // A daily series that ends 5 days after 16 December expands to six entries, 16 to 21
        // December.
        series->m_repeatUntil = series->m_time + 5 * 86400;
        series->ExpandRepeats();
        ASSERT_EQ(m_store->GetSize(), 6u);

        AppointBook2* first = Open(2026, 12, 16);
        AppointBook2* second = Open(2026, 12, 17);
        ASSERT_TRUE(first && second);
        for (AppointBook2* p : {first, second}) {
            gui::SendKey(p->Handle(), VK_NEXT);  // 13:00 to 23:30
            UpdateWindow(p->Handle());
            ClickSlot(p, 9, false);  // 22:30
            ASSERT_EQ(Text(Editor(p)), "Daily pill");
        }
        if (c.typed) {
            // Position 10 is the end of "Daily pill", so the typed text is appended to it.
            SendMessageA(Editor(first), EM_SETSEL, 10, 10);
            gui::SendTyping(Editor(first), c.typed);
        }

        // The queued answer goes to the question about deleting the other occurrences, so the
        // whole series is removed.
        m_host.answers.push_back(store::storemb::kIdYes);  // delete the other repeating entries
        Retype(Editor(second), "");
        gui::SendKey(Editor(second), VK_DOWN);
        ASSERT_EQ(m_host.messages.size(), 1u);
        EXPECT_EQ(m_host.messages[0].text.find("You have deleted a datebook entry which repeats."), 0u);
        EXPECT_EQ(m_store->GetSize(), 0u);

        // Moving the first editor to 20:00 commits its 22:30 slot after the series is gone.
        ClickSlot(first, 7, true);  // 20:00 commits 22:30
        store::An_Appointment* back = At(2026, 12, 16, 22, 30);
        // Unchanged text brings nothing back; changed text is stored again as one entry that does
        // not repeat.
        if (!c.after) {
            EXPECT_EQ(back, nullptr);
            EXPECT_EQ(m_store->GetSize(), 0u);
        } else {
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(back->m_text, c.after);
            EXPECT_EQ(back->m_repeatKind, store::kRepeatNone);
            EXPECT_EQ(m_store->GetSize(), 1u);
        }
        planner::ThePlannerHost().DayPlanners().CloseAll();
        gui::PumpPending();
        m_host.messages.clear();
        while (m_store->GetSize() > 0)
            m_store->RemoveAppointment(m_store->GetAt(0), 0, nullptr);
    }
}

namespace {

// Whether any pixel of the editor's window shows colour.
bool EditorShows(HWND edit, COLORREF colour)
{
    // The editor is repainted in full before any pixels are read, so the check sees the current
    // colours.
    RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RECT r;
    GetClientRect(edit, &r);
    HDC dc = GetDC(edit);
    bool found = false;
    for (int y = 0; y < r.bottom && !found; ++y)
        for (int x = 0; x < r.right && !found; ++x)
            found = GetPixel(dc, x, y) == colour;
    ReleaseDC(edit, dc);
    return found;
}

}  // namespace

TEST_F(SlotEditor, TheEditorShowsTheEntrysColourUntilTheFirstChange)
{
    const COLORREF green = RGB(0, 160, 0);
    // Wide letters make sure that some pixels are drawn in the entry's colour.
    store::An_Appointment* e = AddEntry(2024, 3, 5, 8, 0, "WWWWWWWW");
    e->m_color = green;
    AppointBook2* p = Open(2024, 3, 5);
    ASSERT_TRUE(p);
    HWND edit = Editor(p);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(EditorShows(edit, green));
    SendMessageA(edit, EM_SETSEL, 8, 8);
    // Typing one character is the first change, and after it the editor no longer draws in the
    // entry's colour.
    gui::SendTyping(edit, "W");
    EXPECT_FALSE(EditorShows(edit, green));
}

TEST_F(SlotEditor, APaintDuringTheCommitsQuestionOpensNoEditor)
{
    store::An_Appointment* e = AddEntry(2024, 3, 5, 8, 0, "Gym");
    // Marking the entry as repeating makes emptying it ask a question, during which the test can
    // repaint.
    e->m_repeatKind = store::kRepeatWeekly;
    AppointBook2* p = Open(2024, 3, 5);
    ASSERT_TRUE(p);
    Retype(Editor(p), "");
    const EditBox* committing = p->Editor();
    bool asked = false;
    const EditBox* editorDuringQuestion = nullptr;
    // The message hook runs while the question is open and forces a full repaint of the planner
    // and its child windows.
    m_host.onMessage = [&](const std::string&) {
        asked = true;
        RedrawWindow(p->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        editorDuringQuestion = p->Editor();
    };
    // Row 3 on the hour is 11:00 at top hour 8.
    ClickSlot(p, 3, true);  // moving away commits the emptied 8:00
    m_host.onMessage = nullptr;
    ASSERT_TRUE(asked);
    // The editor being committed is still the planner's; no second one came.
    EXPECT_EQ(editorDuringQuestion, committing);
    // After the question the editor moves on to the clicked slot, and the emptied entry is
    // deleted.
    EXPECT_EQ(p->EditRow(), 3);
    EXPECT_EQ(At(2024, 3, 5, 8, 0), nullptr);
}

TEST_F(SlotEditor, APlannerDateOutsideTheKeptRangeTakesNoEntry)
{
    const struct {
        int y, mo, d;
        bool kept;
    } cases[] = {
        {1956, 8, 12, false},  {2040, 11, 25, false}, {2038, 1, 1, false},
        {1969, 12, 31, false}, {1970, 1, 1, true},    {2037, 12, 31, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d);
        AppointBook2* p = Open(c.y, c.mo, c.d);
        ASSERT_TRUE(p);
        gui::SendTyping(Editor(p), "Typed here");
        {
            // Moving to the next slot commits the first: refused where the
            // next save would drop it.
            gui::MessageScript script;
            if (!c.kept)
                script.Expect(store::kNotKeptDateMessage);
            ClickSlot(p, 1, true);
            EXPECT_EQ(script.Pending(), 0u);
        }
        EXPECT_EQ(At(c.y, c.mo, c.d, 8, 0) != nullptr, c.kept);
        DestroyWindow(p->Handle());
        gui::PumpPending();
    }
    // Only the two cases inside the range leave an entry, each at 8:00 on its own date.
    EXPECT_EQ(m_store->GetSize(), 2u);
}

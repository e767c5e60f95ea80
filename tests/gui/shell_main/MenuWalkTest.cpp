// Every menu of every window, walked as the user meets it: the real
// window's menu, each pop-up prepared by WM_INITMENUPOPUP as the system
// sends it when the pop-up opens, each item compared with a table of what
// it should offer; then every offered id sent as WM_COMMAND to the real
// window, with one observation that it reached its handler (a dialog that
// opened, a window that opened, a call of the shell or a common dialog, the
// date that moved). Commands that close their window come last.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "planner/AppointBook2.h"
#include "planner/EditBox.h"
#include "planner/EditView.h"
#include "planner/PlannerHost.h"
#include "planner/ToDo.h"
#include "planner/ViewWeek.h"
#include "planner/ViewYear.h"
#include "res/resource.h"
#include "shell/LorvoCalView.h"
#include "tests/gui/harness/Clipboard.h"
#include "tests/gui/shell_main/ShellMainFixture.h"

namespace shelltest {
namespace {

// id -> whether the item is offered (enabled), as the walk found it.
using MenuStates = std::map<UINT, bool>;

// Sends WM_INITMENUPOPUP before reading any item, so the owner's handler can grey or enable items
// as it would when the user opens this pop-up. It then recurses into nested pop-ups with their
// position as the index. A pop-up item records no id of its own, only its children do. Separators
// are skipped. An id that appears twice keeps the state of the last one read.
void WalkPopup(HWND owner, HMENU menu, UINT index, MenuStates& out)
{
    // MAKELPARAM puts the pop-up's position in the low word and FALSE in the high word, which
    // marks it as not the window menu. Item states are read only after this send returns.
    SendMessageA(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(index, FALSE));
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (HMENU sub = GetSubMenu(menu, i)) {
            WalkPopup(owner, sub, static_cast<UINT>(i), out);
            continue;
        }
        const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        if (state & MF_SEPARATOR)
            continue;
        // Offered means neither MF_GRAYED nor MF_DISABLED is set. For example, a state carrying
        // MF_GRAYED stores false.
        out[GetMenuItemID(menu, i)] = (state & (MF_GRAYED | MF_DISABLED)) == 0;
    }
}

// The window's menu bar with every pop-up opened once; items of the bar
// itself (commands without a pop-up) are read as they stand.
MenuStates WalkMenuBar(HWND window)
{
    MenuStates out;
    HMENU bar = GetMenu(window);
    // A window without a menu has a null bar, so the loop never runs and the result is empty.
    for (int i = 0; bar && i < GetMenuItemCount(bar); ++i) {
        if (HMENU sub = GetSubMenu(bar, i)) {
            WalkPopup(window, sub, static_cast<UINT>(i), out);
        } else {
            // Bar commands get no WM_INITMENUPOPUP, so their state is whatever the bar already
            // holds.
            const UINT state = GetMenuState(bar, static_cast<UINT>(i), MF_BYPOSITION);
            if (!(state & MF_SEPARATOR))
                out[GetMenuItemID(bar, i)] = (state & (MF_GRAYED | MF_DISABLED)) == 0;
        }
    }
    return out;
}

// One item of a menu: whether it is offered, and how to see that its
// command reached its handler (sends the command itself).
struct Item {
    // The command id, the key that both the walk and the table are matched on.
    UINT id;
    // The expected state, compared with the walked state and also used to decide whether the item
    // is reached.
    bool enabled;
    // Null when the item is only checked for its state and never sent.
    std::function<void()> reach;
};

// Checks both ways. Every walked id must be in the table with the same state, and every table id
// must have been walked. A table that lists an id twice keeps its last entry.
void ExpectMenu(const MenuStates& walked, const std::vector<Item>& table, const char* menu)
{
    std::map<UINT, bool> expected;
    for (const Item& item : table)
        expected[item.id] = item.enabled;
    for (const auto& [id, enabled] : walked) {
        auto it = expected.find(id);
        if (it == expected.end()) {
            // An unlisted item is reported once and skipped, so it cannot also raise a state
            // mismatch.
            ADD_FAILURE() << menu << ": item " << id << " is in no table";
            continue;
        }
        EXPECT_EQ(enabled, it->second) << menu << ": item " << id;
    }
    for (const auto& [id, enabled] : expected)
        EXPECT_TRUE(walked.count(id)) << menu << ": item " << id << " is missing";
}

// Runs the reach of each offered item in table order, so each command sees the state the earlier
// ones left behind. Items that are greyed or have no reach are passed over.
void ReachEach(const std::vector<Item>& table, const char* menu)
{
    for (const Item& item : table) {
        if (!item.enabled || !item.reach)
            continue;
        // Tags every failure raised inside reach with the menu and item id, since the checks
        // inside the lambdas do not name them.
        SCOPED_TRACE(std::string(menu) + " item " + std::to_string(item.id));
        item.reach();
    }
}

// A wParam high word of zero and an lParam of zero make this look like a menu pick, not an
// accelerator or a control notification.
void Command(HWND window, UINT id) { SendMessageA(window, WM_COMMAND, id, 0); }

// The command opens this dialog (cancelled at once).
std::function<void()> OpensDialog(HWND window, UINT id, UINT dialog)
{
    // Captures the ids by value, so the lambda can run after this function returns. The dialog is
    // closed from inside the script's callback, which lets the modal loop, and so SendMessageA,
    // return.
    return [=] {
        bool opened = false;
        {
            // The script lives only for the inner block around the command. The flag is checked
            // after the script is gone.
            gui::DialogScript script;
            script.Expect(dialog, [&](fw::Dialog& d) {
                opened = true;
                d.EndDialog(IDCANCEL);
            });
            Command(window, id);
        }
        EXPECT_TRUE(opened) << "dialog " << dialog;
    };
}

// The command shows this message box, answered with answer.
std::function<void()> AsksOrTells(HWND window, UINT id, const std::string& text, int answer = IDOK)
{
    return [=] {
        // Queues one expected box with its text and the button to press. A pending count of zero
        // after the command is taken to mean the box appeared and was answered.
        gui::MessageScript script{{text, answer}};
        Command(window, id);
        EXPECT_EQ(script.Pending(), 0u);
    };
}

class MenuWalk : public ShellMainTest {
protected:
    HWND Main() const { return m_frame->Handle(); }

    // The command makes one more call of this seam (its answer queued by
    // the caller when it needs one).
    std::function<void()> CallsSeam(HWND window, UINT id, const std::string& kind,
                                    std::function<void()> queue = nullptr)
    {
        // The answer is queued before the command so the seam finds it waiting. The check is
        // against the count of that kind taken just before, so exactly one new call passes, and
        // zero or two fail.
        return [=] {
            if (queue)
                queue();
            const size_t before = m_seams.CallsOf(kind).size();
            Command(window, id);
            EXPECT_EQ(m_seams.CallsOf(kind).size(), before + 1) << kind;
        };
    }
    std::function<void()> OpensFile(HWND window, UINT id, const std::string& part)
    {
        // Looks for part anywhere in the call's text and detail joined by a space. "LorvoCal.chm"
        // or "http" may therefore appear in either field.
        return [=] {
            const size_t before = m_seams.CallsOf("ShellOpen").size();
            Command(window, id);
            std::vector<gui::SeamCall> calls = m_seams.CallsOf("ShellOpen");
            // ASSERT_EQ returns only from this lambda, so a missing call skips the back() reads
            // below and ReachEach goes on to the next item.
            ASSERT_EQ(calls.size(), before + 1);
            EXPECT_NE((calls.back().text + " " + calls.back().detail).find(part), std::string::npos)
                << calls.back().text << " / " << calls.back().detail;
        };
    }
    std::function<void()> CancelledFont(HWND window, UINT id)
    {
        // Queues a font answer whose first field is false before the command. The same pattern
        // follows for files, printers and colours.
        return CallsSeam(window, id, "PickFont", [this] { m_seams.fonts.push_back({false, LOGFONTA{}}); });
    }
    std::function<void()> CancelledFile(HWND window, UINT id)
    {
        return CallsSeam(window, id, "PickOpenFile", [this] { m_seams.openFiles.push_back({false, ""}); });
    }
    std::function<void()> CancelledPrinter(HWND window, UINT id)
    {
        return CallsSeam(window, id, "PickPrinter", [this] { m_seams.printers.push_back({false}); });
    }
    std::function<void()> CancelledColor(HWND window, UINT id)
    {
        return CallsSeam(window, id, "PickColor", [this] { m_seams.colors.push_back({false, 0}); });
    }

    // Opens a window through the main frame's command and waits for its
    // first paint, which attaches its menu.
    HWND OpenThrough(UINT id, const std::function<HWND()>& window)
    {
        // window() is called only after the command has run, so it sees the window the command
        // created. When it finds none, the wait is skipped and null is returned.
        Command(Main(), id);
        HWND hwnd = window();
        if (!hwnd)
            return nullptr;
        // The menu is attached at the first paint, so walking any earlier would find no bar.
        EXPECT_TRUE(gui::PumpUntil([&] { return GetMenu(hwnd) != nullptr; })) << "no menu after the first paint";
        return hwnd;
    }
};

// The editing commands of an in-place editor (the slot editor, the to-do
// row editor), each from "Lunch" typed and wholly selected.
std::vector<Item> EditorItems(HWND window, const std::function<HWND()>& editor, bool withText)
{
    // editor is called again on each use, so these lambdas follow whatever editor the window holds
    // at the time. The 64-byte buffer cuts longer text, which is enough for "Lunch".
    auto text = [editor] {
        char buffer[64] = {};
        GetWindowTextA(editor(), buffer, sizeof buffer);
        return std::string(buffer);
    };
    // Selects all, replaces the selection with "Lunch" and selects all again. Each reach therefore
    // starts from the same five selected characters, whatever the item before left behind.
    auto typed = [editor] {
        SendMessageA(editor(), EM_SETSEL, 0, -1);
        SendMessageA(editor(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("Lunch"));
        SendMessageA(editor(), EM_SETSEL, 0, -1);
    };
    return {
        {ID_EDIT_COPY, withText,
         [=] {
             typed();
             Command(window, ID_EDIT_COPY);
             EXPECT_EQ(gui::ClipboardText(), "Lunch");
         }},
        {ID_EDIT_CUT, withText,
         [=] {
             typed();
             Command(window, ID_EDIT_CUT);
             // Cut leaves the editor empty and moves the selection to the clipboard.
             EXPECT_EQ(text(), "");
             EXPECT_EQ(gui::ClipboardText(), "Lunch");
         }},
        {ID_EDIT_PASTE, true,
         [=] {
             typed();
             Command(window, ID_EDIT_CUT);
             Command(window, ID_EDIT_PASTE);
             EXPECT_EQ(text(), "Lunch");
         }},
        {ID_EDIT_SELECT_ALL, withText,
         [=] {
             typed();
             // Collapses the selection to the caret at 2. Select All must then give 0 to 5, the
             // length of "Lunch".
             SendMessageA(editor(), EM_SETSEL, 2, 2);
             Command(window, ID_EDIT_SELECT_ALL);
             DWORD start = 0, end = 0;
             SendMessageA(editor(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
             EXPECT_EQ(start, 0u);
             EXPECT_EQ(end, 5u);
         }},
        {ID_EDIT_UNDO, withText,
         [=] {
             typed();
             // Puts the caret at the end, 5, and types "!", making "Lunch!". Undo must bring back
             // "Lunch".
             SendMessageA(editor(), EM_SETSEL, 5, 5);
             SendMessageA(editor(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("!"));
             Command(window, ID_EDIT_UNDO);
             EXPECT_EQ(text(), "Lunch");
         }},
    };
}

// A window whose menu has the editing items of its in-place editor: walked
// with the editor empty (the items that need text greyed), then with text
// typed and selected (all offered), and every offered item reached.
void WalkWithEditor(HWND window, const std::vector<Item>& table, const std::function<HWND()>& editor,
                    const std::string& name)
{
    // The empty-editor pass compares states only, so the editing items are added without their
    // reach.
    std::vector<Item> empty = table;
    for (const Item& e : EditorItems(window, editor, false))
        empty.push_back({e.id, e.enabled, nullptr});
    // The c_str of the temporary string stays valid until ExpectMenu returns, since the temporary
    // lasts to the end of the full expression.
    ExpectMenu(WalkMenuBar(window), empty, (name + ", editor empty").c_str());

    // The editor starts empty here, so replacing the selection inserts "Lunch". Selecting all then
    // gives the items that need text something to act on.
    SendMessageA(editor(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("Lunch"));
    SendMessageA(editor(), EM_SETSEL, 0, -1);
    std::vector<Item> full = table;
    for (const Item& e : EditorItems(window, editor, true))
        full.push_back(e);
    ExpectMenu(WalkMenuBar(window), full, (name + ", text selected").c_str());
    // Makes the window active so its commands run as they would when picked from its own menu.
    SetActiveWindow(window);
    ReachEach(full, name.c_str());
}

TEST_F(MenuWalk, MainMenu)
{
    ASSERT_NE(StartFrame(), nullptr);
    const HWND main = Main();
    // Moves the view far off first, to July 2030, so This Month has to move it back. The expected
    // March 2024 is the same today assumed by Find(2024, 3, 15).
    auto moved = [this, main] {
        TheMonthView()->ShowMonth(2030, 7);
        Command(main, ID_VIEW_THISMONTH);
        EXPECT_EQ(TheMonthView()->ShownYear(), 2024);
        EXPECT_EQ(TheMonthView()->ShownMonth(), 3);
    };
    // Exit stays in the table so the walk finds it, but it has no reach, so it is never sent here.
    std::vector<Item> table = {
        {ID_PREFERENCES_FONT, true, CancelledFont(main, ID_PREFERENCES_FONT)},
        {ID_PREFERENCES_COLORS, true, OpensDialog(main, ID_PREFERENCES_COLORS, IDD_COLORS)},
        {ID_PREFERENCES_SOUNDS, true, OpensDialog(main, ID_PREFERENCES_SOUNDS, IDD_SOUNDS)},
        {ID_PREFERENCES_BACKGROUND, true, CancelledFile(main, ID_PREFERENCES_BACKGROUND)},
        {ID_PREFERENCES_ADVANCED, true, OpensDialog(main, ID_PREFERENCES_ADVANCED, IDD_ADVANCED_SETTINGS)},
        {ID_PREFERENCES_DAILYWEBSITE, true, OpensDialog(main, ID_PREFERENCES_DAILYWEBSITE, IDD_DAILY_WEBSITE)},
        {ID_FILE_FIND, true, OpensDialog(main, ID_FILE_FIND, IDD_FIND)},
        {ID_FILE_TIMER, true, OpensDialog(main, ID_FILE_TIMER, IDD_COUNTDOWN_TIMER)},
        {ID_FILE_BACKUP, true, OpensDialog(main, ID_FILE_BACKUP, IDD_BACKUP)},
        {ID_APP_EXIT, true, nullptr},  // its own test: it ends the program
        {ID_VIEW_THISMONTH, true, moved},
        {ID_VIEW_YEAR, true,
         [main] {
             Command(main, ID_VIEW_YEAR);
             EXPECT_NE(TheYearView(), nullptr);
         }},
        {ID_VIEW_WEEK, true,
         [main] {
             Command(main, ID_VIEW_WEEK);
             EXPECT_NE(TheWeekView(), nullptr);
         }},
        {ID_VIEW_TODAY, true,
         [main] {
             Command(main, ID_VIEW_TODAY);
             // Today is reached through the day planner the host holds for that date, not through
             // a window lookup.
             EXPECT_NE(planner::ThePlannerHost().DayPlanners().Find(2024, 3, 15), nullptr);
         }},
        {ID_VIEW_TODOLIST, true,
         [main] {
             Command(main, ID_VIEW_TODOLIST);
             EXPECT_NE(TheToDoWindow(), nullptr);
         }},
        {ID_HELP_TOPICS, true, OpensFile(main, ID_HELP_TOPICS, "LorvoCal.chm")},
        {ID_HELP_QUICKHINTS, true, OpensDialog(main, ID_HELP_QUICKHINTS, IDD_MONTH_HINTS)},
        {ID_HELP_VISITWEBSITE, true, OpensFile(main, ID_HELP_VISITWEBSITE, "http")},
        {ID_APP_ABOUT, true, OpensDialog(main, ID_APP_ABOUT, IDD_ABOUTBOX)},
    };
    // Everything is walked first and sent afterwards, so the states compared are those of the
    // freshly opened window.
    ExpectMenu(WalkMenuBar(main), table, "main menu");
    SetActiveWindow(main);
    ReachEach(table, "main menu");
}

TEST_F(MenuWalk, ExitEndsTheProgram)
{
    ASSERT_NE(StartFrame(), nullptr);
    const HWND main = Main();
    // operator[] inserts false for a missing id, so an absent Exit item fails the same way as a
    // greyed one.
    EXPECT_TRUE(WalkMenuBar(main)[ID_APP_EXIT]);
    Command(main, ID_APP_EXIT);
    // Lets the messages that follow the command run before the window is checked.
    gui::PumpPending();
    EXPECT_FALSE(IsWindow(main));
    // Clears the frame pointer, since its window no longer exists.
    m_frame = nullptr;
}

// The tray menu is built anew at each right click and lives only while
// TrackPopupMenu runs: it is read inside the menu loop, after the system's
// WM_INITMENUPOPUP, and closed.
MenuStates OpenTrayMenu(HWND main)
{
    // WhileMenuOpen sends the tray icon's right-button message through the first lambda and reads
    // the menu through the second while the menu is open.
    MenuStates read;
    gui::WhileMenuOpen([main] { SendMessageA(main, kTrayCallbackMessage, kTrayIconId, WM_RBUTTONDOWN); },
                       [&read](HWND, HMENU menu) {
                           // Items with an id of zero are skipped, so they never reach the
                           // comparison.
                           for (const gui::MenuItem& item : gui::ReadMenu(menu))
                               if (item.id)
                                   read[item.id] = item.enabled;
                           // Closes the menu loop so the right-click handler, and with it the
                           // send, can return.
                           EndMenu();
                       });
    return read;
}

TEST_F(MenuWalk, TrayMenu)
{
    ASSERT_NE(StartFrame(), nullptr);
    const HWND main = Main();
    // Builds a reach that sends id to the main window and then calls open, which checks that the
    // window or planner now exists.
    auto opens = [main](UINT id, const std::function<bool()>& open) {
        return [=] {
            Command(main, id);
            EXPECT_TRUE(open());
        };
    };
    const std::vector<Item> common = {
        {ID_VIEW_YEAR, true, opens(ID_VIEW_YEAR, [] { return TheYearView() != nullptr; })},
        {ID_VIEW_WEEK, true, opens(ID_VIEW_WEEK, [] { return TheWeekView() != nullptr; })},
        {ID_VIEW_TODOLIST, true, opens(ID_VIEW_TODOLIST, [] { return TheToDoWindow() != nullptr; })},
        {ID_VIEW_TODAY, true,
         opens(ID_VIEW_TODAY, [] { return planner::ThePlannerHost().DayPlanners().Find(2024, 3, 15) != nullptr; })},
    };

    // With the window shown: Hide first.
    std::vector<Item> shown = common;
    // Hide is last in the list, so the views open before it and the window is hidden when the walk
    // ends. The hidden half below relies on that.
    shown.push_back({ID_TRAY_HIDE, true, [main] {
                         Command(main, ID_TRAY_HIDE);
                         EXPECT_FALSE(IsWindowVisible(main));
                     }});
    ExpectMenu(OpenTrayMenu(main), shown, "tray menu, window shown");
    ReachEach(shown, "tray menu, window shown");

    // Hidden: Show instead.
    ASSERT_FALSE(IsWindowVisible(main));
    // Show comes first when the window is hidden, and the four common items follow it.
    std::vector<Item> hidden = {{ID_TRAY_SHOW, true, [main] {
                                     Command(main, ID_TRAY_SHOW);
                                     EXPECT_TRUE(IsWindowVisible(main));
                                 }}};
    hidden.insert(hidden.end(), common.begin(), common.end());
    ExpectMenu(OpenTrayMenu(main), hidden, "tray menu, window hidden");
    // Only Show is reached, because the common items were already reached while the window was
    // shown.
    ReachEach({hidden.front()}, "tray menu, window hidden");
}

class PlannerMenuWalk : public MenuWalk {
protected:
    AppointBook2* OpenToday()
    {
        // The lambda turns the planner found for the date into its handle, or null. The planner
        // itself is looked up again afterwards, since OpenThrough passes back only the handle.
        HWND hwnd = OpenThrough(ID_VIEW_TODAY, [] {
            AppointBook2* p = planner::ThePlannerHost().DayPlanners().Find(2024, 3, 15);
            return p ? p->Handle() : nullptr;
        });
        AppointBook2* p = planner::ThePlannerHost().DayPlanners().Find(2024, 3, 15);
        if (!hwnd || !p)
            return nullptr;
        // The slot editor is waited for as well, since the editing items need it.
        EXPECT_TRUE(gui::PumpUntil([p] { return p->Editor() != nullptr; })) << "no slot editor";
        return p;
    }
};

TEST_F(PlannerMenuWalk, DayPlannerMenu)
{
    ASSERT_NE(StartFrame(), nullptr);
    AppointBook2* p = OpenToday();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->Editor(), nullptr);
    const HWND w = p->Handle();
    // Reads the editor afresh on each call, because Previous closes the slot editor and a later
    // paint opens a new one.
    auto editor = [p] { return p->Editor() ? p->Editor()->Handle() : nullptr; };
    auto typed = [editor] {
        // Sets the text directly and selects all, so the slot's own commands have a selected entry
        // to act on.
        SendMessageA(editor(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Lunch"));
        SendMessageA(editor(), EM_SETSEL, 0, -1);
    };
    // Wraps a reach so that "Lunch" is typed and selected just before it runs.
    auto withText = [typed](std::function<void()> reach) {
        return [=] {
            typed();
            reach();
        };
    };
    std::vector<Item> table = {
        {IDM_DP_FIND_NOTES, true,
         [this, w] {
             const size_t before = m_seams.CallsOf("ShellOpen").size();
             // The box is answered with the default IDOK, and only then is one shell call with a
             // detail starting "find|" expected.
             AsksOrTells(w, IDM_DP_FIND_NOTES,
                         "Press OK and I will open Windows Explorer to help with your search.\n"
                         "Enter search text in the \"Containing text\" field then press \"Search Now\".")();
             std::vector<gui::SeamCall> calls = m_seams.CallsOf("ShellOpen");
             ASSERT_EQ(calls.size(), before + 1);
             EXPECT_EQ(calls.back().detail.rfind("find|", 0), 0u) << calls.back().detail;
         }},
        {IDM_DP_VIEW_ALL_NOTES, true, OpensFile(w, IDM_DP_VIEW_ALL_NOTES, "explore")},
        {IDM_DP_COPY_TO_CLIPBOARD, true,
         [w] {
             Command(w, IDM_DP_COPY_TO_CLIPBOARD);
             // rfind from position 0 is a prefix test, true only when the clipboard starts with
             // the heading.
             EXPECT_EQ(gui::ClipboardText().rfind("Day Planner for", 0), 0u) << gui::ClipboardText();
         }},
        {IDM_DP_CLEAR_DAY, true,
         AsksOrTells(w, IDM_DP_CLEAR_DAY, "Are you sure you wish to delete all day planner entries for March 15, 2024?",
                     IDNO)},
        {IDM_DP_SELECT_FONT, true, CancelledFont(w, IDM_DP_SELECT_FONT)},
        {IDM_DP_SELECT_BACKGROUND, true, CancelledFile(w, IDM_DP_SELECT_BACKGROUND)},
        {IDM_DP_PRINT, true, CancelledPrinter(w, IDM_DP_PRINT)},
        {IDM_DP_CLOSE, true, nullptr},  // last, below
        {IDM_DP_REMINDER, true, withText(OpensDialog(w, IDM_DP_REMINDER, IDD_EARLY))},
        {IDM_DP_REPEATS, true, withText(OpensDialog(w, IDM_DP_REPEATS, IDD_REPEAT))},
        {IDM_DP_COLOR, true, withText(CancelledColor(w, IDM_DP_COLOR))},
        {IDM_DP_DELETE, true,
         [=] {
             typed();
             Command(w, IDM_DP_DELETE);
             // The delete is seen through the clipboard, which must hold the deleted "Lunch".
             EXPECT_EQ(gui::ClipboardText(), "Lunch");
         }},
        {IDM_DP_NOTES, true,
         [w] {
             // Notes toggles. The first command opens the notes window and the second closes it,
             // so nothing is left open for later items.
             Command(w, IDM_DP_NOTES);
             EXPECT_NE(TheNotesWindow(), nullptr);
             Command(w, IDM_DP_NOTES);
             EXPECT_EQ(TheNotesWindow(), nullptr);
         }},
        {IDM_DP_NEXT, true,
         [p, w] {
             // Next comes before Previous in the table, so the date moves from 15 to 16 and back
             // to 15.
             Command(w, IDM_DP_NEXT);
             EXPECT_EQ(p->Date().day, 16);
         }},
        {IDM_DP_PREVIOUS, true,
         [p, w] {
             Command(w, IDM_DP_PREVIOUS);
             EXPECT_EQ(p->Date().day, 15);
             // The step closed the slot editor; the next paint opens one.
             EXPECT_TRUE(gui::PumpUntil([p] { return p->Editor() != nullptr; }));
         }},
        {IDM_DP_HELP_TOPICS, true, OpensFile(w, IDM_DP_HELP_TOPICS, "LorvoCal.chm")},
        {IDM_DP_QUICK_HINTS, true, OpensDialog(w, IDM_DP_QUICK_HINTS, IDD_DAY_PLANNER_HINTS)},
    };

    // Close is left out of the walk's reach because it ends the window. It is sent only once every
    // other item has run.
    WalkWithEditor(w, table, editor, "day planner");

    Command(w, IDM_DP_CLOSE);
    EXPECT_TRUE(gui::PumpUntil([w] { return !IsWindow(w); }));
    // Closing also removes the planner for that date from the host's list.
    EXPECT_EQ(planner::ThePlannerHost().DayPlanners().Find(2024, 3, 15), nullptr);
}

// The notes window has a caption and no menu: nothing to walk.
TEST_F(PlannerMenuWalk, NotesWindowHasNoMenu)
{
    ASSERT_NE(StartFrame(), nullptr);
    AppointBook2* p = OpenToday();
    ASSERT_NE(p, nullptr);
    Command(p->Handle(), IDM_DP_NOTES);
    ASSERT_NE(TheNotesWindow(), nullptr);
    EXPECT_EQ(GetMenu(TheNotesWindow()->Handle()), nullptr);
    // Without WS_SYSMENU the caption offers no window menu either, so there is nothing to walk at
    // all.
    EXPECT_EQ(GetWindowLongA(TheNotesWindow()->Handle(), GWL_STYLE) & WS_SYSMENU, 0);
}

TEST_F(MenuWalk, ToDoListMenu)
{
    ASSERT_NE(StartFrame(), nullptr);
    // The to-do window is looked up after the command. Without it, the handle is null and the
    // assert below stops the test.
    HWND w = OpenThrough(ID_VIEW_TODOLIST, [] { return TheToDoWindow() ? TheToDoWindow()->Handle() : nullptr; });
    ASSERT_NE(w, nullptr);
    ToDo* list = TheToDoWindow();
    ASSERT_NE(list->Editor(), nullptr);
    auto editor = [list] { return list->Editor() ? list->Editor()->Handle() : nullptr; };
    // Replaces the whole editor text with the eight characters of "Call Bob".
    auto typed = [editor] {
        SendMessageA(editor(), EM_SETSEL, 0, -1);
        SendMessageA(editor(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("Call Bob"));
    };
    // Checks which list is shown by index. The table runs Work (1), then Other (2), then Personal
    // (0), so the walk ends back on index 0.
    auto shows = [list, w](UINT id, int index) {
        return [=] {
            Command(w, id);
            EXPECT_EQ(list->CurrentList(), index);
        };
    };
    std::vector<Item> table = {
        {IDM_TODO_COPY_TO_CLIPBOARD, true,
         [=] {
             typed();
             Command(w, IDM_TODO_COPY_TO_CLIPBOARD);
             // A containment test, since the copied text carries more than the typed row.
             EXPECT_NE(gui::ClipboardText().find("Call Bob"), std::string::npos) << gui::ClipboardText();
         }},
        {IDM_TODO_SCHEDULE, true,
         [=] {
             typed();
             // The row is typed before Schedule is sent, and the dialog is then opened and
             // cancelled.
             OpensDialog(w, IDM_TODO_SCHEDULE, IDD_SCHEDULE)();
         }},
        {IDM_TODO_DELETE, true,
         [=] {
             typed();
             Command(w, IDM_TODO_DELETE);
             EXPECT_EQ(gui::ClipboardText(), "Call Bob");
         }},
        {IDM_TODO_PRINT, true, CancelledPrinter(w, IDM_TODO_PRINT)},
        {IDM_TODO_CLOSE, true, nullptr},  // last, below
        {IDM_TODO_WORK, true, shows(IDM_TODO_WORK, 1)},
        {IDM_TODO_OTHER, true, shows(IDM_TODO_OTHER, 2)},
        {IDM_TODO_PERSONAL, true, shows(IDM_TODO_PERSONAL, 0)},
        {IDM_TODO_QUICK_HINTS, true, OpensDialog(w, IDM_TODO_QUICK_HINTS, IDD_TODO_HINTS)},
    };

    WalkWithEditor(w, table, editor, "to-do list");

    Command(w, IDM_TODO_CLOSE);
    EXPECT_TRUE(gui::PumpUntil([w] { return !IsWindow(w); }));
    EXPECT_EQ(TheToDoWindow(), nullptr);
}

TEST_F(MenuWalk, WeekViewMenu)
{
    ASSERT_NE(StartFrame(), nullptr);
    HWND w = OpenThrough(ID_VIEW_WEEK, [] { return TheWeekView() ? TheWeekView()->Handle() : nullptr; });
    ASSERT_NE(w, nullptr);
    ViewWeek* week = TheWeekView();
    // Checks how many days the view shows after id is sent.
    auto shows = [week, w](UINT id, int days) {
        return [=] {
            Command(w, id);
            EXPECT_EQ(week->DaysShown(), days);
        };
    };
    // Checks that id moved the first day shown by days, using DayNumber arithmetic. Next adds 7
    // and Previous takes 7 away, so the pair ends where it began.
    auto steps = [week, w](UINT id, int days) {
        return [=] {
            const planner::DayNumber before = week->FirstDay();
            Command(w, id);
            EXPECT_EQ(week->FirstDay(), before + days);
        };
    };
    std::vector<Item> table = {
        {IDM_WV_COPY_TO_CLIPBOARD, true,
         [w] {
             Command(w, IDM_WV_COPY_TO_CLIPBOARD);
             EXPECT_NE(gui::ClipboardText().find("Mar"), std::string::npos) << gui::ClipboardText();
         }},
        {IDM_WV_PRINT, true, CancelledPrinter(w, IDM_WV_PRINT)},
        {IDM_WV_CLOSE, true, nullptr},                        // last, below
        {IDM_WV_ONE_WEEK, false, shows(IDM_WV_ONE_WEEK, 7)},  // 7 days are shown
        {IDM_WV_TWO_WEEKS, true, shows(IDM_WV_TWO_WEEKS, 14)},
        {IDM_WV_FOUR_WEEKS, true, shows(IDM_WV_FOUR_WEEKS, 28)},
        {IDM_WV_NEXT, true, steps(IDM_WV_NEXT, 7)},
        {IDM_WV_PREVIOUS, true, steps(IDM_WV_PREVIOUS, -7)},
        {IDM_WV_QUICK_HINTS, true, OpensDialog(w, IDM_WV_QUICK_HINTS, IDD_WEEK_VIEW_HINTS)},
    };
    ExpectMenu(WalkMenuBar(w), table, "week view");
    SetActiveWindow(w);
    ReachEach(table, "week view");
    // Four weeks shown now: One Week is offered and reaches its handler.
    MenuStates now = WalkMenuBar(w);
    // After Four Weeks, the walk must offer One Week and grey Four Weeks. One Week is then reached
    // by hand, bringing the view back to 7 days.
    EXPECT_TRUE(now[IDM_WV_ONE_WEEK]);
    EXPECT_FALSE(now[IDM_WV_FOUR_WEEKS]);
    shows(IDM_WV_ONE_WEEK, 7)();

    // Close is sent last, once every other item has run, and the view must then be gone.
    Command(w, IDM_WV_CLOSE);
    EXPECT_TRUE(gui::PumpUntil([w] { return !IsWindow(w); }));
    EXPECT_EQ(TheWeekView(), nullptr);
}

TEST_F(MenuWalk, YearViewMenu)
{
    ASSERT_NE(StartFrame(), nullptr);
    HWND w = OpenThrough(ID_VIEW_YEAR, [] { return TheYearView() ? TheYearView()->Handle() : nullptr; });
    ASSERT_NE(w, nullptr);
    ViewYear* year = TheYearView();
    // Checks the year shown after id is sent. Next goes from 2024 to 2025, and Previous, which
    // runs after it in table order, brings the view back to 2024.
    auto steps = [year, w](UINT id, int to) {
        return [=] {
            Command(w, id);
            EXPECT_EQ(year->Year(), to);
        };
    };
    std::vector<Item> table = {
        {IDM_YV_CLEAR_YEAR, true,
         AsksOrTells(w, IDM_YV_CLEAR_YEAR,
                     "Erase all day planner entries for the year 2024?\nPress Cancel if your are not sure.", IDCANCEL)},
        {IDM_YV_PRINT, true, CancelledPrinter(w, IDM_YV_PRINT)},
        {IDM_YV_CLOSE, true, nullptr},  // last, below
        {IDM_YV_NEXT, true, steps(IDM_YV_NEXT, 2025)},
        {IDM_YV_PREVIOUS, true, steps(IDM_YV_PREVIOUS, 2024)},
        {IDM_YV_QUICK_HINTS, true, OpensDialog(w, IDM_YV_QUICK_HINTS, IDD_YEAR_VIEW_HINTS)},
    };
    ExpectMenu(WalkMenuBar(w), table, "year view");
    SetActiveWindow(w);
    ReachEach(table, "year view");

    // Close is sent last, once every other item has run, and the view must then be gone.
    Command(w, IDM_YV_CLOSE);
    EXPECT_TRUE(gui::PumpUntil([w] { return !IsWindow(w); }));
    EXPECT_EQ(TheYearView(), nullptr);
}

}  // namespace
}  // namespace shelltest

// The Find dialog through File > Find of the real main window, searching
// the frame's store.
#include <functional>
#include <string>
#include <vector>

#include "fw/win/MessageBox.h"
#include "fw/win/Window.h"
#include "planner/PlannerHost.h"
#include "res/resource.h"
#include "store/DateText.h"
#include "tests/gui/dialogs/DialogsFixture.h"
#include "tests/gui/harness/Harness.h"

namespace {

// Each helper runs the frame's real Find menu command and drives the dialog that opens.
class FindCommand : public dialogtest::DialogsTest {
protected:
    // Opens Find from its menu item; the driver sees the fresh dialog.
    void Find(std::function<void(fw::Dialog&)> driver)
    {
        // The driver is registered before the command is sent because the dialog opens and closes
        // within MenuCommand. A Pending count of 0 afterwards shows that it did open.
        gui::DialogScript dialogs;
        dialogs.Expect(IDD_FIND, std::move(driver));
        MenuCommand(ID_FILE_FIND);
        EXPECT_EQ(dialogs.Pending(), 0u);
    }
    // Types text, sets the case box and presses OK.
    void FindText(const std::string& text, bool ignoreCase)
    {
        Find([&](fw::Dialog& d) {
            // Checked before typing, so text left from an earlier opening in the same test fails
            // here.
            EXPECT_EQ(gui::ItemText(d.Handle(), IDC_FIND_TEXT), "") << "nothing carries over";
            EXPECT_TRUE(gui::IsChecked(d.Handle(), IDC_FIND_IGNORE_CASE)) << "checked at each opening";
            gui::SetItemText(d.Handle(), IDC_FIND_TEXT, text);
            gui::SetChecked(d.Handle(), IDC_FIND_IGNORE_CASE, ignoreCase);
            gui::Click(d.Handle(), IDOK);
        });
    }
};

// An empty text brings only the refusal box: no results file is written and nothing is opened
// through the shell.
TEST_F(FindCommand, AnEmptyTextIsRefusedAndNothingIsSearched)
{
    ASSERT_NE(StartFrame(), nullptr);
    AddEntry(2024, 3, 20, 10, 0, "Dentist");
    gui::MessageScript boxes{{"I cannot search for an blank string."}};
    Find([&](fw::Dialog& d) {
        char caption[64] = {};
        GetWindowTextA(d.Handle(), caption, sizeof caption);
        EXPECT_STREQ(caption, "Find a day planner entry");
        // A zero answer means the dialog has no small icon.
        EXPECT_NE(SendMessageA(d.Handle(), WM_GETICON, ICON_SMALL, 0), 0);
        EXPECT_EQ(gui::ItemText(d.Handle(), IDC_FIND_IGNORE_CASE), "Perform case insensitive search ");
        gui::SaveWindowPng(d.Handle(), "dialogs_find");
        gui::Click(d.Handle(), IDOK);
    });
    EXPECT_EQ(boxes.Pending(), 0u);
    // Exactly one box appears, the refusal, with no result box after it.
    ASSERT_EQ(boxes.Shown().size(), 1u) << "the search itself answers nothing";
    EXPECT_EQ(boxes.Shown()[0].flags, UINT(MB_OK | MB_ICONINFORMATION));
    EXPECT_EQ(boxes.Shown()[0].caption, "LorvoCal");
    EXPECT_TRUE(m_seams.CallsOf("ShellOpen").empty());
    EXPECT_FALSE(shelltest::FileExists(DataPath("SearchResults.txt")));
}

TEST_F(FindCommand, TheCaseBoxDecidesAndIsCheckedAgainAtEachOpening)
{
    ASSERT_NE(StartFrame(), nullptr);
    AddEntry(2024, 3, 20, 10, 0, "Dentist");
    {
        // With the case box cleared, the lowercase text does not match the capitalised entry.
        gui::MessageScript boxes{{"No entries with the text \"dentist\" could be found."}};
        FindText("dentist", false);
        EXPECT_EQ(boxes.Pending(), 0u);
    }
    {
        // The month name comes from the store so the expected line uses its spelling. The entry
        // line ends in CRLF.
        gui::MessageScript boxes{{"Found one entry with the text \"dentist\":\n" + std::string(store::ShortMonthName(3))
                                  + " 20, 2024 at 10:00am  Dentist\r\n"}};
        FindText("dentist", true);
        EXPECT_EQ(boxes.Pending(), 0u);
        EXPECT_NE(planner::ThePlannerHost().DayPlanners().Find(2024, 3, 20), nullptr)
            << "the one match opens its day planner";
    }
    // Only the empty text is blank: blanks are looked for.
    {
        gui::MessageScript boxes{{"No entries with the text \"  \" could be found."}};
        FindText("  ", true);
        EXPECT_EQ(boxes.Pending(), 0u);
    }
}

TEST_F(FindCommand, IgnoringCaseFoldsTheAccentedLettersToo)
{
    ASSERT_NE(StartFrame(), nullptr);
    // The entry and the search text differ only in letter case, the accented letters included.
    AddEntry(2024, 3, 20, 10, 0, "Caf\xE9 M\xFCnchen");
    {
        gui::MessageScript boxes{{"Found one entry with the text \"CAF\xC9 M\xDCNCHEN\":\n"
                                  + std::string(store::ShortMonthName(3))
                                  + " 20, 2024 at 10:00am  Caf\xE9 M\xFCnchen\r\n"}};
        FindText("CAF\xC9 M\xDCNCHEN", true);
        EXPECT_EQ(boxes.Pending(), 0u);
    }
    // The same text with case respected finds nothing, so the earlier match came from folding.
    gui::MessageScript boxes{{"No entries with the text \"CAF\xC9 M\xDCNCHEN\" could be found."}};
    FindText("CAF\xC9 M\xDCNCHEN", false);
    EXPECT_EQ(boxes.Pending(), 0u);
}

// The program's boxes are the system's real ones for a test's length: this
// hook lets them open ahead of the harness's guard, and a timer reads what
// the box's text control holds, saves its picture and answers OK.
class RealBoxes {
public:
    // Clearing the framework's handler sends the program's boxes to the system. The destructor
    // reinstalls the harness default.
    RealBoxes()
    {
        // The list is static because the hook and timer callbacks get no object. Clearing it keeps
        // only this instance's boxes.
        s_texts.clear();
        fw::SetMessageBoxHandler({});
        m_hook = SetWindowsHookExA(WH_CBT, &LetBoxOpen, nullptr, GetCurrentThreadId());
        // A thread timer with no window, firing every 50 ms. It also fires inside the box's own
        // message loop, which lets it answer the modal box.
        m_timer = SetTimer(nullptr, 0, 50, &ReadAndAnswer);
    }

    ~RealBoxes()
    {
        KillTimer(nullptr, m_timer);
        UnhookWindowsHookEx(m_hook);
        gui::MessageScript::InstallDefault();
    }
    RealBoxes(const RealBoxes&) = delete;
    RealBoxes& operator=(const RealBoxes&) = delete;
    // Still readable after the object is gone; the test reads it after its block closes.
    static const std::vector<std::string>& Texts() { return s_texts; }
    // Where the last box stood on the screen.
    static RECT LastPlace() { return s_place; }

private:
    // A program box is a window of class "#32770" titled with the program's name that no
    // fw::Window wraps. This leaves the framework's own dialogs alone.
    static bool IsProgramBox(HWND hwnd)
    {
        char cls[16] = {}, title[16] = {};
        GetClassNameA(hwnd, cls, sizeof cls);
        GetWindowTextA(hwnd, title, sizeof title);
        return lstrcmpA(cls, "#32770") == 0 && lstrcmpA(title, "LorvoCal") == 0
               && fw::Window::FromHandle(hwnd) == nullptr;
    }
    static LRESULT CALLBACK LetBoxOpen(int code, WPARAM wParam, LPARAM lParam)
    {
        // Returning 0 from a CBT hook permits the activation. Every other event goes on to the
        // next hook.
        if (code == HCBT_ACTIVATE && IsProgramBox(reinterpret_cast<HWND>(wParam)))
            return 0;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static void CALLBACK ReadAndAnswer(HWND, UINT, UINT_PTR id, DWORD)
    {
        HWND box = FindWindowA("#32770", "LorvoCal");
        // Ticks before the box is visible do nothing.
        if (!box || !IsWindowVisible(box) || !IsProgramBox(box))
            return;
        // One box a test: the picture's own pumping must not come back here.
        KillTimer(nullptr, id);
        HWND textControl = GetDlgItem(box, 0xFFFF);
        // One extra character for the terminator. The string is then cut to the count actually
        // copied.
        std::string text(static_cast<size_t>(GetWindowTextLengthA(textControl)) + 1, '\0');
        text.resize(static_cast<size_t>(GetWindowTextA(textControl, text.data(), static_cast<int>(text.size()))));
        s_texts.push_back(text);
        GetWindowRect(box, &s_place);
        gui::SaveWindowPng(box, "dialogs_find_lots");
        // Posted rather than sent, so the box closes from its own loop after this callback
        // returns.
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    }

    static std::vector<std::string> s_texts;
    static RECT s_place;
    HHOOK m_hook = nullptr;
    UINT_PTR m_timer = 0;
};
std::vector<std::string> RealBoxes::s_texts;
RECT RealBoxes::s_place;

TEST_F(FindCommand, MoreThanTwoThousandMatchesShowABoxWithTextAndTheFileOfTheFirst)
{
    ASSERT_NE(StartFrame(), nullptr);
    // Entries spread over the years 2000 to 2005, months 1 to 12, days 1 to 28 and hours 8 to 19.
    // For example, i = 2099 gives 28 October 2005 at 19:00.
    for (int i = 0; i < 2100; ++i)
        AddEntry(2000 + i / 360, 1 + (i % 360) / 30, 1 + i % 28, 8 + i % 12, 0, "Gym with the whole team");
    {
        RealBoxes boxes;
        // The timer answers the box while FindText is still running. The block's end then restores
        // the scripted boxes before the checks below.
        FindText("gym", true);
        ASSERT_EQ(RealBoxes::Texts().size(), 1u);
    }
    // The system's own box carries the opening, lines and where they all are.
    const std::string text = RealBoxes::Texts()[0];
    // rfind at position 0 tests for a prefix. The size is streamed to help when the check fails.
    EXPECT_EQ(text.rfind("Found lots of entries with the text \"gym. Try searching", 0), 0u) << text.size();
    const std::string where = "The first 2000 entries are listed in " + DataPath("SearchResults.txt") + ".";
    ASSERT_GT(text.size(), where.size());
    EXPECT_EQ(text.substr(text.size() - where.size()), where);
    EXPECT_NE(text.find("Gym with the whole team"), std::string::npos);
    // The whole box is on the screen, its last line and its OK button too.
    const RECT place = RealBoxes::LastPlace();
    EXPECT_GE(place.top, 0);
    // Only the box's vertical extent is checked against the screen.
    EXPECT_LE(place.bottom, GetSystemMetrics(SM_CYSCREEN));
    const std::string file = gui::ReadFileBytes(DataPath("SearchResults.txt"));
    size_t lines = 0;
    // Counts the CRLF pairs, searching again just past each one. 2100 entries match, but the file
    // is expected to list 2000.
    for (size_t at = file.find("\r\n"); at != std::string::npos; at = file.find("\r\n", at + 2))
        ++lines;
    EXPECT_EQ(lines, 2000u);
    EXPECT_TRUE(m_seams.CallsOf("ShellOpen").empty()) << "the box tells where the file is";
}

TEST_F(FindCommand, CancelSearchesNothing)
{
    ASSERT_NE(StartFrame(), nullptr);
    AddEntry(2024, 3, 20, 10, 0, "Dentist");
    // An empty script, so any box shown would appear in Shown.
    gui::MessageScript boxes;
    Find([&](fw::Dialog& d) {
        gui::SetItemText(d.Handle(), IDC_FIND_TEXT, "Dentist");
        gui::Click(d.Handle(), IDCANCEL);
    });
    EXPECT_TRUE(boxes.Shown().empty());
    // Unlike the single match earlier, cancelling leaves that date's day planner unopened.
    EXPECT_EQ(planner::ThePlannerHost().DayPlanners().Find(2024, 3, 20), nullptr);
}

}  // namespace

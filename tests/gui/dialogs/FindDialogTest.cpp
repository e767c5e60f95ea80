// The Find dialog through File > Find of the real main window, searching
// the frame's store.
#include <functional>
#include <string>

#include "planner/PlannerHost.h"
#include "res/resource.h"
#include "store/DateText.h"
#include "tests/gui/dialogs/DialogsFixture.h"
#include "tests/gui/harness/Harness.h"

namespace {

class FindCommand : public dialogtest::DialogsTest {
protected:
    // Opens Find from its menu item; the driver sees the fresh dialog.
    void Find(std::function<void(fw::Dialog&)> driver)
    {
        gui::DialogScript dialogs;
        dialogs.Expect(IDD_FIND, std::move(driver));
        MenuCommand(ID_FILE_FIND);
        EXPECT_EQ(dialogs.Pending(), 0u);
    }
    // Types text, sets the case box and presses OK.
    void FindText(const std::string& text, bool ignoreCase)
    {
        Find([&](fw::Dialog& d) {
            EXPECT_EQ(gui::ItemText(d.Handle(), IDC_FIND_TEXT), "") << "nothing carries over";
            EXPECT_TRUE(gui::IsChecked(d.Handle(), IDC_FIND_IGNORE_CASE)) << "checked at each opening";
            gui::SetItemText(d.Handle(), IDC_FIND_TEXT, text);
            gui::SetChecked(d.Handle(), IDC_FIND_IGNORE_CASE, ignoreCase);
            gui::Click(d.Handle(), IDOK);
        });
    }
};

TEST_F(FindCommand, AnEmptyTextIsRefusedAndNothingIsSearched)
{
    ASSERT_NE(StartFrame(), nullptr);
    AddEntry(2024, 3, 20, 10, 0, "Dentist");
    gui::MessageScript boxes{{"I cannot search for an blank string."}};
    Find([&](fw::Dialog& d) {
        char caption[64] = {};
        GetWindowTextA(d.Handle(), caption, sizeof caption);
        EXPECT_STREQ(caption, "Find a day planner entry");
        EXPECT_NE(SendMessageA(d.Handle(), WM_GETICON, ICON_SMALL, 0), 0);
        EXPECT_EQ(gui::ItemText(d.Handle(), IDC_FIND_IGNORE_CASE), "Perform case insensitive search ");
        gui::SaveWindowPng(d.Handle(), "dialogs_find");
        gui::Click(d.Handle(), IDOK);
    });
    EXPECT_EQ(boxes.Pending(), 0u);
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
        gui::MessageScript boxes{{"No entries with the text \"dentist\" could be found."}};
        FindText("dentist", false);
        EXPECT_EQ(boxes.Pending(), 0u);
    }
    {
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

TEST_F(FindCommand, CancelSearchesNothing)
{
    ASSERT_NE(StartFrame(), nullptr);
    AddEntry(2024, 3, 20, 10, 0, "Dentist");
    gui::MessageScript boxes;
    Find([&](fw::Dialog& d) {
        gui::SetItemText(d.Handle(), IDC_FIND_TEXT, "Dentist");
        gui::Click(d.Handle(), IDCANCEL);
    });
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(planner::ThePlannerHost().DayPlanners().Find(2024, 3, 20), nullptr);
}

}  // namespace

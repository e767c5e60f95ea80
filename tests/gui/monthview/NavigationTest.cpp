// Moving between months and years with the keys and the arrow buttons,
// with the wraps at the ends of the calendar, and erasing a year.
#include "tests/gui/harness/Keyboard.h"
#include "tests/gui/harness/MessageScript.h"
#include "tests/gui/monthview/MonthViewFixture.h"

namespace monthtest {
namespace {

// Which single input a case sends: a key (vk), a left or right click on the centre of the previous
// or next button, or a right click on the title.
enum class Input { Key, LeftPrev, LeftNext, RightPrev, RightNext, RightTitle };

// The view first shows fromYear/fromMonth. After one input it must show toYear/toMonth. vk is read
// only for Input::Key.
struct NavCase {
    const char* name;
    Input input;
    UINT vk;
    int fromYear, fromMonth;
    int toYear, toMonth;
};

class NavigationTest : public MonthViewTest, public ::testing::WithParamInterface<NavCase> { };

TEST_P(NavigationTest, ShowsTheExpectedMonth)
{
    const NavCase& c = GetParam();
    // Starting from a shown month makes each case independent of the June 2024 that SetUp shows.
    Show(c.fromYear, c.fromMonth);
    // Clicks go to the centre of each area, away from the edges that two areas share.
    switch (c.input) {
    case Input::Key:
        gui::SendKey(ViewWindow(), c.vk);
        break;
    case Input::LeftPrev:
        LeftClick(CentreOf(TheMonthView()->PrevButtonArea()));
        break;
    case Input::LeftNext:
        LeftClick(CentreOf(TheMonthView()->NextButtonArea()));
        break;
    case Input::RightPrev:
        RightClick(CentreOf(TheMonthView()->PrevButtonArea()));
        break;
    case Input::RightNext:
        RightClick(CentreOf(TheMonthView()->NextButtonArea()));
        break;
    case Input::RightTitle:
        RightClick(CentreOf(TheMonthView()->TitleArea()));
        break;
    }
    EXPECT_EQ(c.toYear, TheMonthView()->ShownYear());
    EXPECT_EQ(c.toMonth, view->ShownMonth());
}

// "Now" is 12 June 2024.
INSTANTIATE_TEST_SUITE_P(
    KeysAndButtons, NavigationTest,
    ::testing::Values(NavCase{"RightArrow", Input::Key, VK_RIGHT, 2024, 3, 2024, 4},
                      NavCase{"PageUpGoesForward", Input::Key, VK_PRIOR, 2024, 12, 2025, 1},
                      NavCase{"LeftArrow", Input::Key, VK_LEFT, 2024, 1, 2023, 12},
                      NavCase{"PageDownGoesBack", Input::Key, VK_NEXT, 2024, 3, 2024, 2},
                      NavCase{"Home", Input::Key, VK_HOME, 1999, 9, 2024, 6},
                      NavCase{"UpArrowNextYear", Input::Key, VK_UP, 2024, 3, 2025, 3},
                      NavCase{"DownArrowPreviousYear", Input::Key, VK_DOWN, 2024, 3, 2023, 3},
                      NavCase{"UpArrowHoldsAt2036", Input::Key, VK_UP, 2036, 5, 2036, 5},
                      NavCase{"DownArrowHoldsAt1970", Input::Key, VK_DOWN, 1970, 5, 1970, 5},
                      NavCase{"NextFromDecember2036CyclesTheMonth", Input::Key, VK_RIGHT, 2036, 12, 2036, 1},
                      NavCase{"PreviousFromJanuary1970CyclesTheMonth", Input::Key, VK_LEFT, 1970, 1, 1970, 12},
                      NavCase{"OtherKeyChangesNothing", Input::Key, 'A', 2024, 3, 2024, 3},
                      NavCase{"LeftClickPrev", Input::LeftPrev, 0, 2024, 1, 2023, 12},
                      NavCase{"LeftClickNext", Input::LeftNext, 0, 2024, 12, 2025, 1},
                      NavCase{"RightClickPrevYear", Input::RightPrev, 0, 2024, 3, 2023, 3},
                      NavCase{"RightClickNextYear", Input::RightNext, 0, 2024, 3, 2025, 3},
                      NavCase{"RightClickNextIn2036", Input::RightNext, 0, 2036, 3, 2036, 3},
                      NavCase{"RightClickPrevIn1970", Input::RightPrev, 0, 1970, 3, 1970, 3},
                      NavCase{"RightClickTitleThisMonth", Input::RightTitle, 0, 2030, 1, 2024, 6}),
    [](const ::testing::TestParamInfo<NavCase>& info) { return std::string(info.param.name); });

// SetUp has shown the frame. Escape on the view must hide the frame, not only the view, and the
// next SetUp shows it again.
TEST_F(MonthViewTest, EscapeHidesTheMainWindow)
{
    ASSERT_TRUE(::IsWindowVisible(frame->Handle()));
    gui::SendKey(ViewWindow(), VK_ESCAPE);
    EXPECT_FALSE(::IsWindowVisible(frame->Handle()));
}

// first and second are the scripted answers to the two message boxes. second is used only when
// first is IDOK. erased says whether the 2025 entries must be gone.
struct EraseCase {
    const char* name;
    int first, second;
    bool erased;
};

class EraseYearTest : public MonthViewTest, public ::testing::WithParamInterface<EraseCase> { };

TEST_P(EraseYearTest, AsksTwiceBeforeErasing)
{
    const EraseCase& c = GetParam();
    // Two entries in 2025, on its first quarter and its last half hour, plus one half an hour
    // before 2025 begins. This checks that the erase keeps to the year's exact bounds.
    AddEntry(2025, 3, 1, 9, 0, "Spring");
    AddEntry(2025, 12, 31, 23, 30, "Last");
    AddEntry(2024, 12, 31, 23, 30, "Stays");
    // The script answers the boxes in order. The second question is expected only after OK, so a
    // first Cancel must not ask again.
    gui::MessageScript script;
    script.Expect("Erase all day planner entries for the year 2025?\nPress Cancel if your are not sure.", c.first);
    if (c.first == IDOK)
        script.Expect("Are you really, really sure you want to erase all day planner entries for the "
                      "year 2025?",
                      c.second);
    // ConfirmEraseYear reports whether it erased.
    EXPECT_EQ(c.erased, ConfirmEraseYear(2025));
    EXPECT_EQ(0u, script.Pending());
    // Erasing leaves only the 2024 entry (1); any Cancel keeps all 3.
    EXPECT_EQ(c.erased ? 1u : 3u, Store().GetSize());
    // The entry on 31 December 2024 survives in every case.
    EXPECT_NE(nullptr, Store().FindOnDate(2024, 12, 31, 0));
    for (const gui::ShownBox& box : script.Shown()) {
        // The low byte holds the button and icon bits: MB_OKCANCEL (0x1) with MB_ICONQUESTION
        // (0x20). Higher flags such as modality are masked off.
        EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL | MB_ICONQUESTION), box.flags & 0xFFu);
        EXPECT_EQ("LorvoCal", box.caption);
    }
}

// Three answer paths: Cancel at once, OK then Cancel, and OK twice. Only the last one erases.
INSTANTIATE_TEST_SUITE_P(Answers, EraseYearTest,
                         ::testing::Values(EraseCase{"CancelFirst", IDCANCEL, 0, false},
                                           EraseCase{"CancelSecond", IDOK, IDCANCEL, false},
                                           EraseCase{"OkTwice", IDOK, IDOK, true}),
                         [](const ::testing::TestParamInfo<EraseCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace monthtest

// Pictures of the month view and the day summary for review, saved under
// the build tree.
#include "tests/gui/harness/Screenshot.h"
#include "tests/gui/monthview/MonthViewFixture.h"

namespace monthtest {
namespace {

TEST_F(MonthViewTest, SavesScreenshots)
{
    AddEntry(2024, 6, 12, 9, 0, "Dentist");
    AddEntry(2024, 6, 12, 14, 30, "Tea with Ann");
    AddEntry(2024, 6, 20, 18, 0, "Gym");
    Store().Sort();
    Show(2024, 6);
    EXPECT_FALSE(gui::SaveWindowPng(frame->Handle(), "monthview").empty());

    RECT main{};
    ::GetWindowRect(frame->Handle(), &main);
    view->ShowDaySummaryAt(2024, 6, 12, main, 0);
    ASSERT_NE(nullptr, TheDaySummary());
    EXPECT_FALSE(gui::SaveWindowPng(TheDaySummary()->Handle(), "daysummary").empty());
}

}  // namespace
}  // namespace monthtest

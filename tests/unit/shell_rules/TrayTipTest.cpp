// The tray icon's tip, apart from the window.
#include <gtest/gtest.h>

#include <string>

#include "fw/core/LocalTime.h"
#include "shell/rules/TrayTip.h"
#include "tests/unit/core/UtcZoneTest.h"

namespace {

class TrayTip : public UtcZoneTest {
protected:
    static shell::tray::NextEntry Entry(int y, int mo, int d, int h, int mi, const std::string& text)
    {
        shell::tray::NextEntry e;
        e.year = y;
        e.month = mo;
        e.day = d;
        e.hour = h;
        e.minute = mi;
        e.occurrence = At(y, mo, d, h, mi);
        e.text = text;
        return e;
    }
};

TEST_F(TrayTip, TableOfForms)
{
    // Friday 15 March 2024, 10:15.
    int64_t now = At(2024, 3, 15, 10, 15);
    struct Case {
        shell::tray::NextEntry entry;
        bool military;
        const char* tip;
    } cases[] = {
        {Entry(2024, 3, 15, 14, 30, "Dentist"), false, "2:30pm: Dentist "},
        {Entry(2024, 3, 15, 14, 30, "Dentist"), true, "14:30: Dentist "},
        {Entry(2024, 3, 16, 0, 30, "Train"), false, " Tomorrow at 12:30am: Train "},
        {Entry(2024, 3, 16, 0, 30, "Train"), true, " Tomorrow at 0:30: Train "},
        {Entry(2024, 3, 16, 12, 15, "Lunch"), false, " Tomorrow at 12:15pm: Lunch "},
        {Entry(2024, 3, 19, 9, 0, "Gym"), false, "Tuesday 9:00am: Gym "},
        {Entry(2024, 3, 30, 18, 5, "Party"), true, "Saturday, March 30 18:05: Party "},
        // Today's date a year on is neither today nor this week.
        {Entry(2025, 3, 15, 11, 0, "Anniversary"), false, "Saturday, March 15 11:00am: Anniversary "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shell::tray::BuildTip(&c.entry, now, c.military), c.tip) << c.tip;
    EXPECT_EQ(shell::tray::BuildTip(nullptr, now, false), "Lorvo Calendar: no appointments are scheduled");
}

TEST_F(TrayTip, TomorrowIsTheNextCalendarDate)
{
    // Late on the last day of February: the 1st of March is tomorrow even
    // though it is less than an hour away, and all of the 1st is tomorrow.
    int64_t now = At(2024, 2, 29, 23, 40);
    shell::tray::NextEntry soon = Entry(2024, 3, 1, 0, 0, "Early");
    shell::tray::NextEntry late = Entry(2024, 3, 1, 23, 30, "Late");
    EXPECT_EQ(shell::tray::BuildTip(&soon, now, true), " Tomorrow at 0:00: Early ");
    EXPECT_EQ(shell::tray::BuildTip(&late, now, true), " Tomorrow at 23:30: Late ");
    // Just after midnight the next day is the day after, not 24 hours on.
    now = At(2024, 3, 1, 0, 5);
    shell::tray::NextEntry dayAfter = Entry(2024, 3, 2, 0, 0, "Sat");
    EXPECT_EQ(shell::tray::BuildTip(&dayAfter, now, true), " Tomorrow at 0:00: Sat ");
}

TEST_F(TrayTip, TheYearsEndTheWeeksEdgeAndTheLocalDate)
{
    // Tuesday 31 December 2024, 22:00.
    const int64_t now = At(2024, 12, 31, 22, 0);
    const struct {
        shell::tray::NextEntry entry;
        const char* tip;
    } cases[] = {
        {Entry(2024, 12, 31, 23, 59, "Late"), "11:59pm: Late "},
        {Entry(2025, 1, 1, 8, 0, "New year"), " Tomorrow at 8:00am: New year "},
        {Entry(2025, 1, 2, 8, 0, "Back"), "Thursday 8:00am: Back "},
        // Less than seven days away names the weekday; seven days names the date.
        {Entry(2025, 1, 7, 21, 59, "Edge"), "Tuesday 9:59pm: Edge "},
        {Entry(2025, 1, 7, 22, 0, "Edge"), "Tuesday, January 7 10:00pm: Edge "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shell::tray::BuildTip(&c.entry, now, false), c.tip) << c.tip;

    // Nine hours east of UTC, 06:00 on the 16th is still the 15th in UTC:
    // today and tomorrow are the local dates.
    fw::FixedOffsetZone east(9 * 3600);
    fw::SetTimeZone(&east);
    const int64_t morning = At(2024, 3, 16, 6, 0);
    const shell::tray::NextEntry breakfast = Entry(2024, 3, 16, 9, 0, "Breakfast");
    const shell::tray::NextEntry next = Entry(2024, 3, 17, 9, 0, "Breakfast");
    EXPECT_EQ(shell::tray::BuildTip(&breakfast, morning, false), "9:00am: Breakfast ");
    EXPECT_EQ(shell::tray::BuildTip(&next, morning, false), " Tomorrow at 9:00am: Breakfast ");
}

TEST(TrayTipCut, LongTipsKeepSixtyCharactersAndAnEllipsis)
{
    std::string s62(62, 'x');
    std::string s63(63, 'y');
    EXPECT_EQ(shell::tray::CutTip(s62), s62);
    EXPECT_EQ(shell::tray::CutTip(s63), std::string(60, 'y') + "...");
    std::string huge(5000, 'z');
    EXPECT_EQ(shell::tray::CutTip(huge).size(), 63u);
    EXPECT_EQ(shell::tray::CutTip(""), "");
}

}  // namespace

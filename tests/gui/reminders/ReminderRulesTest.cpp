// The pop-up's rules apart from its window: its lines, its placement, where
// a click lands, the snooze time and the address it offers to open.
#include <gtest/gtest.h>

#include "shell/ReminderPopup.h"

namespace {

// A dated reminder at 13:05 on the fixed day; dayBefore alone decides whether the heading is the
// date or the tomorrow line, as the table below expects.
ReminderContent Entry(bool dayBefore)
{
    ReminderContent c;
    c.year = 2024;  // Tuesday, 5 March 2024
    c.month = 3;
    c.day = 5;
    c.hour = 13;
    c.minute = 5;
    c.text = "Dentist";
    c.dayBefore = dayBefore;
    return c;
}

// Here day, hour and minute hold a length, not a time: day counts hours, hour minutes and minute
// seconds, so 0, 5, 0 is 300 s, the 300000 ms the snooze test expects.
ReminderContent Countdown()
{
    ReminderContent c;
    c.day = 0;  // snooze 0 h 5 min 0 s
    c.hour = 5;
    c.minute = 0;
    c.text = "Tea";
    return c;
}

// One expected pair of lines for a content, a date form (european) and a clock (military).
struct LinesCase {
    const char* name;
    ReminderContent content;
    bool european;
    bool military;
    const char* heading;
    const char* second;
};

TEST(ReminderLines, EveryDateFormKindAndClock)
{
    // Each kind meets each date form and clock; the heading and the time line both start with a
    // space, and the text has two spaces on each side.
    const LinesCase cases[] = {
        {"US normal 12h", Entry(false), false, false, " Tuesday March 5, 2024", " 1:05pm  Dentist  "},
        {"US normal 24h", Entry(false), false, true, " Tuesday March 5, 2024", " 13:05  Dentist  "},
        {"EU normal 12h", Entry(false), true, false, " Tuesday, 5 March 2024", " 1:05pm  Dentist  "},
        {"EU normal 24h", Entry(false), true, true, " Tuesday, 5 March 2024", " 13:05  Dentist  "},
        {"US day before 12h", Entry(true), false, false, "Reminder for tomorrow:", " 1:05pm  Dentist  "},
        {"US day before 24h", Entry(true), false, true, "Reminder for tomorrow:", " 13:05  Dentist  "},
        {"EU day before 12h", Entry(true), true, false, "Reminder for tomorrow:", " 1:05pm  Dentist  "},
        {"EU day before 24h", Entry(true), true, true, "Reminder for tomorrow:", " 13:05  Dentist  "},
        {"US countdown 12h", Countdown(), false, false, "Timer expired", " Tea  "},
        {"US countdown 24h", Countdown(), false, true, "Timer expired", " Tea  "},
        {"EU countdown 12h", Countdown(), true, false, "Timer expired", " Tea  "},
        {"EU countdown 24h", Countdown(), true, true, "Timer expired", " Tea  "},
    };
    for (const LinesCase& c : cases) {
        std::vector<std::string> lines = BuildReminderLines(c.content, c.european, c.military);
        // ASSERT stops the test on a wrong count, so lines[1] is never read past the end.
        ASSERT_EQ(lines.size(), 2u) << c.name;
        EXPECT_EQ(lines[0], c.heading) << c.name;
        EXPECT_EQ(lines[1], c.second) << c.name;
    }
}

TEST(ReminderLines, ShortMonthNamesAndTwelveHourEdges)
{
    ReminderContent c = Entry(false);
    c.month = 9;
    c.day = 1;  // Sunday, 1 September 2024
    c.hour = 0;
    c.minute = 0;
    // September is shortened to Sept; hour 0 reads as 12am and hour 12 as 12pm on the 12-hour
    // clock, while the 24-hour clock shows 12:30 with no suffix.
    EXPECT_EQ(BuildReminderLines(c, false, false)[0], " Sunday Sept 1, 2024");
    EXPECT_EQ(BuildReminderLines(c, false, false)[1], " 12:00am  Dentist  ");
    c.hour = 12;
    c.minute = 30;
    EXPECT_EQ(BuildReminderLines(c, false, false)[1], " 12:30pm  Dentist  ");
    EXPECT_EQ(BuildReminderLines(c, false, true)[1], " 12:30  Dentist  ");
}

TEST(ReminderLines, TextIsShownAsItIsNeverAsAFormat)
{
    ReminderContent c = Entry(false);
    // Each % sequence must reach the line exactly as typed.
    c.text = "100% %s %n %d";
    EXPECT_EQ(BuildReminderLines(c, false, true)[1], " 13:05  100% %s %n %d  ");
}

struct PlaceCase {
    const char* name;
    int x, y;    // the empty anchor
    int w, h;    // screen
    int pw, th;  // pop-up
    int left, top;
};

TEST(ReminderPlacement, BesideAnEmptyAnchor)
{
    // The expected lefts fit anchor minus pop-up width minus 3: 400 − 200 − 3 = 197. At 100 that
    // gives −103, so the pop-up sits at the point instead, while at 1100, past four fifths of
    // 1280, −103 is kept. At y 1000 the bottom would pass 1024, so the top becomes 1024 − 64 − 5 =
    // 955; with a screen 50 high it stops at 0. An anchor at 1281 still gives 1281 − 203 = 1078,
    // one at 1300 gives 1072 and 955.
    const PlaceCase cases[] = {
        {"left of the point", 400, 300, 1280, 1024, 200, 64, 197, 300},
        {"at the point when the left would leave the screen", 100, 300, 1280, 1024, 200, 64, 100, 300},
        {"left stays negative on the right fifth", 1100, 300, 1280, 1024, 1200, 64, -103, 300},
        {"pulled up from the bottom", 400, 1000, 1280, 1024, 200, 64, 197, 955},
        {"never above the screen", 400, 10, 1280, 50, 200, 64, 197, 0},
        {"anchor right of the screen", 1300, 300, 1280, 1024, 200, 64, 1072, 955},
        {"anchor just at the edge stays", 1281, 300, 1280, 1024, 200, 64, 1078, 300},
    };
    for (const PlaceCase& c : cases) {
        // Both corners are the same point, which makes the anchor empty.
        ReminderPlacement p = PlaceReminderBeside(c.x, c.y, c.x, c.y, c.w, c.h, c.pw, c.th);
        EXPECT_EQ(p.left, c.left) << c.name;
        EXPECT_EQ(p.top, c.top) << c.name;
    }
}

TEST(ReminderPlacement, CentredOnATallAnchor)
{
    // 64 high beside an anchor 201 high: centred, each half truncated.
    ReminderPlacement p = PlaceReminderBeside(500, 100, 600, 301, 1280, 1024, 100, 64);
    // The left follows the same rule from the anchor's left edge: 500 − 100 − 3 = 397.
    EXPECT_EQ(p.left, 397);
    EXPECT_EQ(p.top, 100 + 100 - 32);
}

TEST(ReminderHitZones, CloseSnoozeAndDrag)
{
    const int width = 200, line = 32;
    struct {
        int x, y;
        ReminderHit hit;
    } cases[] = {
        {167, 0, ReminderHit::Close},   {199, 31, ReminderHit::Close}, {167, 33, ReminderHit::Snooze},
        {199, 63, ReminderHit::Snooze}, {166, 0, ReminderHit::Drag},   {166, 40, ReminderHit::Drag},
        {180, 32, ReminderHit::Drag},   {0, 0, ReminderHit::Drag},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HitTestReminder(c.x, c.y, width, line), c.hit) << c.x << "," << c.y;
}

TEST(ReminderSnooze, FiveMinutesOrTheCountdownsOwnTime)
{
    // Dated reminders snooze 300000 ms whatever their time. A countdown's period is (day·3600 +
    // hour·60 + minute)·1000: 0, 0, 30 gives 30000, and 8, 999, 999 gives (28800 + 59940 +
    // 999)·1000 = 89739000.
    EXPECT_EQ(SnoozePeriodMs(Entry(false)), 300000u);
    EXPECT_EQ(SnoozePeriodMs(Entry(true)), 300000u);
    EXPECT_EQ(SnoozePeriodMs(Countdown()), 300000u);
    ReminderContent c = Countdown();
    c.day = 0;
    c.hour = 0;
    c.minute = 30;
    EXPECT_EQ(SnoozePeriodMs(c), 30000u);
    c.day = 8;
    c.hour = 999;
    c.minute = 999;
    EXPECT_EQ(SnoozePeriodMs(c), 89739000u);
}

TEST(ReminderLink, OnlyAnAddressAtTheVeryStart)
{
    // An address is offered only when the text begins with a lower-case scheme and ://; it ends at
    // the first space, and % sequences stay in it.
    struct {
        const char* text;
        bool offered;
        const char* address;
    } cases[] = {
        {"http://a b", true, "http://a"},
        {"http://a", true, "http://a"},
        {"https://x.org/p?q=%s more words", true, "https://x.org/p?q=%s"},
        {"file://C:/notes.txt", true, "file://C:/notes.txt"},
        {"HTTP://a", false, ""},
        {"see http://a", false, ""},
        {" http://a", false, ""},
        {"http:/a", false, ""},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        std::string address;
        EXPECT_EQ(FindReminderLink(c.text, address), c.offered) << c.text;
        if (c.offered) {
            EXPECT_EQ(address, c.address) << c.text;
        }
    }
}

}  // namespace

// The week view's decisions that need no window: which days it shows, its
// caption and headings, the lines of each day taken from the store, the text
// it copies, how a printout is cut into pages, its scrolling and where it
// opens. The window draws what these give, on the screen and on paper alike.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "planner/layout/PrintedText.h"
#include "planner/layout/ScrollCode.h"
#include "store/SettingsRecord.h"

namespace store {
class All_Appointments;
}

namespace planner {

constexpr int kWeekViewMaxDays = 28;
constexpr int kWeekVisibleLines = 22;  // lines of the window, and a scroll page
constexpr int kWeekScrollMaximum = 1008;
constexpr int kWeekLastTopLine = kWeekScrollMaximum - kWeekVisibleLines + 1;  // 987

// A day as a count of days since 1 January 1970 (negative before it), so the
// week of 1 January 1970, which starts in 1969, works like any other.
using DayNumber = int64_t;

struct CalendarDate {
    int year = 0, month = 0, day = 0;
};
CalendarDate DateOfDay(DayNumber day);
DayNumber DayOfDate(int year, int month, int day);
// 1 = Sunday .. 7 = Saturday.
int WeekdayOfDay(DayNumber day);

// The first day of the week that holds the date: the Sunday on or before
// it, or the Monday under the European calendar. False for a date the view
// refuses: a month outside 1..12, a day below 1 or above 31, above 30 in
// April or above 29 in February. A day past the end of another month rolls
// over into the next one, as the conversion of an entry's time does.
bool WeekStartOf(int year, int month, int day, bool european, DayNumber& firstDay);

// The view goes only where the appointment file keeps dates
// (store/KeptRange.h): every week it shows holds at least one kept day.
bool WeekHoldsKeptDay(DayNumber firstDay);
// The week start moved to the nearest week that holds a kept day, for a
// date outside that range.
DayNumber NearestKeptWeek(DayNumber firstDay);
// Whether a shown day may open its planner: only a kept day can take an
// entry.
bool IsKeptDay(DayNumber day);

// "Appointments starting Sunday January 5, 2025", or under the European
// calendar "Appointments starting Monday, 6 January 2025"; the weekday is
// that of the first day itself.
std::string WeekCaption(DayNumber firstDay, bool european);
// "Sunday, January 5" in every mode.
std::string DayHeading(DayNumber day);

struct WeekLine {
    std::string time;  // "9:30am" or "21:30"
    std::string text;
    store::ColourRef color = 0;
};
struct WeekDay {
    DayNumber number = 0;
    CalendarDate date;
    int weekday = 1;
    std::string heading;
    std::vector<WeekLine> lines;
};
struct WeekLayout {
    std::string caption;
    std::vector<WeekDay> days;
};

// The shown days with the entries whose occurrence time falls on each local
// date, in the store's order of time. It sorts the store and looks only at
// the stretch of the time order that the shown days cover.
WeekLayout LayOutWeek(store::All_Appointments& store, DayNumber firstDay, int daysShown, bool european, bool military);

// The caption and each day with its lines, as the Copy command puts them on
// the clipboard.
std::string WeekClipboardText(const WeekLayout& layout);

// --- printing: a page holds 57 lines, the first three of which are its
// heading; a day takes its heading line and one line per entry.
constexpr int kPrintPageLines = 57;
constexpr int kPrintHeadingLines = 3;

// A run of one day's lines on a page.
struct PrintSlice {
    int day = 0;          // index of the shown day
    int firstLine = 0;    // its first entry line on this page
    int lineCount = 0;    // entry lines on this page
    bool heading = true;  // the day's heading line stands before them
};
using PrintPage = std::vector<PrintSlice>;
// The pages of a printout of days with these entry line counts. A day that
// does not fit on what is left of a page moves whole to the next one; a day
// too long for any page starts a fresh page and runs on over as many as it
// needs. Every page holds at least one line and the result at least one
// page, so a printout always ends.
std::vector<PrintPage> PaginateWeek(const std::vector<int>& lineCounts);
std::vector<int> LineCounts(const WeekLayout& layout);
// The layout as it prints in a text column of width: an entry wider than
// the column goes on over as many lines as it takes, its time on the first.
WeekLayout WrapPrintedLines(const WeekLayout& layout, int width, const TextWidth& measure);
// "Starting 1/5/2025     by Lorvo Calendar" (month/day/year in every mode).
std::string PrintHeading(DayNumber firstDay);

// --- scrolling: position is the 1-based top line.
// The new top line, kept within 1..987.
int ScrollWeek(ScrollCode how, int position, int thumb = 0);

// --- placement
struct WeekMetrics {
    int timeWidth = 0;   // "08:30AM" + 4
    int lineHeight = 0;  // the text's height + 4
    int textWidth = 0;   // 77 letters "h" + 4
};
struct WindowBox {
    int x = 0, y = 0, width = 0, height = 0;
};
// What the caption, the menu bar and the borders add to the 22 lines: the
// window measures its own (WeekFrameHeight); 48 is that of the plain look.
constexpr int kWeekFrameHeight = 48;
// The saved position, or, when it is (0, 0), the bottom right of the
// screen; never above the screen's top. The window holds exactly 22 lines
// of metrics' height below its caption and menu bar, the lines it pages by
// and paints.
WindowBox PlaceWeekView(int savedX, int savedY, const WeekMetrics& metrics, int screenWidth, int screenHeight,
                        int frameHeight = kWeekFrameHeight);

}  // namespace planner

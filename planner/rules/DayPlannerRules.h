// The day planner's decisions that need no window: time labels, placement,
// scrolling, hit tests, the text rules of a committed slot, the limits of a
// repeat rule and the steps between days. The window code calls these so the
// rules can be tested as tables.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "planner/layout/ScrollCode.h"

namespace planner {

constexpr int kVisibleRows = 11;  // hour rows shown at once (22 slots)
constexpr int kMaxTopHour = 13;   // 13 + 11 rows reach 23:30
constexpr int kHourRows = 24;

// ":00" and ":30" labels of one hour row, in 12-hour or 24-hour form.
struct HourLabels {
    std::string onHour;
    std::string halfHour;
};
HourLabels PlannerHourLabels(int hour, bool military);

// Where a new planner opens. saved is DayPlannerPos; when the other planner
// stands exactly at the cascaded x, the new one goes back to the saved spot.
struct PlannerPoint {
    int x;
    int y;
};
PlannerPoint PlaceNewPlanner(PlannerPoint saved, bool otherPlannerAtCascadedX, int screenWidth, int screenHeight);
// The x the other planner would have to stand at for the cascade to back off.
int CascadedX(PlannerPoint saved);

// Where the notes band of a planner stands, in screen coordinates within
// the work area's top and bottom: above the planner where it fits, else
// below it, else above it with the planner moved down just so far that both
// fit. When the two are taller than the work area together, the band takes
// the work area's top and the planner the rest, cut to it. The band never
// covers the planner.
struct NotesBandPlace {
    int bandTop = 0;
    int plannerTop = 0;     // moved in the last two cases only
    int plannerHeight = 0;  // cut in the last case only
};
NotesBandPlace PlaceNotesBand(int plannerTop, int plannerBottom, int bandHeight, int workTop, int workBottom);

// The top hour after a scroll request; `thumb` is the scroll bar's position
// (top hour + 1). The result always lies in 0..kMaxTopHour.
int ScrollTopHour(ScrollCode code, int topHour, int thumb);

// A slot of the planner: visible row 0..10 and whether it is the ":00" half.
struct PlannerSlot {
    int row = -1;
    bool onHour = true;
    bool valid() const { return row >= 0; }
};

// The rectangles of the visible slots, in the planner's client coordinates.
struct SlotRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};
struct SlotGeometry {
    SlotRect hour[kHourRows];
    SlotRect halfHour[kHourRows];
};
// Lays the rows out from the measured line height and column widths; a
// printer page leaves two lines on top for its header.
void LayoutSlotGeometry(SlotGeometry& geometry, int timeColumnWidth, int entryColumnWidth, int lineHeight,
                        bool printing);
// A printed planner: the hours from firstHour on, each slot as tall as the
// lines its entry takes there (one at least), on as many pages as they fill.
// Every page starts below its header's two lines and leaves one line free
// above pageHeight; an hour row stays whole on one page. A page's slots are
// indexed by hour - firstHour of that page.
struct PrintedPlannerPage {
    int firstHour = 0;
    int endHour = 0;  // just past its last hour
    SlotGeometry slots;
};
struct SlotLines {
    int onHour = 1;
    int halfHour = 1;
};
std::vector<PrintedPlannerPage> LayOutPrintedPlanner(const std::vector<SlotLines>& linesFromFirstHour, int firstHour,
                                                     int timeColumnWidth, int entryColumnWidth, int lineHeight,
                                                     int pageHeight);
// The ":00" slots are tested before the ":30" slots, and the time column left
// of a slot counts as part of it. Only rows that show an hour are tested, so
// no hour past 23 can come out.
PlannerSlot HitTestSlot(const SlotGeometry& geometry, int topHour, int x, int y);

// An empty text, or one of spaces only, is no entry.
bool IsBlankEntryText(const std::string& text);
// A lone double quote or apostrophe copies the entry before it.
bool IsQuoteText(const std::string& text);
// The text a quoted entry takes from the one before it: its marker always
// fits what an entry keeps, so the follow-up stays one after a restart.
std::string ContinuedText(const std::string& previousText);
// Line breaks that reach the editor (typed or pasted) become blanks, so an
// entry always stays one line.
std::string SingleLineText(const std::string& text);

// The repeat-until of a rule chosen in the Repeat dialog, checked against
// the planner's date: a daily rule longer than 183 days becomes one year,
// others are capped in years. The result fits the 32-bit store.
struct RepeatUntilResult {
    int64_t until = 0;
    bool cappedDailyToOneYear = false;  // the user is told
};
// plannerDate is the planner's date at 00:00 local time (seconds).
// Throws fw::DateTimeError when a date cannot be formed.
RepeatUntilResult LimitRepeatUntil(int rule, int64_t plannerDate, int64_t chosenUntil);

// The same month and day n years later at 00:00; 29 February rolls over to
// 1 March in a year that has none.
int64_t SameDayYearsLater(int64_t dayStart, int years, int maxYear = 9999);

// Next or Previous: the date one day away, refused outside the dates the
// file keeps (store/KeptRange.h, whose message tells the user so).
struct PlannerDate {
    int year = 0, month = 0, day = 0;
};
bool StepPlannerDate(const PlannerDate& from, int direction, PlannerDate& to);

}  // namespace planner

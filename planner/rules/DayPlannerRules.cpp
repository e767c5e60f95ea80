/*
 * Pure functions behind the day planner: each takes plain numbers, strings or geometry and returns
 * a result, with no state kept between calls. LayoutSlotGeometry fills the slot rectangles that
 * HitTestSlot searches, and LayOutPrintedPlanner builds the same rectangles for each printed page.
 * The date helpers go through fw::LocalTime and fw::civil day counts, so month and year boundaries
 * come from those routines.
 */
#include "planner/rules/DayPlannerRules.h"

#include <algorithm>

#include "fw/core/Format.h"
#include "fw/core/LocalTime.h"
#include "planner/layout/PrintedText.h"
#include "store/An_Appointment.h"
#include "store/KeptRange.h"

namespace planner {

HourLabels PlannerHourLabels(int hour, bool military)
{
    if (military)
        return {fw::Format("%02d:00", hour), fw::Format("%02d:30", hour)};
    // Hours 0 and 12 both show as 12. Hour 0 gives "12:00am" and "12:30", and hour 13 gives
    // "1:00pm" and "1:30"; only the ":00" label carries am or pm.
    int twelve = hour % 12 == 0 ? 12 : hour % 12;
    const char* half = hour < 12 ? "am" : "pm";
    return {fw::Format("%d:00%s", twelve, half), fw::Format("%d:30", twelve)};
}

// This is the same +5 offset by which PlaceNewPlanner cascades.
int CascadedX(PlannerPoint saved) { return saved.x + 5; }

PlannerPoint PlaceNewPlanner(PlannerPoint saved, bool otherPlannerAtCascadedX, int screenWidth, int screenHeight)
{
    PlannerPoint p = saved;
    // A saved (0, 0) means there is no saved spot, so the planner opens at (100, 50).
    if (p.x == 0 && p.y == 0) {
        p = {100, 50};
    } else {
        p.x += 5;
        p.y += 5;
        if (otherPlannerAtCascadedX) {
            p.x -= 5;
            p.y -= 5;
        }
    }
    // Each axis falls back on its own when it is below 0, within 100 of the screen's far edge, or
    // exactly 0. On a 1024 × 768 screen, a saved (2000, 300) cascades to (2005, 305); x is past
    // 924 and becomes 100, while y stays.
    if (p.x < 0 || p.x > screenWidth - 100 || p.x == 0)
        p.x = 100;
    if (p.y < 0 || p.y > screenHeight - 100 || p.y == 0)
        p.y = 50;
    return p;
}

NotesBandPlace PlaceNotesBand(int plannerTop, int plannerBottom, int bandHeight, int workTop, int workBottom)
{
    const int plannerHeight = plannerBottom - plannerTop;
    if (plannerTop - bandHeight >= workTop)
        return {plannerTop - bandHeight, plannerTop, plannerHeight};
    if (plannerBottom + bandHeight <= workBottom)
        return {plannerBottom, plannerTop, plannerHeight};
    // With a work area of 0..700, a planner at 50..650 and a band of 100, neither above nor below
    // fits. The band takes 0..100 and the planner moves to 100, where its 600 just fits.
    const int below = workTop + bandHeight;
    if (below + plannerHeight <= workBottom)
        return {workTop, below, plannerHeight};
    return {workTop, below, workBottom - below};
}

int ScrollTopHour(ScrollCode code, int topHour, int thumb)
{
    int h = topHour;
    switch (code) {
    case ScrollCode::LineUp:
        h = topHour - 1;
        break;
    case ScrollCode::LineDown:
        h = topHour + 1;
        break;
    case ScrollCode::PageUp:
        // Paging jumps between three stops: 0, 8 and kMaxTopHour. Going up from above 12 lands on
        // 8, and going down from below 8 lands on 8.
        h = topHour > 12 ? 8 : 0;
        break;
    case ScrollCode::PageDown:
        h = topHour < 8 ? 8 : kMaxTopHour;
        break;
    case ScrollCode::ThumbPosition:
        // The bar shows top hour + 1, so a thumb of 1 means hour 0.
        h = thumb - 1;
        break;
    case ScrollCode::Other:
        break;
    }
    // Line steps past either end are pulled back here, so LineDown at 13 stays at 13.
    return std::clamp(h, 0, kMaxTopHour);
}

void LayoutSlotGeometry(SlotGeometry& g, int timeColumnWidth, int entryColumnWidth, int lineHeight, bool printing)
{
    // Each hour takes two lines. With lineHeight 20 and printing, hour[0] spans 40..60,
    // halfHour[0] spans 60..80, and hour[1] starts at 80.
    int y = printing ? 2 * lineHeight : 0;
    int left = timeColumnWidth;
    int right = timeColumnWidth + entryColumnWidth;
    for (int r = 0; r < kHourRows; ++r) {
        g.hour[r] = {left, y, right, y + lineHeight};
        y += lineHeight;
        g.halfHour[r] = {left, y, right, y + lineHeight};
        y += lineHeight;
    }
}

std::vector<PrintedPlannerPage> LayOutPrintedPlanner(const std::vector<SlotLines>& lines, int firstHour,
                                                     int timeColumnWidth, int entryColumnWidth, int lineHeight,
                                                     int pageHeight)
{
    const int hours = std::min<int>(static_cast<int>(lines.size()), kHourRows);
    std::vector<int> heights;
    for (int i = 0; i < hours; ++i)
        heights.push_back((std::max(1, lines[i].onHour) + std::max(1, lines[i].halfHour)) * lineHeight);
    const std::vector<PlacedRow> placed = PlaceRowsOnPages(heights, 2 * lineHeight, pageHeight - lineHeight);

    std::vector<PrintedPlannerPage> pages(static_cast<std::size_t>(PageCountOf(placed)));
    pages[0].firstHour = pages[0].endHour = firstHour;
    const int left = timeColumnWidth;
    const int right = timeColumnWidth + entryColumnWidth;
    for (int i = 0; i < hours; ++i) {
        PrintedPlannerPage& page = pages[static_cast<std::size_t>(placed[i].page)];
        const int hour = firstHour + i;
        // A row that opens a new page restarts that page's firstHour, so row = hour -
        // page.firstHour starts again at 0. With firstHour 8 and hours 8..17 on page 0, hour 18
        // becomes row 0 of page 1.
        if (i == 0 || placed[i].page != placed[i - 1].page)
            page.firstHour = hour;
        page.endHour = hour + 1;
        const int row = hour - page.firstHour;
        const int top = placed[i].top;
        // The ":00" slot takes its own lines from the row's top, and the ":30" slot takes the rest
        // of the row's height.
        const int middle = top + std::max(1, lines[i].onHour) * lineHeight;
        page.slots.hour[row] = {left, top, right, middle};
        page.slots.halfHour[row] = {left, middle, right, top + heights[i]};
    }
    return pages;
}

// The left bound is x = 2 rather than the slot's left, so a point in the time column also hits.
static bool SlotHit(const SlotRect& r, int x, int y) { return x >= 2 && x <= r.right && y >= r.top && y <= r.bottom; }

PlannerSlot HitTestSlot(const SlotGeometry& g, int topHour, int x, int y)
{
    // Rows past hour 23 are skipped: topHour 13 tests 11 rows, but topHour 20 tests only 4.
    int rows = std::min(kVisibleRows, kHourRows - topHour);
    for (int r = 0; r < rows; ++r)
        if (SlotHit(g.hour[r], x, y))
            return {r, true};
    for (int r = 0; r < rows; ++r)
        if (SlotHit(g.halfHour[r], x, y))
            return {r, false};
    // A miss returns row -1, which valid() rejects.
    return {};
}

// An empty string has no non-blank character, so it also counts as blank.
bool IsBlankEntryText(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

bool IsQuoteText(const std::string& text) { return text == "\"" || text == "'"; }

std::string ContinuedText(const std::string& previousText)
{
    // A text that already contains "continued" is kept as it is, so quoting a quoted entry adds no
    // second marker.
    if (previousText.find("continued") != std::string::npos)
        return previousText;
    static const char kMarker[] = " (continued)";
    // sizeof kMarker - 1 leaves out the terminator, so the cut text plus the 12-character marker
    // is at most kEntryTextLimit.
    return previousText.substr(0, store::kEntryTextLimit - (sizeof kMarker - 1)) + kMarker;
}

std::string SingleLineText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A lone CR or LF also becomes one blank, so "a\n\rb" gives two blanks.
        if (c == '\r' || c == '\n') {
            // A CR LF pair is one line break, so one blank.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

int64_t SameDayYearsLater(int64_t dayStart, int years, int maxYear)
{
    fw::LocalTime start(dayStart);
    // The year is capped at maxYear before the day is checked against it.
    int year = std::min(start.Year() + years, maxYear);
    int month = start.Month();
    int day = start.Day();
    // Adding one year to 29 February 2024 lands in 2025, whose February has 28 days, so the date
    // becomes 1 March 2025.
    if (day > fw::civil::DaysInMonth(year, month)) {
        // Only 29 February can be missing: it becomes 1 March.
        day = 1;
        ++month;
    }
    return fw::LocalTime(year, month, day, 0, 0, 0).Seconds();
}

RepeatUntilResult LimitRepeatUntil(int rule, int64_t plannerDate, int64_t chosenUntil)
{
    constexpr int64_t kLimitsFrom = 950385079;
    constexpr int64_t kLimitsBefore = 2114409540;
    RepeatUntilResult result;
    result.until = chosenUntil;
    // An until outside this range skips the rule checks and meets only the final clamp.
    if (chosenUntil >= kLimitsFrom && chosenUntil < kLimitsBefore) {
        fw::LocalTime start(plannerDate);
        fw::LocalTime until(chosenUntil);
        if (rule == 1) {
            // A daily rule is measured in days. An until 200 days after the planner's date exceeds
            // 183, so it becomes the same date one year on and the flag is set.
            if (chosenUntil > plannerDate + 183 * int64_t(86400)) {
                result.until = SameDayYearsLater(plannerDate, 1);
                result.cappedDailyToOneYear = true;
            }
        } else if (rule >= 2 && rule <= 5) {
            // These rules compare calendar years only, so any month of the fifth year later still
            // passes.
            if (until.Year() > start.Year() + 5)
                result.until = SameDayYearsLater(plannerDate, 5);
        } else if (rule == 6) {
            // When twenty years on is used, SameDayYearsLater also caps the year at 2036.
            if (until.Year() > start.Year() + 20)
                result.until = SameDayYearsLater(plannerDate, 20, 2036);
        }
    }
    // Every path ends in this clamp, including rules outside 1..6.
    result.until = std::clamp<int64_t>(result.until, 0, fw::LocalTime::kMaxSeconds);
    return result;
}

bool StepPlannerDate(const PlannerDate& from, int direction, PlannerDate& to)
{
    // Stepping through a day count crosses months and years, so 31 December steps to 1 January of
    // the next year. Any negative direction steps back, and any other value steps forward.
    int64_t days = fw::civil::DaysFromCivil(from.year, from.month, from.day) + (direction < 0 ? -1 : 1);
    PlannerDate next;
    fw::civil::CivilFromDays(days, next.year, next.month, next.day);
    // On refusal, to is left untouched.
    if (!store::IsKeptDate(next.year, next.month, next.day))
        return false;
    to = next;
    return true;
}

}  // namespace planner

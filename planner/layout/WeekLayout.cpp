/*
 * Converts between day numbers and calendar dates, finds a week's first day and keeps weeks inside
 * the kept date range. It then builds the week view's layout from the appointment store and
 * derives its clipboard text, print pages, scroll position and window box from it. No function
 * keeps state of its own; LayOutWeek does sort the store it is given. For a printout, a layout can
 * go through WrapPrintedLines, then LineCounts, then PaginateWeek, which decides the slice of each
 * day that every page holds.
 */
#include "planner/layout/WeekLayout.h"

#include <algorithm>

#include "fw/core/Format.h"
#include "fw/core/LocalTime.h"
#include "store/All_Appointments.h"
#include "store/DateText.h"
#include "store/KeptRange.h"

namespace planner {

CalendarDate DateOfDay(DayNumber day)
{
    CalendarDate d;
    fw::civil::CivilFromDays(day, d.year, d.month, d.day);
    return d;
}

// For example, DayOfDate(2025, 2, 30) is 1 February plus 29 days, which is 2 March 2025.
DayNumber DayOfDate(int year, int month, int day)
{
    // Days past the month's end roll over, as the conversion of local fields
    // does.
    return fw::civil::DaysFromCivil(year, month, 1) + (day - 1);
}

int WeekdayOfDay(DayNumber day)
{
    // 1970-01-01 was a Thursday (5).
    int64_t w = (day + 4) % 7;
    // The % operator keeps the dividend's sign, so day -5 gives -1, which becomes 6; 27 December
    // 1969 is therefore a Saturday (7).
    if (w < 0)
        w += 7;
    return static_cast<int>(w) + 1;
}

bool WeekStartOf(int year, int month, int day, bool european, DayNumber& firstDay)
{
    if (month < 1 || month > 12 || day < 1 || day > 31 || (month == 4 && day > 30) || (month == 2 && day > 29))
        return false;
    DayNumber d = DayOfDate(year, month, day);
    const int startWeekday = european ? 2 : 1;
    // Steps back to the start weekday. Wednesday 8 January 2025 (4) goes back 3 days to Sunday the
    // 5th, or under the European calendar 2 days to Monday the 6th; a Sunday goes back 6 days to
    // the Monday before it.
    firstDay = d - (WeekdayOfDay(d) - startWeekday + 7) % 7;
    return true;
}

namespace {

DayNumber FirstKeptDay() { return DayOfDate(store::kFirstKeptYear, 1, 1); }
DayNumber LastKeptDay() { return DayOfDate(store::kLastKeptYear, 12, 31); }

}  // namespace

bool IsKeptDay(DayNumber day)
{
    const CalendarDate d = DateOfDay(day);
    return store::IsKeptDate(d.year, d.month, d.day);
}

// A week overlaps the range when its seventh day is on or after the first kept day and its first
// day is on or before the last kept day.
bool WeekHoldsKeptDay(DayNumber firstDay) { return firstDay + 6 >= FirstKeptDay() && firstDay <= LastKeptDay(); }

DayNumber NearestKeptWeek(DayNumber firstDay)
{
    // Whole weeks, so the first weekday stays.
    if (firstDay + 6 < FirstKeptDay())
        return firstDay + (FirstKeptDay() - firstDay) / 7 * 7;
    if (firstDay > LastKeptDay())
        return firstDay - (firstDay - LastKeptDay() + 6) / 7 * 7;
    return firstDay;
}

std::string WeekCaption(DayNumber firstDay, bool european)
{
    const CalendarDate d = DateOfDay(firstDay);
    const std::string lead = std::string("Appointments starting ") + store::WeekdayName(WeekdayOfDay(firstDay));
    if (european)
        return fw::Format("%s, %d %s %d", lead.c_str(), d.day, store::MonthName(d.month), d.year);
    return fw::Format("%s %s %d, %d", lead.c_str(), store::MonthName(d.month), d.day, d.year);
}

std::string DayHeading(DayNumber day)
{
    const CalendarDate d = DateOfDay(day);
    return fw::Format("%s, %s %d", store::WeekdayName(WeekdayOfDay(day)), store::MonthName(d.month), d.day);
}

namespace {

// The moment local midnight begins a day.
int64_t LocalMidnight(DayNumber day) { return fw::CurrentTimeZone().LocalToUtc(day * 86400); }

}  // namespace

WeekLayout LayOutWeek(store::All_Appointments& store, DayNumber firstDay, int daysShown, bool european, bool military)
{
    // The clamp to 1..28 keeps the count within the bounds array, which is sized for 28 days plus
    // one; a count of 0 shows one day.
    daysShown = std::max(1, std::min(daysShown, kWeekViewMaxDays));
    WeekLayout layout;
    layout.caption = WeekCaption(firstDay, european);
    layout.days.resize(static_cast<std::size_t>(daysShown));

    int64_t bounds[kWeekViewMaxDays + 1];
    // bounds[i] is the UTC moment when local day i begins, and bounds[daysShown] is the end of the
    // last day. A day across a clock change is not 86400 seconds long.
    for (int i = 0; i <= daysShown; ++i)
        bounds[i] = LocalMidnight(firstDay + i);

    for (int i = 0; i < daysShown; ++i) {
        WeekDay& day = layout.days[static_cast<std::size_t>(i)];
        day.number = firstDay + i;
        day.date = DateOfDay(day.number);
        day.weekday = WeekdayOfDay(day.number);
        day.heading = DayHeading(day.number);
    }

    // The sorted store is in order of occurrence time: the shown days are
    // one stretch of it, found by halving.
    store.Sort();
    const std::vector<store::An_Appointment*>& entries = store.Entries();
    // Finds the first entry at or after the first day's midnight; the search relies on Sort having
    // left the entries in ascending m_time.
    auto it = std::lower_bound(entries.begin(), entries.end(), bounds[0],
                               [](const store::An_Appointment* e, int64_t t) { return e->m_time < t; });
    int i = 0;
    const fw::TimeZoneRule& zone = fw::CurrentTimeZone();
    for (; it != entries.end(); ++it) {
        const store::An_Appointment& e = **it;
        const int64_t t = e.m_time;
        // Times only rise, so i only moves forward. An entry belongs to the day i for which
        // bounds[i] <= t < bounds[i + 1].
        while (i < daysShown && t >= bounds[i + 1])
            ++i;
        // An entry past the last shown day ends the walk, since every later entry is later still.
        if (i >= daysShown)
            break;
        WeekDay& day = layout.days[static_cast<std::size_t>(i)];
        // The hour of the occurrence time on its local day (an entry in the
        // hour skipped in spring shows the hour it really falls in).
        const int64_t wall = t + zone.OffsetAtUtc(t);
        // Divides the local seconds since the day's local midnight by 3600. An entry at 14:30
        // local is 52200 seconds in, giving hour 14; the minute comes from the entry's own field.
        const int hour = static_cast<int>((wall - day.number * 86400) / 3600);
        WeekLine line;
        store::FormatTime(std::max(0, std::min(hour, 23)), e.m_minute, line.time, military ? 1 : 0);
        line.text = e.m_text;
        line.color = e.m_color;
        day.lines.push_back(std::move(line));
    }
    return layout;
}

std::string WeekClipboardText(const WeekLayout& layout)
{
    std::string text = layout.caption + "\r\n";
    for (const WeekDay& day : layout.days) {
        text += day.heading + "\r\n";
        for (const WeekLine& line : day.lines)
            text += "\t" + line.time + "\t" + line.text + "\r\n";
    }
    return text;
}

std::vector<PrintPage> PaginateWeek(const std::vector<int>& lineCounts)
{
    // Starts with one empty page, so a list of no days still yields one page.
    std::vector<PrintPage> pages(1);
    int used = kPrintHeadingLines;
    auto newPage = [&] {
        pages.emplace_back();
        used = kPrintHeadingLines;
    };
    for (std::size_t i = 0; i < lineCounts.size(); ++i) {
        const int day = static_cast<int>(i);
        const int lines = std::max(0, lineCounts[i]);
        const int needed = lines + 1;
        // With 50 lines used, a day of 5 entries needs 6 lines and reaches 56, so it fits.
        if (used + needed <= kPrintPageLines) {
            pages.back().push_back({day, 0, lines, true});
            used += needed;
            continue;
        }
        // A day of up to 53 entries fits on a fresh page after its 3 heading lines, so it moves
        // there whole.
        if (kPrintHeadingLines + needed <= kPrintPageLines) {
            newPage();
            pages.back().push_back({day, 0, lines, true});
            used += needed;
            continue;
        }
        // Too long for any page: from a fresh page on, as much as each takes.
        if (!pages.back().empty())
            newPage();
        int first = 0;
        bool heading = true;
        for (;;) {
            // For 100 entries starting on a fresh page, 53 fit below the page heading and the
            // day's heading. The next page takes the remaining 47, with no day heading.
            const int room = kPrintPageLines - used - (heading ? 1 : 0);
            const int take = std::min(room, lines - first);
            pages.back().push_back({day, first, take, heading});
            used += take + (heading ? 1 : 0);
            first += take;
            heading = false;
            if (first >= lines)
                break;
            newPage();
        }
    }
    return pages;
}

std::vector<int> LineCounts(const WeekLayout& layout)
{
    std::vector<int> counts;
    counts.reserve(layout.days.size());
    for (const WeekDay& day : layout.days)
        counts.push_back(static_cast<int>(day.lines.size()));
    return counts;
}

WeekLayout WrapPrintedLines(const WeekLayout& layout, int width, const TextWidth& measure)
{
    WeekLayout printed = layout;
    for (WeekDay& day : printed.days) {
        std::vector<WeekLine> lines;
        for (const WeekLine& line : day.lines) {
            // WrapText returns at least one part, so LineCounts of the result counts one printed
            // line per part.
            const std::vector<std::string> parts = WrapText(line.text, width, measure);
            for (std::size_t k = 0; k < parts.size(); ++k)
                lines.push_back({k == 0 ? line.time : std::string(), parts[k], line.color});
        }
        day.lines = std::move(lines);
    }
    return printed;
}

std::string PrintHeading(DayNumber firstDay)
{
    const CalendarDate d = DateOfDay(firstDay);
    return fw::Format("%s %d/%d/%d     by Lorvo Calendar", "Starting", d.month, d.day, d.year);
}

int ScrollWeek(ScrollCode how, int position, int thumb)
{
    switch (how) {
    case ScrollCode::LineUp:
        position -= 1;
        break;
    case ScrollCode::LineDown:
        position += 1;
        break;
    case ScrollCode::PageUp:
        position -= kWeekVisibleLines;
        break;
    case ScrollCode::PageDown:
        position += kWeekVisibleLines;
        break;
    case ScrollCode::ThumbPosition:
        position = thumb;
        break;
    case ScrollCode::Other:
        break;
    }
    // Keeps the 22 visible lines within 1008. Page Down from 980 gives 1002, which stops at 987;
    // Other only applies the clamp.
    return std::max(1, std::min(position, kWeekLastTopLine));
}

WindowBox PlaceWeekView(int savedX, int savedY, const WeekMetrics& m, int screenWidth, int screenHeight,
                        int frameHeight)
{
    WindowBox box;
    box.x = savedX;
    box.y = savedY;
    box.width = m.timeWidth + m.textWidth + 19;
    box.height = kWeekVisibleLines * m.lineHeight + frameHeight;
    if (savedX == 0 && savedY == 0) {
        // A saved (0, 0) puts the window's right edge 10 pixels in from the screen's right, since
        // the width is the same sum plus 19. Its bottom sits 50 pixels above the screen's foot.
        box.x = screenWidth - m.textWidth - m.timeWidth - 29;
        box.y = screenHeight - box.height - 50;
    }
    // Only the top is clamped; x stays as saved or computed.
    if (box.y < 0)
        box.y = 0;
    return box;
}

}  // namespace planner

// The English names of weekdays and months, the text of a planner time, the
// length of a month and the weekday named inside a text. Weekdays are
// numbered 1 = Sunday .. 7 = Saturday.
#pragma once

#include <string>

namespace store {

// Null for a number outside the table.
const char* WeekdayName(int n);
const char* MonthName(int n);
const char* ShortMonthName(int n);

// Every year divisible by 4 is a leap year (exact for 1970..2037); any month
// outside 1..12 has 30 days.
int DaysInMonth(int year, int month);

// "9:05" / "13:30" when military is non-zero, else "12:05am", "1:30pm".
void FormatTime(int hour, int minute, std::string& text, int military);

// The first of "Sun", "Mon", "Tue", "Wed", "Thu", "Fri" found in text gives
// 1..6; anything else counts as Saturday (7).
int WeekdayFromText(const std::string& text);
// Days forward (0..6) from weekday to the weekday named in text.
int DaysToWeekday(int weekday, const std::string& text);

}  // namespace store

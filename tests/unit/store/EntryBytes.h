// The bytes of entries as the files hold them, built from named dates and
// times: a record of the data file, a line of the old text form.
#pragma once

#include <string>

#include "store/AppointmentRecord.h"
#include "tests/fixtures/DateAndTime.h"

namespace store {

// The file bytes of one plain entry without a reminder.
inline std::string OneRecord(testdates::Date date, testdates::At time, const std::string& text, int originalDay = 0)
{
    AppointmentFields f;
    f.year = date.year;
    f.month = date.month;
    f.day = date.day;
    f.hour = time.hour;
    f.minute = time.minute;
    f.originalDay = originalDay;
    f.text = text;
    f.remindMinutes = -1;
    f.remindOn = 1;
    AppointmentRecord r;
    EncodeRecord(f, r);
    return std::string(reinterpret_cast<const char*>(r.bytes), sizeof r.bytes);
}

// One line of the old text form, with the four bytes that follow each line.
inline std::string OldTextLine(testdates::Date date, testdates::At time, const std::string& text)
{
    const std::string day = std::to_string(date.day);
    return "0|" + std::to_string(date.year) + "|" + std::to_string(date.month) + "|" + day + "|"
           + std::to_string(time.hour) + "|" + std::to_string(time.minute) + "|" + day + "|0|0|0|-1|||" + text
           + "|0|0|0|0|0|1|0\n    ";
}

}  // namespace store

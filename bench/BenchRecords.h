// The benchmarks' appointment file: records on distinct slots, six a day
// from 1 January 1990 on (100,000 of them reach 2035), at 8:00, 10:30,
// 12:00, 14:30, 16:00 and 18:30, each with a reminder, texts of 20 to 60
// characters and every fiftieth a weekly series. The store benchmark, the
// start-up benchmark and the memory program all use these bytes.
#pragma once

#include <string>

#include "fw/core/LocalTime.h"
#include "store/An_Appointment.h"
#include "store/AppointmentRecord.h"

namespace store {

inline std::string BenchRecords(int count)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(count) * kAppointmentRecordSize);
    AppointmentRecord r;
    unsigned seed = 12345;
    for (int i = 0; i < count; ++i) {
        AppointmentFields f;
        const int day = i / 6;  // six entries a day
        int y, m, d;
        fw::civil::CivilFromDays(fw::civil::DaysFromCivil(1990, 1, 1) + day, y, m, d);
        f.year = y;
        f.month = m;
        f.day = d;
        f.hour = 8 + (i % 6) * 2;
        f.minute = (i % 2) * 30;
        f.remindMinutes = 15;
        f.remindOn = 1;
        f.blue = 200;
        seed = seed * 1103515245u + 12345u;
        f.text = "Appointment number " + std::to_string(i) + std::string(seed % 40, 'x');
        if (i % 50 == 0) {
            f.repeatKind = kRepeatWeekly;
            f.weekday = "every Mond";
        }
        EncodeRecord(f, r);
        out.append(reinterpret_cast<const char*>(r.bytes), sizeof r.bytes);
    }
    return out;
}

}  // namespace store

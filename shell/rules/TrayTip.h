// The tip of the notification-area icon, which names the next appointment.
#pragma once

#include <cstdint>
#include <string>

namespace shell::tray {

// What the tip needs to know of the next appointment.
struct NextEntry {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int64_t occurrence = 0;  // seconds since 1970 UTC
    std::string text;
};

// The tip for the next appointment after now, or the "no appointments" tip
// when there is none. Today and tomorrow are calendar dates of the local
// time at now; military selects 24-hour times.
std::string BuildTip(const NextEntry* next, int64_t now, bool military);

// A tip longer than 62 characters keeps its first 60 and "...".
std::string CutTip(const std::string& tip);

}  // namespace shell::tray

// The few preferences the store reads, in one place so the store does not
// depend on the whole settings record's layout.
#pragma once

#include <cstdint>

namespace store {

using ColourRef = uint32_t;  // 0x00BBGGRR

// Reminder lead of new entries in minutes (-1 = none).
int SettingDefaultRemindMinutes();
// Text colour of new entries.
ColourRef SettingColorText();
// 24-hour times in the search results.
bool SettingMilitaryTime();
// The reminders option: pop-ups open and day-before reminders are armed.
bool SettingRemindersEnabled();

}  // namespace store

/*
 * Keeps the run's one settings record, zeroed byte for byte on first use, and fills any record
 * with the program's defaults.
 */
#include "store/SettingsRecord.h"

#include <cstring>

namespace store {

const char kDefaultDailyWebsiteAddress[] = "http://www.example.com/";

SettingsRecord& TheSettings()
{
    // Set up once, on the first call, so every field starts at zero.
    static SettingsRecord record = [] {
        SettingsRecord r;
        std::memset(&r, 0, sizeof r);
        return r;
    }();
    return record;
}

void SetDefaultSettings(SettingsRecord& r, int64_t now)
{
    // Zeroes the filler, the reserved bytes, the bitmap handles and every field not set below,
    // such as the fonts and window positions.
    std::memset(&r, 0, sizeof r);
    r.DailyWebsiteEnabled = 0;
    r.DailyWebsiteAsk = 1;
    r.DailyWebsiteWeekdaysOnly = 0;
    SetSettingsText(r.DailyWebsiteAddress, kDefaultDailyWebsiteAddress);
    // The field keeps 32 bits; a clock outside that range is kept at its edge.
    if (now < 0)
        now = 0;
    // For example, a clock of 2147483648 seconds becomes 2147483647, and a negative clock becomes
    // 0.
    if (now > INT32_MAX)
        now = INT32_MAX;
    r.DailyWebsiteTime = static_cast<int32_t>(now);
    SetSettingsText(r.BackupFolder, "c:");
    SetSettingsText(r.SoundFiles[kSoundStart], "Start.wav");
    SetSettingsText(r.SoundFiles[kSoundReminder], "Ring.wav");
    SetSettingsText(r.SoundFiles[kSoundClick], "Pick.wav");
    r.DefaultRemindMinutes = 0;
    r.OptionFlags = kOptionRemindersEnabled | kOptionCloseHidesMainWindow;
    r.ColorText = kDefaultColorText;
    r.ColorBackground = kDefaultColorBackground;
    r.ColorDayPlanner1 = kDefaultColorDayPlanner1;
    r.ColorDayPlanner2 = kDefaultColorDayPlanner2;
    r.ColorTopHighlight = kDefaultColorTopHighlight;
    r.ColorBottomHighlight = kDefaultColorBottomHighlight;
    r.ColorCurrentDay = kDefaultColorCurrentDay;
    r.ColorHasAppointment = kDefaultColorHasAppointment;
}

}  // namespace store

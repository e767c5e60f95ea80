#include "store/StoreSettings.h"

#include "store/SettingsRecord.h"

namespace store {

int SettingDefaultRemindMinutes()
{
    // A lead below -1 (a damaged settings file) would make every entry's
    // reminder arithmetic meaningless; such a value becomes 1.
    int minutes = TheSettings().DefaultRemindMinutes;
    return minutes < -1 ? 1 : minutes;
}
ColourRef SettingColorText() { return TheSettings().ColorText; }
bool SettingMilitaryTime() { return TheSettings().MilitaryTime != 0; }
bool SettingRemindersEnabled() { return RemindersEnabled(TheSettings()); }

}  // namespace store

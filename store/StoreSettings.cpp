#include "store/StoreSettings.h"

#include "store/StoreSettingsOverride.h"

namespace store {

namespace {
// Until the settings record is linked in, these hold the record's defaults.
StoreSettingsValues g_values;
}  // namespace

StoreSettingsValues& StoreSettingsForTest() { return g_values; }

int SettingDefaultRemindMinutes() { return g_values.defaultRemindMinutes; }
ColourRef SettingColorText() { return g_values.colorText; }
bool SettingMilitaryTime() { return g_values.militaryTime; }
bool SettingRemindersEnabled() { return g_values.remindersEnabled; }

}  // namespace store

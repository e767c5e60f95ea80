// Direct access to the values behind StoreSettings.h, for tests.
#pragma once

#include "store/StoreSettings.h"

namespace store {

struct StoreSettingsValues {
    int defaultRemindMinutes = 0;
    ColourRef colorText = 0xFB7D00;
    bool militaryTime = false;
    bool remindersEnabled = true;
};

StoreSettingsValues& StoreSettingsForTest();

}  // namespace store

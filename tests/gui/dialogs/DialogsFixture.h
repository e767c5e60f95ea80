// The settings dialogs and Find, each opened by its menu command sent to the
// real main window.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "store/SettingsRecord.h"
#include "tests/gui/shell_main/ShellMainFixture.h"

namespace dialogtest {

// The store host of the program, counting the reminder timers it arms.
class CountingHost : public shelltest::TestHost {
public:
    int timersArmed = 0;
    bool ArmTimer(unsigned id, std::uint32_t periodMs) override
    {
        ++timersArmed;
        return shelltest::TestHost::ArmTimer(id, periodMs);
    }
};

class DialogsTest : public shelltest::ShellMainTest {
protected:
    void SetUp() override;

    // The menu command as the menu sends it; fails unless its item of the
    // main menu is enabled when its pop-up opens.
    void MenuCommand(UINT id);
    bool MenuItemEnabled(UINT id);

    // "settings.bin" as it lies in the data folder, "" when missing.
    std::string SettingsFile() const;
    void RemoveSettingsFile() const;
    // A settings record written as "settings.bin" before the frame starts.
    void WriteSettingsFile(const store::SettingsRecord& record) const;
    static uint32_t U32At(const std::string& bytes, size_t offset);

    CountingHost m_countingHost;
};

}  // namespace dialogtest

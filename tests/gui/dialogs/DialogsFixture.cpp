/*
 * Lets the dialog tests drive the real main window's menu and reach the settings file in the data
 * folder. Each command is checked for being enabled after the frame has updated the pop-up that
 * holds it, then sent as WM_COMMAND. U32At reads fields out of the raw settings bytes.
 */
#include "tests/gui/dialogs/DialogsFixture.h"

#include <cstring>

#include "store/SettingsFile.h"
#include "store/StoreHost.h"

namespace dialogtest {

namespace {

// Searches depth first and returns the innermost menu holding the id as a direct item; items that
// open a submenu are searched recursively.
HMENU MenuHolding(HMENU menu, UINT id)
{
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (GetMenuItemID(menu, i) == id)
            return menu;
        if (HMENU sub = GetSubMenu(menu, i))
            if (HMENU found = MenuHolding(sub, id))
                return found;
    }
    return nullptr;
}

}  // namespace

void DialogsTest::SetUp()
{
    shelltest::ShellMainTest::SetUp();
    // The folder is copied only after the base SetUp has run.
    m_countingHost.folder = m_folder;
    m_env.UseStoreHost(&m_countingHost);
}

bool DialogsTest::MenuItemEnabled(UINT id)
{
    HMENU menu = MenuHolding(GetMenu(m_frame->Handle()), id);
    if (!menu)
        return false;
    // Sent first so the frame's update handlers set the item's state, as when the pop-up opens.
    SendMessageA(m_frame->Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    return (GetMenuState(menu, id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) == 0;
}

void DialogsTest::MenuCommand(UINT id)
{
    EXPECT_TRUE(MenuItemEnabled(id)) << "menu item " << id;
    SetActiveWindow(m_frame->Handle());
    SendMessageA(m_frame->Handle(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

std::string DialogsTest::SettingsFile() const { return gui::ReadFileBytes(DataPath("settings.bin")); }

void DialogsTest::RemoveSettingsFile() const { DeleteFileA(DataPath("settings.bin").c_str()); }

void DialogsTest::WriteSettingsFile(const store::SettingsRecord& record) const
{
    shelltest::WriteFileBytes(DataPath("settings.bin"), store::SettingsToFileBytes(record));
}

uint32_t DialogsTest::U32At(const std::string& bytes, size_t offset)
{
    uint32_t value = 0;
    // With fewer than four bytes left the result is 0: a 6-byte string at offset 4 would need 8.
    if (offset + 4 <= bytes.size())
        std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

}  // namespace dialogtest

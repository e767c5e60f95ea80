// The kit's mnemonics, a menu given back to the system, and the
// appearance values of the application profile.
#include <cstdio>
#include <fstream>

#include "tests/gui/menukit/MenuKitFixture.h"

namespace menukittest {

TEST_F(MenuKitTest, TheUnderlinedLetterFindsItsItem)
{
    struct Case {
        char key;
        int pos;
        UINT answer;
    };
    // HIWORD of the answer is the MNC_ action and LOWORD the item's position, which is checked
    // only when the key is not ignored.
    const Case cases[] = {
        {'y', kYearPos, MNC_EXECUTE},  // either case
        {'Y', kYearPos, MNC_EXECUTE},
        {'c', kCheckedPos, MNC_EXECUTE},
        {'m', kMorePos, MNC_EXECUTE},     // opens the sub-menu
        {'a', kDisabledPos, MNC_SELECT},  // greyed: shown, not run
        {'p', kPlainPos, MNC_SELECT},     // "&Plain" and "Pa&per" share it
        {'v', 0, MNC_IGNORE},             // "Salt && Vinegar" has no mnemonic
        {'s', 0, MNC_IGNORE},
        {'q', 0, MNC_IGNORE},
    };
    for (const Case& c : cases) {
        // The arguments follow WM_MENUCHAR: the typed character, the menu flags and the menu to
        // search.
        LRESULT r = menukit::FindMenuMnemonic(c.key, MF_POPUP, m_file);
        EXPECT_EQ(c.answer, HIWORD(r)) << "key " << c.key;
        if (c.answer != MNC_IGNORE) {
            EXPECT_EQ(c.pos, LOWORD(r)) << "key " << c.key;
        }
    }
}

TEST_F(MenuKitTest, ASharedLetterSelectsTheNextItemInTurn)
{
    // Plain is highlighted first, so the search for 'p' starts from it.
    HiliteMenuItem(m_owner, m_file, kPlainPos, MF_BYPOSITION | MF_HILITE);
    MENUITEMINFOA mii = {};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_STATE;
    GetMenuItemInfoA(m_file, kPlainPos, TRUE, &mii);
    // If HiliteMenuItem did not leave MFS_HILITE on the pop-up, which is not open, the state is
    // set directly so the search sees Plain as the current item.
    if (!(mii.fState & MFS_HILITE)) {
        mii.fState |= MFS_HILITE;
        SetMenuItemInfoA(m_file, kPlainPos, TRUE, &mii);
    }
    LRESULT r = menukit::FindMenuMnemonic('p', MF_POPUP, m_file);
    EXPECT_EQ(UINT(MNC_SELECT), HIWORD(r));
    // With Plain current, the shared letter moves on to Paper and only selects it, since more than
    // one item has that letter.
    EXPECT_EQ(kPaperPos, LOWORD(r));
}

TEST_F(MenuKitTest, MenusTheKitDoesNotDrawAreNotItsOwn)
{
    HMENU other = CreatePopupMenu();
    AppendMenuA(other, MF_STRING, 1, "&One");
    EXPECT_FALSE(menukit::MenuUsesOwnerDraw(other));
    EXPECT_FALSE(menukit::MenuUsesOwnerDraw(nullptr));
    DestroyMenu(other);
    // The system menu's flag makes even a kit menu answer MNC_IGNORE.
    EXPECT_EQ(UINT(MNC_IGNORE), HIWORD(menukit::FindMenuMnemonic('y', MF_SYSMENU, m_file)));
}

TEST_F(MenuKitTest, WithTheLookOffTheMenuIsTheSystemsAgain)
{
    menukit::EnableMenuLook(m_owner, false);
    EXPECT_FALSE(menukit::HasMenuLook(m_owner));
    // Preparing with the look off must turn each item back into what a freshly built menu has.
    menukit::PrepareMenu(m_owner, m_file, menukit::HasMenuLook(m_owner), 0);

    HMENU freshBar = MakeMenuBar();
    HMENU fresh = FilePopup(freshBar);
    ASSERT_EQ(GetMenuItemCount(fresh), GetMenuItemCount(m_file));
    for (int pos = 0; pos < GetMenuItemCount(m_file); ++pos) {
        MENUITEMINFOA a = {}, b = {};
        char ta[64] = {}, tb[64] = {};
        a.cbSize = b.cbSize = sizeof a;
        // Type, state, id, data, text and sub-menu are read for both menus, with the text copied
        // into 64-byte buffers.
        a.fMask = b.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_DATA | MIIM_STRING | MIIM_SUBMENU;
        a.dwTypeData = ta;
        a.cch = sizeof ta;
        b.dwTypeData = tb;
        b.cch = sizeof tb;
        GetMenuItemInfoA(m_file, pos, TRUE, &a);
        GetMenuItemInfoA(fresh, pos, TRUE, &b);
        EXPECT_EQ(b.fType, a.fType) << "item " << pos;
        EXPECT_EQ(b.fState, a.fState) << "item " << pos;
        // Ids are compared only for items without a sub-menu, since each build creates its own
        // sub-menu.
        if (!b.hSubMenu) {
            EXPECT_EQ(b.wID, a.wID) << "item " << pos;
        }
        // The kit's item data must be cleared to 0, so PaintMenuEntry below, given the old data,
        // declines it.
        EXPECT_EQ(0u, a.dwItemData) << "item " << pos;
        EXPECT_STREQ(tb, ta) << "item " << pos;
    }
    EXPECT_FALSE(menukit::MenuUsesOwnerDraw(m_file));
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_MENU;
    dis.itemData = ItemData(kYearPos);
    EXPECT_FALSE(menukit::PaintMenuEntry(m_owner, &dis));
    // Destroying the bar also destroys the fresh File pop-up it holds.
    DestroyMenu(freshBar);

    // And on again.
    menukit::EnableMenuLook(m_owner, true);
    // Turning the look back on and preparing again makes the items owner-drawn once more.
    menukit::PrepareMenu(m_owner, m_file, menukit::HasMenuLook(m_owner), 0);
    EXPECT_TRUE(menukit::MenuUsesOwnerDraw(m_file));
    EXPECT_TRUE(ItemType(kYearPos) & MFT_OWNERDRAW);
}

TEST_F(MenuKitTest, TheProfileCanTurnTheLookOff)
{
    menukit::MenuAppearance off;
    off.enabled = false;
    menukit::UseMenuAppearance(off);
    // With the profile's enabled flag off, the window has no look; the default appearance turns it
    // back on.
    EXPECT_FALSE(menukit::HasMenuLook(m_owner));
    menukit::UseMenuAppearance(menukit::MenuAppearance());
    EXPECT_TRUE(menukit::HasMenuLook(m_owner));
}

TEST(MenuAppearance, ReadFromTheProfileWithDefaults)
{
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    // A profile in the temp folder, rewritten for each case.
    const std::string path = std::string(folder) + "LorvoCalMenuTest.INI";
    struct Case {
        const char* text;  // null: no file at all
        bool enabled, gradient, shadow, images;
        int padding;
    };
    // Padding is held within 0 to kMaxItemPadding (99 gives the maximum, -4 gives 0), junk reads
    // as 0, keys in other sections are ignored, and Enabled=2 keeps the look on; no file or an
    // empty file gives the defaults with padding 3.
    const Case cases[] = {
        {nullptr, true, true, true, true, 3},
        {"", true, true, true, true, 3},
        {"[MenuXP]\r\nEnabled=0\r\n", false, true, true, true, 3},
        {"[MenuXP]\r\nGradient=0\r\nShadow=0\r\n[MenuEx]\r\nImages=0\r\nItemPadding=5\r\n", true, false, false, false,
         5},
        {"[MenuEx]\r\nItemPadding=99\r\n", true, true, true, true, menukit::kMaxItemPadding},
        {"[MenuEx]\r\nItemPadding=-4\r\n", true, true, true, true, 0},
        {"[MenuEx]\r\nItemPadding=junk\r\n[Other]\r\nEnabled=0\r\n", true, true, true, true, 0},
        {"[MenuXP]\r\nEnabled=2\r\n", true, true, true, true, 3},
    };
    for (const Case& c : cases) {
        // The file is deleted first so the case without text really has none.
        DeleteFileA(path.c_str());
        if (c.text)
            std::ofstream(path, std::ios::binary) << c.text;
        const menukit::MenuAppearance a = menukit::ReadMenuAppearance(path);
        const std::string what = c.text ? c.text : "(no file)";
        EXPECT_EQ(c.enabled, a.enabled) << what;
        EXPECT_EQ(c.gradient, a.gradient) << what;
        EXPECT_EQ(c.shadow, a.shadow) << what;
        EXPECT_EQ(c.images, a.images) << what;
        EXPECT_EQ(c.padding, a.itemPadding) << what;
    }
    DeleteFileA(path.c_str());
}

TEST(MenuAppearance, TheProfileIsNamedAfterTheProgramInItsFolder)
{
    char exe[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string folder(exe);
    // Everything after the last backslash is cut, keeping the backslash, so the folder joins
    // directly with the file name.
    folder.erase(folder.find_last_of('\\') + 1);
    EXPECT_EQ(folder + "LorvoCal.INI", menukit::ApplicationProfilePath());
}

}  // namespace menukittest

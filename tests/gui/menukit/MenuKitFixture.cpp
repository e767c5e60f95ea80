/*
 * Builds the fixture for menukit's drawing tests: a menu bar whose File pop-up holds an
 * accelerator, a separator, checked, grayed, sub-menu, doubled-ampersand and radio items, an owner
 * window with the menu look on, and an off-screen canvas. MeasureItem and PaintItem fill the
 * owner-draw structs from the prepared pop-up's item data, so SetUp must have run first.
 */
#include "tests/gui/menukit/MenuKitFixture.h"

#include "fw/win/App.h"

namespace menukittest {

HMENU MakeMenuBar()
{
    HMENU more = CreatePopupMenu();
    AppendMenuA(more, MF_STRING, kInner, "&Inner");
    HMENU file = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, kYear, "&Year\tCtrl+Y");
    AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(file, MF_STRING, kPlain, "&Plain");
    AppendMenuA(file, MF_STRING | MF_CHECKED, kChecked, "&Checked");
    AppendMenuA(file, MF_STRING | MF_GRAYED, kDisabled, "Dis&abled");
    AppendMenuA(file, MF_POPUP, reinterpret_cast<UINT_PTR>(more), "&More");
    AppendMenuA(file, MF_STRING, kPaper, "Pa&per");
    // The doubled ampersand shows as one literal & and gives the item no mnemonic.
    AppendMenuA(file, MF_STRING, 40007, "Salt && Vinegar");
    AppendMenuA(file, MF_STRING, kTimer, "&Timer");
    AppendMenuA(file, MF_STRING, kRadio, "&Radio");
    MENUITEMINFOA radio = {};
    radio.cbSize = sizeof radio;
    radio.fMask = MIIM_FTYPE | MIIM_STATE;
    radio.fType = MFT_STRING | MFT_RADIOCHECK;
    radio.fState = MFS_CHECKED;
    // Position kRadioPos becomes a checked radio item; the new fType replaces the plain string
    // type AppendMenuA gave it.
    SetMenuItemInfoA(file, kRadioPos, TRUE, &radio);
    HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    return bar;
}

HMENU FilePopup(HMENU bar) { return GetSubMenu(bar, 0); }

// m_select uses m_dc and the buffer's bitmap, so both must be declared before it; the black fill
// gives every test the same starting pixels.
Canvas::Canvas(int width, int height)
    : m_pixels(menukit::PixelBuffer::Make(nullptr, width, height)), m_dc(nullptr), m_select(m_dc, m_pixels.bitmap)
{
    m_dc.FillSolidRect(0, 0, width, height, RGB(0, 0, 0));
}

COLORREF Canvas::At(int x, int y) const
{
    // Completes GDI's batched drawing so the pixels read include everything already painted.
    GdiFlush();
    const uint8_t* p = m_pixels.At(x, y);
    // Byte 2 of a pixel is red and byte 0 blue, so they are swapped into RGB's order.
    return RGB(p[2], p[1], p[0]);
}

// Weights of 30, 59 and 11 per cent: white gives 255, pure red (255, 0, 0) gives 76.
int Luminance(COLORREF c) { return (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) / 100; }

void MenuKitTest::SetUp()
{
    menukit::UseMenuAppearance(menukit::MenuAppearance());
    m_owner = CreateWindowExA(0, "STATIC", "menu owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, fw::App::Instance(),
                              nullptr);
    ASSERT_TRUE(m_owner);
    ASSERT_TRUE(m_toolBar.Create(m_owner));
    m_bar = MakeMenuBar();
    m_file = FilePopup(m_bar);
    menukit::EnableMenuLook(m_owner, true);
    // Comes after EnableMenuLook, so HasMenuLook reports the look as on while the pop-up is
    // prepared.
    menukit::PrepareMenu(m_owner, m_file, menukit::HasMenuLook(m_owner), 0);
}

void MenuKitTest::TearDown()
{
    if (m_bar)
        DestroyMenu(m_bar);
    // The look is turned off while the owner still exists, and the appearance is reset so the next
    // test starts from the default.
    menukit::EnableMenuLook(m_owner, false);
    DestroyWindow(m_owner);
    menukit::UseMenuAppearance(menukit::MenuAppearance());
}

ULONG_PTR MenuKitTest::ItemData(int pos) const
{
    MENUITEMINFOA mii = {};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_DATA;
    GetMenuItemInfoA(m_file, static_cast<UINT>(pos), TRUE, &mii);
    return mii.dwItemData;
}

UINT MenuKitTest::ItemType(int pos) const
{
    MENUITEMINFOA mii = {};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_FTYPE;
    GetMenuItemInfoA(m_file, static_cast<UINT>(pos), TRUE, &mii);
    return mii.fType;
}

std::string MenuKitTest::ItemText(int pos) const
{
    char text[128] = {};
    MENUITEMINFOA mii = {};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_STRING;
    mii.dwTypeData = text;
    mii.cch = sizeof text;
    GetMenuItemInfoA(m_file, static_cast<UINT>(pos), TRUE, &mii);
    return text;
}

SIZE MenuKitTest::MeasureItem(int pos)
{
    MEASUREITEMSTRUCT mis = {};
    mis.CtlType = ODT_MENU;
    mis.itemID = GetMenuItemID(m_file, pos);
    mis.itemData = ItemData(pos);
    EXPECT_TRUE(menukit::MeasureMenuEntry(m_owner, &mis)) << "item " << pos;
    return {static_cast<LONG>(mis.itemWidth), static_cast<LONG>(mis.itemHeight)};
}

void MenuKitTest::PaintItem(Canvas& canvas, int pos, UINT state)
{
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_MENU;
    dis.itemID = GetMenuItemID(m_file, pos);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = state;
    // For a menu item, hwndItem carries the menu's handle rather than a window.
    dis.hwndItem = reinterpret_cast<HWND>(m_file);
    dis.hDC = canvas.Dc();
    dis.rcItem = {0, 0, canvas.Width(), canvas.Height()};
    dis.itemData = ItemData(pos);
    EXPECT_TRUE(menukit::PaintMenuEntry(m_owner, &dis)) << "item " << pos;
}

}  // namespace menukittest

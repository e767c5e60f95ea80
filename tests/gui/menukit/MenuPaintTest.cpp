// Measuring and painting the kit's items: each part lands where the layout
// puts it, in the colours of its state.
#include <algorithm>

#include "tests/gui/menukit/MenuKitFixture.h"

namespace menukittest {
namespace {

// Dark pixels, those with a luminance under 110, count as ink; the tests use them to find glyphs,
// arrows and anything drawn on the image bar.
bool IsInk(COLORREF c) { return Luminance(c) < 110; }

// Columns of the rectangle that hold ink, left to right.
std::vector<int> InkColumns(const Canvas& canvas, const RECT& r)
{
    // Scans each column top to bottom and stops at its first ink pixel, so each column is pushed
    // at most once and the result comes out in ascending order; an empty or ink-free rectangle
    // gives an empty vector.
    std::vector<int> columns;
    for (int x = r.left; x < r.right; ++x)
        for (int y = r.top; y < r.bottom; ++y)
            if (IsInk(canvas.At(x, y))) {
                columns.push_back(x);
                break;
            }
    return columns;
}

// Counts the pixels of r that pass test, with right and bottom exclusive as in RECT; test is a
// plain function pointer, so only lambdas without captures can be passed.
int CountIf(const Canvas& canvas, const RECT& r, bool (*test)(COLORREF))
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += test(canvas.At(x, y)) ? 1 : 0;
    return n;
}

// Laying out an entry over this rectangle tells the tests where each part of an item painted on
// the whole canvas should be.
RECT Whole(const Canvas& c) { return {0, 0, c.Width(), c.Height()}; }

}  // namespace

TEST_F(MenuKitTest, PreparingMakesTheItemsOwnerDrawnAndKeepsTheirState)
{
    // Every position of the File pop-up, separator and sub-menu item included, must be owner-drawn
    // and carry non-zero item data, while its separator, radio, check, grey, id and sub-menu
    // settings stay as they were built.
    for (int pos = 0; pos < GetMenuItemCount(m_file); ++pos) {
        EXPECT_TRUE(ItemType(pos) & MFT_OWNERDRAW) << "item " << pos;
        EXPECT_NE(0u, ItemData(pos)) << "item " << pos;
    }
    EXPECT_TRUE(ItemType(kSeparatorPos) & MFT_SEPARATOR);
    EXPECT_TRUE(ItemType(kRadioPos) & MFT_RADIOCHECK);
    EXPECT_EQ(UINT(MF_CHECKED), GetMenuState(m_file, kChecked, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(UINT(MF_GRAYED), GetMenuState(m_file, kDisabled, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_EQ(kYear, GetMenuItemID(m_file, kYearPos));
    EXPECT_EQ(GetSubMenu(m_file, kMorePos) != nullptr, true);
    EXPECT_TRUE(menukit::MenuUsesOwnerDraw(m_file));
    // Preparing again on the next opening changes nothing.
    const ULONG_PTR before = ItemData(kYearPos);
    // A second PrepareMenu must leave the Year item's data as it was, so preparing on each opening
    // does not replace the data already attached.
    menukit::PrepareMenu(m_owner, m_file, true, 0);
    EXPECT_EQ(before, ItemData(kYearPos));
}

TEST_F(MenuKitTest, ItemsAreMeasuredForTheirTextAndSeparatorsAreThin)
{
    const SIZE year = MeasureItem(kYearPos);
    const SIZE plain = MeasureItem(kPlainPos);
    const SIZE separator = MeasureItem(kSeparatorPos);
    // The row must hold a menu image plus 4 pixels, and Year (with an image) and Plain (without)
    // share one height.
    EXPECT_GE(year.cy, menukit::kMenuImageSize + 4);
    EXPECT_EQ(year.cy, plain.cy);
    EXPECT_LT(separator.cy, year.cy);
    // The accelerator text and its gap make the Year item wider.
    EXPECT_GT(year.cx, plain.cx + menukit::kMenuAccelGap);
    // The plain item must be wider than its fixed parts alone (bar, text gap and arrow room), so
    // its caption adds width.
    EXPECT_GT(plain.cx, menukit::kMenuBarWidth + menukit::kMenuTextGap + menukit::kMenuArrowRoom);

    // More padding from the profile makes the items taller.
    menukit::MenuAppearance tall;
    // UseMenuAppearance changes the appearance that the following measurement uses; the maximum
    // padding must give a taller row than the fixture's padding did.
    tall.itemPadding = menukit::kMaxItemPadding;
    menukit::UseMenuAppearance(tall);
    EXPECT_GT(MeasureItem(kPlainPos).cy, plain.cy);
}

TEST_F(MenuKitTest, TextAccelerator_AndImageTakeTheirPlaces)
{
    const SIZE size = MeasureItem(kYearPos);
    Canvas canvas(size.cx, size.cy);
    PaintItem(canvas, kYearPos, 0);
    const menukit::MenuEntryLayout l = menukit::LayoutMenuEntry(Whole(canvas));

    // The caption starts at the text's left edge, the accelerator ends at
    // its right edge, with a wide gap between them.
    std::vector<int> ink = InkColumns(canvas, {l.bar.right, 0, canvas.Width(), canvas.Height()});
    // Ink is searched only right of the image bar so the Year image does not count; the assert
    // stops the test before front() and back() would read an empty vector.
    ASSERT_FALSE(ink.empty());
    EXPECT_LE(std::abs(ink.front() - l.text.left), 2);
    // A glyph's own side bearing may leave a few pixels.
    EXPECT_GE(ink.back(), l.accel.right - 6);
    EXPECT_LT(ink.back(), l.accel.right);
    // The widest jump between neighbouring ink columns is the blank between caption and
    // accelerator; for ink at columns 60, 61 and then 95, the gap is 34.
    int widestGap = 0;
    for (size_t i = 1; i < ink.size(); ++i)
        widestGap = std::max(widestGap, ink[i] - ink[i - 1]);
    EXPECT_GE(widestGap, menukit::kMenuAccelGap - 2);
    // Nothing right of the accelerator: no arrow on a plain item.
    EXPECT_TRUE(InkColumns(canvas, l.arrow).empty());

    // The Year image of the tool bar: its red page header, and the bar's
    // colours (not the bitmap's magenta) where the image is transparent.
    EXPECT_EQ(RGB(200, 40, 40), canvas.At(l.image.left + 5, l.image.top + 2));
    // The tool-bar bitmap's magenta must not appear anywhere; the capture-less lambda converts to
    // the function pointer CountIf takes.
    EXPECT_EQ(0, CountIf(canvas, Whole(canvas), [](COLORREF c) { return c == RGB(255, 0, 255); }));
    // The image's top-left corner must differ from the red header pixel, so the corner is painted
    // as something other than the header.
    EXPECT_NE(canvas.At(l.image.left + 5, l.image.top + 2), canvas.At(l.image.left, l.image.top));
}

TEST_F(MenuKitTest, AnItemWithoutImageLeavesTheBarEmpty)
{
    const SIZE size = MeasureItem(kPlainPos);
    Canvas canvas(size.cx, size.cy);
    PaintItem(canvas, kPlainPos, 0);
    const menukit::MenuEntryLayout l = menukit::LayoutMenuEntry(Whole(canvas));
    // With no image, the bar holds no ink at all, while the text rectangle still does.
    EXPECT_EQ(0, CountIf(canvas, l.bar, &IsInk));
    EXPECT_FALSE(InkColumns(canvas, l.text).empty());
}

TEST_F(MenuKitTest, ASeparatorIsOneLineAcrossTheTextArea)
{
    // A fixed width of 120 is enough here, since only the separator's own rectangle and the middle
    // of the top row are checked.
    Canvas canvas(120, MeasureItem(kSeparatorPos).cy);
    PaintItem(canvas, kSeparatorPos, 0);
    const menukit::MenuEntryLayout l = menukit::LayoutMenuEntry(Whole(canvas));
    const menukit::MenuColours colours = menukit::CurrentMenuColours();
    // Along the whole separator, its row has the separator colour and the rows just above and
    // below have the background, so the line is exactly one pixel thick.
    for (int x = l.separator.left; x < l.separator.right; ++x) {
        ASSERT_EQ(colours.separator, canvas.At(x, l.separator.top)) << "x " << x;
        ASSERT_EQ(colours.back, canvas.At(x, l.separator.top - 1)) << "x " << x;
        ASSERT_EQ(colours.back, canvas.At(x, l.separator.top + 1)) << "x " << x;
    }
    // Selection never shows on a separator.
    PaintItem(canvas, kSeparatorPos, ODS_SELECTED);
    // Painted again as selected on the same canvas, the middle of the top row must still be the
    // plain background, not a selection fill.
    EXPECT_EQ(colours.back, canvas.At(canvas.Width() / 2, 0));
}

TEST_F(MenuKitTest, ADisabledItemIsGreyed)
{
    const SIZE size = MeasureItem(kDisabledPos);
    Canvas enabled(size.cx, size.cy);
    // The enabled reference paints Plain into a canvas sized for the disabled item, so both share
    // one layout.
    PaintItem(enabled, kPlainPos, 0);
    Canvas greyed(size.cx, size.cy);
    PaintItem(greyed, kDisabledPos, ODS_GRAYED);
    const menukit::MenuEntryLayout l = menukit::LayoutMenuEntry(Whole(greyed));
    const int grey = Luminance(menukit::CurrentMenuColours().greyText);
    int darkest = 255;
    int textPixels = 0;
    // Over the text rectangle, pixels with luminance under 200 count as drawn text and the darkest
    // one is kept; this measures the greyed text without depending on exact glyph shapes.
    for (int y = l.text.top; y < l.text.bottom; ++y)
        for (int x = l.text.left; x < l.text.right; ++x) {
            const int lum = Luminance(greyed.At(x, y));
            darkest = std::min(darkest, lum);
            textPixels += lum < 200 ? 1 : 0;
        }
    EXPECT_GT(textPixels, 10);
    // No pixel may be more than 10 below the grey text colour's luminance, so nothing is drawn in
    // dark ink.
    EXPECT_GE(darkest, grey - 10) << "greyed text is no darker than the grey text colour";
    // The enabled item does leave ink in the same rectangle, so the check above is not passing on
    // an empty picture.
    EXPECT_FALSE(InkColumns(enabled, l.text).empty());

    // Selected, a greyed item gets a frame but no fill.
    PaintItem(greyed, kDisabledPos, ODS_GRAYED | ODS_SELECTED);
    const menukit::MenuColours c = menukit::CurrentMenuColours();
    // Three pixels in from the right edge is inside any frame, so back there means a selected
    // greyed item gets no fill, while the last column holds the grey frame.
    EXPECT_EQ(c.back, greyed.At(size.cx - 3, size.cy / 2));
    EXPECT_EQ(c.greyText, greyed.At(size.cx - 1, size.cy / 2));
}

TEST_F(MenuKitTest, ASelectedItemIsFilledAndFramed)
{
    const SIZE size = MeasureItem(kPlainPos);
    Canvas canvas(size.cx, size.cy);
    PaintItem(canvas, kPlainPos, ODS_SELECTED);
    const menukit::MenuColours c = menukit::CurrentMenuColours();
    // The fill is read three pixels in from the right; the frame is read on the left edge, the top
    // row and the bottom-right corner.
    EXPECT_EQ(c.selectFill, canvas.At(size.cx - 3, size.cy / 2));
    EXPECT_EQ(c.selectBorder, canvas.At(0, size.cy / 2));
    EXPECT_EQ(c.selectBorder, canvas.At(size.cx / 2, 0));
    EXPECT_EQ(c.selectBorder, canvas.At(size.cx - 1, size.cy - 1));
}

TEST_F(MenuKitTest, ACheckedItemShowsItsMark)
{
    struct Case {
        int pos;
        UINT state;
        bool mark;
    };
    // The unchecked case must show no mark and no frame; the selected case draws its mark in the
    // background colour over the selection fill, as chosen at the markColour line.
    const Case cases[] = {
        {kCheckedPos, ODS_CHECKED, true},
        {kCheckedPos, 0, false},
        {kRadioPos, ODS_CHECKED, true},
        {kCheckedPos, ODS_CHECKED | ODS_SELECTED, true},
    };
    const menukit::MenuColours c = menukit::CurrentMenuColours();
    for (const Case& k : cases) {
        const SIZE size = MeasureItem(k.pos);
        Canvas canvas(size.cx, size.cy);
        PaintItem(canvas, k.pos, k.state);
        const menukit::MenuEntryLayout l = menukit::LayoutMenuEntry(Whole(canvas));
        // The check box shrunk by one pixel on each side, so its frame is not counted as part of
        // the mark.
        const RECT inside = {l.checkBox.left + 1, l.checkBox.top + 1, l.checkBox.right - 1, l.checkBox.bottom - 1};
        const COLORREF markColour = (k.state & ODS_SELECTED) ? c.back : c.text;
        int markPixels = 0;
        for (int y = inside.top; y < inside.bottom; ++y)
            for (int x = inside.left; x < inside.right; ++x)
                markPixels += canvas.At(x, y) == markColour ? 1 : 0;
        if (k.mark) {
            EXPECT_GT(markPixels, 6) << "item " << k.pos << " state " << k.state;
            // A shown mark also needs the selection-border frame at the middle of the check box's
            // left edge; with no mark that pixel must be something else.
            EXPECT_EQ(c.selectBorder, canvas.At(l.checkBox.left, (l.checkBox.top + l.checkBox.bottom) / 2));
        } else {
            EXPECT_EQ(0, markPixels) << "item " << k.pos;
            EXPECT_NE(c.selectBorder, canvas.At(l.checkBox.left, (l.checkBox.top + l.checkBox.bottom) / 2));
        }
    }
}

TEST_F(MenuKitTest, ACheckedItemWithAnImageFramesTheImage)
{
    const SIZE size = MeasureItem(kTimerPos);
    Canvas canvas(size.cx, size.cy);
    // Timer has a tool-bar image, so checking it frames the image while the image itself stays in
    // place rather than becoming a tick.
    PaintItem(canvas, kTimerPos, ODS_CHECKED);
    const menukit::MenuEntryLayout l = menukit::LayoutMenuEntry(Whole(canvas));
    const menukit::MenuColours c = menukit::CurrentMenuColours();
    EXPECT_EQ(c.selectBorder, canvas.At(l.checkBox.left, l.checkBox.top + 1));
    // The clock's white face, not a tick.
    EXPECT_EQ(RGB(255, 255, 255), canvas.At(l.image.left + 4, l.image.top + 8));
}

TEST_F(MenuKitTest, ASubMenuItemHasAnArrow)
{
    const SIZE size = MeasureItem(kMorePos);
    Canvas canvas(size.cx, size.cy);
    PaintItem(canvas, kMorePos, 0);
    const menukit::MenuEntryLayout l = menukit::LayoutMenuEntry(Whole(canvas));
    EXPECT_FALSE(InkColumns(canvas, l.arrow).empty());
}

// The owner of the test menu answers the items' measuring and drawing
// through the kit, as the program's windows do.
namespace {
// The owner's previous window procedure, kept in a global because a window procedure cannot
// capture it; KitOwnerProc forwards to it and the test restores it.
WNDPROC g_ownerProc = nullptr;
// The kit returns false for items it does not own, and those messages fall through to the previous
// procedure, so only the kit's items are answered here.
LRESULT CALLBACK KitOwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MEASUREITEM && menukit::MeasureMenuEntry(hwnd, reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)))
        return TRUE;
    if (message == WM_DRAWITEM && menukit::PaintMenuEntry(hwnd, reinterpret_cast<DRAWITEMSTRUCT*>(lParam)))
        return TRUE;
    return CallWindowProcA(g_ownerProc, hwnd, message, wParam, lParam);
}
}  // namespace

TEST_F(MenuKitTest, AnOpenMenuShowsOnlyTheKitsSubMenuArrow)
{
    // SetWindowLongPtrA returns the old procedure, which is stored before TrackPopupMenu sends any
    // measuring or drawing message.
    g_ownerProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(m_owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&KitOwnerProc)));
    SetCursorPos(900, 700);  // no item under the pointer: none is selected
    RECT item{};
    std::vector<COLORREF> onScreen;
    // The first callable opens the File pop-up at 40,40; the second gets the open menu window,
    // copies the More item's screen pixels and calls EndMenu so TrackPopupMenu returns.
    ASSERT_TRUE(
        gui::WhileMenuOpen([&] { TrackPopupMenu(m_file, TPM_LEFTALIGN | TPM_TOPALIGN, 40, 40, 0, m_owner, nullptr); },
                           [&](HWND window, HMENU) {
                               // Pending painting is done before reading the screen, so the
                               // owner-drawn items are already on it.
                               UpdateWindow(window);
                               // With no window given, the rectangle comes back in screen
                               // coordinates, which GetPixel on the screen DC needs.
                               GetMenuItemRect(nullptr, m_file, kMorePos, &item);  // on the screen
                               HDC screen = GetDC(nullptr);
                               // Pixels are stored row by row, the order the comparison below
                               // indexes as y * width + x.
                               for (int y = item.top; y < item.bottom; ++y)
                                   for (int x = item.left; x < item.right; ++x)
                                       onScreen.push_back(GetPixel(screen, x, y));
                               ReleaseDC(nullptr, screen);
                               gui::SaveScreenPng(RECT{0, 0, 400, 400}, "menukit_submenu_arrow");
                               EndMenu();
                           }));
    SetWindowLongPtrA(m_owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_ownerProc));
    // A zero-width rectangle means the callback never filled item, and the canvas below could not
    // be compared.
    ASSERT_GT(item.right - item.left, 0);

    // The item on the screen is what the kit paints, pixel for pixel: no
    // second arrow beside the kit's.
    Canvas canvas(item.right - item.left, item.bottom - item.top);
    PaintItem(canvas, kMorePos, 0);
    ASSERT_EQ(onScreen.size(), static_cast<size_t>(canvas.Width() * canvas.Height()));
    int differing = 0;
    // Any pixel where the screen differs from the kit's own painting of More counts, such as a
    // second arrow drawn by the system.
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            differing += onScreen[static_cast<size_t>(y * canvas.Width() + x)] != canvas.At(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

TEST_F(MenuKitTest, ImagesAndGradientFollowTheAppearance)
{
    const SIZE size = MeasureItem(kYearPos);
    Canvas canvas(size.cx, size.cy);
    menukit::MenuAppearance plain;
    plain.images = false;
    plain.gradient = false;
    // With images and gradient both off, every pixel of the bar must be barDark: the Year image is
    // not drawn and the bar is one flat colour.
    menukit::UseMenuAppearance(plain);
    PaintItem(canvas, kYearPos, 0);
    const menukit::MenuEntryLayout l = menukit::LayoutMenuEntry(Whole(canvas));
    const COLORREF bar = menukit::CurrentMenuColours().barDark;
    for (int y = l.bar.top; y < l.bar.bottom; ++y)
        for (int x = l.bar.left; x < l.bar.right; ++x)
            ASSERT_EQ(bar, canvas.At(x, y)) << x << "," << y;
}

TEST_F(MenuKitTest, ForeignOwnerDrawnItemsAreDeclined)
{
    MEASUREITEMSTRUCT mis = {};
    mis.CtlType = ODT_MENU;
    mis.itemData = 12345;
    // Both halves are checked: a menu item whose data the kit did not attach, and the kit's own
    // data arriving with a button type; both must be declined so the owner can pass them on.
    EXPECT_FALSE(menukit::MeasureMenuEntry(m_owner, &mis));
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_BUTTON;
    dis.itemData = ItemData(kYearPos);
    EXPECT_FALSE(menukit::PaintMenuEntry(m_owner, &dis));
}

}  // namespace menukittest

namespace menukittest {

TEST_F(MenuKitTest, ADisabledImageIsPaleGrey)
{
    // The pop-up is prepared once more before painting, which must leave the Year image in place
    // for the greyed painting below.
    menukit::PrepareMenu(m_owner, m_file, true, 0);
    const SIZE size = MeasureItem(kYearPos);
    Canvas canvas(size.cx, size.cy);
    PaintItem(canvas, kYearPos, ODS_GRAYED);
    const menukit::MenuEntryLayout l = menukit::LayoutMenuEntry({0, 0, size.cx, size.cy});
    // The red page header, greyed: no colour left, and paler than before.
    const COLORREF header = canvas.At(l.image.left + 5, l.image.top + 2);
    // Red and green within 12 of each other means the header lost its colour; it must also be
    // brighter than the original RGB(200, 40, 40).
    EXPECT_LE(std::abs(GetRValue(header) - GetGValue(header)), 12);
    EXPECT_GT(Luminance(header), Luminance(RGB(200, 40, 40)));
    // The page's dark outline still differs from its paper.
    EXPECT_NE(canvas.At(l.image.left + 1, l.image.top + 8), canvas.At(l.image.left + 7, l.image.top + 8));
}

}  // namespace menukittest

// GDI ownership: every guard puts back the object its selection replaced,
// owners release their objects, and the drawing helpers leave the DC's
// colours as the program expects.
#include <gtest/gtest.h>

#include <utility>

#include "fw/win/Gdi.h"

namespace {

// Only the height and the face name are set, and every other field is zero from
// value-initialisation; a negative height asks GDI for that character height rather than that cell
// height.
LOGFONTA TestLogFont(int height)
{
    LOGFONTA lf{};
    lf.lfHeight = height;
    lstrcpyA(lf.lfFaceName, "Arial");
    return lf;
}

// For each kind of GDI object this selects an object into a fresh memory DC, nests a second
// selection of the same kind inside it, and checks that each guard's destruction makes current
// exactly the object that was current when that guard was made.
TEST(Gdi, SelectGuardRestoresTheObjectItReplacedForEveryKind)
{
    fw::MemoryDC dc;
    ASSERT_NE(nullptr, dc.Handle());
    HDC screen = GetDC(nullptr);
    // The bitmap is made compatible with the screen DC, which is needed only to create it and is
    // released at once.
    fw::Bitmap canvas = fw::Bitmap::Compatible(screen, 8, 8);
    ReleaseDC(nullptr, screen);
    fw::Font font(TestLogFont(-13));
    fw::Font other(TestLogFont(-20));
    fw::Brush brush(RGB(1, 2, 3));
    fw::Pen pen(PS_SOLID, 1, RGB(4, 5, 6));
    struct Kind {
        UINT type;
        HGDIOBJ object;
        HGDIOBJ second;
    } kinds[] = {
        {OBJ_FONT, font, other},
        {OBJ_BRUSH, brush, GetStockObject(BLACK_BRUSH)},
        {OBJ_PEN, pen, GetStockObject(WHITE_PEN)},
        {OBJ_BITMAP, canvas, nullptr},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.type);
        // The DC's own default of this kind, which must be current again once the outer guard
        // ends.
        const HGDIOBJ original = GetCurrentObject(dc, k.type);
        {
            fw::SelectGuard outer(dc, k.object);
            EXPECT_EQ(original, outer.Previous());
            EXPECT_EQ(k.object, GetCurrentObject(dc, k.type));
            if (k.second != nullptr) {
                fw::SelectGuard inner(dc, k.second);
                EXPECT_EQ(k.second, GetCurrentObject(dc, k.type));
            }
            // After the inner guard ends, the outer guard's object must be current again, not the
            // DC's default.
            EXPECT_EQ(k.object, GetCurrentObject(dc, k.type)) << "the inner guard put back the outer's object";
        }
        EXPECT_EQ(original, GetCurrentObject(dc, k.type));
    }
}

// GetObjectType returns 0 for a handle that no longer names a GDI object, so it shows when a
// handle was deleted and that it lived on while still owned.
TEST(Gdi, OwnersDeleteTheirObjectsAndMovesTransferThem)
{
    HFONT handle = nullptr;
    {
        fw::Font font(TestLogFont(-11));
        handle = font;
        ASSERT_NE(nullptr, handle);
        EXPECT_EQ(-11, font.GetLogFont().lfHeight);
        fw::Font moved(std::move(font));
        EXPECT_EQ(nullptr, font.Get());
        EXPECT_EQ(handle, moved.Get());
        EXPECT_EQ(static_cast<DWORD>(OBJ_FONT), GetObjectType(handle));
    }
    EXPECT_EQ(0u, GetObjectType(handle)) << "deleted once, by the object it moved to";

    HBRUSH brushHandle = nullptr;
    {
        fw::Brush a(RGB(9, 9, 9));
        fw::Brush b(RGB(8, 8, 8));
        brushHandle = a;
        HBRUSH replaced = b;
        // The move assignment must delete b's own brush before taking a's, and it leaves a empty,
        // so brushHandle is deleted once, through b, when the scope ends.
        b = std::move(a);
        EXPECT_EQ(0u, GetObjectType(replaced)) << "assignment released the old brush";
    }
    EXPECT_EQ(0u, GetObjectType(brushHandle));
}

COLORREF PixelAt(HDC dc, int x, int y) { return GetPixel(dc, x, y); }

TEST(Gdi, Draw3dRectFramesAndLeavesTheBackgroundColourAsFound)
{
    HDC screen = GetDC(nullptr);
    fw::MemoryDC memory(screen);
    fw::Bitmap canvas = fw::Bitmap::Compatible(screen, 20, 20);
    ReleaseDC(nullptr, screen);
    // Declared after memory and canvas, the guard is destroyed before them, so the bitmap leaves
    // the DC before either is deleted.
    fw::SelectGuard select(memory, canvas);
    fw::DC dc(memory);
    dc.FillSolidRect(0, 0, 20, 20, RGB(255, 255, 255));
    EXPECT_EQ(RGB(255, 255, 255), dc.GetBkColor()) << "FillSolidRect makes its colour the text background";
    // A distinct colour, so the check after Draw3dRect shows that the call restored what it found.
    dc.SetBkColor(RGB(1, 2, 3));
    const COLORREF light = RGB(250, 0, 0), dark = RGB(0, 0, 250);
    // The frame at x 2 and y 3, 10 wide and 8 high, covers x 2 to 11 and y 3 to 10. The top and
    // left edges are light, and the right and bottom edges are dark, including the top-right and
    // bottom-left corners.
    dc.Draw3dRect(2, 3, 10, 8, light, dark);
    EXPECT_EQ(RGB(1, 2, 3), dc.GetBkColor());
    EXPECT_EQ(light, PixelAt(dc, 2, 3));   // top-left corner
    EXPECT_EQ(light, PixelAt(dc, 10, 3));  // top edge
    EXPECT_EQ(light, PixelAt(dc, 2, 9));   // left edge
    EXPECT_EQ(dark, PixelAt(dc, 11, 3));   // top-right corner
    EXPECT_EQ(dark, PixelAt(dc, 11, 10));  // bottom-right corner
    EXPECT_EQ(dark, PixelAt(dc, 2, 10));   // bottom-left corner
    EXPECT_EQ(RGB(255, 255, 255), PixelAt(dc, 5, 6)) << "the inside is untouched";
    EXPECT_EQ(RGB(255, 255, 255), PixelAt(dc, 12, 3)) << "nothing outside the frame";
    EXPECT_FALSE(dc.IsPrinting());
    // The second argument marks the DC as a printing one.
    fw::DC printing(memory, true);
    EXPECT_TRUE(printing.IsPrinting());
}

}  // namespace

/*
 * Lays out, measures and paints one kit-drawn menu item. LayoutMenuEntry places the item's parts
 * inside its rectangle. CurrentMenuColours blends the system colours into the look's palette.
 * MeasureEntry gives the item size from the font's text extents. PaintEntry draws the item into an
 * off-screen bitmap and copies that to the menu's DC. It takes the highlight, check and disabled
 * states from the DRAWITEMSTRUCT state bits.
 */
#include "menukit/MenuPainter.h"

#include <algorithm>

#include "fw/win/Gdi.h"

namespace menukit {
namespace {

// Two pixels of margin on each side of the image, matching the +2 offset of the image rectangle in
// LayoutMenuEntry.
constexpr int kCheckBoxSize = kMenuImageSize + 4;

COLORREF Mix(COLORREF a, COLORREF b, int percentOfA)
{
    // Per channel, percentOfA percent of a plus the rest of b. For example, a red of 255 and 0 at
    // 80 give (255*80 + 0*20)/100 = 204.
    auto part = [percentOfA](int x, int y) { return (x * percentOfA + y * (100 - percentOfA)) / 100; };
    return RGB(part(GetRValue(a), GetRValue(b)), part(GetGValue(a), GetGValue(b)), part(GetBValue(a), GetBValue(b)));
}

void Fill(HDC dc, const RECT& r, COLORREF colour) { fw::DC(dc).FillSolidRect(r, colour); }

void Frame(HDC dc, const RECT& r, COLORREF colour)
{
    fw::Brush brush(colour);
    FrameRect(dc, &r, brush);
}

void PaintBar(HDC dc, const RECT& bar, const MenuColours& c, bool gradient)
{
    if (!gradient) {
        Fill(dc, bar, c.barDark);
        return;
    }
    // Clamped to one so the percentage below never divides by zero.
    const int width = std::max<int>(1, bar.right - bar.left);
    for (int x = bar.left; x < bar.right; ++x) {
        RECT column = {x, bar.top, x + 1, bar.bottom};
        // The column's share of barDark grows from 0 at the left edge, which is pure barLight,
        // towards the right. With a width of 24 the last column gets 100*23/24 = 95 percent.
        Fill(dc, column, Mix(c.barDark, c.barLight, 100 * (x - bar.left) / width));
    }
}

// A tick of two strokes, three pixels thick, centred in box.
void PaintCheckMark(HDC dc, const RECT& box, COLORREF colour)
{
    // The short down stroke starts four pixels left of the centre; the long up stroke begins three
    // columns to its right and climbs one pixel per column.
    const int x = (box.left + box.right) / 2 - 4;
    const int y = (box.top + box.bottom) / 2 - 1;
    for (int i = 0; i < 3; ++i) {
        RECT down = {x + i, y + i, x + i + 1, y + i + 3};
        Fill(dc, down, colour);
    }
    for (int i = 0; i < 5; ++i) {
        RECT up = {x + 3 + i, y + 1 - i, x + 4 + i, y + 4 - i};
        Fill(dc, up, colour);
    }
}

void PaintRadioMark(HDC dc, const RECT& box, COLORREF colour)
{
    const int cx = (box.left + box.right) / 2;
    const int cy = (box.top + box.bottom) / 2;
    // Half widths of the six rows, giving rows 2, 4, 6, 6, 4 and 2 pixels wide: a small round dot
    // centred in the box.
    static const int kHalfWidths[] = {1, 2, 3, 3, 2, 1};
    for (int i = 0; i < 6; ++i) {
        RECT row = {cx - kHalfWidths[i], cy - 3 + i, cx + kHalfWidths[i], cy - 2 + i};
        Fill(dc, row, colour);
    }
}

// A small triangle pointing right.
void PaintArrow(HDC dc, const RECT& room, COLORREF colour)
{
    const int x = (room.left + room.right) / 2 - 2;
    const int cy = (room.top + room.bottom) / 2;
    for (int i = 0; i < 4; ++i) {
        // Column i spans 7 - 2i pixels, so the four columns are 7, 5, 3 and 1 high and narrow to a
        // point on the right.
        RECT column = {x + i, cy - 3 + i, x + i + 1, cy + 4 - i};
        Fill(dc, column, colour);
    }
}

}  // namespace

MenuEntryLayout LayoutMenuEntry(const RECT& item)
{
    MenuEntryLayout l = {};
    l.bar = {item.left, item.top, item.left + kMenuBarWidth, item.bottom};
    // Centres the check box vertically in the item and horizontally in the bar. For example, a
    // 20-pixel box in the 24-pixel bar starts two pixels in.
    const int boxTop = item.top + (item.bottom - item.top - kCheckBoxSize) / 2;
    const int boxLeft = item.left + (kMenuBarWidth - kCheckBoxSize) / 2;
    l.checkBox = {boxLeft, boxTop, boxLeft + kCheckBoxSize, boxTop + kCheckBoxSize};
    l.image = {boxLeft + 2, boxTop + 2, boxLeft + 2 + kMenuImageSize, boxTop + 2 + kMenuImageSize};
    const int textLeft = l.bar.right + kMenuTextGap;
    // Clamped so the text rectangle never has negative width on an item narrower than the bar, the
    // gap and the arrow room.
    const int textRight = std::max<int>(textLeft, item.right - kMenuArrowRoom);
    l.text = {textLeft, item.top, textRight, item.bottom};
    // Caption and accelerator share one rectangle: the caption is drawn left aligned and the
    // accelerator right aligned within it.
    l.accel = l.text;
    l.arrow = {textRight, item.top, item.right, item.bottom};
    const int mid = (item.top + item.bottom) / 2;
    // A one-pixel line at the vertical middle, from the caption's start to two pixels short of the
    // right edge.
    l.separator = {textLeft, mid, std::max<int>(textLeft, item.right - 2), mid + 1};
    return l;
}

MenuColours CurrentMenuColours()
{
    MenuColours c;
    // Read afresh on each call, so every paint follows the current system colour scheme.
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    c.back = Mix(window, GetSysColor(COLOR_MENU), 80);
    c.barLight = Mix(window, face, 70);
    c.barDark = face;
    c.selectFill = Mix(highlight, window, 30);
    c.selectBorder = highlight;
    c.checkFill = Mix(highlight, window, 15);
    c.text = GetSysColor(COLOR_MENUTEXT);
    c.greyText = GetSysColor(COLOR_GRAYTEXT);
    c.separator = Mix(GetSysColor(COLOR_BTNSHADOW), c.back, 70);
    return c;
}

SIZE MeasureEntry(HFONT font, const MenuEntry& entry, const MenuAppearance& look)
{
    // Separators need no text measuring: bar plus gap wide, kMenuSeparatorHeight high.
    if (entry.separator)
        return {kMenuBarWidth + kMenuTextGap, kMenuSeparatorHeight};
    HDC screen = GetDC(nullptr);
    SIZE size = {};
    {
        // The scoped guard deselects the font before the screen DC is released below.
        fw::SelectGuard select(screen, font);
        RECT text = {0, 0, 0, 0};
        // The caption is measured with prefix handling, so an ampersand adds no width. The
        // accelerator below uses DT_NOPREFIX, so its characters all count.
        DrawTextA(screen, entry.text.c_str(), static_cast<int>(entry.text.size()), &text, DT_SINGLELINE | DT_CALCRECT);
        // For example, a 60-pixel caption with a 40-pixel accelerator gives 24 + 8 + 60 + 16 + 24
        // + 40 = 172.
        int width = kMenuBarWidth + kMenuTextGap + (text.right - text.left) + kMenuArrowRoom;
        if (!entry.accel.empty()) {
            RECT accel = {0, 0, 0, 0};
            DrawTextA(screen, entry.accel.c_str(), static_cast<int>(entry.accel.size()), &accel,
                      DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
            width += kMenuAccelGap + (accel.right - accel.left);
        }
        TEXTMETRICA tm = {};
        GetTextMetricsA(screen, &tm);
        size.cx = width;
        // The taller of the check box with one pixel above and below, and the font height with the
        // appearance's padding on both sides.
        size.cy = std::max<int>(kCheckBoxSize + 2, tm.tmHeight + 2 * look.itemPadding);
    }
    ReleaseDC(nullptr, screen);
    return size;
}

void PaintEntry(HDC target, const RECT& rect, const MenuEntry& entry, UINT state, HFONT font,
                const MenuAppearance& look, const MenuImages& images)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // An empty rectangle would give a zero-size bitmap, so nothing is drawn.
    if (width <= 0 || height <= 0)
        return;
    // Drawn off the screen first, so a highlight that moves never flickers.
    fw::MemoryDC dc(target);
    fw::Bitmap canvas = fw::Bitmap::Compatible(target, width, height);
    fw::SelectGuard selectCanvas(dc, canvas);
    fw::SelectGuard selectFont(dc, font);

    const MenuColours c = CurrentMenuColours();
    // Everything below is drawn in the bitmap's own coordinates, starting at zero.
    const RECT item = {0, 0, width, height};
    const MenuEntryLayout l = LayoutMenuEntry(item);
    const bool disabled = (state & (ODS_GRAYED | ODS_DISABLED)) != 0;
    // Separators never take the highlight, even when the system reports them selected.
    const bool selected = (state & ODS_SELECTED) != 0 && !entry.separator;

    Fill(dc, item, c.back);
    PaintBar(dc, l.bar, c, look.gradient);

    if (entry.separator) {
        Fill(dc, l.separator, c.separator);
    } else {
        if (selected) {
            // A greyed item shows where the selection is without looking usable.
            if (!disabled)
                Fill(dc, item, c.selectFill);
            Frame(dc, item, disabled ? c.greyText : c.selectBorder);
        }
        const bool checked = (state & ODS_CHECKED) != 0;
        const bool hasImage = look.images && images.IndexOf(entry.id) >= 0;
        if (checked) {
            // A selected, enabled checked item gets a solid box in the border colour, so its mark
            // switches to the back colour for contrast.
            Fill(dc, l.checkBox, selected && !disabled ? c.selectBorder : c.checkFill);
            Frame(dc, l.checkBox, c.selectBorder);
            // With an image, the framed box around it alone shows the checked state.
            if (!hasImage) {
                const COLORREF mark = disabled ? c.greyText : selected ? c.back : c.text;
                if (entry.radio)
                    PaintRadioMark(dc, l.checkBox, mark);
                else
                    PaintCheckMark(dc, l.checkBox, mark);
            }
        }
        if (hasImage)
            images.Draw(dc, entry.id, l.image.left, l.image.top, disabled);

        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, disabled ? c.greyText : c.text);
        RECT text = l.text;
        // Hides the underlines while the system says keyboard cues are off.
        const UINT prefix = (state & ODS_NOACCEL) ? DT_HIDEPREFIX : 0;
        DrawTextA(dc, entry.text.c_str(), static_cast<int>(entry.text.size()), &text,
                  DT_SINGLELINE | DT_VCENTER | DT_LEFT | prefix);
        if (!entry.accel.empty()) {
            RECT accel = l.accel;
            DrawTextA(dc, entry.accel.c_str(), static_cast<int>(entry.accel.size()), &accel,
                      DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
        }
        if (entry.popup)
            PaintArrow(dc, l.arrow, disabled ? c.greyText : c.text);
    }
    // The one copy to the menu's DC shows the finished item in a single step.
    BitBlt(target, rect.left, rect.top, width, height, dc, 0, 0, SRCCOPY);
    // The system draws its own sub-menu arrow over the item once this
    // returns: the kit's arrow keeps the place.
    if (entry.popup && !entry.separator)
        ExcludeClipRect(target, rect.left + l.arrow.left, rect.top, rect.right, rect.bottom);
}

}  // namespace menukit

// Measuring and painting one item of a pop-up menu in the kit's look: an
// image bar down the left side (a gradient, with the item's tool-bar image
// or its check mark), the caption after it, the accelerator text at the
// right, a framed highlight on the selected item, greyed text on disabled
// items and a thin line for separators.
#pragma once

#include <windows.h>

#include "menukit/MenuAppearance.h"
#include "menukit/MenuEntries.h"
#include "menukit/MenuImages.h"

namespace menukit {

// The places of an item's parts inside its rectangle.
struct MenuEntryLayout {
    RECT bar;        // the image bar
    RECT checkBox;   // the frame of a checked item, around the image
    RECT image;      // where the 16 x 16 image goes
    RECT text;       // the caption, left aligned
    RECT accel;      // the accelerator text, right aligned within it
    RECT arrow;      // the sub-menu arrow
    RECT separator;  // the separator line (one pixel high)
};

constexpr int kMenuBarWidth = 24;
constexpr int kMenuTextGap = 8;     // between the bar and the caption
constexpr int kMenuAccelGap = 24;   // at least between caption and accelerator
constexpr int kMenuArrowRoom = 16;  // right of the accelerator
constexpr int kMenuSeparatorHeight = 5;

MenuEntryLayout LayoutMenuEntry(const RECT& item);

// The colours of the look, from the system's colours.
struct MenuColours {
    COLORREF back, barLight, barDark, selectFill, selectBorder, checkFill, text, greyText, separator;
};
MenuColours CurrentMenuColours();

// The item's size for WM_MEASUREITEM, in the given font.
SIZE MeasureEntry(HFONT font, const MenuEntry& entry, const MenuAppearance& look);
// Paints the item into dc at rect; state is a DRAWITEMSTRUCT's itemState.
void PaintEntry(HDC dc, const RECT& rect, const MenuEntry& entry, UINT state, HFONT font, const MenuAppearance& look,
                const MenuImages& images);

}  // namespace menukit

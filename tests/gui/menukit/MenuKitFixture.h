// Pop-up menus under Wine with the kit's look: the main window's tool bar
// lends its images, as in the program.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "menukit/MenuKit.h"
#include "menukit/MenuPainter.h"
#include "menukit/PixelBuffer.h"
#include "shell/MainToolBar.h"
#include "tests/gui/harness/Harness.h"

namespace menukittest {

// Ids of the test menu; 32795 (Year) and 32822 (Timer) have tool-bar images.
enum : UINT {
    kYear = 32795,
    kTimer = 32822,
    kPlain = 40001,
    kChecked = 40002,
    kDisabled = 40003,
    kInner = 40004,
    kPaper = 40005,
    kRadio = 40006,
};

// Positions in the File pop-up.
enum : int {
    kYearPos = 0,
    kSeparatorPos = 1,
    kPlainPos = 2,
    kCheckedPos = 3,
    kDisabledPos = 4,
    kMorePos = 5,
    kPaperPos = 6,
    kSaltPos = 7,
    kTimerPos = 8,
    kRadioPos = 9,
};

// The File menu above, with its "&More" sub-menu, on a bar of its own.
HMENU MakeMenuBar();
HMENU FilePopup(HMENU bar);

// A 32-bit picture to paint items into, read back pixel by pixel.
class Canvas {
public:
    Canvas(int width, int height);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Dc() const { return m_dc; }
    COLORREF At(int x, int y) const;
    int Width() const { return m_pixels.width; }
    int Height() const { return m_pixels.height; }

private:
    menukit::PixelBuffer m_pixels;
    fw::MemoryDC m_dc;
    fw::SelectGuard m_select;
};

int Luminance(COLORREF c);

class MenuKitTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Paints the item at pos of the File pop-up as the menu would.
    void PaintItem(Canvas& canvas, int pos, UINT state);
    SIZE MeasureItem(int pos);
    ULONG_PTR ItemData(int pos) const;
    UINT ItemType(int pos) const;
    std::string ItemText(int pos) const;
    HWND m_toolBarParent = nullptr;
    MainToolBar m_toolBar;
    HWND m_owner = nullptr;
    HMENU m_bar = nullptr;
    HMENU m_file = nullptr;
};

}  // namespace menukittest

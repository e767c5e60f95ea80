/*
 * Draws menu item images taken from a tool bar's image list, keyed by command id. IndexOf asks the
 * tool bar for the image index of the button with that id. Draw draws the image straight onto the
 * menu DC or, for a disabled item, calls DrawGreyed. DrawGreyed draws the image onto a key-filled
 * scratch bitmap, copies the pixels already under the target spot, and blends a pale grey of each
 * image pixel into that copy before putting it back.
 */
#include "menukit/MenuImages.h"

#include <commctrl.h>

#include "fw/win/Gdi.h"
#include "menukit/PixelBuffer.h"

namespace menukit {
namespace {

// The scratch bitmap is filled with this colour before the image is drawn. Pixels still of this
// colour afterwards were not painted by the image.
constexpr COLORREF kKey = RGB(255, 0, 255);

// A disabled image: its own picture in pale greys over what lies beneath,
// so its shape stays recognisable.
bool DrawGreyed(HDC dc, HIMAGELIST list, int index, int x, int y)
{
    PixelBuffer under = PixelBuffer::Make(dc, kMenuImageSize, kMenuImageSize);
    PixelBuffer image = PixelBuffer::Make(dc, kMenuImageSize, kMenuImageSize);
    fw::MemoryDC memory(dc);
    if (!under.bitmap || !image.bitmap || !memory)
        return false;
    {
        fw::SelectGuard select(memory, image.bitmap);
        memory.FillSolidRect(0, 0, kMenuImageSize, kMenuImageSize, kKey);
        if (!ImageList_Draw(list, index, memory, 0, 0, ILD_TRANSPARENT))
            return false;
    }
    fw::SelectGuard select(memory, under.bitmap);
    // The copy of what lies on dc at the target spot keeps the menu's background under the
    // transparent parts.
    BitBlt(memory, 0, 0, kMenuImageSize, kMenuImageSize, dc, x, y, SRCCOPY);
    // GdiFlush completes the pending GDI drawing before the pixels are read directly.
    GdiFlush();
    for (int py = 0; py < kMenuImageSize; ++py) {
        for (int px = 0; px < kMenuImageSize; ++px) {
            const uint8_t* src = image.At(px, py);
            if (RGB(src[2], src[1], src[0]) == kKey)
                continue;
            // Bytes are read as blue, green, red, and mixed with weights that sum to 100. White
            // gives (255*30 + 255*59 + 255*11)/100 = 255.
            const int grey = (src[2] * 30 + src[1] * 59 + src[0] * 11) / 100;
            uint8_t* dst = under.At(px, py);
            for (int k = 0; k < 3; ++k)
                dst[k] = static_cast<uint8_t>((grey + 2 * 255 + dst[k]) / 4);
        }
    }
    // under is still selected into memory, so the blended picture is the one copied back.
    return BitBlt(dc, x, y, kMenuImageSize, kMenuImageSize, memory, 0, 0, SRCCOPY) != FALSE;
}

}  // namespace

int MenuImages::IndexOf(UINT id) const
{
    if (id == 0 || !m_toolBar || !IsWindow(m_toolBar))
        return -1;
    TBBUTTONINFOA info = {};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_IMAGE;
    // Given a command id, TB_GETBUTTONINFO returns the button's index, or -1 when no button has
    // that id.
    LRESULT index = SendMessageA(m_toolBar, TB_GETBUTTONINFOA, id, reinterpret_cast<LPARAM>(&info));
    if (index < 0 || info.iImage < 0)
        return -1;
    return info.iImage;
}

bool MenuImages::Draw(HDC dc, UINT id, int x, int y, bool disabled) const
{
    const int index = IndexOf(id);
    if (index < 0)
        return false;
    auto list = reinterpret_cast<HIMAGELIST>(SendMessageA(m_toolBar, TB_GETIMAGELIST, 0, 0));
    // The count check stops an image index beyond the list from being drawn.
    if (!list || index >= ImageList_GetImageCount(list))
        return false;
    if (!disabled)
        return ImageList_Draw(list, index, dc, x, y, ILD_TRANSPARENT) != FALSE;
    return DrawGreyed(dc, list, index, x, y);
}

}  // namespace menukit

/*
 * Makes a top-down 32-bit DIB section and records its pixel pointer, width and height; a
 * non-positive size or a failed creation returns an empty buffer with null bits and zero size.
 */
#include "menukit/PixelBuffer.h"

namespace menukit {

PixelBuffer PixelBuffer::Make(HDC compatible, int width, int height)
{
    PixelBuffer p;
    if (width <= 0 || height <= 0)
        return p;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;  // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    p.bitmap = fw::Bitmap(CreateDIBSection(compatible, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (p.bitmap) {
        p.bits = static_cast<uint8_t*>(bits);
        p.width = width;
        p.height = height;
    }
    return p;
}

}  // namespace menukit

// A 32-bit picture whose pixels the kit reads and writes directly: blue,
// green, red and a spare byte per pixel, rows from the top.
#pragma once

#include <windows.h>

#include <cstdint>

#include "fw/win/Gdi.h"

namespace menukit {

struct PixelBuffer {
    fw::Bitmap bitmap;  // null when it could not be made
    uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;

    static PixelBuffer Make(HDC compatible, int width, int height);
    uint8_t* At(int x, int y) const { return bits + (static_cast<size_t>(y) * width + x) * 4; }
};

}  // namespace menukit

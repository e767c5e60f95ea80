/*
 * Fills and reads a 32-bit DIB section that the scripted printer draws on. Each query first
 * flushes GDI so that pending drawing has reached the pixels, then scans the rows from top to
 * bottom.
 */
#include "tests/gui/print/PrintCanvas.h"

namespace printtest {

Canvas::Canvas()
{
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = kPageWidth;
    // A negative height makes the bitmap top-down, so row 0 is the top of the page and pixel (x,
    // y) sits at y * kPageWidth + x.
    bi.bmiHeader.biHeight = -kPageHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    m_bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pixels), nullptr, 0);
    Clear();
}

Canvas::~Canvas() { DeleteObject(m_bitmap); }

void Canvas::Clear()
{
    GdiFlush();
    // 0xFFFFFF is white whichever byte order is used.
    for (int i = 0; i < kPageWidth * kPageHeight; ++i)
        m_pixels[i] = 0xFFFFFF;
}

COLORREF Canvas::At(int x, int y) const
{
    const DWORD p = m_pixels[y * kPageWidth + x];
    // The DIB keeps blue in the low byte, while COLORREF keeps red there, so the bytes are
    // swapped: 0x00FF0000 becomes RGB(255, 0, 0).
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

int Canvas::Count(const std::function<bool(COLORREF)>& test) const
{
    GdiFlush();
    int n = 0;
    for (int y = 0; y < kPageHeight; ++y)
        for (int x = 0; x < kPageWidth; ++x)
            n += test(At(x, y)) ? 1 : 0;
    return n;
}

int Canvas::CountColour(COLORREF colour) const
{
    return Count([colour](COLORREF c) { return c == colour; });
}

int Canvas::FirstInkedRow() const
{
    GdiFlush();
    for (int y = 0; y < kPageHeight; ++y)
        for (int x = 0; x < kPageWidth; ++x)
            if (At(x, y) != RGB(255, 255, 255))
                return y;
    return -1;
}

int Canvas::BandsOf(COLORREF colour) const
{
    GdiFlush();
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < kPageHeight; ++y) {
        bool here = false;
        // A row counts once it holds one pixel of the colour. Rows 10 to 12 and row 20 make two
        // bands.
        for (int x = 0; x < kPageWidth && !here; ++x)
            here = At(x, y) == colour;
        if (here && !inBand)
            ++bands;
        inBand = here;
    }
    return bands;
}

// Greys, black and white have equal channels and so are not coloured.
bool Coloured(COLORREF c) { return GetRValue(c) != GetGValue(c) || GetGValue(c) != GetBValue(c); }

}  // namespace printtest

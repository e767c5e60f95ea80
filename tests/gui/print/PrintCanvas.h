// A page for the scripted printer to print on: white, 900 x 1400 pixels,
// outliving the printer's DC, with the questions the print tests ask of
// what was drawn.
#pragma once

#include <windows.h>

#include <functional>

namespace printtest {

constexpr int kPageWidth = 900;
constexpr int kPageHeight = 1400;

class Canvas {
public:
    Canvas();
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HBITMAP Bitmap() const { return m_bitmap; }
    COLORREF At(int x, int y) const;
    int Count(const std::function<bool(COLORREF)>& test) const;
    int CountColour(COLORREF colour) const;
    // The first row (y) that holds something other than white, or -1.
    int FirstInkedRow() const;
    // The runs of rows, from top to bottom, that hold the colour: one per
    // line of text drawn in it.
    int BandsOf(COLORREF colour) const;
    // White again, for the next page.
    void Clear();

private:
    HBITMAP m_bitmap = nullptr;
    DWORD* m_pixels = nullptr;
};

bool Coloured(COLORREF c);

}  // namespace printtest

/*
 * Gives the GDI wrappers their bodies: loading bitmaps and icons from the application's resources,
 * reading a font's or bitmap's description, and drawing text, lines, rectangles and bitmaps on the
 * wrapped DC.
 */
#include "fw/win/Gdi.h"

#include "fw/win/App.h"

namespace fw {

LOGFONTA Font::GetLogFont() const
{
    LOGFONTA lf{};
    // Without a font, lf stays all zero.
    if (Get() != nullptr)
        GetObjectA(Get(), sizeof lf, &lf);
    return lf;
}

Bitmap Bitmap::Load(UINT id)
{
    return Bitmap(
        static_cast<HBITMAP>(LoadImageA(App::Instance(), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR)));
}

Bitmap Bitmap::Compatible(HDC dc, int cx, int cy) { return Bitmap(CreateCompatibleBitmap(dc, cx, cy)); }

SIZE Bitmap::Size() const
{
    BITMAP bm{};
    SIZE size{0, 0};
    // A failed read leaves the size at 0 x 0.
    if (Get() != nullptr && GetObjectA(Get(), sizeof bm, &bm) != 0) {
        size.cx = bm.bmWidth;
        size.cy = bm.bmHeight;
    }
    return size;
}

Icon Icon::Load(UINT id, int size)
{
    return Icon(
        static_cast<HICON>(LoadImageA(App::Instance(), MAKEINTRESOURCEA(id), IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
}

void DC::FillSolidRect(const RECT& rect, COLORREF color)
{
    RECT r = rect;
    // Normalised so that negative widths and heights fill the same area; Draw3dRect relies on this
    // for its right and bottom edges.
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    ::SetBkColor(m_dc, color);
    // ExtTextOut with ETO_OPAQUE and no text paints the rectangle in the background colour, which
    // is why that colour stays set afterwards.
    ExtTextOutA(m_dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

void DC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    RECT r{x, y, x + cx, y + cy};
    FillSolidRect(r, color);
}

void DC::Draw3dRect(const RECT& rect, COLORREF topLeft, COLORREF bottomRight)
{
    Draw3dRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, topLeft, bottomRight);
}

void DC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    // Saved because each FillSolidRect below changes the background colour.
    const COLORREF background = ::GetBkColor(m_dc);
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    // A width of -1 from x + cx gives the one-pixel column x + cx - 1 after normalising; for x 10
    // and cx 5, the right edge is column 14.
    FillSolidRect(x + cx, y, -1, cy, bottomRight);
    FillSolidRect(x, y + cy, cx, -1, bottomRight);
    ::SetBkColor(m_dc, background);
}

bool DC::TextOut(int x, int y, const std::string& text)
{
    return ::TextOutA(m_dc, x, y, text.c_str(), static_cast<int>(text.size())) != FALSE;
}

int DC::DrawText(const std::string& text, RECT& rect, UINT format)
{
    return ::DrawTextA(m_dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
}

SIZE DC::GetTextExtent(const std::string& text) const
{
    SIZE size{0, 0};
    GetTextExtentPoint32A(m_dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

POINT DC::MoveTo(int x, int y)
{
    POINT old{0, 0};
    MoveToEx(m_dc, x, y, &old);
    return old;
}

bool DC::DrawBitmap(int x, int y, int cx, int cy, HBITMAP bitmap, UINT flags)
{
    return DrawStateA(m_dc, nullptr, nullptr, reinterpret_cast<LPARAM>(bitmap), 0, x, y, cx, cy, DST_BITMAP | flags)
           != FALSE;
}

}  // namespace fw

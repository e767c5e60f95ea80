// Ownership of GDI objects and device contexts, and the drawing wrapper.
// Every owner is movable and never copyable; a selection guard puts back
// the object its selection replaced.
#pragma once

#include <windows.h>

#include <string>
#include <utility>

namespace fw {

template <class H>
class GdiObject {
public:
    GdiObject() = default;
    explicit GdiObject(H handle) : m_handle(handle) { }
    ~GdiObject() { Reset(); }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    GdiObject(GdiObject&& other) noexcept : m_handle(other.Release()) { }
    GdiObject& operator=(GdiObject&& other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }

    H Get() const { return m_handle; }
    operator H() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }
    H Release() { return std::exchange(m_handle, nullptr); }
    void Reset(H handle = nullptr)
    {
        if (m_handle != nullptr)
            DeleteObject(m_handle);
        m_handle = handle;
    }

private:
    H m_handle = nullptr;
};

class Font : public GdiObject<HFONT> {
public:
    Font() = default;
    explicit Font(const LOGFONTA& lf) : GdiObject(CreateFontIndirectA(&lf)) { }
    bool Create(const LOGFONTA& lf)
    {
        Reset(CreateFontIndirectA(&lf));
        return Get() != nullptr;
    }
    // The LOGFONT the font was made from (zeroes when there is none).
    LOGFONTA GetLogFont() const;
};

class Brush : public GdiObject<HBRUSH> {
public:
    Brush() = default;
    explicit Brush(COLORREF color) : GdiObject(CreateSolidBrush(color)) { }
    bool CreateSolid(COLORREF color)
    {
        Reset(CreateSolidBrush(color));
        return Get() != nullptr;
    }
};

class Pen : public GdiObject<HPEN> {
public:
    Pen() = default;
    Pen(int style, int width, COLORREF color) : GdiObject(CreatePen(style, width, color)) { }
};

class Bitmap : public GdiObject<HBITMAP> {
public:
    Bitmap() = default;
    explicit Bitmap(HBITMAP handle) : GdiObject(handle) { }
    // From the program's resources.
    static Bitmap Load(UINT id);
    static Bitmap Compatible(HDC dc, int cx, int cy);
    SIZE Size() const;
};

class Icon {
public:
    Icon() = default;
    explicit Icon(HICON icon) : m_icon(icon) { }
    ~Icon() { Reset(); }
    Icon(const Icon&) = delete;
    Icon& operator=(const Icon&) = delete;
    Icon(Icon&& other) noexcept : m_icon(std::exchange(other.m_icon, nullptr)) { }
    Icon& operator=(Icon&& other) noexcept
    {
        if (this != &other)
            Reset(std::exchange(other.m_icon, nullptr));
        return *this;
    }
    // An icon resource at size x size pixels (16 for small icons).
    static Icon Load(UINT id, int size);

    HICON Get() const { return m_icon; }
    operator HICON() const { return m_icon; }
    explicit operator bool() const { return m_icon != nullptr; }
    HICON Release() { return std::exchange(m_icon, nullptr); }
    void Reset(HICON icon = nullptr)
    {
        if (m_icon != nullptr)
            DestroyIcon(m_icon);
        m_icon = icon;
    }

private:
    HICON m_icon = nullptr;
};

// Selects an object into a DC for the guard's lifetime.
class SelectGuard {
public:
    SelectGuard(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(object ? SelectObject(dc, object) : nullptr) { }
    ~SelectGuard()
    {
        if (m_previous != nullptr)
            SelectObject(m_dc, m_previous);
    }
    SelectGuard(const SelectGuard&) = delete;
    SelectGuard& operator=(const SelectGuard&) = delete;

    HGDIOBJ Previous() const { return m_previous; }

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// The drawing wrapper over a DC it does not own. IsPrinting is the print
// job's own flag (set by the job), not the device's technology.
class DC {
public:
    explicit DC(HDC dc = nullptr, bool printing = false) : m_dc(dc), m_printing(printing) { }

    HDC Handle() const { return m_dc; }
    operator HDC() const { return m_dc; }
    bool IsPrinting() const { return m_printing; }
    void SetPrinting(bool printing) { m_printing = printing; }

    // Fills with color, which also becomes the text background colour.
    void FillSolidRect(const RECT& rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    // A one-pixel 3-D frame; leaves the background colour as it found it.
    void Draw3dRect(const RECT& rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    void FillRect(const RECT& rect, HBRUSH brush) { ::FillRect(m_dc, &rect, brush); }
    void FrameRect(const RECT& rect, HBRUSH brush) { ::FrameRect(m_dc, &rect, brush); }
    void InvertRect(const RECT& rect) { ::InvertRect(m_dc, &rect); }
    bool Rectangle(int left, int top, int right, int bottom)
    {
        return ::Rectangle(m_dc, left, top, right, bottom) != FALSE;
    }

    bool TextOut(int x, int y, const std::string& text);
    int DrawText(const std::string& text, RECT& rect, UINT format);
    SIZE GetTextExtent(const std::string& text) const;
    POINT MoveTo(int x, int y);
    bool LineTo(int x, int y) { return ::LineTo(m_dc, x, y) != FALSE; }

    COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_dc, color); }
    COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_dc, color); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_dc); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_dc); }
    int SetBkMode(int mode) { return ::SetBkMode(m_dc, mode); }

    bool DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_dc, x, y, icon) != FALSE; }
    bool DrawIcon(int x, int y, HICON icon, int size)
    {
        return DrawIconEx(m_dc, x, y, icon, size, size, 0, nullptr, DI_NORMAL) != FALSE;
    }
    // DrawState with DST_BITMAP (flags may add DSS_DISABLED and the like).
    bool DrawBitmap(int x, int y, int cx, int cy, HBITMAP bitmap, UINT flags = DSS_NORMAL);
    bool BitBlt(int x, int y, int cx, int cy, HDC source, int sx, int sy, DWORD rop = SRCCOPY)
    {
        return ::BitBlt(m_dc, x, y, cx, cy, source, sx, sy, rop) != FALSE;
    }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_dc, index); }

protected:
    HDC m_dc;
    bool m_printing;
};

// BeginPaint / EndPaint.
class PaintDC : public DC {
public:
    explicit PaintDC(HWND hwnd) : m_hwnd(hwnd) { m_dc = BeginPaint(hwnd, &m_paint); }
    ~PaintDC() { EndPaint(m_hwnd, &m_paint); }
    PaintDC(const PaintDC&) = delete;
    PaintDC& operator=(const PaintDC&) = delete;
    const PAINTSTRUCT& Paint() const { return m_paint; }

private:
    HWND m_hwnd;
    PAINTSTRUCT m_paint{};
};

// GetDC / ReleaseDC of a window's client area.
class ClientDC : public DC {
public:
    explicit ClientDC(HWND hwnd) : m_hwnd(hwnd) { m_dc = GetDC(hwnd); }
    ~ClientDC()
    {
        if (m_dc != nullptr)
            ReleaseDC(m_hwnd, m_dc);
    }
    ClientDC(const ClientDC&) = delete;
    ClientDC& operator=(const ClientDC&) = delete;

private:
    HWND m_hwnd;
};

// A memory DC compatible with another (the screen when null).
class MemoryDC : public DC {
public:
    explicit MemoryDC(HDC compatible = nullptr) { m_dc = CreateCompatibleDC(compatible); }
    ~MemoryDC()
    {
        if (m_dc != nullptr)
            DeleteDC(m_dc);
    }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;
};

}  // namespace fw

/*
 * Copies screen pixels into a top-down 32-bit DIB, reorders them to RGB and writes them as a PNG
 * under ScreenshotDir. SaveWindowPng first raises the window, repaints it and pumps briefly so the
 * capture shows its current look, then passes its screen rectangle to SaveScreenPng. SaveScreenPng
 * itself pumps nothing.
 */
#include "tests/gui/harness/Screenshot.h"

#include <vector>

#include "tests/gui/harness/Png.h"
#include "tests/gui/harness/Pump.h"

#ifndef LORVO_SCREENSHOT_DIR
// Used when the build defines no folder; being relative, it resolves against the current working
// folder.
#define LORVO_SCREENSHOT_DIR "screenshots"
#endif

namespace gui {

std::string ScreenshotDir() { return LORVO_SCREENSHOT_DIR; }

std::string SaveWindowPng(HWND hwnd, const std::string& name)
{
    if (!IsWindow(hwnd))
        return std::string();
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // Gives the window's paint messages time to be handled before the screen is read.
    PumpFor(150);
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    return SaveScreenPng(rc, name);
}

std::string SaveScreenPng(const RECT& rc, const std::string& name)
{
    CreateDirectoryA(ScreenshotDir().c_str(), nullptr);
    const int width = rc.right - rc.left;
    const int height = rc.bottom - rc.top;
    if (width <= 0 || height <= 0)
        return std::string();

    // The pixels as the screen shows them.
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;  // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, dib);
    // CAPTUREBLT also copies layered windows lying over the rectangle.
    BitBlt(memory, 0, 0, width, height, screen, rc.left, rc.top, SRCCOPY | CAPTUREBLT);
    // Completes GDI's batched drawing so the DIB's bits hold the copy before they are read.
    GdiFlush();
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    const uint8_t* src = static_cast<const uint8_t*>(bits);
    for (size_t i = 0, n = static_cast<size_t>(width) * static_cast<size_t>(height); i < n; ++i) {
        // A 32-bit BI_RGB DIB keeps each pixel as blue, green, red, unused, so bytes 2, 1 and 0 of
        // each four give red, green and blue.
        rgb[i * 3 + 0] = src[i * 4 + 2];
        rgb[i * 3 + 1] = src[i * 4 + 1];
        rgb[i * 3 + 2] = src[i * 4 + 0];
    }
    SelectObject(memory, old);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);

    const std::string path = ScreenshotDir() + "/" + name + ".png";
    return WritePng(path, width, height, rgb) ? path : std::string();
}

}  // namespace gui

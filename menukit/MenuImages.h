// The menu images: the main window's hidden tool bar lends the image of
// each of its buttons to every menu item with that button's command id.
#pragma once

#include <windows.h>

namespace menukit {

constexpr int kMenuImageSize = 16;

class MenuImages {
public:
    // The tool bar whose image list and button ids the menus use (null: none).
    void SetSource(HWND toolBar) { m_toolBar = toolBar; }
    HWND Source() const { return m_toolBar; }
    // The image index of the first button with this command id, or -1.
    int IndexOf(UINT id) const;
    // Draws the id's image at (x, y), greyed when disabled; false when the
    // id has none.
    bool Draw(HDC dc, UINT id, int x, int y, bool disabled) const;

private:
    HWND m_toolBar = nullptr;
};

}  // namespace menukit

// The main window's hidden tool bar. It is never shown: its only use is to
// lend its 16 x 16 button images to the menus, whose items show the image
// of the button with their command id.
#pragma once

#include <windows.h>
#include <commctrl.h>

// The tool bar's button ids; image i belongs to the i-th id.
constexpr int kMainToolBarButtons = 25;
extern const UINT kMainToolBarIds[kMainToolBarButtons];
// The tool bar's child-window id.
constexpr UINT kMainToolBarWindowId = 0xE800;

class MainToolBar {
public:
    MainToolBar() = default;
    ~MainToolBar();
    MainToolBar(const MainToolBar&) = delete;
    MainToolBar& operator=(const MainToolBar&) = delete;

    // Creates the hidden flat tool bar as a child of parent with the images
    // of bitmap resource 115 and the buttons of kMainToolBarIds, and lends it
    // to the menus. False when the window or its images could not be made.
    bool Create(HWND parent);
    HWND Handle() const { return m_hwnd; }

private:
    void Destroy();

    HWND m_hwnd = nullptr;
    HIMAGELIST m_images = nullptr;
};

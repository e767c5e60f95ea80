/*
 * Owns a hidden tool bar window and the image list it draws from, cut from one bitmap resource
 * into 16-pixel images, with one button per entry of kMainToolBarIds. Create clears any earlier
 * state, makes the window, loads the images and adds the buttons, and only then lends the window
 * to menukit as its menu image source. Destroy first takes the window back from menukit, then
 * frees the window and the list.
 */
#include "shell/MainToolBar.h"

#include <commctrl.h>

#include "fw/win/App.h"
#include "menukit/MenuKit.h"
#include "res/resource.h"

// Entry i is the command of the button drawn with image i; a repeated id still gets a button and
// an image of its own.
const UINT kMainToolBarIds[kMainToolBarButtons] = {
    32795, 57601, 32838, 32816, 32828, 57601, 57601, 32840, 57606, 32774, 32833,
    32775, 32797, 57664, 32800, 32821, 32839, 30799, 32860, 57665, 32822,
    0,  // a slot whose image no menu item shows
    32801, 32844, 32811,
};

namespace {

// The images' background colour in the bitmap.
constexpr COLORREF kImageMask = RGB(255, 0, 255);

}  // namespace

MainToolBar::~MainToolBar() { Destroy(); }

void MainToolBar::Destroy()
{
    if (m_hwnd) {
        menukit::SetMenuImageSource(nullptr);
        // Gone already when the frame's window was destroyed first.
        if (IsWindow(m_hwnd))
            DestroyWindow(m_hwnd);
        m_hwnd = nullptr;
    }
    if (m_images) {
        ImageList_Destroy(m_images);
        m_images = nullptr;
    }
}

bool MainToolBar::Create(HWND parent)
{
    // A second call starts from nothing, so the earlier window and list are not leaked.
    Destroy();
    // Never shown, so no WS_VISIBLE.
    m_hwnd = CreateWindowExA(0, TOOLBARCLASSNAMEA, "",
                             WS_CHILD | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_TOP | CCS_NORESIZE | CCS_NOPARENTALIGN, 0,
                             0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kMainToolBarWindowId)),
                             fw::App::Instance(), nullptr);
    if (!m_hwnd)
        return false;
    SendMessageA(m_hwnd, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // The tool bar does not own a list given to it: this object does.
    m_images = ImageList_LoadImageA(fw::App::Instance(), MAKEINTRESOURCEA(IDB_MAIN_TOOLBAR), 16, 0, kImageMask,
                                    IMAGE_BITMAP, LR_CREATEDIBSECTION);
    // With a 16-pixel width the strip is cut left to right, so a bitmap 400 pixels wide gives 25
    // images; with fewer than kMainToolBarButtons, some buttons would point past the list.
    if (!m_images || ImageList_GetImageCount(m_images) < kMainToolBarButtons) {
        Destroy();
        return false;
    }
    SendMessageA(m_hwnd, TB_SETBITMAPSIZE, 0, MAKELPARAM(16, 16));
    SendMessageA(m_hwnd, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_images));
    TBBUTTON buttons[kMainToolBarButtons] = {};
    for (int i = 0; i < kMainToolBarButtons; ++i) {
        buttons[i].iBitmap = i;
        buttons[i].idCommand = static_cast<int>(kMainToolBarIds[i]);
        buttons[i].fsState = TBSTATE_ENABLED;
        buttons[i].fsStyle = BTNS_BUTTON;
    }
    if (!SendMessageA(m_hwnd, TB_ADDBUTTONSA, kMainToolBarButtons, reinterpret_cast<LPARAM>(buttons))) {
        Destroy();
        return false;
    }
    menukit::SetMenuImageSource(m_hwnd);
    return true;
}

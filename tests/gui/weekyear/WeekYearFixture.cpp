#include "tests/gui/weekyear/WeekYearFixture.h"
#include "tests/gui/harness/Clipboard.h"
#include "tests/gui/harness/Pointer.h"

#include "fw/win/App.h"
#include "res/resource.h"

namespace weekyeartest {

void WeekYearTest::TearDown()
{
    fw::App::Current()->SetAccelerators(nullptr, nullptr);
    for (HWND w : {Week(), Year()})
        if (w)
            DestroyWindow(w);
    gui::PumpPending();
    shelltest::ShellMainTest::TearDown();
}

void WeekYearTest::Command(HWND target, UINT id)
{
    SendMessageA(target, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    gui::PumpPending();
}

void WeekYearTest::CtrlKey(HWND target, UINT vk)
{
    // The application hands the main window's keys to it at start-up.
    fw::App::Current()->SetAccelerators(LoadAcceleratorsA(fw::App::Instance(), MAKEINTRESOURCEA(IDR_MAINFRAME)),
                                        TheMainFrame()->Handle());
    // Keys are typed into the active window. A window holding the mouse
    // takes no accelerator.
    PointerAway();
    // The window that held the mouse is told to let go all the same.
    ReleaseCapture();
    SetActiveWindow(GetAncestor(target, GA_ROOT));
    gui::PressWithCtrl(vk, target);
}

void WeekYearTest::PointerAway()
{
    // Only a window that holds the mouse may hear of the move there; it
    // lets go itself.
    gui::MovePointerTo({GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1}, 500);
}

void WeekYearTest::LeftClick(HWND target, POINT pt)
{
    PostMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    PostMessageA(target, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    gui::PumpPending();
}

void WeekYearTest::RightClick(HWND target, POINT pt)
{
    PostMessageA(target, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(pt.x, pt.y));
    PostMessageA(target, WM_RBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    gui::PumpPending();
}

std::string WeekYearTest::WindowText(HWND hwnd)
{
    char buffer[256] = {};
    GetWindowTextA(hwnd, buffer, sizeof buffer);
    return buffer;
}

std::string WeekYearTest::ClipboardText() { return gui::ClipboardText(); }

bool WeekYearTest::Greyed(HWND owner, HMENU popup, UINT id)
{
    SendMessageA(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
    return (GetMenuState(popup, id, MF_BYCOMMAND) & MF_GRAYED) != 0;
}

void WeekYearTest::MouseMove(HWND target, POINT pt)
{
    POINT screen = pt;
    ClientToScreen(target, &screen);
    // The system sends the move to the window under the pointer, or to the
    // one that holds the mouse.
    EXPECT_TRUE(gui::MovePointerTo(screen)) << "no mouse move reached the window";
    // The views answer a move by showing or hiding the day summary and by
    // taking or releasing the mouse; what that sets off (the summary's
    // window coming and going, the moves it causes) is let run before the
    // test looks.
    gui::PumpFor(100);
}

void WeekYearTest::Paint(HWND hwnd)
{
    UpdateWindow(hwnd);
    gui::PumpPending();
}

}  // namespace weekyeartest

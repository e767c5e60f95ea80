// The menu kit's look on the program's own menus: the main window's File
// menu, the tray menu and a day planner's menus, opened with the keyboard
// through the real message loop, pictured for review, and compared with the
// same menus in the system's drawing.
#include <functional>
#include <initializer_list>
#include <vector>

#include "menukit/MenuKit.h"
#include "menukit/MenuShadow.h"
#include "planner/AppointBook2.h"
#include "planner/PlannerHost.h"
#include "res/resource.h"
#include "shell/LorvoCalView.h"
#include "tests/gui/shell_main/ShellMainFixture.h"

namespace shelltest {
namespace {

// Steps run one per timer tick while a menu loop runs (the menu loop
// dispatches timers), the last of which ends the menu.
std::vector<std::function<void()>> MenuSteps;
// Index of the next step to run; it is reset each time a new set of steps is loaded.
size_t NextMenuStep = 0;

// Thread timer callback: runs one step per tick; once every step has run it kills its own timer.
void CALLBACK RunMenuStep(HWND, UINT, UINT_PTR id, DWORD)
{
    if (NextMenuStep >= MenuSteps.size()) {
        KillTimer(nullptr, id);
        return;
    }
    MenuSteps[NextMenuStep++]();
}

// EnumWindows callback that keeps visible windows of the popup-menu class "#32768" belonging to
// this thread, so menus of other programs are ignored.
BOOL CALLBACK CollectMenuWindow(HWND hwnd, LPARAM list)
{
    char name[16] = {};
    GetClassNameA(hwnd, name, sizeof name);
    if (lstrcmpA(name, "#32768") == 0 && IsWindowVisible(hwnd)
        && GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId())
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
    return TRUE;
}

// The visible menu windows of the thread.
std::vector<HWND> OpenMenuWindows()
{
    std::vector<HWND> found;
    // Top-level windows only, which is where menu windows live.
    EnumWindows(&CollectMenuWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The picture of every open menu with its shadow, as one PNG.
std::string PictureOfOpenMenus(const std::string& name)
{
    // No open menu gives an empty string, which tests treat as no picture.
    std::vector<HWND> menus = OpenMenuWindows();
    if (menus.empty())
        return std::string();
    RECT all;
    // Starts from the first menu's rectangle so the union grows from a real rectangle rather than
    // from an uninitialised one.
    GetWindowRect(menus[0], &all);
    for (HWND m : menus) {
        RECT r;
        GetWindowRect(m, &r);
        UnionRect(&all, &all, &r);
    }
    // Widened by the shadow depth plus 4 pixels on each side so the shadow falls inside the
    // picture.
    InflateRect(&all, menukit::kMenuShadowDepth + 4, menukit::kMenuShadowDepth + 4);
    return gui::SaveScreenPng(all, name);
}

// Keys as the keyboard sends them, to the foreground window.
void Press(std::initializer_list<WORD> keys, bool withAlt = false)
{
    std::vector<INPUT> in;
    // Each key goes in as a press and a release, in order.
    auto add = [&in](WORD vk, bool up) {
        INPUT i = {};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = vk;
        i.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        in.push_back(i);
    };
    // Alt is held around the whole sequence, as when a user holds it while typing.
    if (withAlt)
        add(VK_MENU, false);
    for (WORD k : keys) {
        add(k, false);
        add(k, true);
    }
    if (withAlt)
        add(VK_MENU, true);
    // One SendInput call, so the events reach the foreground window in sequence with nothing in
    // between.
    SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

// VkKeyScanA's low byte is the virtual key; the shift state in the high byte is dropped.
void AltLetter(char c) { Press({static_cast<WORD>(VkKeyScanA(c) & 0xFF)}, true); }

void Letter(char c) { Press({static_cast<WORD>(VkKeyScanA(c) & 0xFF)}); }

// Runs the steps inside the menu loop that opening starts; true when every
// step ran and the loop has ended.
bool WithMenuOpen(const std::function<void()>& open, std::vector<std::function<void()>> steps)
{
    // Steps are loaded and the timer set before open runs, because opening a menu can enter the
    // modal loop inside open itself, and only the timer gets steps run from in there.
    MenuSteps = std::move(steps);
    NextMenuStep = 0;
    // A thread timer with no window, ticking every 250 ms; its callback gets the id SetTimer
    // returned.
    UINT_PTR timer = SetTimer(nullptr, 0, 250, RunMenuStep);
    open();
    const bool done
        = gui::PumpUntil([] { return NextMenuStep >= MenuSteps.size() && OpenMenuWindows().empty(); }, 8000);
    // Killed here as well in case the steps never all ran.
    KillTimer(nullptr, timer);
    MenuSteps.clear();
    return done;
}

bool ItemIsOwnerDrawn(HMENU menu, int pos)
{
    MENUITEMINFOA mii = {};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_FTYPE;
    // TRUE means pos is a position, not a command id.
    GetMenuItemInfoA(menu, static_cast<UINT>(pos), TRUE, &mii);
    return (mii.fType & MFT_OWNERDRAW) != 0;
}

class MenuLook : public ShellMainTest {
protected:
    // The kit's appearance is chosen before its hook goes in; the hook is removed before the base
    // tear-down, the reverse of this order.
    void SetUp() override
    {
        ShellMainTest::SetUp();
        menukit::UseMenuAppearance(menukit::MenuAppearance());
        menukit::InstallMenuHook();
    }
    void TearDown() override
    {
        menukit::RemoveMenuHook();
        ShellMainTest::TearDown();
    }

    // Starts the frame on screen at 60,60 and brings it to the front, since Press sends keys only
    // to the foreground window.
    CMainFrame* StartOnScreen()
    {
        CMainFrame* frame = StartFrame();
        if (frame) {
            SetWindowPos(frame->Handle(), nullptr, 60, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            SetForegroundWindow(frame->Handle());
            gui::PumpPending();
            EXPECT_EQ(frame->Handle(), GetForegroundWindow()) << "keys go to the foreground window";
        }
        return frame;
    }
};

}  // namespace

TEST_F(MenuLook, TheMainToolBarLendsItsImagesByCommandId)
{
    ASSERT_NE(StartOnScreen(), nullptr);
    HWND bar = m_frame->ToolBar().Handle();
    ASSERT_TRUE(IsWindow(bar));
    // The tool bar exists as a hidden child of the frame with its own control id.
    EXPECT_FALSE(IsWindowVisible(bar));
    EXPECT_EQ(m_frame->Handle(), GetParent(bar));
    EXPECT_EQ(kMainToolBarWindowId, static_cast<UINT>(GetDlgCtrlID(bar)));
    EXPECT_TRUE(GetWindowLongA(bar, GWL_STYLE) & TBSTYLE_FLAT);
    ASSERT_EQ(kMainToolBarButtons, static_cast<int>(SendMessageA(bar, TB_BUTTONCOUNT, 0, 0)));
    for (int i = 0; i < kMainToolBarButtons; ++i) {
        TBBUTTON b = {};
        SendMessageA(bar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b));
        EXPECT_EQ(static_cast<int>(kMainToolBarIds[i]), b.idCommand) << "button " << i;
        // Button i uses image i, and each button carries its command id from kMainToolBarIds.
        EXPECT_EQ(i, b.iBitmap) << "button " << i;
    }
    auto images = reinterpret_cast<HIMAGELIST>(SendMessageA(bar, TB_GETIMAGELIST, 0, 0));
    int cx = 0, cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(images, &cx, &cy));
    EXPECT_EQ(16, cx);
    EXPECT_EQ(16, cy);
    // One 16 x 16 image per button.
    EXPECT_EQ(kMainToolBarButtons, ImageList_GetImageCount(images));
}

TEST_F(MenuLook, TheFileMenuIsTheKitsAndItsPicturesAreTaken)
{
    ASSERT_NE(StartOnScreen(), nullptr);
    HWND frame = m_frame->Handle();
    HMENU file = GetSubMenu(GetMenu(frame), 0);
    bool ownerDrawn = false;
    std::string picture;
    // Alt+F opens File, P its "&Preferences".
    ASSERT_TRUE(WithMenuOpen([&] { AltLetter('f'); },
                             {[&] { Letter('p'); },
                              [&] {
                                  // Read while the menu is open, when the kit has made its items
                                  // owner-drawn.
                                  ownerDrawn = ItemIsOwnerDrawn(file, 0) && ItemIsOwnerDrawn(file, 1);
                                  picture = PictureOfOpenMenus("menu_kit_file_menu");
                              },
                              [&] { Press({VK_ESCAPE}); }, [&] { Press({VK_ESCAPE}); }, [&] { Press({VK_ESCAPE}); }}));
    EXPECT_TRUE(ownerDrawn);
    EXPECT_FALSE(picture.empty());
    // The menu bar itself keeps the system's drawing.
    EXPECT_FALSE(ItemIsOwnerDrawn(GetMenu(frame), 0));

    // The same menu in the system's drawing, for comparison.
    menukit::EnableMenuLook(frame, false);
    ASSERT_TRUE(WithMenuOpen([&] { AltLetter('f'); },
                             {[&] { Letter('p'); },
                              [&] {
                                  // Uses || here: with the kit off, neither of the two items may
                                  // be owner-drawn.
                                  ownerDrawn = ItemIsOwnerDrawn(file, 0) || ItemIsOwnerDrawn(file, 1);
                                  picture = PictureOfOpenMenus("menu_kit_file_menu_system");
                              },
                              [&] { Press({VK_ESCAPE}); }, [&] { Press({VK_ESCAPE}); }, [&] { Press({VK_ESCAPE}); }}));
    EXPECT_FALSE(ownerDrawn);
    EXPECT_FALSE(picture.empty());
}

TEST_F(MenuLook, TheKeyboardRunsTheKitsItems)
{
    // Help > "Version and &Contact Info", the last item of Help: by its
    // underlined letter, and by Up (which wraps from the first item).
    const std::vector<std::function<void()>> ways = {
        [] {
            // Alt+H opens Help and C picks its item by the underlined letter.
            AltLetter('h');
            Letter('c');
        },
        [] {
            AltLetter('h');
            // Up from the first item wraps to the last, and Return chooses it.
            Press({VK_UP, VK_RETURN});
        },
    };
    for (size_t i = 0; i < ways.size(); ++i) {
        // A fresh frame for each way, closed at the end of the loop.
        ASSERT_NE(StartOnScreen(), nullptr);
        HWND frame = m_frame->Handle();
        gui::DialogScript dialogs;
        bool shown = false;
        // Answers the about box when it comes up, recording that it did and ending it with
        // IDCANCEL.
        dialogs.Expect(IDD_ABOUTBOX, [&](fw::Dialog& d) {
            shown = true;
            d.EndDialog(IDCANCEL);
        });
        ways[i]();
        EXPECT_TRUE(gui::PumpUntil([&] { return shown; }, 8000)) << "way " << i;
        // Help's first item is owner-drawn, so the kit handled the menu the keys ran.
        EXPECT_TRUE(ItemIsOwnerDrawn(GetSubMenu(GetMenu(frame), 2), 0)) << "way " << i;
        CloseFrame();
    }
}

TEST_F(MenuLook, EscapeClosesTheMenuAndRunsNothing)
{
    ASSERT_NE(StartOnScreen(), nullptr);
    HWND frame = m_frame->Handle();
    // No dialog is expected; Escape must not run any command.
    gui::DialogScript noDialogs;
    bool opened = false;
    // The first step checks that Help opened; two Escapes then close it and leave the bar.
    ASSERT_TRUE(WithMenuOpen([&] { AltLetter('h'); }, {[&] { opened = !OpenMenuWindows().empty(); },
                                                       [&] { Press({VK_ESCAPE}); }, [&] { Press({VK_ESCAPE}); }}));
    EXPECT_TRUE(opened);
    EXPECT_TRUE(IsWindow(frame));
}

TEST_F(MenuLook, TheWindowMenuKeepsTheSystemsDrawing)
{
    ASSERT_NE(StartOnScreen(), nullptr);
    HMENU menu = nullptr;
    bool ownerDrawn = true;
    // Alt+Space opens the window's system menu.
    ASSERT_TRUE(WithMenuOpen([&] { Press({VK_SPACE}, true); },
                             {[&] {
                                  std::vector<HWND> menus = OpenMenuWindows();
                                  if (menus.empty())
                                      return;
                                  // MN_GETHMENU asks the menu window for the menu it shows.
                                  menu = reinterpret_cast<HMENU>(SendMessageA(menus[0], MN_GETHMENU, 0, 0));
                                  // Set false only once a menu has been found; if none opened it
                                  // stays true and the null check below fails.
                                  ownerDrawn = false;
                                  for (int i = 0; i < GetMenuItemCount(menu); ++i)
                                      ownerDrawn = ownerDrawn || ItemIsOwnerDrawn(menu, i);
                              },
                              [] { Press({VK_ESCAPE}); }, [] { Press({VK_ESCAPE}); }}));
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(ownerDrawn);
}

TEST_F(MenuLook, TheTrayMenuIsTheKitsWithItsShadow)
{
    // The menu opens at the pointer, and its shadow is looked for beside it.
    shelltest::ParkPointer();
    ASSERT_NE(StartOnScreen(), nullptr);
    HWND frame = m_frame->Handle();
    bool ownerDrawn = false;
    bool shadow = false;
    std::string picture;
    // Sends the right-click callback directly, so the menu opens at the pointer placed by
    // ParkPointer.
    ASSERT_TRUE(WithMenuOpen([&] { SendMessageA(frame, kTrayCallbackMessage, kTrayIconId, WM_RBUTTONDOWN); },
                             {[&] {
                                  std::vector<HWND> menus = OpenMenuWindows();
                                  if (menus.empty())
                                      return;
                                  auto menu = reinterpret_cast<HMENU>(SendMessageA(menus[0], MN_GETHMENU, 0, 0));
                                  ownerDrawn = ItemIsOwnerDrawn(menu, 0);
                                  RECT m;
                                  GetWindowRect(menus[0], &m);
                                  // The screen just right of the menu is darker than further out.
                                  HDC screen = GetDC(nullptr);
                                  // A pixel on the menu's right edge, at mid height, is compared
                                  // with one just past the shadow depth.
                                  COLORREF inner = GetPixel(screen, m.right, (m.top + m.bottom) / 2);
                                  COLORREF outer = GetPixel(screen, m.right + menukit::kMenuShadowDepth + 2,
                                                            (m.top + m.bottom) / 2);
                                  ReleaseDC(nullptr, screen);
                                  shadow = GetRValue(inner) + GetGValue(inner) + GetBValue(inner)
                                           < GetRValue(outer) + GetGValue(outer) + GetBValue(outer);
                                  picture = PictureOfOpenMenus("menu_kit_tray_menu");
                              },
                              [] { EndMenu(); }}));
    EXPECT_TRUE(ownerDrawn);
    EXPECT_TRUE(shadow);
    EXPECT_FALSE(picture.empty());
}

TEST_F(MenuLook, TheDayPlannersMenusAreTheKits)
{
    ASSERT_NE(StartOnScreen(), nullptr);
    TheMonthView()->OpenDayPlanner(2024, 3, 15);
    AppointBook2* planner = planner::ThePlannerHost().DayPlanners().Find(2024, 3, 15);
    ASSERT_NE(planner, nullptr);
    HWND hwnd = planner->Handle();
    // Moved beside the main window and made foreground so Alt keys reach the planner.
    SetWindowPos(hwnd, nullptr, 320, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetForegroundWindow(hwnd);
    ASSERT_TRUE(gui::PumpUntil([hwnd] { return GetMenu(hwnd) != nullptr; }))
        << "the menu comes with the first paint, and none came";

    struct Case {
        char letter;
        const char* picture;
    } cases[] = {{'a', "menu_kit_planner_appointment_menu"}, {'e', "menu_kit_planner_edit_menu"}};
    for (const Case& c : cases) {
        bool ownerDrawn = false;
        std::string picture;
        ASSERT_TRUE(WithMenuOpen([&] { AltLetter(c.letter); },
                                 {[&] {
                                      std::vector<HWND> menus = OpenMenuWindows();
                                      if (!menus.empty()) {
                                          auto menu
                                              = reinterpret_cast<HMENU>(SendMessageA(menus[0], MN_GETHMENU, 0, 0));
                                          ownerDrawn = ItemIsOwnerDrawn(menu, 0);
                                      }
                                      picture = PictureOfOpenMenus(c.picture);
                                  },
                                  [&] { Press({VK_ESCAPE}); }, [&] { Press({VK_ESCAPE}); }}))
            << c.letter;
        EXPECT_TRUE(ownerDrawn) << c.letter;
        EXPECT_FALSE(picture.empty()) << c.letter;
    }
    // Removed from the host's list before its window is destroyed, then pumped so the destruction
    // finishes before tear-down.
    planner::ThePlannerHost().DayPlanners().Unregister(planner);
    planner->DestroyWindow();
    gui::PumpPending();
}

}  // namespace shelltest

// Command routing view -> frame -> application, menu updates from the same
// tables, accelerators offered the keys of every window of the thread,
// routing by exact run-time class, and the keys a frame passes on to the
// active window, named by the rows of its table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fw/win/ActiveWindowRoutes.h"
#include "fw/win/App.h"
#include "fw/win/Dialog.h"
#include "fw/win/Frame.h"
#include "fw/win/RuntimeClass.h"
#include "tests/gui/fw/ids_fwtest.h"
#include "tests/gui/harness/Harness.h"

namespace {

enum : UINT {
    kViewOnly = 40001,
    kBoth = 40002,
    kFrameOnly = 40003,
    kAppOnly = 40004,
    kUnknown = 40005,
    kRangeFirst = 40010,
    kRangeLast = 40012,
    kAccel = 40020,
    kKeyedItem = 40030,
    kItemKey = 40031,
    kKeyAlone = 40032,
    kKeyNotForwarded = 40033,
};

std::vector<std::string> g_log;

class TestView : public fw::View {
    FW_DECLARE_RUNTIME_CLASS(TestView)
public:
    bool viewEnabled = true;
    bool OnCmdMsg(UINT id, fw::CommandUpdate* update) override;

private:
    void OnViewOnly() { g_log.push_back("view only"); }
    void OnBoth() { g_log.push_back("view both"); }
    void UpdateViewOnly(fw::CommandUpdate& u)
    {
        u.Enable(viewEnabled);
        u.SetCheck(true);
    }
    static const fw::Command<TestView> kCommands[];
};
FW_IMPLEMENT_RUNTIME_CLASS(TestView)
const fw::Command<TestView> TestView::kCommands[] = {
    {kViewOnly, &TestView::OnViewOnly, &TestView::UpdateViewOnly},
    {kBoth, &TestView::OnBoth},
};
bool TestView::OnCmdMsg(UINT id, fw::CommandUpdate* update)
{
    return fw::DispatchCommand(this, kCommands, id, update) || fw::View::OnCmdMsg(id, update);
}

class TestFrame : public fw::FrameWindow {
    FW_DECLARE_RUNTIME_CLASS(TestFrame)
public:
    bool OnCmdMsg(UINT id, fw::CommandUpdate* update) override;

private:
    void OnBoth() { g_log.push_back("frame both"); }
    void OnFrameOnly() { g_log.push_back("frame only"); }
    void UpdateFrameOnly(fw::CommandUpdate& u) { u.Enable(false); }
    void OnRange(UINT id) { g_log.push_back("range " + std::to_string(id - kRangeFirst)); }
    void OnAccel() { g_log.push_back("accel"); }
    static const fw::Command<TestFrame> kCommands[];
};
FW_IMPLEMENT_RUNTIME_CLASS(TestFrame)
const fw::Command<TestFrame> TestFrame::kCommands[] = {
    {kBoth, &TestFrame::OnBoth},
    {kFrameOnly, &TestFrame::OnFrameOnly, &TestFrame::UpdateFrameOnly},
    {kRangeFirst, kRangeLast, &TestFrame::OnRange},
    {kAccel, &TestFrame::OnAccel},
};
bool TestFrame::OnCmdMsg(UINT id, fw::CommandUpdate* update)
{
    return fw::DispatchCommand(this, kCommands, id, update) || fw::FrameWindow::OnCmdMsg(id, update);
}

// The application's table, last in the route. The newest App object is
// the current one while it lives.
class TableApp : public fw::App {
public:
    bool OnCmdMsg(UINT id, fw::CommandUpdate* update) override
    {
        if (id != kAppOnly && id != kBoth)
            return false;
        if (update == nullptr)
            g_log.push_back(id == kAppOnly ? "app only" : "app both");
        return true;
    }
};

// Frames are AutoDelete: the test holds the frame by its window.
struct FrameFixture {
    TestFrame* frame = new TestFrame;
    TestView* view = new TestView;
    HWND hwnd = nullptr;
    FrameFixture()
    {
        g_log.clear();
        EXPECT_TRUE(frame->CreateEx(0, nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 300, 200, nullptr));
        hwnd = frame->Handle();
        view->SetAutoDelete(true);
        EXPECT_TRUE(view->CreateEx(0, nullptr, "view", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, hwnd));
        frame->SetView(view);
    }
    ~FrameFixture()
    {
        if (IsWindow(hwnd))
            ::DestroyWindow(hwnd);
    }
    void Command(UINT id) { SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(id, 0), 0); }
};

TEST(Commands, RouteViewThenFrameThenApplication)
{
    FrameFixture f;
    f.Command(kViewOnly);
    f.Command(kBoth);
    f.Command(kFrameOnly);
    f.Command(kRangeFirst + 2);
    f.Command(kUnknown);
    const std::vector<std::string> expected = {"view only", "view both", "frame only", "range 2"};
    EXPECT_EQ(expected, g_log);
    // The view's own WM_COMMAND takes the same route.
    g_log.clear();
    SendMessageA(f.view->Handle(), WM_COMMAND, MAKEWPARAM(kFrameOnly, 0), 0);
    EXPECT_EQ(std::vector<std::string>{"frame only"}, g_log);
    // The view fills the frame's client area.
    RECT client = f.frame->ClientRect(), viewRect = f.view->ClientRect();
    EXPECT_EQ(client.right, viewRect.right);
    EXPECT_EQ(client.bottom, viewRect.bottom);
}

TEST(Commands, TheApplicationIsLastInTheRoute)
{
    FrameFixture f;
    {
        TableApp app;
        ASSERT_EQ(&app, fw::App::Current());
        f.Command(kAppOnly);
        f.Command(kBoth);
        SendMessageA(f.view->Handle(), WM_COMMAND, MAKEWPARAM(kAppOnly, 0), 0);
    }
    EXPECT_NE(nullptr, fw::App::Current()) << "the harness's application is back";
    f.Command(kAppOnly);
    const std::vector<std::string> expected = {"app only", "view both", "app only"};
    EXPECT_EQ(expected, g_log);
}

TEST(Commands, InitMenuPopupEnablesAndChecksFromTheTables)
{
    FrameFixture f;
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, kViewOnly, "view");
    AppendMenuA(menu, MF_STRING, kFrameOnly, "frame");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING | MF_GRAYED, kUnknown, "unknown");
    AppendMenuA(menu, MF_STRING | MF_GRAYED, kBoth, "both");
    SendMessageA(f.hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    EXPECT_EQ(UINT(MF_CHECKED), GetMenuState(menu, kViewOnly, MF_BYCOMMAND) & (MF_CHECKED | MF_GRAYED));
    EXPECT_EQ(UINT(MF_GRAYED), GetMenuState(menu, kFrameOnly, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_EQ(UINT(MF_GRAYED), GetMenuState(menu, kUnknown, MF_BYCOMMAND) & MF_GRAYED) << "left as it was";
    EXPECT_EQ(0u, GetMenuState(menu, kBoth, MF_BYCOMMAND) & MF_GRAYED) << "a handler without update enables";
    f.view->viewEnabled = false;
    SendMessageA(f.hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    EXPECT_EQ(UINT(MF_GRAYED), GetMenuState(menu, kViewOnly, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(g_log.empty()) << "updating runs no command";
    DestroyMenu(menu);
}

// A plain top-level window of the thread that logs the keys it gets.
class KeyWindow : public fw::Window {
public:
    int keys = 0;

protected:
    void OnKeyDown(UINT, UINT, UINT) override { ++keys; }
};

class KeysDialog : public fw::Dialog {
public:
    KeysDialog() : fw::Dialog(IDD_FWTEST_KEYS) { }
};

TEST(Commands, AcceleratorsSeeTheKeysOfEveryWindowOfTheThreadOutsideModalDialogs)
{
    FrameFixture f;
    ACCEL accel{FVIRTKEY, VK_F7, kAccel};
    HACCEL table = CreateAcceleratorTableA(&accel, 1);
    fw::App* app = fw::App::Current();
    app->SetAccelerators(table, f.hwnd);

    KeyWindow other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, nullptr));
    gui::PostKey(VK_F7, other);
    gui::PostKey('A', other);
    ASSERT_TRUE(gui::PumpUntil([&other] { return !g_log.empty() && other.keys > 0; })) << "the keys were not handled";
    EXPECT_EQ(std::vector<std::string>{"accel"}, g_log) << "the frame got the command";
    EXPECT_EQ(1, other.keys) << "only the key that is no accelerator reached the window";

    // Inside a modal dialog the keys belong to the dialog.
    g_log.clear();
    gui::DialogScript dialogs;
    dialogs.Expect(IDD_FWTEST_KEYS, [&](fw::Dialog& d) {
        gui::PostKey(VK_F7, d.Item(IDC_FWT_KEYS_EDIT));
        d.Post(WM_COMMAND, IDCANCEL);
    });
    KeysDialog dlg;
    EXPECT_EQ(IDCANCEL, dlg.DoModal(other));
    EXPECT_TRUE(g_log.empty());

    app->SetAccelerators(nullptr, nullptr);
    DestroyAcceleratorTable(table);
}

// Ctrl+C typed into an edit control: the control copies unless a window on
// the accelerator's route takes the command; then the command goes there.
TEST(Commands, EditingKeysStayWithAnEditControlNobodyElseServes)
{
    FrameFixture f;
    ACCEL accel[] = {{FVIRTKEY | FCONTROL, 'C', kUnknown}, {FVIRTKEY | FCONTROL, 'V', kAccel}};
    HACCEL table = CreateAcceleratorTableA(accel, 2);
    fw::App* app = fw::App::Current();
    app->SetAccelerators(table, f.hwnd);
    HWND edit = CreateWindowExA(0, "EDIT", "hello", WS_OVERLAPPED | WS_VISIBLE, 40, 40, 120, 30, nullptr, nullptr,
                                fw::App::Instance(), nullptr);
    ASSERT_NE(edit, nullptr);
    SetFocus(edit);

    BYTE keys[256] = {};
    GetKeyboardState(keys);
    BYTE saved[256];
    memcpy(saved, keys, sizeof saved);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    MSG copy{edit, WM_KEYDOWN, 'C', 0, 0, {}};
    MSG paste{edit, WM_KEYDOWN, 'V', 0, 0, {}};
    EXPECT_FALSE(app->PreTranslateMessage(copy)) << "nobody serves the copy command: the edit keeps Ctrl+C";
    EXPECT_TRUE(g_log.empty());
    EXPECT_TRUE(app->PreTranslateMessage(paste)) << "the frame serves Ctrl+V's command";
    EXPECT_EQ(std::vector<std::string>{"accel"}, g_log);
    // A key typed elsewhere than an edit control is the accelerator's.
    MSG other{f.hwnd, WM_KEYDOWN, 'C', 0, 0, {}};
    EXPECT_TRUE(app->PreTranslateMessage(other));
    SetKeyboardState(saved);

    DestroyWindow(edit);
    app->SetAccelerators(nullptr, nullptr);
    DestroyAcceleratorTable(table);
}

// A dialog opened from inside a frame (given the view) belongs to the frame,
// and the commands its buttons send that it does not know take the whole
// route of the frame: view, frame, application.
TEST(Commands, ADialogsUnknownCommandsTakeItsFramesRoute)
{
    FrameFixture f;
    TableApp app;
    HWND ownerSeen = nullptr;
    gui::DialogScript dialogs;
    dialogs.Expect(IDD_FWTEST_KEYS, [&](fw::Dialog& d) {
        ownerSeen = GetWindow(d, GW_OWNER);
        for (UINT id : {kViewOnly, kFrameOnly, kBoth, kAppOnly, kUnknown})
            gui::SendCommand(d, static_cast<int>(id));
        EXPECT_TRUE(IsWindowVisible(d)) << "the commands left the dialog open";
        d.EndDialog(IDCANCEL);
    });
    KeysDialog dlg;
    EXPECT_EQ(IDCANCEL, dlg.DoModal(f.view->Handle()));
    EXPECT_EQ(f.hwnd, ownerSeen);
    const std::vector<std::string> expected = {"view only", "frame only", "view both", "app only"};
    EXPECT_EQ(expected, g_log);
}

// Exact class identity: the pattern of a frame that hands a command to the
// active window only when it is a planner, not something derived from one.
class Planner : public fw::Window {
    FW_DECLARE_RUNTIME_CLASS(Planner)
};
FW_IMPLEMENT_RUNTIME_CLASS(Planner)
class SpecialPlanner : public Planner {
    FW_DECLARE_RUNTIME_CLASS(SpecialPlanner)
};
FW_IMPLEMENT_RUNTIME_CLASS(SpecialPlanner)
// Derived without a declaration of its own.
class UndeclaredPlanner : public Planner { };

TEST(Commands, RoutingByExactClassOnly)
{
    Planner planner;
    SpecialPlanner special;
    UndeclaredPlanner undeclared;
    EXPECT_TRUE(fw::IsExactly<Planner>(&planner));
    EXPECT_FALSE(fw::IsExactly<Planner>(&special));
    EXPECT_FALSE(fw::IsExactly<Planner>(&undeclared));
    EXPECT_TRUE(fw::IsExactly<SpecialPlanner>(&special));
    EXPECT_FALSE(fw::IsExactly<SpecialPlanner>(&planner));
    EXPECT_FALSE(fw::IsExactly<Planner>(static_cast<fw::Window*>(nullptr)));
    EXPECT_STREQ("SpecialPlanner", special.GetRuntimeClass().name);
    // Through the handle, as a frame finds the active window.
    ASSERT_TRUE(special.CreateEx(0, nullptr, "special", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr));
    ASSERT_TRUE(planner.CreateEx(0, nullptr, "planner", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr));
    EXPECT_FALSE(fw::IsExactly<Planner>(fw::Window::FromHandle(special)));
    EXPECT_TRUE(fw::IsExactly<Planner>(fw::Window::FromHandle(planner)));
}

// A window whose one command table also names the keys a frame passes on to
// it while it is active.
class KeyedWindow : public fw::Window {
    FW_DECLARE_RUNTIME_CLASS(KeyedWindow)
public:
    bool OnCmdMsg(UINT id, fw::CommandUpdate* update) override;
    static const fw::Command<KeyedWindow> kCommands[];

private:
    void OnItem() { g_log.push_back("item"); }
    void OnKeyAlone() { g_log.push_back("key alone"); }
    void OnNotForwarded() { g_log.push_back("not forwarded"); }
    void UpdateItem(fw::CommandUpdate& u)
    {
        g_log.push_back("update");
        u.Enable(false);
    }
};
FW_IMPLEMENT_RUNTIME_CLASS(KeyedWindow)
const fw::Command<KeyedWindow> KeyedWindow::kCommands[] = {
    {kKeyedItem, &KeyedWindow::OnItem, &KeyedWindow::UpdateItem, fw::RoutedKey{kItemKey}},
    {fw::RoutedKey{kKeyAlone}, &KeyedWindow::OnKeyAlone},
    {kKeyNotForwarded, &KeyedWindow::OnNotForwarded, fw::RoutedKey{kKeyNotForwarded}},
};
bool KeyedWindow::OnCmdMsg(UINT id, fw::CommandUpdate* update)
{
    return fw::DispatchCommand(this, kCommands, id, update) || fw::Window::OnCmdMsg(id, update);
}
class DerivedKeyedWindow : public KeyedWindow { };

TEST(Commands, TheRowsOfATableServeTheirRoutedKeysWhileTheirWindowIsActive)
{
    g_log.clear();
    const UINT forwarded[] = {kItemKey, kKeyAlone};
    fw::ActiveWindowRoutes routes(forwarded);
    routes.Register(KeyedWindow::kCommands);
    KeyedWindow keyed;
    DerivedKeyedWindow derived;
    ASSERT_TRUE(keyed.CreateEx(0, nullptr, "keyed", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 80, 80, nullptr));
    ASSERT_TRUE(derived.CreateEx(0, nullptr, "derived", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 80, 80, nullptr));

    SetActiveWindow(keyed.Handle());
    ASSERT_EQ(GetActiveWindow(), keyed.Handle());
    EXPECT_TRUE(routes.ActiveWindowServes(kItemKey));
    EXPECT_TRUE(routes.ActiveWindowServes(kKeyAlone));
    EXPECT_FALSE(routes.ActiveWindowServes(kKeyNotForwarded)) << "the frame does not pass it on";
    EXPECT_TRUE(routes.RouteToActiveWindow(kItemKey));
    EXPECT_TRUE(routes.RouteToActiveWindow(kKeyAlone));
    EXPECT_FALSE(routes.RouteToActiveWindow(kKeyNotForwarded));
    const std::vector<std::string> byKeys = {"item", "key alone"};
    EXPECT_EQ(byKeys, g_log) << "the keys run the handlers without the updater";

    // The window's own route takes the item's id, never a key's row alone.
    g_log.clear();
    SendMessageA(keyed.Handle(), WM_COMMAND, MAKEWPARAM(kKeyAlone, 0), 0);
    SendMessageA(keyed.Handle(), WM_COMMAND, MAKEWPARAM(kItemKey, 0), 0);
    EXPECT_TRUE(g_log.empty());
    SendMessageA(keyed.Handle(), WM_COMMAND, MAKEWPARAM(kKeyedItem, 0), 0);
    EXPECT_EQ(std::vector<std::string>{"item"}, g_log);

    // A derived class is not served.
    g_log.clear();
    SetActiveWindow(derived.Handle());
    ASSERT_EQ(GetActiveWindow(), derived.Handle());
    EXPECT_FALSE(routes.ActiveWindowServes(kItemKey));
    EXPECT_FALSE(routes.RouteToActiveWindow(kKeyAlone));
    EXPECT_TRUE(g_log.empty());
}

}  // namespace

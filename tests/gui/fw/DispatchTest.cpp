// Dispatch of real windows: typed handlers, the exception barrier, objects
// that delete themselves, subclassed controls, registered messages.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "fw/win/Frame.h"
#include "fw/win/Window.h"
#include "tests/gui/harness/Harness.h"

namespace {

// What the window procedure reported while a ReportedExceptions is alive.
std::vector<std::string> g_reported;
void Record(const char* what) { g_reported.push_back(what); }

// Catches what the window procedure reports for the length of a test.
struct ReportedExceptions {
    // Installs the recorder for the length of a test and starts from an empty list.
    ReportedExceptions()
    {
        g_reported.clear();
        fw::SetExceptionReporter(&Record);
    }
    // Restores the reporter that fails the test on any report.
    ~ReportedExceptions()
    {
        fw::SetExceptionReporter([](const char* what) { ADD_FAILURE() << what; });
    }
};

// Logs each typed handler it gets, in the order the messages arrive.
class Probe : public fw::Window {
public:
    std::vector<std::string> log;
    bool throwOnClick = false;
    bool refuseCreate = false;
    bool* destroyedFlag = nullptr;
    // The id is obtained by name when the object is constructed.
    UINT registered = fw::RegisteredMessage("LorvoFwTestMessage");
    RECT clientAtSize{};

    ~Probe() override
    {
        if (destroyedFlag)
            *destroyedFlag = true;
    }

    bool Create(HWND parent = nullptr)
    {
        return CreateEx(0, nullptr, "probe", parent ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW, 10, 10, 200, 150,
                        parent);
    }

protected:
    // A registered id is not a compile-time constant, so it is checked here before the typed
    // dispatch. The 77 it returns is what the test expects back from Send.
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override
    {
        if (msg == registered) {
            log.push_back("registered " + std::to_string(wp));
            return 77;
        }
        return fw::Window::HandleMessage(msg, wp, lp);
    }
    int OnCreate(CREATESTRUCTA* cs) override
    {
        log.push_back(std::string("create ") + cs->lpszName);
        // -1 makes the creation fail; otherwise the base decides.
        return refuseCreate ? -1 : fw::Window::OnCreate(cs);
    }
    void OnGetMinMaxInfo(MINMAXINFO* info) override
    {
        // Logged only when it is the first entry, which shows that WM_GETMINMAXINFO before
        // WM_NCCREATE reached the object.
        if (log.empty())
            log.push_back("minmax first");
        fw::Window::OnGetMinMaxInfo(info);
    }
    void OnLButtonDown(UINT, POINT pt) override
    {
        if (throwOnClick)
            throw std::runtime_error("click failed");
        log.push_back("click " + std::to_string(pt.x) + "," + std::to_string(pt.y));
    }
    void OnSize(UINT, int cx, int cy) override
    {
        // Called after the default processing.
        clientAtSize = ClientRect();
        log.push_back("size " + std::to_string(cx) + "x" + std::to_string(cy));
    }
    void OnTimer(UINT_PTR id) override
    {
        log.push_back("timer " + std::to_string(id));
        // Killed on the first tick, so the timer logs only once.
        KillTimer(id);
    }
    HBRUSH OnCtlColor(HDC, HWND, UINT type) override
    {
        log.push_back("ctlcolor " + std::to_string(type));
        // The stock black brush for every control type; the test compares the reply to
        // WM_CTLCOLOREDIT with it.
        return static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    }
    bool OnCommand(UINT id, UINT code, HWND control) override
    {
        log.push_back("command " + std::to_string(id) + " " + std::to_string(code));
        return fw::Window::OnCommand(id, code, control);
    }
    void OnKeyDown(UINT vk, UINT, UINT) override { log.push_back("key " + std::to_string(vk)); }
    void OnDestroy() override { log.push_back("destroy"); }
};

TEST(Dispatch, TypedHandlersReceiveTheirMessages)
{
    Probe w;
    ASSERT_TRUE(w.Create());
    ASSERT_FALSE(w.log.empty());
    EXPECT_EQ("minmax first", w.log[0]) << "messages before WM_NCCREATE reach the object";
    EXPECT_EQ("create probe", w.log[1]);
    // The handle maps back to the same object.
    EXPECT_EQ(&w, fw::Window::FromHandle(w));

    w.log.clear();
    w.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12, 34));
    // Resizing produces the "size" entry and the area that OnSize captures.
    SetWindowPos(w, nullptr, 0, 0, 300, 200, SWP_NOZORDER | SWP_NOMOVE);
    // SetTimer returns the id it was given.
    EXPECT_EQ(12345u, w.SetTimer(12345, 1));
    // Waits up to 2000 ms for the timer's entry to be logged.
    gui::PumpUntil([&] { return !w.log.empty() && w.log.back() == "timer 12345"; }, 2000);
    w.Send(WM_CTLCOLORSTATIC, 0, 0);
    EXPECT_EQ(reinterpret_cast<LRESULT>(GetStockObject(BLACK_BRUSH)), w.Send(WM_CTLCOLOREDIT, 0, 0));
    w.Send(WM_COMMAND, MAKEWPARAM(40001, 0), 0);
    EXPECT_EQ(77, w.Send(w.registered, 5, 0));
    // Seven entries in this order; any stray handler call would change the count.
    ASSERT_EQ(w.log.size(), 7u);
    EXPECT_EQ("click 12,34", w.log[0]);
    // The size depends on the frame, so only the prefix is checked.
    EXPECT_EQ(0u, w.log[1].find("size "));
    EXPECT_EQ(w.clientAtSize.right, w.ClientRect().right) << "OnSize sees the new client area";
    EXPECT_EQ("timer 12345", w.log[2]);
    EXPECT_EQ("ctlcolor " + std::to_string(CTLCOLOR_STATIC), w.log[3]);
    EXPECT_EQ("ctlcolor " + std::to_string(CTLCOLOR_EDIT), w.log[4]);
    EXPECT_EQ("command 40001 0", w.log[5]);
    EXPECT_EQ("registered 5", w.log[6]);
}

TEST(Dispatch, ExceptionInAHandlerStaysInsideTheProcedure)
{
    ReportedExceptions reported;
    Probe w;
    ASSERT_TRUE(w.Create());
    w.throwOnClick = true;
    // The handler threw; the procedure caught it, reported it and returned 0.
    EXPECT_EQ(0, w.Send(WM_LBUTTONDOWN, 0, 0));
    ASSERT_EQ(1u, g_reported.size());
    EXPECT_EQ("click failed", g_reported[0]);
    // The window still works.
    w.throwOnClick = false;
    w.log.clear();
    w.Send(WM_LBUTTONDOWN, 0, MAKELPARAM(1, 2));
    ASSERT_EQ(1u, w.log.size());
    EXPECT_EQ("click 1,2", w.log[0]);
}

class ThrowingPainter : public fw::Window {
public:
    int paints = 0;
    bool throwOnCreate = false;

protected:
    int OnCreate(CREATESTRUCTA*) override
    {
        if (throwOnCreate)
            throw std::logic_error("no create");
        return 0;
    }
    void OnPaint() override
    {
        ++paints;
        // Counts first, then throws, so the test can see how many paints happened.
        throw std::runtime_error("paint failed");
    }
};

TEST(Dispatch, ThrowingPaintIsValidatedAndThrowingCreateFails)
{
    ReportedExceptions reported;
    ThrowingPainter painter;
    ASSERT_TRUE(painter.CreateEx(0, nullptr, "painter", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, nullptr));
    // Forces the paint now, instead of waiting for the queue.
    UpdateWindow(painter);
    gui::PumpFor(100);  // the paint is not to come back: time for it to
    // One paint, and no update region left after it, show that the region was validated even
    // though the handler threw.
    EXPECT_EQ(1, painter.paints) << "the paint request does not come back at once";
    EXPECT_FALSE(GetUpdateRect(painter, nullptr, FALSE));

    ThrowingPainter refused;
    refused.throwOnCreate = true;
    // A throw from OnCreate fails the creation and leaves no handle.
    EXPECT_FALSE(refused.CreateEx(0, nullptr, "refused", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr));
    EXPECT_EQ(nullptr, refused.Handle());
    // Two reports: the paint and the create.
    EXPECT_EQ(2u, g_reported.size());
}

TEST(Dispatch, CreateReturningMinusOneFailsAndDeletesAnAutoDeleteObject)
{
    bool destroyed = false;
    // Made with new because an auto-delete object is deleted by the framework.
    Probe* w = new Probe;
    w->refuseCreate = true;
    w->destroyedFlag = &destroyed;
    w->SetAutoDelete(true);
    EXPECT_FALSE(w->Create());
    // A refused creation still deletes the auto-delete object.
    EXPECT_TRUE(destroyed);
}

// Deletes itself from its own handler, with a nested message in between.
class SelfDeleting : public fw::Window {
public:
    bool* destroyed = nullptr;
    ~SelfDeleting() override { *destroyed = true; }

protected:
    void OnLButtonDown(UINT, POINT) override
    {
        // A nested message is sent through the window before the object deletes itself.
        Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("nested"));
        // The test expects deleting the object to destroy its window as well.
        delete this;
    }
    void OnRButtonDown(UINT, POINT) override
    {
        // Destroyed from inside its own handler: the object lives until the
        // handler is done.
        ::DestroyWindow(Handle());
        // The flag is set to false after DestroyWindow. So the test's final true can only come
        // from the deletion after this handler returned.
        stillHere = true;
        *destroyed = false;
    }
    void OnChar(UINT, UINT, UINT) override { stillHere = true; }

public:
    bool stillHere = false;
};

TEST(Dispatch, ObjectMayDeleteItselfInsideAHandler)
{
    bool destroyed = false;
    SelfDeleting* w = new SelfDeleting;
    w->destroyed = &destroyed;
    ASSERT_TRUE(w->CreateEx(0, nullptr, "self", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr));
    HWND hwnd = w->Handle();
    // Sent straight to the handle, into the handler that deletes the object.
    SendMessageA(hwnd, WM_LBUTTONDOWN, 0, 0);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(IsWindow(hwnd)) << "deleting the object destroys its window";
}

TEST(Dispatch, AutoDeleteAfterNcDestroyWaitsForTheOutermostHandler)
{
    bool destroyed = false;
    SelfDeleting* w = new SelfDeleting;
    w->destroyed = &destroyed;
    w->SetAutoDelete(true);
    ASSERT_TRUE(w->CreateEx(0, nullptr, "self", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr));
    HWND hwnd = w->Handle();
    // Auto-delete is on, so WM_NCDESTROY arrives inside this handler.
    SendMessageA(hwnd, WM_RBUTTONDOWN, 0, 0);
    // The handler ran to its end (it reset the flag after DestroyWindow),
    // and then the object was deleted.
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(IsWindow(hwnd));

    destroyed = false;
    w = new SelfDeleting;
    w->destroyed = &destroyed;
    w->SetAutoDelete(true);
    ASSERT_TRUE(w->CreateEx(0, nullptr, "self", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr));
    ::DestroyWindow(w->Handle());
    // Destroyed from outside any handler, the object is deleted as soon as the window is gone.
    EXPECT_TRUE(destroyed) << "deleted after WM_NCDESTROY";
}

// The in-place editor's pattern: a system EDIT with handlers of its own.
class EditBox : public fw::Window {
public:
    std::string typed;
    bool* destroyed = nullptr;
    ~EditBox() override
    {
        if (destroyed)
            *destroyed = true;
    }

protected:
    void OnChar(UINT ch, UINT repeat, UINT flags) override
    {
        // Returning without forwarding keeps '#' out of the control's text.
        if (ch == '#')
            return;  // swallowed
        typed += static_cast<char>(ch);
        // Forwarding passes the character to the edit's original procedure, which inserts it.
        fw::Window::OnChar(ch, repeat, flags);
    }
};

TEST(Dispatch, SubclassedEditForwardsToItsOwnProcedure)
{
    Probe parent;
    ASSERT_TRUE(parent.Create());
    // A plain system EDIT, created directly rather than through the framework.
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, parent, nullptr, nullptr, nullptr);
    EditBox box;
    ASSERT_TRUE(box.SubclassWindow(edit));
    EXPECT_EQ(&box, fw::Window::FromHandle(edit));
    // Sends 'a', '#' and 'b'.
    for (char c : std::string("a#b"))
        SendMessageA(edit, WM_CHAR, static_cast<WPARAM>(c), 1);
    EXPECT_EQ("ab", box.typed);
    EXPECT_EQ("ab", box.GetText()) << "the control's own procedure inserted the text";
    // Unsubclassing returns the handle and restores the original procedure, so 'c' bypasses box
    // and still reaches the text.
    EXPECT_EQ(edit, box.UnsubclassWindow());
    SendMessageA(edit, WM_CHAR, 'c', 1);
    EXPECT_EQ("ab", box.typed);
    char text[16] = {};
    GetWindowTextA(edit, text, sizeof text);
    EXPECT_STREQ("abc", text);

    // Destroying the parent ends a subclassed child cleanly.
    bool destroyed = false;
    // An auto-delete object subclasses the same edit control.
    EditBox* second = new EditBox;
    second->destroyed = &destroyed;
    second->SetAutoDelete(true);
    ASSERT_TRUE(second->SubclassWindow(edit));
    // Destroying the parent destroys the edit control, which deletes second.
    parent.DestroyWindow();
    EXPECT_TRUE(destroyed);
}

}  // namespace

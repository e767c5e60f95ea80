// Modal dialogs: owner, keys, the close box, ids that equal system ids,
// commands for the owner, the exception barrier, timers in the modal loop.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "fw/win/App.h"
#include "fw/win/Dialog.h"
#include "fw/win/Gdi.h"
#include "fw/win/Timers.h"
#include "res/resource.h"
#include "tests/gui/fw/ids_fwtest.h"
#include "tests/gui/harness/Harness.h"

namespace {

// Logs the commands it is sent.
class OwnerWindow : public fw::Window {
public:
    // The ids received as real commands, i.e. calls made with no update query.
    std::vector<UINT> commands;
    int timerTicks = 0;
    // A visible top-level window at 40,40, sized 300 by 200, used as the dialog's owner.
    bool Create() { return CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 200, nullptr); }

    // Takes every command id but the one left to the application.
    bool OnCmdMsg(UINT id, fw::CommandUpdate* update) override
    {
        // Declining 0x8003 lets it go on to the application table, as the first test expects.
        if (id == 0x8003)
            return false;
        // A non-null update is a command-update query. It is answered true but not logged, so only
        // real commands are recorded.
        if (update == nullptr)
            commands.push_back(id);
        return true;
    }

protected:
    void OnTimer(UINT_PTR) override { ++timerTicks; }
};

// A dialog on the keys template, with switches that tests set for focus, throwing, and ending by
// timer.
class KeysDialog : public fw::Dialog {
public:
    KeysDialog() : fw::Dialog(IDD_FWTEST_KEYS) { }
    bool focusOwnField = false;
    bool throwOnOk = false;
    int dialogTicks = 0;
    int ownCommands = 0;
    // A fixed-colour brush returned for static controls. The test compares its handle with the
    // reply to WM_CTLCOLORSTATIC.
    fw::Brush background{RGB(10, 20, 30)};
    bool OnCmdMsg(UINT id, fw::CommandUpdate* update) override
    {
        // Only 0x8010 is handled here. Other ids go through the base chain, which per the first
        // test reaches the owner or the application.
        if (id != 0x8010)
            return fw::Dialog::OnCmdMsg(id, update);
        if (update == nullptr)
            ++ownCommands;
        return true;
    }

protected:
    bool OnInitDialog() override
    {
        fw::Dialog::OnInitDialog();
        SetSmallIcon(IDI_LORVOCAL);
        // Returning false says the handler placed the focus itself, so Cancel keeps it instead of
        // the default first control.
        if (focusOwnField) {
            ::SetFocus(Item(IDCANCEL));
            return false;
        }
        return true;
    }
    void OnOK() override
    {
        // The exception leaves the handler. ExceptionInADialogHandlerDoesNotEndIt expects it to be
        // reported and the dialog to stay open.
        if (throwOnOk)
            throw std::runtime_error("ok failed");
        fw::Dialog::OnOK();
    }
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT type) override
    {
        // Other control types fall back to the base colours.
        if (type == CTLCOLOR_STATIC)
            return background;
        return fw::Dialog::OnCtlColor(dc, control, type);
    }
    void OnTimer(UINT_PTR id) override
    {
        // On the third tick the timer is killed before ending, so no further ticks arrive, and
        // DoModal returns IDRETRY.
        if (++dialogTicks == 3) {
            KillTimer(id);
            EndDialog(IDRETRY);
        }
    }
};

TEST(Dialog, OwnerIsDisabledWhileItRunsAndCommandsFromHighIdsReachIt)
{
    OwnerWindow owner;
    ASSERT_TRUE(owner.Create());
    gui::DialogScript dialogs;
    bool ownerEnabledInside = true;
    HWND ownerSeen = nullptr;
    dialogs.Expect(IDD_FWTEST_KEYS, [&](fw::Dialog& d) {
        // Captured while the modal loop runs, when the owner is expected to be disabled.
        ownerEnabledInside = IsWindowEnabled(owner) != FALSE;
        ownerSeen = GetWindow(d, GW_OWNER);
        gui::SendCommand(d, 0x8001, 0);                             // a button's click
        d.Send(WM_COMMAND, MAKEWPARAM(0x8002, 0), 0);               // a menu command
        d.Send(WM_COMMAND, MAKEWPARAM(0x8003, 0), 0);               // the owner declines: the application
        d.Send(WM_COMMAND, MAKEWPARAM(0x7FFF, 0), 0);               // below the owner's range
        // An EN_CHANGE code with a control handle is a notification, so it must appear in neither
        // command log.
        d.Send(WM_COMMAND, MAKEWPARAM(0x8004, EN_CHANGE), 0x1234);  // a notification, not a command
        // Counted by the dialog and not passed on to the owner.
        d.Send(WM_COMMAND, MAKEWPARAM(0x8010, 0), 0);               // the dialog's own table first
        d.EndDialog(IDCANCEL);
    });
    // Per the expectations below, its table receives what the owner declines (0x8003) and what
    // lies below the owner's range (0x7FFF).
    struct AppTable : fw::App {
        std::vector<UINT> commands;
        bool OnCmdMsg(UINT id, fw::CommandUpdate* update) override
        {
            if (update == nullptr)
                commands.push_back(id);
            return true;
        }
    } app;
    KeysDialog dlg;
    EXPECT_EQ(IDCANCEL, dlg.DoModal(owner));
    EXPECT_FALSE(ownerEnabledInside);
    EXPECT_EQ(owner.Handle(), ownerSeen);
    // The owner is enabled again once DoModal returns.
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ((std::vector<UINT>{0x8001, 0x8002}), owner.commands);
    EXPECT_EQ((std::vector<UINT>{0x8003, 0x7FFF}), app.commands);
    EXPECT_EQ(1, dlg.ownCommands);
}

TEST(Dialog, WithoutAnOwnerTheActiveWindowOwnsIt)
{
    OwnerWindow owner;
    ASSERT_TRUE(owner.Create());
    // Activation is made explicit because a dialog without an owner takes the active window as its
    // owner.
    SetActiveWindow(owner);
    SetForegroundWindow(owner);
    // Waits up to 1000 ms for the activation to arrive, and skips the test if it never does.
    if (!gui::PumpUntil([&owner] { return GetActiveWindow() == owner.Handle(); }, 1000))
        GTEST_SKIP() << "the display gave no activation";
    gui::DialogScript dialogs;
    HWND ownerSeen = nullptr;
    dialogs.Expect(IDD_FWTEST_KEYS, [&](fw::Dialog& d) {
        ownerSeen = GetWindow(d, GW_OWNER);
        d.EndDialog(IDCANCEL);
    });
    KeysDialog dlg;
    dlg.DoModal();
    EXPECT_EQ(owner.Handle(), ownerSeen);
}

struct KeyCase {
    const char* name;
    UINT vk;        // a key posted to the edit field, or 0
    // Used when vk is 0.
    bool closeBox;  // the close box instead
    INT_PTR result;
};

TEST(Dialog, EnterEscAndTheCloseBox)
{
    const KeyCase cases[] = {
        {"Enter", VK_RETURN, false, IDOK},
        {"Esc", VK_ESCAPE, false, IDCANCEL},
        {"close box", 0, true, IDCANCEL},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        gui::DialogScript dialogs;
        dialogs.Expect(IDD_FWTEST_KEYS, [&](fw::Dialog& d) {
            if (c.closeBox)
                d.Post(WM_SYSCOMMAND, SC_CLOSE, 0);
            else
                gui::PostKey(c.vk, d.Item(IDC_FWT_KEYS_EDIT));
        });
        // Each case gets a fresh dialog and a fresh script.
        KeysDialog dlg;
        EXPECT_EQ(c.result, dlg.DoModal());
    }
}

TEST(Dialog, InitDialogResultAndSmallIconAndCtlColor)
{
    gui::DialogScript dialogs;
    int focused = 0;
    LRESULT staticBrush = 0;
    SIZE iconSize{0, 0};
    KeysDialog dlg;
    dlg.focusOwnField = true;
    dialogs.Expect(IDD_FWTEST_KEYS, [&](fw::Dialog& d) {
        focused = gui::FocusedId();
        // Sent directly, so the reply is the brush OnCtlColor returned for a static control.
        staticBrush = d.Send(WM_CTLCOLORSTATIC, 0, 0);
        HICON icon = reinterpret_cast<HICON>(d.Send(WM_GETICON, ICON_SMALL, 0));
        ICONINFO info{};
        // GetIconInfo creates bitmaps that the caller owns, hence the two DeleteObject calls
        // below.
        if (icon != nullptr && GetIconInfo(icon, &info)) {
            BITMAP bm{};
            // An icon without a colour bitmap has only a mask, so the size is read from the mask.
            GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
            iconSize = {bm.bmWidth, bm.bmHeight};
            if (info.hbmColor)
                DeleteObject(info.hbmColor);
            if (info.hbmMask)
                DeleteObject(info.hbmMask);
        }
        d.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_EQ(IDCANCEL, focused) << "OnInitDialog's false keeps the focus it set";
    EXPECT_EQ(reinterpret_cast<LRESULT>(dlg.background.Get()), staticBrush);
    // Only the width is checked; 16 is the width expected of the small icon.
    EXPECT_EQ(16, iconSize.cx);
}

// Ids 5 and 16 as the dialog's own OK and Cancel; 6 (IDYES) a plain button;
// an edit control with id 1 (IDOK) whose notifications end nothing.
class OwnIdsDialog : public fw::Dialog {
public:
    OwnIdsDialog() : fw::Dialog(IDD_FWTEST_IDS) { }
    int helpClicks = 0;
    int editChanges = 0;

protected:
    // Its own ids are handled before the base sees them, so 5 and 16 act as OK and Cancel.
    bool OnCommand(UINT id, UINT code, HWND control) override
    {
        switch (id) {
        case IDC_FWT_OWN_OK:
            OnOK();
            return true;
        case IDC_FWT_OWN_CANCEL:
            OnCancel();
            return true;
        case IDC_FWT_HELP:
            ++helpClicks;
            return true;
        case IDC_FWT_EDIT_ONE:
            // The notification is counted, then passed to the base via break. The test shows that
            // an edit with id IDOK does not end the dialog there.
            if (code == EN_CHANGE)
                ++editChanges;
            break;
        }
        return fw::Dialog::OnCommand(id, code, control);
    }
};

TEST(Dialog, IdsThatEqualSystemIdsArePlainControls)
{
    gui::DialogScript dialogs;
    OwnIdsDialog dlg;
    std::string shot;
    dialogs.Expect(IDD_FWTEST_IDS, [&](fw::Dialog& d) {
        gui::Click(d, IDC_FWT_HELP);
        gui::SetItemText(d, IDC_FWT_EDIT_ONE, "typed");
        EXPECT_TRUE(IsWindowVisible(d)) << "neither IDYES nor an edit with id IDOK ended it";
        shot = gui::SaveWindowPng(d, "fw_own_ids_dialog");
        // Enter in the edit field triggers the default button 5, i.e. OnOK, so DoModal returns
        // IDOK.
        gui::PostKey(VK_RETURN, d.Item(IDC_FWT_EDIT_ONE));  // the default button is 5
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(1, dlg.helpClicks);
    EXPECT_GE(dlg.editChanges, 1);
    EXPECT_FALSE(shot.empty());

    // A second run with a new dialog checks the own Cancel id, which gives IDCANCEL.
    dialogs.Expect(IDD_FWTEST_IDS, [&](fw::Dialog& d) { gui::Click(d, IDC_FWT_OWN_CANCEL); });
    OwnIdsDialog second;
    EXPECT_EQ(IDCANCEL, second.DoModal());
}

// Reports gathered for the exception test.
std::vector<std::string> g_reported;

TEST(Dialog, ExceptionInADialogHandlerDoesNotEndIt)
{
    g_reported.clear();
    // Reports are recorded instead of failing the test.
    fw::SetExceptionReporter([](const char* what) { g_reported.push_back(what); });
    gui::DialogScript dialogs;
    KeysDialog dlg;
    dlg.throwOnOk = true;
    bool openAfter = false;
    dialogs.Expect(IDD_FWTEST_KEYS, [&](fw::Dialog& d) {
        gui::Click(d, IDOK);
        openAfter = IsWindowVisible(d) != FALSE;
        // IDABORT tells this explicit end apart from an OK that got through.
        d.EndDialog(IDABORT);
    });
    EXPECT_EQ(IDABORT, dlg.DoModal());
    // Restores the reporter that turns any further report into a test failure.
    fw::SetExceptionReporter([](const char* what) { ADD_FAILURE() << what; });
    EXPECT_TRUE(openAfter);
    EXPECT_EQ(std::vector<std::string>{"ok failed"}, g_reported);
}

TEST(Dialog, TimersFireInsideTheModalLoop)
{
    OwnerWindow owner;
    ASSERT_TRUE(owner.Create());
    int callbackTicks = 0;
    gui::DialogScript dialogs;
    dialogs.Expect(IDD_FWTEST_KEYS, [&](fw::Dialog& d) {
        // A window timer on the owner, a callback timer, and the dialog's
        // own timer that ends it after three ticks.
        owner.SetTimer(7, 10);
        fw::SetCallbackTimer(owner, 3000, 10, [&](UINT_PTR id) {
            EXPECT_EQ(3000u, id);
            ++callbackTicks;
        });
        // 30 ms; the third tick ends the dialog with IDRETRY.
        d.SetTimer(1, 30);
    });
    KeysDialog dlg;
    EXPECT_EQ(IDRETRY, dlg.DoModal(owner));
    owner.KillTimer(7);
    // The callback timer outlives the modal loop until it is killed.
    EXPECT_TRUE(fw::HasCallbackTimer(owner, 3000));
    // Killing returns true because the timer existed; the next check shows it is gone.
    EXPECT_TRUE(fw::KillCallbackTimer(owner, 3000));
    EXPECT_FALSE(fw::HasCallbackTimer(owner, 3000));
    EXPECT_EQ(3, dlg.dialogTicks);
    EXPECT_GE(owner.timerTicks, 1);
    EXPECT_GE(callbackTicks, 1);
}

TEST(Dialog, MissingTemplateReturnsMinusOne)
{
    // 29999 names no template, so DoModal returns -1.
    fw::Dialog dlg(29999);
    EXPECT_EQ(-1, dlg.DoModal());
}

}  // namespace

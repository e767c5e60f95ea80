// The main of every GUI test program: common controls (the date pickers
// too), an application object unless the program linked its own, the
// scripts' defaults (no real box, dialog, common dialog or sound ever
// waits for a person), then GoogleTest.
#include <windows.h>
#include <commctrl.h>

#include <memory>

#include <gtest/gtest.h>

#include "fw/win/App.h"
#include "fw/win/Window.h"
#include "tests/gui/harness/DialogScript.h"
#include "tests/gui/harness/MessageScript.h"
#include "tests/gui/harness/ScriptedSeams.h"

namespace {

void FailOnException(const char* what) { ADD_FAILURE() << "exception caught at a window procedure: " << what; }

// A system dialog window ("#32770") that is no framework dialog is a real
// message box or common dialog that bypassed the seams: it would wait for a
// person, so it fails the test and is closed.
LRESULT CALLBACK GuardSystemDialogs(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) {
        HWND hwnd = reinterpret_cast<HWND>(wParam);
        char cls[16] = {};
        GetClassNameA(hwnd, cls, sizeof cls);
        if (lstrcmpA(cls, "#32770") == 0 && fw::Window::FromHandle(hwnd) == nullptr
            && !gui::MessageScript::ShowingRealBox()) {
            char title[128] = {};
            GetWindowTextA(hwnd, title, sizeof title);
            ADD_FAILURE() << "a real dialog or message box opened outside the seams: \"" << title << "\"";
            PostMessageA(hwnd, WM_COMMAND, IDCANCEL, 0);
            PostMessageA(hwnd, WM_CLOSE, 0, 0);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv)
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    INITCOMMONCONTROLSEX icc{};
    icc.dwSize = sizeof icc;
    icc.dwICC = ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&icc);

    std::unique_ptr<fw::App> app;
    if (fw::App::Current() == nullptr)
        app = std::make_unique<fw::App>();

    testing::InitGoogleTest(&argc, argv);
    gui::MessageScript::InstallDefault();
    gui::DialogScript::InstallDefault();
    gui::InstallDefaultSeams();
    fw::SetExceptionReporter(&FailOnException);
    SetWindowsHookExA(WH_CBT, &GuardSystemDialogs, nullptr, GetCurrentThreadId());
    return RUN_ALL_TESTS();
}

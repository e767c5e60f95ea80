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

}  // namespace

int main(int argc, char** argv) {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    INITCOMMONCONTROLSEX icc{};
    icc.dwSize = sizeof icc;
    icc.dwICC = ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&icc);

    std::unique_ptr<fw::App> app;
    if (fw::App::Current() == nullptr) app = std::make_unique<fw::App>();

    testing::InitGoogleTest(&argc, argv);
    gui::MessageScript::InstallDefault();
    gui::DialogScript::InstallDefault();
    gui::InstallDefaultSeams();
    fw::SetExceptionReporter(&FailOnException);
    return RUN_ALL_TESTS();
}

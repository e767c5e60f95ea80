/*
 * Entry point: records the instance handle, then runs the application and returns its exit code.
 */
#include <windows.h>

#include "fw/win/StartupTrace.h"
#include "shell/LorvoCal.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    fw::MarkStartupStep("program entered");
    fw::App::SetInstance(instance);
    CLorvoCal app;
    return app.RunApplication();
}

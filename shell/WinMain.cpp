#include <windows.h>

#include "shell/LorvoCal.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    fw::App::SetInstance(instance);
    CLorvoCal app;
    return app.RunApplication();
}

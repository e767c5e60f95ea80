#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    MessageBoxA(nullptr, "LorvoCal", "LorvoCal", MB_OK);
    return 0;
}

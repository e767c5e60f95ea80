#include "menukit/MenuKit.h"

namespace menukit {

int WindowsGenerationOf(DWORD platformId, DWORD major, DWORD minor)
{
    if (platformId == VER_PLATFORM_WIN32_WINDOWS) {
        if (major == 4 && minor < 10)
            return 1;
        if (major == 4 && minor < 90)
            return 2;
        return 3;
    }
    if (platformId != VER_PLATFORM_WIN32_NT)
        return 0;
    if (major < 5)
        return 4;
    if (major == 5)
        return minor == 0 ? 5 : minor == 1 ? 6 : 7;
    if (major == 6) {
        // Server versions share the numbers of their desktop systems.
        switch (minor) {
        case 0:
            return 8;
        case 1:
            return 9;
        case 2:
            return 10;
        default:
            return 11;
        }
    }
    return 12;
}

int QueryWindowsGeneration()
{
    // GetVersionEx stops at 6.2 without a manifest entry for later systems;
    // the kernel's own call reports the true version.
    using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOEXW*);
    OSVERSIONINFOEXW info = {};
    info.dwOSVersionInfoSize = sizeof info;
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    auto rtlGetVersion
        = ntdll ? reinterpret_cast<RtlGetVersionFn>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")))
                : nullptr;
    if (!rtlGetVersion || rtlGetVersion(&info) != 0)
        return 0;
    return WindowsGenerationOf(info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion);
}

}  // namespace menukit

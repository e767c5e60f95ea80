#include "menukit/MenuKit.h"

#include <set>

namespace menukit {
namespace {

int HookInstalls = 0;

std::set<HWND>& LookWindows()
{
    static std::set<HWND> windows;
    return windows;
}

}  // namespace

void InstallMenuHook()
{
    ++HookInstalls;
}

void RemoveMenuHook()
{
    if (HookInstalls > 0)
        --HookInstalls;
}

bool MenuHookInstalled()
{
    return HookInstalls > 0;
}

void ConvertMenuBar(HWND)
{
}

void EnableMenuLook(HWND frame, bool on)
{
    if (on)
        LookWindows().insert(frame);
    else
        LookWindows().erase(frame);
}

bool HasMenuLook(HWND frame)
{
    // A destroyed window's handle may be reused by a new window.
    if (!IsWindow(frame)) {
        LookWindows().erase(frame);
        return false;
    }
    return LookWindows().count(frame) != 0;
}

void PrepareMenu(HWND, HMENU, bool, int)
{
}

bool MeasureMenuEntry(HWND, MEASUREITEMSTRUCT*)
{
    return false;
}

bool PaintMenuEntry(HWND, DRAWITEMSTRUCT*)
{
    return false;
}

bool MenuUsesOwnerDraw(HMENU)
{
    return false;
}

LRESULT FindMenuMnemonic(char, UINT, HMENU)
{
    return MAKELRESULT(0, MNC_IGNORE);
}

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
        case 0: return 8;
        case 1: return 9;
        case 2: return 10;
        default: return 11;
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
    auto rtlGetVersion = ntdll ? reinterpret_cast<RtlGetVersionFn>(
                                     reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")))
                               : nullptr;
    if (!rtlGetVersion || rtlGetVersion(&info) != 0)
        return 0;
    return WindowsGenerationOf(info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion);
}

}  // namespace menukit

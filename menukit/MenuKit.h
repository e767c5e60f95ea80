// The owner-drawn menu kit: the look of the program's pop-up menus. The
// windows call it at fixed points (creation, a pop-up opening, owner-drawn
// items, mnemonics); for now every call keeps the system's own menus, so the
// calls can stay where they belong while the drawing grows here.
#pragma once

#include <windows.h>

namespace menukit {

// The thread hook that gives pop-up menus their look. Installs and removals
// are counted, so a removal without an install is harmless.
void InstallMenuHook();
void RemoveMenuHook();
bool MenuHookInstalled();

// Prepares the menu bar of a frame for owner drawing. Called before the
// look is turned on for that window, so it changes nothing.
void ConvertMenuBar(HWND frame);
// Turns the menu look on or off for the pop-up menus of a frame.
void EnableMenuLook(HWND frame, bool on);
bool HasMenuLook(HWND frame);

// Called when a pop-up menu of a frame opens, after the frame's own enable
// and check updates.
void PrepareMenu(HWND frame, HMENU popup, bool look, int flags);

// WM_MEASUREITEM and WM_DRAWITEM of owner-drawn menu items: false means the
// kit declined and the window's default handling applies.
bool MeasureMenuEntry(HWND frame, MEASUREITEMSTRUCT* item);
bool PaintMenuEntry(HWND frame, DRAWITEMSTRUCT* item);

// Whether the kit draws the items of this menu; only then does WM_MENUCHAR
// go to FindMenuMnemonic, whose result is a WM_MENUCHAR answer.
bool MenuUsesOwnerDraw(HMENU menu);
LRESULT FindMenuMnemonic(char key, UINT flags, HMENU menu);

// The generation of the running Windows, on this scale:
//   1 Windows 95, 2 Windows 98, 3 Windows ME, 4 Windows NT 4.0,
//   5 Windows 2000, 6 Windows XP, 7 Windows Server 2003 / XP x64,
//   8 Windows Vista, 9 Windows 7, 10 Windows 8, 11 Windows 8.1,
//   12 Windows 10 and later; 0 when unknown.
// Values below 9 are the systems before Windows 7, which do not keep a
// window that was dragged to a screen edge on the screen themselves; the
// main window does that itself there.
int QueryWindowsGeneration();
// The scale above for a reported version, so it can be tested.
int WindowsGenerationOf(DWORD platformId, DWORD major, DWORD minor);

}  // namespace menukit

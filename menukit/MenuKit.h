// The owner-drawn menu kit: the look of the program's pop-up menus. The
// frames call it at fixed points: EnableMenuLook at creation, PrepareMenu
// when a pop-up opens, MeasureMenuEntry and PaintMenuEntry for its items and
// FindMenuMnemonic for a key pressed in it. Menu bars keep the system's
// drawing; a pop-up of a frame with the look turned off, or with the look
// switched off in the application profile, is the system's own menu.
#pragma once

#include <windows.h>

#include "menukit/MenuAppearance.h"

namespace menukit {

// The thread hook that gives the open pop-up menus their flat frame and
// shadow. Installs and removals are counted, so a removal without an
// install is harmless. The first install reads the appearance values from
// the application profile.
void InstallMenuHook();
void RemoveMenuHook();

// The appearance values in use (read from the profile at the first install
// or first use) and a way to use others.
const MenuAppearance& CurrentMenuAppearance();
void UseMenuAppearance(const MenuAppearance& appearance);

// The tool bar whose button images the menus show beside the items of the
// same command ids.
void SetMenuImageSource(HWND toolBar);

// Prepares the menu bar of a frame for owner drawing. Called before the
// look is turned on for that window, so it changes nothing.
void ConvertMenuBar(HWND frame);
// Turns the menu look on or off for the pop-up menus of a frame.
void EnableMenuLook(HWND frame, bool on);
// Whether the frame's pop-ups take the kit's look.
bool HasMenuLook(HWND frame);

// Called when a pop-up menu of a frame opens, after the frame's own enable
// and check updates: with look, its items become the kit's owner-drawn
// items; without, any of them go back to the system's drawing.
void PrepareMenu(HWND frame, HMENU popup, bool look, int flags);

// WM_MEASUREITEM and WM_DRAWITEM of owner-drawn menu items: false means the
// item is not the kit's and the window's default handling applies.
bool MeasureMenuEntry(HWND frame, MEASUREITEMSTRUCT* item);
bool PaintMenuEntry(HWND frame, DRAWITEMSTRUCT* item);

// Whether the kit draws the items of this menu; only then does WM_MENUCHAR
// go to FindMenuMnemonic, whose result is a WM_MENUCHAR answer: the item
// whose underlined letter the key is runs (or, when several share it, the
// next one is selected).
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

// The keyboard as a test drives it. Press and Type go through the message
// loop as a user's keys do: posted, then the loop run, so key downs pass
// the accelerators and reach the window that has them. Send hands keys
// straight to one window's procedure with nothing else run in between.
#pragma once

#include <windows.h>

#include <string>

namespace gui {

// Posts a key press (down and up) to the focused window, or to target.
void PostKey(UINT vk, HWND target = nullptr);
// A key press posted as PostKey does, then the loop run.
void PressKey(UINT vk, HWND target = nullptr);
void PressEnter(HWND target = nullptr);
// A key pressed with Ctrl held, as the loop sees it: Ctrl down in the
// keyboard state while the key goes down, to target, or else the focused
// window, or else the active one.
void PressWithCtrl(UINT vk, HWND target = nullptr);
// The characters the keyboard's translation gives for text, each posted
// to target (or to the window that has the focus when it comes) and the
// loop run after it, so a character that moves the focus moves the rest.
void Type(const std::string& text, HWND target = nullptr);

// A key down sent to window.
void SendKey(HWND window, UINT vk);
// Each character sent to edit after the key down of its key, as a window
// sees a key that is typed: the key down first, then its character.
void SendTyping(HWND edit, const std::string& text);
// All of edit's text selected and erased with Backspace.
void SendEraseAll(HWND edit);

}  // namespace gui

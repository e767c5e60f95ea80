// The one message box of the program: captioned with the application title,
// owned as a modal dialog is (ModalOwner). Tests replace the real box with a
// script.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace fw {

int ShowMessage(const std::string& text, UINT flags = MB_OK);

// Answers in place of the real box (text, caption, flags -> IDOK, IDYES, ...).
// An empty handler restores the real box.
using MessageBoxHandler = std::function<int(const std::string& text, const std::string& caption, UINT flags)>;
void SetMessageBoxHandler(MessageBoxHandler handler);

}  // namespace fw

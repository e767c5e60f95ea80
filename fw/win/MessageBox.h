// The one message box of the program: captioned with the application title,
// owned as a modal dialog is (ModalOwner). Tests replace the real box with a
// script.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace fw {

int ShowMessage(const std::string& text, UINT flags = MB_OK);

// While one exists, ShowMessage shows nothing and answers at once with the
// button that changes least (Cancel, No or OK): when Windows ends the
// session, no box can wait for an answer.
class UnattendedMessages {
public:
    UnattendedMessages();
    ~UnattendedMessages();
    UnattendedMessages(const UnattendedMessages&) = delete;
    UnattendedMessages& operator=(const UnattendedMessages&) = delete;
};
// The answer a box gets when nobody can answer it.
int LeastChangingAnswer(UINT flags);

// Answers in place of the real box (text, caption, flags -> IDOK, IDYES, ...).
// An empty handler restores the real box.
using MessageBoxHandler = std::function<int(const std::string& text, const std::string& caption, UINT flags)>;
void SetMessageBoxHandler(MessageBoxHandler handler);

}  // namespace fw

/*
 * Routes every message box through one place: it is answered at once while an UnattendedMessages
 * exists, otherwise by the test handler when one is set, else by the system box, and each is
 * counted as a modal loop.
 */
#include "fw/win/MessageBox.h"

#include "fw/win/App.h"
#include "fw/win/ModalGuard.h"
#include "fw/win/ModalOwner.h"

namespace fw {

namespace {
MessageBoxHandler& Handler()
{
    static MessageBoxHandler handler;
    return handler;
}
// A depth rather than a flag, so nested UnattendedMessages scopes keep the answers automatic until
// the outermost one ends.
int& Unattended()
{
    static int depth = 0;
    return depth;
}
}  // namespace

UnattendedMessages::UnattendedMessages() { ++Unattended(); }

UnattendedMessages::~UnattendedMessages() { --Unattended(); }

int LeastChangingAnswer(UINT flags)
{
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
        return IDCANCEL;
    case MB_YESNO:
        return IDNO;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    default:
        return IDOK;
    }
}

void SetMessageBoxHandler(MessageBoxHandler handler) { Handler() = std::move(handler); }

int ShowMessage(const std::string& text, UINT flags)
{
    if (Unattended() > 0)
        return LeastChangingAnswer(flags);
    // Counted for the handler's answer as well as the real box's.
    ModalLoop loop;
    const std::string& caption = App::Title();
    if (Handler()) {
        // A copy: the handler may replace itself while it answers.
        MessageBoxHandler handler = Handler();
        return handler(text, caption, flags);
    }
    return MessageBoxA(ModalOwner(), text.c_str(), caption.c_str(), flags);
}

}  // namespace fw

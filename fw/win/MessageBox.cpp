#include "fw/win/MessageBox.h"

#include "fw/win/App.h"
#include "fw/win/ModalOwner.h"

namespace fw {

namespace {
MessageBoxHandler& Handler()
{
    static MessageBoxHandler handler;
    return handler;
}
}  // namespace

void SetMessageBoxHandler(MessageBoxHandler handler) { Handler() = std::move(handler); }

int ShowMessage(const std::string& text, UINT flags)
{
    const std::string& caption = App::Title();
    if (Handler()) {
        // A copy: the handler may replace itself while it answers.
        MessageBoxHandler handler = Handler();
        return handler(text, caption, flags);
    }
    return MessageBoxA(ModalOwner(), text.c_str(), caption.c_str(), flags);
}

}  // namespace fw

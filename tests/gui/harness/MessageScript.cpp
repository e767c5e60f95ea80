/*
 * Answers the framework's message boxes from a script through its handler hook: a MessageScript
 * installs itself, records every box shown, compares each with the next expected text and returns
 * that entry's answer. Scripts nest through m_outer and g_current as dialog scripts do. With real
 * boxes on, the box is shown with MessageBoxA while a thread timer looks every 50 ms for a visible
 * dialog-class window with its caption, then runs whileShown and posts a click of the answer's
 * button to it.
 */
#include "tests/gui/harness/MessageScript.h"

#include <utility>

#include <gtest/gtest.h>

#include "fw/win/MessageBox.h"
#include "fw/win/ModalOwner.h"

namespace gui {

namespace {
MessageScript* g_current = nullptr;

// Fails the test yet still returns an answer, so an unexpected box never waits for a user.
int Unscripted(const std::string& text, const std::string&, UINT flags)
{
    ADD_FAILURE() << "unexpected message box: \"" << text << "\"";
    return MessageScript::CautiousAnswer(flags);
}

// The real box being answered: found among the thread's windows by its
// caption once it is up, its whileShown step run, then its button pressed.
struct RealBox {
    std::string caption;
    int answer = IDOK;
    std::function<void()> whileShown;
    HWND window = nullptr;
    bool answered = false;
};
// Non-null only while ShowRealBox is inside MessageBoxA; the timer callback reads it.
RealBox* g_realBox = nullptr;

BOOL CALLBACK FindRealBox(HWND hwnd, LPARAM)
{
    char className[16] = {};
    char text[256] = {};
    GetClassNameA(hwnd, className, sizeof className);
    GetWindowTextA(hwnd, text, sizeof text);
    if (lstrcmpA(className, "#32770") == 0 && IsWindowVisible(hwnd) && g_realBox->caption == text) {
        g_realBox->window = hwnd;
        // Returning FALSE ends the enumeration at the first match.
        return FALSE;
    }
    return TRUE;
}

void CALLBACK AnswerRealBox(HWND, UINT, UINT_PTR timer, DWORD)
{
    // With no box in progress or the box already answered, the timer ends itself, so a late tick
    // does nothing.
    if (g_realBox == nullptr || g_realBox->answered) {
        KillTimer(nullptr, timer);
        return;
    }
    EnumThreadWindows(GetCurrentThreadId(), &FindRealBox, 0);
    // The box is not up yet: the timer stays for the next tick.
    if (g_realBox->window == nullptr)
        return;
    // The timer is killed and the box marked answered before whileShown runs, so a whileShown that
    // pumps messages cannot answer the box a second time.
    KillTimer(nullptr, timer);
    g_realBox->answered = true;
    if (g_realBox->whileShown)
        g_realBox->whileShown();
    const int answer = g_realBox->answer;
    // Posted rather than sent: the box handles the click in its own loop after this callback has
    // returned.
    PostMessageA(g_realBox->window, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(g_realBox->window, answer)));
}

int ShowRealBox(const std::string& text, const std::string& caption, UINT flags, const ExpectedBox& expected)
{
    RealBox box{caption, expected.answer, expected.whileShown};
    g_realBox = &box;
    // A timer with no window: MessageBoxA's own modal loop dispatches its ticks to AnswerRealBox.
    SetTimer(nullptr, 0, 50, &AnswerRealBox);
    const int shown = MessageBoxA(fw::ModalOwner(), text.c_str(), caption.c_str(), flags);
    g_realBox = nullptr;
    EXPECT_TRUE(box.answered) << "the box was not found to be answered: \"" << text << "\"";
    return shown;
}
}  // namespace

int MessageScript::CautiousAnswer(UINT flags) { return fw::LeastChangingAnswer(flags); }

bool MessageScript::ShowingRealBox() { return g_realBox != nullptr; }

void MessageScript::InstallDefault() { fw::SetMessageBoxHandler(&Unscripted); }

MessageScript::MessageScript() : m_outer(g_current)
{
    g_current = this;
    fw::SetMessageBoxHandler([this](const std::string& text, const std::string& caption, UINT flags) {
        return Answer(text, caption, flags);
    });
}

MessageScript::MessageScript(std::initializer_list<ExpectedBox> boxes) : MessageScript()
{
    m_expected.assign(boxes.begin(), boxes.end());
}

MessageScript::~MessageScript()
{
    for (size_t i = m_next; i < m_expected.size(); ++i)
        ADD_FAILURE() << "expected message box never shown: \"" << m_expected[i].text << "\"";
    g_current = m_outer;
    if (m_outer != nullptr) {
        MessageScript* outer = m_outer;
        fw::SetMessageBoxHandler([outer](const std::string& text, const std::string& caption, UINT flags) {
            return outer->Answer(text, caption, flags);
        });
    } else {
        InstallDefault();
    }
}

void MessageScript::Expect(const std::string& text, int answer) { m_expected.push_back({text, answer, nullptr}); }

void MessageScript::Expect(ExpectedBox box) { m_expected.push_back(std::move(box)); }

int MessageScript::Answer(const std::string& text, const std::string& caption, UINT flags)
{
    m_shown.push_back({text, caption, flags});
    if (m_next >= m_expected.size())
        return Unscripted(text, caption, flags);
    // A copy, since whileShown or a real box's loop may add expectations and move the vector's
    // elements.
    const ExpectedBox expected = m_expected[m_next++];
    // m_next has already moved on, so the message counts boxes from 1.
    EXPECT_EQ(expected.text, text) << "message box " << m_next << " of the script";
    if (m_realBoxes)
        return ShowRealBox(text, caption, flags, expected);
    if (expected.whileShown)
        expected.whileShown();
    return expected.answer;
}

}  // namespace gui

#include "tests/gui/harness/MessageScript.h"

#include <gtest/gtest.h>

#include "fw/win/MessageBox.h"

namespace gui {

namespace {
MessageScript* g_current = nullptr;

int Unscripted(const std::string& text, const std::string&, UINT flags)
{
    ADD_FAILURE() << "unexpected message box: \"" << text << "\"";
    return MessageScript::CautiousAnswer(flags);
}
}  // namespace

int MessageScript::CautiousAnswer(UINT flags) { return fw::LeastChangingAnswer(flags); }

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

int MessageScript::Answer(const std::string& text, const std::string& caption, UINT flags)
{
    m_shown.push_back({text, caption, flags});
    if (m_next >= m_expected.size())
        return Unscripted(text, caption, flags);
    const ExpectedBox expected = m_expected[m_next++];
    EXPECT_EQ(expected.text, text) << "message box " << m_next << " of the script";
    if (expected.whileShown)
        expected.whileShown();
    return expected.answer;
}

}  // namespace gui

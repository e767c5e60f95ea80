// Scripted answers to fw::ShowMessage. A test lists the boxes it expects in
// order, each with its answer; a box nobody expected fails the test and is
// answered at once with its most cautious button (Cancel, No or OK), so the
// test never blocks. A script that ends with boxes still expected fails.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace gui {

struct ExpectedBox {
    // A constructor rather than an aggregate, so that a box without a
    // whileShown step is written {text, answer} without a warning.
    ExpectedBox(std::string expectedText, int expectedAnswer = IDOK, std::function<void()> duringBox = {})
        : text(std::move(expectedText)), answer(expectedAnswer), whileShown(std::move(duringBox))
    {
    }

    std::string text;
    int answer = IDOK;
    // Runs while the box is up, before it is answered: what a user or a
    // timer may do meanwhile.
    std::function<void()> whileShown;
};

struct ShownBox {
    std::string text;
    std::string caption;
    UINT flags = 0;
};

class MessageScript {
public:
    MessageScript();
    MessageScript(std::initializer_list<ExpectedBox> boxes);
    ~MessageScript();
    MessageScript(const MessageScript&) = delete;
    MessageScript& operator=(const MessageScript&) = delete;

    void Expect(const std::string& text, int answer = IDOK);
    void Expect(ExpectedBox box);
    // The expected boxes from now on are shown as the system's own message
    // boxes, owned as the program's are, and closed by the harness with
    // their answer: what a real box does to the activation and the focus
    // happens.
    void ShowRealBoxes() { m_realBoxes = true; }
    // Every box shown while the script was installed, expected or not.
    const std::vector<ShownBox>& Shown() const { return m_shown; }
    size_t Pending() const { return m_expected.size() - m_next; }

    // Whether the harness itself has a real box up (ShowRealBoxes): the
    // guard against boxes that bypass the seams lets that one be.
    static bool ShowingRealBox();

    // The answer a box gets when nothing expected it.
    static int CautiousAnswer(UINT flags);
    // Installed by the harness's main: any box outside a script fails.
    static void InstallDefault();

private:
    int Answer(const std::string& text, const std::string& caption, UINT flags);

    std::vector<ExpectedBox> m_expected;
    size_t m_next = 0;
    std::vector<ShownBox> m_shown;
    MessageScript* m_outer = nullptr;
    bool m_realBoxes = false;
};

}  // namespace gui

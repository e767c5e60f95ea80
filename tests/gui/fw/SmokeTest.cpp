/*
 * A smoke test of the dialog machinery: the scripted driver checks the text loaded into the
 * exchange dialog, saves a screenshot, puts 42 in the number field and presses OK, and the test
 * then expects IDOK, 42 in number and a non-empty screenshot path.
 */
#include "tests/gui/harness/Harness.h"

#include "fw/win/Dialog.h"
#include "tests/gui/fw/ids_fwtest.h"

namespace {

class ExchangeDialog : public fw::Dialog {
public:
    ExchangeDialog() : fw::Dialog(IDD_FWTEST_EXCHANGE) {}
    std::string text = "abc";
    int number = 7;

protected:
    void DoDataExchange(fw::DataExchange& dx) override {
        dx.Text(IDC_FWT_TEXT, text, 5);
        dx.Int(IDC_FWT_INT, number);
    }
};

TEST(Smoke, DialogRunsDriverAndEndsWithOk) {
    gui::DialogScript dialogs;
    std::string shot;
    dialogs.Expect(IDD_FWTEST_EXCHANGE, [&](fw::Dialog& d) {
        EXPECT_EQ("abc", gui::ItemText(d, IDC_FWT_TEXT));
        shot = gui::SaveWindowPng(d, "fw_exchange_dialog");
        gui::SetItemText(d, IDC_FWT_INT, "42");
        gui::Click(d, IDOK);
    });
    ExchangeDialog dlg;
    EXPECT_EQ(IDOK, dlg.DoModal());
    // The driver only changed the control, so number can hold 42 only if pressing OK carried the
    // controls back into the members.
    EXPECT_EQ(42, dlg.number);
    EXPECT_FALSE(shot.empty());
}

}  // namespace

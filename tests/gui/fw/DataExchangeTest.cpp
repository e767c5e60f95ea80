// The data exchange of a real modal dialog: each helper's values accepted
// or refused with the framework's exact message, focus and selection on the
// refused field, the exchange stopping there, notifications held back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fw/core/Format.h"
#include "fw/core/LocalTime.h"
#include "fw/win/Dialog.h"
#include "tests/gui/fw/ids_fwtest.h"
#include "tests/gui/harness/Harness.h"

namespace {

// A dialog whose exchange covers one field of each helper kind, so the tests can see what each
// helper writes and reads and where a refusal stops the sequence.
class ExchangeDialog : public fw::Dialog {
public:
    ExchangeDialog() : fw::Dialog(IDD_FWTEST_EXCHANGE) { }

    // These starting values are what the fill test expects in the controls, e.g. number 7 shows as
    // "7" and minutes 15 as "15".
    std::string text = "abc";
    int number = 7;
    int minutes = 15;
    int check = 0;
    int radio = 1;
    // The fill test expects year 2026, month 3 and day 14 in the picker; the time part is not
    // checked there.
    fw::LocalTime date{2026, 3, 14, 9, 30, 0};
    // Read by the last exchange call, so CheckCase can use it to tell whether an exchange ran to
    // the end.
    std::string last = "last";
    // NotificationsAreIgnoredWhileItRuns expects this to stay 0 through the fill in OnInitDialog
    // and through UpdateData(false).
    int textChanges = 0;  // EN_CHANGE of the text field seen by the dialog

protected:
    // The order matters because the exchange stops at the first refused field: fields listed
    // before it are stored and fields after it are left alone, as StopsAtTheFirstRefusedField
    // checks.
    void DoDataExchange(fw::DataExchange& dx) override
    {
        // On fill, the limit 5 is also set on the edit control (EM_GETLIMITTEXT reads 5). On save,
        // longer text is refused with "Enter no more than 5 characters."
        dx.Text(IDC_FWT_TEXT, text, 5);
        dx.Int(IDC_FWT_INT, number);
        // The range 1 to 60 is inclusive. Text that is not an integer gets the plain integer
        // message; an integer outside the range gets the range message.
        dx.IntRange(IDC_FWT_RANGE, minutes, 1, 60);
        dx.Check(IDC_FWT_CHECK, check);
        // Given the group's first button; the value is a zero-based index into the group, and -1
        // when no button is checked.
        dx.Radio(IDC_FWT_RADIO1, radio);
        dx.DateTime(IDC_FWT_DATE, date);
        dx.Text(IDC_FWT_LAST, last);
    }
    // Takes the text field's EN_CHANGE to count it and passes everything else to the base, so OK
    // and Cancel keep their default handling.
    bool OnCommand(UINT id, UINT code, HWND control) override
    {
        if (id == IDC_FWT_TEXT && code == EN_CHANGE) {
            ++textChanges;
            return true;
        }
        return fw::Dialog::OnCommand(id, code, control);
    }
};

// One row of a table-driven test of a text-entry field.
struct Case {
    // Placed into the control exactly as written, spaces included.
    const char* input;
    // Whether UpdateData(true) is expected to succeed.
    bool accepted;
    int value;            // for the numeric fields, when accepted
    const char* message;  // when refused
};

// Runs body inside the dialog, then cancels it.
void WithDialog(ExchangeDialog& dlg, const std::function<void(ExchangeDialog&)>& body)
{
    // The script hands the running dialog to the callback. Ending it with IDCANCEL there is what
    // lets DoModal return.
    gui::DialogScript dialogs;
    dialogs.Expect(IDD_FWTEST_EXCHANGE, [&](fw::Dialog& d) {
        // The cast is valid because the dialog that is running is dlg, an ExchangeDialog.
        body(static_cast<ExchangeDialog&>(d));
        d.EndDialog(IDCANCEL);
    });
    // DoModal returns only after the callback's EndDialog, so all of body's checks run against a
    // live dialog.
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
}

// One refused or accepted value of a text-entry field.
void CheckCase(ExchangeDialog& d, int id, const Case& c, const std::function<int()>& read)
{
    // Many inputs share one test, so each failure is labelled with the input that caused it.
    SCOPED_TRACE(std::string("input \"") + c.input + "\"");
    gui::SetItemText(d, id, c.input);
    // The control is changed and the member reset. Afterwards "changed" means the exchange reached
    // the last field, and "last" means it stopped earlier.
    gui::SetItemText(d, IDC_FWT_LAST, "changed");
    d.last = "last";
    // The script answers message boxes. For a refused input it expects exactly that message; for
    // an accepted one it expects none.
    gui::MessageScript boxes;
    if (!c.accepted)
        boxes.Expect(c.message);
    // true reads the controls into the members.
    const bool ok = d.UpdateData(true);
    EXPECT_EQ(c.accepted, ok);
    if (c.accepted) {
        // read is null for the text field; TextWithLimit compares d.text itself.
        if (read) {
            EXPECT_EQ(c.value, read());
        }
        EXPECT_EQ("changed", d.last);
        return;
    }
    // A refusal reports exactly once, then stops the exchange.
    ASSERT_EQ(1u, boxes.Shown().size());
    // An OK button with the exclamation icon.
    EXPECT_EQ(UINT(MB_OK | MB_ICONEXCLAMATION), boxes.Shown()[0].flags);
    EXPECT_EQ("LorvoCal", boxes.Shown()[0].caption);
    // The refused field has the focus with all its text selected, and the
    // fields after it were not read.
    EXPECT_EQ(id, gui::FocusedId());
    // The selection is given as start and end. For the input "abcdef" it must be 0 and 6, which
    // means the whole text is selected.
    const std::pair<int, int> sel = gui::EditSelection(d, id);
    EXPECT_EQ(0, sel.first);
    EXPECT_EQ(static_cast<int>(std::string(c.input).size()), sel.second);
    // "last" being untouched shows that the fields after the refused one were not read.
    EXPECT_EQ("last", d.last);
}

TEST(DataExchange, FillPutsEveryValueIntoItsControl)
{
    ExchangeDialog dlg;
    // Any non-zero value shows the box as checked.
    dlg.check = 5;  // any non-zero shows checked
    // A zero-based index, so 2 checks only the third button.
    dlg.radio = 2;
    std::string shot;
    WithDialog(dlg, [&](ExchangeDialog& d) {
        EXPECT_EQ("abc", gui::ItemText(d, IDC_FWT_TEXT));
        // The limit passed to Text was applied to the control during the fill.
        EXPECT_EQ(5, SendMessageA(d.Item(IDC_FWT_TEXT), EM_GETLIMITTEXT, 0, 0));
        EXPECT_EQ("7", gui::ItemText(d, IDC_FWT_INT));
        EXPECT_EQ("15", gui::ItemText(d, IDC_FWT_RANGE));
        EXPECT_TRUE(gui::IsChecked(d, IDC_FWT_CHECK));
        EXPECT_FALSE(gui::IsChecked(d, IDC_FWT_RADIO1));
        EXPECT_FALSE(gui::IsChecked(d, IDC_FWT_RADIO2));
        EXPECT_TRUE(gui::IsChecked(d, IDC_FWT_RADIO3));
        const SYSTEMTIME st = gui::PickerTime(d, IDC_FWT_DATE);
        EXPECT_EQ(2026, st.wYear);
        EXPECT_EQ(3, st.wMonth);
        EXPECT_EQ(14, st.wDay);
        // The test only requires a non-empty string back from the snapshot.
        shot = gui::SaveWindowPng(d, "fw_exchange_filled");
    });
    EXPECT_FALSE(shot.empty());
}

TEST(DataExchange, TextWithLimit)
{
    // The empty text and exactly 5 characters pass. "  x  " counts its spaces toward the limit and
    // keeps them. Six or more characters are refused.
    const std::vector<Case> cases = {
        {"", true, 0, nullptr},
        {"abcde", true, 0, nullptr},
        {"  x  ", true, 0, nullptr},
        {"abcdef", false, 0, "Enter no more than 5 characters."},
        {"a very long text", false, 0, "Enter no more than 5 characters."},
    };
    ExchangeDialog dlg;
    WithDialog(dlg, [&](ExchangeDialog& d) {
        // The control's own limit stops typing, not a program setting the
        // text, so the save check is what refuses.
        for (const Case& c : cases) {
            CheckCase(d, IDC_FWT_TEXT, c, nullptr);
            if (c.accepted) {
                // Stored verbatim, with leading and trailing spaces kept.
                EXPECT_EQ(c.input, d.text);
            }
        }
    });
}

TEST(DataExchange, Integer)
{
    // The whole int range is accepted, with surrounding spaces and a sign. Empty text, trailing
    // junk, decimals, a lone sign, and one past INT_MAX ("2147483648") are refused.
    const std::vector<Case> cases = {
        {"42", true, 42, nullptr},
        {"-7", true, -7, nullptr},
        {" 12 ", true, 12, nullptr},
        {"0", true, 0, nullptr},
        {"2147483647", true, 2147483647, nullptr},
        {"-2147483648", true, -2147483647 - 1, nullptr},
        {"", false, 0, "Enter an integer."},
        {"abc", false, 0, "Enter an integer."},
        {"12x", false, 0, "Enter an integer."},
        {"1.5", false, 0, "Enter an integer."},
        {"-", false, 0, "Enter an integer."},
        {"2147483648", false, 0, "Enter an integer."},
        {"99999999999999999999", false, 0, "Enter an integer."},
    };
    ExchangeDialog dlg;
    WithDialog(dlg, [&](ExchangeDialog& d) {
        for (const Case& c : cases) {
            // A sentinel set before each case, so a refused input that wrote the member would show
            // up as a changed value.
            d.number = 1234;
            CheckCase(d, IDC_FWT_INT, c, [&] { return d.number; });
            if (!c.accepted) {
                EXPECT_EQ(1234, d.number) << "a refused value is not stored";
            }
        }
    });
}

TEST(DataExchange, IntegerRange)
{
    const char* between = "Enter an integer between 1 and 60.";
    // Both ends of the range pass. "99999999999" overflows int yet gets the range message, not the
    // integer message. Empty text and "ten" get the integer message.
    const std::vector<Case> cases = {
        {"1", true, 1, nullptr},
        {"60", true, 60, nullptr},
        {"30", true, 30, nullptr},
        {"0", false, 0, between},
        {"61", false, 0, between},
        {"-5", false, 0, between},
        {"99999999999", false, 0, between},
        {"", false, 0, "Enter an integer."},
        {"ten", false, 0, "Enter an integer."},
    };
    ExchangeDialog dlg;
    WithDialog(dlg, [&](ExchangeDialog& d) {
        for (const Case& c : cases)
            CheckCase(d, IDC_FWT_RANGE, c, [&] { return d.minutes; });
    });
}

TEST(DataExchange, CheckBoxShowsAnyNonZeroAndReadsZeroOrOne)
{
    // Local to this test: value is what the member holds before the fill, and shown is whether the
    // box must then appear checked.
    struct CheckCase {
        int value;
        bool shown;
    };
    const CheckCase cases[] = {{0, false}, {1, true}, {2, true}, {-1, true}};
    ExchangeDialog dlg;
    WithDialog(dlg, [&](ExchangeDialog& d) {
        for (const CheckCase& c : cases) {
            d.check = c.value;
            // A fill and read-back. Reading turns any non-zero value into 1, e.g. -1 shows as
            // checked and reads back as 1.
            ASSERT_TRUE(d.UpdateData(false));
            EXPECT_EQ(c.shown, gui::IsChecked(d, IDC_FWT_CHECK)) << c.value;
            ASSERT_TRUE(d.UpdateData(true));
            EXPECT_EQ(c.shown ? 1 : 0, d.check) << c.value;
        }
    });
}

TEST(DataExchange, RadioGroupIndex)
{
    ExchangeDialog dlg;
    WithDialog(dlg, [&](ExchangeDialog& d) {
        const int ids[] = {IDC_FWT_RADIO1, IDC_FWT_RADIO2, IDC_FWT_RADIO3};
        // -1 and 3 lie outside the three buttons, so none of them may be checked.
        for (int value : {0, 1, 2, -1, 3}) {
            d.radio = value;
            ASSERT_TRUE(d.UpdateData(false));
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(i == value, gui::IsChecked(d, ids[i])) << value;
            // A sentinel that reading must overwrite; with no button checked the read gives -1.
            d.radio = 99;
            ASSERT_TRUE(d.UpdateData(true));
            EXPECT_EQ(value >= 0 && value < 3 ? value : -1, d.radio) << "none checked reads -1";
        }
        // A click checks one button of the group: the group ends at the
        // date picker, which has WS_GROUP.
        gui::Click(d, IDC_FWT_RADIO2);
        ASSERT_TRUE(d.UpdateData(true));
        EXPECT_EQ(1, d.radio);
    });
}

TEST(DataExchange, DateTimePickerAndTheTimeType)
{
    ExchangeDialog dlg;
    WithDialog(dlg, [&](ExchangeDialog& d) {
        // Zero-initialised, so seconds and milliseconds are 0.
        SYSTEMTIME st{};
        st.wYear = 2024;
        st.wMonth = 2;
        // 29 February 2024, a leap day.
        st.wDay = 29;
        st.wHour = 18;
        st.wMinute = 45;
        gui::SetPickerTime(d, IDC_FWT_DATE, st);
        ASSERT_TRUE(d.UpdateData(true));
        EXPECT_EQ(2024, d.date.Year());
        EXPECT_EQ(2, d.date.Month());
        EXPECT_EQ(29, d.date.Day());
        EXPECT_EQ(18, d.date.Hour());
        EXPECT_EQ(45, d.date.Minute());
        // The picker cannot leave the type's range.
        st.wYear = 1960;
        gui::SetPickerTime(d, IDC_FWT_DATE, st);
        EXPECT_GE(gui::PickerTime(d, IDC_FWT_DATE).wYear, 1970);
        EXPECT_TRUE(d.UpdateData(true));
        st.wYear = 2050;
        gui::SetPickerTime(d, IDC_FWT_DATE, st);
        EXPECT_LE(gui::PickerTime(d, IDC_FWT_DATE).wYear, 2038);
        EXPECT_TRUE(d.UpdateData(true));
    });
}

TEST(DataExchange, StopsAtTheFirstRefusedField)
{
    ExchangeDialog dlg;
    WithDialog(dlg, [&](ExchangeDialog& d) {
        // Two bad fields: only the first is reported; the valid text before
        // it is stored, the fields after it are not.
        gui::SetItemText(d, IDC_FWT_TEXT, "new");
        gui::SetItemText(d, IDC_FWT_INT, "x");
        gui::SetItemText(d, IDC_FWT_RANGE, "500");
        gui::Click(d, IDC_FWT_CHECK);
        gui::SetItemText(d, IDC_FWT_LAST, "changed");
        // Only the integer message is expected. A second box, such as the range message for 500,
        // would not match the script.
        gui::MessageScript boxes{{"Enter an integer."}};
        EXPECT_FALSE(d.UpdateData(true));
        EXPECT_EQ("new", d.text);
        // 7 and 15 are the starting values, left unchanged.
        EXPECT_EQ(7, d.number);
        EXPECT_EQ(15, d.minutes);
        // The click would have stored 1 if the check box had been read.
        EXPECT_EQ(0, d.check);
        EXPECT_EQ("last", d.last);
        EXPECT_EQ(IDC_FWT_INT, gui::FocusedId());
    });
}

TEST(DataExchange, OkRefusesAndStaysOpenThenAccepts)
{
    ExchangeDialog dlg;
    gui::DialogScript dialogs;
    // Expects the range message once, for the first OK only.
    gui::MessageScript boxes{{"Enter an integer between 1 and 60."}};
    dialogs.Expect(IDD_FWTEST_EXCHANGE, [&](fw::Dialog& d) {
        gui::SetItemText(d, IDC_FWT_RANGE, "0");
        // OK runs the saving exchange. "0" is outside 1 to 60, so it is refused and the dialog
        // stays open.
        gui::Click(d, IDOK);
        EXPECT_TRUE(IsWindowVisible(d)) << "a refused OK keeps the dialog open";
        gui::SetItemText(d, IDC_FWT_RANGE, "45");
        // "45" is accepted, so this OK ends the dialog with IDOK and stores 45.
        gui::Click(d, IDOK);
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(45, dlg.minutes);
}

TEST(DataExchange, NotificationsAreIgnoredWhileItRuns)
{
    ExchangeDialog dlg;
    WithDialog(dlg, [&](ExchangeDialog& d) {
        // Filling set the text (EN_CHANGE) during OnInitDialog.
        EXPECT_EQ(0, d.textChanges);
        d.text = "zz";
        // Filling "zz" changes the text again without reaching the counter.
        ASSERT_TRUE(d.UpdateData(false));
        EXPECT_EQ(0, d.textChanges);
        // The exchange flag is cleared once UpdateData returns.
        EXPECT_FALSE(d.InExchange());
        gui::SetItemText(d, IDC_FWT_TEXT, "typed");
        EXPECT_EQ(1, d.textChanges) << "outside an exchange the dialog hears its controls";
    });
}

}  // namespace

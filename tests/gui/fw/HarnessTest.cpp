// The harness itself: scripted message boxes, dialog drivers, seams, PNG.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fw/win/Dialog.h"
#include "fw/win/MessageBox.h"
#include "fw/win/Seams.h"
#include "tests/gui/fw/ids_fwtest.h"
#include "tests/gui/harness/Harness.h"

namespace {

TEST(MessageScript, AnswersTheExpectedBoxesInOrder)
{
    // Each entry gives the text a box must show and the answer it returns, and the boxes must come
    // in this order.
    gui::MessageScript boxes{{"Save changes?", IDNO}, {"Done.", IDOK}};
    EXPECT_EQ(IDNO, fw::ShowMessage("Save changes?", MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(IDOK, fw::ShowMessage("Done."));
    ASSERT_EQ(2u, boxes.Shown().size());
    // The caption comes from ShowMessage itself, not from the caller.
    EXPECT_EQ("LorvoCal", boxes.Shown()[0].caption);
    EXPECT_EQ(UINT(MB_YESNO | MB_ICONQUESTION), boxes.Shown()[0].flags);
    // Pending counts scripted boxes not yet shown. At zero the script has nothing to report when
    // it is destroyed.
    EXPECT_EQ(0u, boxes.Pending());
}

TEST(MessageScript, AnUnexpectedBoxFailsAndIsAnsweredCautiously)
{
    struct Case {
        UINT flags;
        int answer;
    } cases[] = {{MB_OK, IDOK}, {MB_YESNO, IDNO}, {MB_OKCANCEL, IDCANCEL}, {MB_YESNOCANCEL, IDCANCEL}};
    for (const Case& c : cases) {
        int answer = 0;
        // The first call runs with no script installed and the second inside an empty one. Both
        // must fail the test without stopping it and still return the cautious answer.
        EXPECT_NONFATAL_FAILURE(answer = fw::ShowMessage("surprise", c.flags), "unexpected message box: \"surprise\"");
        EXPECT_EQ(c.answer, answer);
        gui::MessageScript boxes;
        EXPECT_NONFATAL_FAILURE(answer = fw::ShowMessage("inside", c.flags), "unexpected message box");
        EXPECT_EQ(c.answer, answer);
    }
}

TEST(MessageScript, ABoxWithOtherTextAndBoxesNeverShownFail)
{
    // The lambda scope makes the script's destructor run inside EXPECT_NONFATAL_FAILURE, so the
    // failure it reports is caught there.
    auto mismatch = [] {
        gui::MessageScript boxes{{"expected text", IDYES}};
        EXPECT_EQ(IDYES, fw::ShowMessage("other text", MB_YESNO)) << "the script's answer still applies";
    };
    EXPECT_NONFATAL_FAILURE(mismatch(), "other text");
    // A script whose box never appears fails when it is destroyed, naming the missing text.
    EXPECT_NONFATAL_FAILURE({ gui::MessageScript boxes{{"never shown"}}; }, "never shown");
}

TEST(MessageScript, NestedScriptsGiveBackTheOuterOne)
{
    // An entry with text only; the box it matches below answers IDOK.
    gui::MessageScript outer{{"outer"}};
    {
        // While the inner script lives it takes the boxes. Its end must reinstate the outer
        // script, or the later box would go unmatched.
        gui::MessageScript inner{{"inner", IDRETRY}};
        EXPECT_EQ(IDRETRY, fw::ShowMessage("inner", MB_RETRYCANCEL));
    }
    EXPECT_EQ(IDOK, fw::ShowMessage("outer"));
}

TEST(Harness, ARealMessageBoxOutsideTheSeamsFailsAndIsClosed)
{
    int answer = 0;
    // MessageBoxA bypasses ShowMessage, so the harness must notice the real box, fail with its
    // caption and close it with Cancel rather than leave the test waiting.
    EXPECT_NONFATAL_FAILURE(answer = MessageBoxA(nullptr, "bypass", "raw", MB_OKCANCEL), "outside the seams: \"raw\"");
    EXPECT_EQ(IDCANCEL, answer);
}

class KeysDialog : public fw::Dialog {
public:
    KeysDialog() : fw::Dialog(IDD_FWTEST_KEYS) { }
};

TEST(DialogScript, AnUnexpectedDialogFailsAndIsCancelled)
{
    INT_PTR result = 0;
    KeysDialog dlg;
    // The failure text carries the dialog's resource id, and an unexpected dialog still returns
    // IDCANCEL.
    EXPECT_NONFATAL_FAILURE(result = dlg.DoModal(), "unexpected dialog 30003");
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_NONFATAL_FAILURE(
        {
            gui::DialogScript dialogs;
            dialogs.Expect(IDD_FWTEST_IDS, [](fw::Dialog& d) { d.EndDialog(IDOK); });
            KeysDialog other;
            result = other.DoModal();
        },
        "dialog 30003 opened where 30002 was expected");
    EXPECT_EQ(IDCANCEL, result);
    // An expectation still unmet fails when the script is destroyed.
    EXPECT_NONFATAL_FAILURE(
        {
            gui::DialogScript dialogs;
            dialogs.Expect(IDD_FWTEST_IDS, [](fw::Dialog&) {});
        },
        "never opened");
}

TEST(DialogScript, ADriverCanRunABoxAndANestedDialog)
{
    // Expectations are used in order. The first driver handles the outer dialog, and the nested
    // dialog it opens takes the second, whose IDIGNORE comes back as nestedResult.
    gui::DialogScript dialogs;
    gui::MessageScript boxes{{"from the driver", IDYES}};
    int nestedResult = 0;
    dialogs.Expect(IDD_FWTEST_KEYS, [&](fw::Dialog& d) {
        EXPECT_EQ(IDYES, fw::ShowMessage("from the driver", MB_YESNO));
        KeysDialog nested;
        nestedResult = static_cast<int>(nested.DoModal(d));
        // The driver ends the dialog itself, and the value it passes becomes DoModal's result.
        d.EndDialog(IDOK);
    });
    dialogs.Expect(IDD_FWTEST_KEYS, [](fw::Dialog& d) { d.EndDialog(IDIGNORE); });
    KeysDialog dlg;
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(IDIGNORE, nestedResult);
}

TEST(Seams, ScriptedAnswersAndRecordedCalls)
{
    // While seams lives it answers the seam calls. Each queued answer serves the next call of its
    // kind, and every call is recorded in calls.
    gui::ScriptedSeams seams;
    seams.colors.push_back({true, RGB(1, 2, 3)});
    seams.openFiles.push_back({false, ""});
    COLORREF color = 0;
    COLORREF custom[16] = {};
    // The last custom colour is set so the test can see the array reach lastCustomColors.
    custom[15] = RGB(9, 9, 9);
    EXPECT_TRUE(fw::GetSeams().PickColor(nullptr, color, custom));
    EXPECT_EQ(RGB(1, 2, 3), color);
    EXPECT_EQ(RGB(9, 9, 9), seams.lastCustomColors[15]);
    std::string path = "keep";
    EXPECT_FALSE(fw::GetSeams().PickOpenFile(nullptr, "Data (*.bin)|*.bin|", path));
    EXPECT_EQ("keep", path) << "a cancelled dialog leaves the path alone";
    // Results above 32 mean success, as with ShellExecute.
    EXPECT_GT(fw::GetSeams().ShellOpen(nullptr, "open", "http://example.invalid/", ""), 32);
    EXPECT_TRUE(fw::GetSeams().PlayWave("C:\\a.wav", 1));
    EXPECT_TRUE(fw::GetSeams().Beep(MB_ICONEXCLAMATION));
    LOGFONTA lf{};
    // PickFont has no scripted answer, so the call fails the test and returns false.
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(fw::GetSeams().PickFont(nullptr, lf)), "unexpected PickFont call");
    // There are six records: PickColor, PickOpenFile, ShellOpen, PlayWave, Beep and the unscripted
    // PickFont, so calls[1] is PickOpenFile.
    ASSERT_EQ(6u, seams.calls.size());
    EXPECT_EQ("Data (*.bin)|*.bin|", seams.calls[1].text);
    EXPECT_EQ("http://example.invalid/", seams.CallsOf("ShellOpen").at(0).text);
    // The recorded detail is the verb, a bar, then the empty parameters argument.
    EXPECT_EQ("open|", seams.CallsOf("ShellOpen").at(0).detail);
    EXPECT_EQ(UINT(CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT), seams.CallsOf("PickFont").at(0).flags);
}

TEST(Seams, FileDialogFilterTurnsBarsIntoNuls)
{
    // Each bar becomes a NUL and two NULs are appended. The 12-character first input gives 14
    // bytes, ending in three NULs because its last bar became one, and the 5-character second
    // gives 7. The explicit lengths keep the embedded NULs in the expected strings.
    EXPECT_EQ(std::string("A\0*.a\0B\0*.b\0\0", 14), fw::FileDialogFilter("A|*.a|B|*.b|"));
    EXPECT_EQ(std::string("A\0*.a\0\0", 7), fw::FileDialogFilter("A|*.a"));
}

TEST(Png, ChecksumsAndFileLayout)
{
    const std::string check = "123456789";
    // Both checksums are compared with known results for fixed inputs.
    EXPECT_EQ(0xCBF43926u, gui::Crc32(reinterpret_cast<const uint8_t*>(check.data()), check.size()));
    const std::string wiki = "Wikipedia";
    EXPECT_EQ(0x11E60398u, gui::Adler32(reinterpret_cast<const uint8_t*>(wiki.data()), wiki.size()));
    // Larger than one stored block, so the stream splits.
    const int w = 200, h = 200;
    // 200 x 200 x 3 = 120000 bytes of one grey value. Because stored blocks are not compressed,
    // the encoded file ends up larger.
    std::vector<uint8_t> rgb(static_cast<size_t>(w * h * 3), 0x7F);
    const std::vector<uint8_t> png = gui::EncodePng(w, h, rgb);
    ASSERT_GT(png.size(), rgb.size());
    // The offsets follow the PNG layout: an 8-byte signature, then IHDR's length at 8 to 11 and
    // its type at 12 to 15. IEND comes last, with only its 4-byte CRC after it.
    EXPECT_EQ(0x89, png[0]);
    EXPECT_EQ('P', png[1]);
    EXPECT_EQ(std::string("IHDR"), std::string(png.begin() + 12, png.begin() + 16));
    EXPECT_EQ(std::string("IEND"), std::string(png.end() - 8, png.end() - 4));
}

// Does nothing. The timer exists only to put messages in the queue while PumpUntil runs.
void CALLBACK IgnoreTimer(HWND, UINT, UINT_PTR, DWORD) { }

TEST(Pump, UntilAConditionOrTheTimeout)
{
    int ticks = 0;
    HWND hwnd = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    // A posted WM_NULL means a message is already waiting when the pump starts.
    PostMessageA(hwnd, WM_NULL, 0, 0);
    const UINT_PTR id = SetTimer(nullptr, 0, 10, &IgnoreTimer);
    // The condition counts its own checks. Returning true on the third must end the pump long
    // before the 2000 ms timeout.
    EXPECT_TRUE(gui::PumpUntil([&] { return ++ticks >= 3; }, 2000));
    const DWORD start = GetTickCount();
    EXPECT_FALSE(gui::PumpUntil([] { return false; }, 100));
    // A condition that never holds must keep PumpUntil running for about the whole 100 ms before
    // it returns false. 90 leaves room for GetTickCount's coarse resolution.
    EXPECT_GE(GetTickCount() - start, 90u);
    KillTimer(nullptr, id);
    DestroyWindow(hwnd);
}

}  // namespace

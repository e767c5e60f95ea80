// The dialogs' one look, the background chooser and the about box.
#include <string>

#include "res/resource.h"
#include "shell/AboutDialog.h"
#include "store/SettingsRecord.h"
#include "tests/gui/harness/Harness.h"
#include "tests/gui/shell_main/ShellMainFixture.h"
#include "ui/DialogLook.h"

namespace {

// The question asked when an image is already shown. The message scripts below match it word for
// word, so the text here must stay equal to the program's.
const char kChooseQuestion[] = "Select a new image - press Yes.\nRemove the current image - press No.";

TEST(DialogLook, BlueTextOnWhiteWithOneSharedBrush)
{
    HDC dc = CreateCompatibleDC(nullptr);
    // These colours differ from the expected ones, so the checks show that DialogCtlColor set both
    // the text and the background colour.
    SetTextColor(dc, RGB(1, 2, 3));
    SetBkColor(dc, RGB(4, 5, 6));
    HBRUSH first = DialogCtlColor(dc, nullptr);
    EXPECT_EQ(GetTextColor(dc), RGB(46, 34, 255));
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    LOGBRUSH lb = {};
    // GetObjectA returns the number of bytes it filled, so a full LOGBRUSH means the returned
    // handle is a live brush.
    ASSERT_EQ(GetObjectA(first, sizeof lb, &lb), static_cast<int>(sizeof lb));
    EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_SOLID));
    EXPECT_EQ(lb.lbColor, RGB(255, 255, 255));
    // A second call gives back the same handle, so the brush is shared rather than made per call,
    // and the test never deletes it.
    EXPECT_EQ(DialogCtlColor(dc, nullptr), first);
    DeleteDC(dc);
}

// Each test starts with a 2x2 grey bitmap file on disk and with "old.bmp" and "planner.bmp" stored
// as the month and planner paths. A test can then tell which path a choice wrote and which it left
// alone.
class BackgroundChooser : public shelltest::ShellMainTest {
protected:
    void SetUp() override
    {
        ShellMainTest::SetUp();
        m_bitmapPath = DataPath("back.bmp");
        shelltest::WriteBitmapFile(m_bitmapPath, 2, 2, RGB(0x7f, 0x7f, 0x7f));
        store::SetSettingsText(store::TheSettings().MonthBackgroundPath, "old.bmp");
        store::SetSettingsText(store::TheSettings().PlannerBackgroundPath, "planner.bmp");
    }
    // A 1x1 monochrome bitmap that stands for the image now shown. Tests that expect it back
    // delete it themselves.
    static HBITMAP SomeBitmap() { return CreateBitmap(1, 1, 1, 1, nullptr); }
    std::string MonthPath() const { return store::TheSettings().MonthBackgroundPath; }

    std::string m_bitmapPath;
};

TEST_F(BackgroundChooser, WithoutAnImageTheFileDialogOpensAtOnce)
{
    // The script is empty, so no message box may appear: with no current image the queued file
    // dialog answer is taken at once.
    gui::MessageScript noQuestion;
    m_seams.openFiles.push_back({true, m_bitmapPath});
    HBITMAP chosen = SelectBackgroundImage(false, nullptr);
    EXPECT_NE(chosen, nullptr);
    EXPECT_EQ(MonthPath(), m_bitmapPath);
    EXPECT_STREQ(store::TheSettings().PlannerBackgroundPath, "planner.bmp");
    auto calls = m_seams.CallsOf("PickOpenFile");
    ASSERT_EQ(calls.size(), 1u);
    // The file dialog is asked to accept only files that exist.
    EXPECT_EQ(calls[0].flags & OFN_FILEMUSTEXIST, static_cast<DWORD>(OFN_FILEMUSTEXIST));
    DeleteObject(chosen);
}

TEST_F(BackgroundChooser, AnswersToTheQuestion)
{
    {
        // Cancel: image and path stay.
        gui::MessageScript script{{kChooseQuestion, IDCANCEL}};
        HBITMAP current = SomeBitmap();
        EXPECT_EQ(SelectBackgroundImage(false, current), current);
        EXPECT_EQ(MonthPath(), "old.bmp");
        DeleteObject(current);
    }
    {
        // No: the image goes, and "none" is remembered.
        gui::MessageScript script{{kChooseQuestion, IDNO}};
        EXPECT_EQ(SelectBackgroundImage(false, SomeBitmap()), nullptr);
        EXPECT_EQ(MonthPath(), "none");
    }
    {
        // Yes, then Cancel in the file dialog: nothing changes.
        gui::MessageScript script{{kChooseQuestion, IDYES}};
        // An answer of {false, ""} plays the user cancelling the file dialog; {true, path} plays
        // picking that file.
        m_seams.openFiles.push_back({false, ""});
        HBITMAP current = SomeBitmap();
        // A first argument of true selects the planner's background, so the planner path is
        // checked here instead of the month path.
        EXPECT_EQ(SelectBackgroundImage(true, current), current);
        EXPECT_STREQ(store::TheSettings().PlannerBackgroundPath, "planner.bmp");
        DeleteObject(current);
    }
    {
        // Yes, then a file: the planner's path and the new image.
        gui::MessageScript script{{kChooseQuestion, IDYES}};
        m_seams.openFiles.push_back({true, m_bitmapPath});
        HBITMAP chosen = SelectBackgroundImage(true, SomeBitmap());
        EXPECT_NE(chosen, nullptr);
        EXPECT_EQ(std::string(store::TheSettings().PlannerBackgroundPath), m_bitmapPath);
        DeleteObject(chosen);
    }
}

TEST_F(BackgroundChooser, FileThatIsNoBitmapKeepsItsPathButShowsNothing)
{
    // A file named .bmp that holds text: its path is stored as chosen, but no bitmap comes from
    // it, so nullptr is returned.
    std::string notBitmap = DataPath("notes.bmp");
    shelltest::WriteFileBytes(notBitmap, "not a bitmap");
    m_seams.openFiles.push_back({true, notBitmap});
    EXPECT_EQ(SelectBackgroundImage(false, nullptr), nullptr);
    EXPECT_EQ(MonthPath(), notBitmap);
}

TEST_F(BackgroundChooser, PathTooLongForItsFieldIsRefused)
{
    // 3 characters of "C:\" plus 250 letters plus 6 of "\b.bmp" make 259, over the 255 the field
    // takes.
    std::string longPath = "C:\\" + std::string(250, 'a') + "\\b.bmp";
    ASSERT_GT(longPath.size(), 255u);
    gui::MessageScript script;
    script.Expect("The path of this image is too long (more than 255 characters).\n"
                  "Please choose an image with a shorter path.");
    m_seams.openFiles.push_back({true, longPath});
    EXPECT_EQ(SelectBackgroundImage(false, nullptr), nullptr);
    EXPECT_EQ(MonthPath(), "old.bmp");

    // With an image shown, the image stays too.
    script.Expect(kChooseQuestion, IDYES);
    script.Expect("The path of this image is too long (more than 255 characters).\n"
                  "Please choose an image with a shorter path.");
    m_seams.openFiles.push_back({true, longPath});
    HBITMAP current = SomeBitmap();
    EXPECT_EQ(SelectBackgroundImage(false, current), current);
    EXPECT_EQ(MonthPath(), "old.bmp");
    DeleteObject(current);

    // Exactly 255 characters fit.
    std::string fits = "C:\\" + std::string(255 - 9, 'c') + "\\x.bmp";
    ASSERT_EQ(fits.size(), 255u);
    m_seams.openFiles.push_back({true, fits});
    SelectBackgroundImage(false, nullptr);
    EXPECT_EQ(MonthPath(), fits);
}

TEST_F(BackgroundChooser, FileDialogBelongsToTheActiveWindow)
{
    ASSERT_NE(StartFrame(), nullptr);
    // Activating the frame gives a real window to compare the file dialog's owner against, instead
    // of nullptr.
    SetActiveWindow(m_frame->Handle());
    HWND active = GetActiveWindow();
    m_seams.openFiles.push_back({false, ""});
    SelectBackgroundImage(false, nullptr);
    auto calls = m_seams.CallsOf("PickOpenFile");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].owner, active);
    EXPECT_NE(calls[0].owner, nullptr);
}

TEST(AboutBox, ShowsTheNameAndOpensTheUpdatePage)
{
    gui::ScriptedSeams seams;
    gui::DialogScript dialogs;
    bool driven = false;
    // The callback runs while the modal dialog is up. The driven flag proves it ran, since
    // otherwise none of the checks inside would have run.
    dialogs.Expect(IDD_ABOUTBOX, [&](fw::Dialog& d) {
        driven = true;
        char caption[64] = {};
        GetWindowTextA(d.Handle(), caption, sizeof caption);
        EXPECT_STREQ(caption, "About LorvoCal");
        EXPECT_EQ(gui::ItemText(d.Handle(), IDC_ABOUT_NAME), "Lorvo Calendar & Day Planner");
        EXPECT_EQ(gui::ItemText(d.Handle(), IDC_ABOUT_CHECK_UPDATE), "Check for update online");
        EXPECT_NE(SendMessageA(d.Handle(), WM_GETICON, ICON_SMALL, 0), 0);
        LONG_PTR ex = GetWindowLongPtrA(d.Handle(), GWL_EXSTYLE);
        EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);
        EXPECT_TRUE(ex & WS_EX_CLIENTEDGE);

        // The label is coloured through the dialog look.
        HDC dc = GetDC(d.Handle());
        HWND label = GetDlgItem(d.Handle(), IDC_ABOUT_NAME);
        // Sending WM_CTLCOLORSTATIC for the name label must give the same brush and text colour
        // that DialogCtlColor gives, which shows the dialog colours its controls through it.
        auto brush = reinterpret_cast<HBRUSH>(
            SendMessageA(d.Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label)));
        EXPECT_EQ(brush, DialogCtlColor(dc, label));
        EXPECT_EQ(GetTextColor(dc), RGB(46, 34, 255));
        ReleaseDC(d.Handle(), dc);

        // The update button leaves the dialog open, so the test ends it with IDCANCEL, which
        // DoModal then returns.
        gui::Click(d.Handle(), IDC_ABOUT_CHECK_UPDATE);
        EXPECT_TRUE(IsWindow(d.Handle())) << "the update button leaves the dialog open";
        d.EndDialog(IDCANCEL);
    });
    CAboutDlg about;
    EXPECT_EQ(about.DoModal(), IDCANCEL);
    EXPECT_TRUE(driven);
    // The seams record the single ShellOpen call the button made, with the update page address as
    // its text.
    auto opens = seams.CallsOf("ShellOpen");
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].text, kUpdatePageAddress);
}

}  // namespace

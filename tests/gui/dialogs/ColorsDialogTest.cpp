// The Colors dialog through File > Preferences > Colors of the real main
// window; the standard colour dialog answers through the scripted seams.
#include <functional>

#include "res/resource.h"
#include "shell/MyColorDialog.h"
#include "store/ColourSet.h"
#include "store/SettingsRecord.h"
#include "tests/gui/dialogs/DialogsFixture.h"
#include "tests/gui/harness/Harness.h"

namespace {

using store::SettingsRecord;

// Eight colours in the order of MyColorDialog::kColourOrder, so two sets can be compared index by
// index and checked all at once.
struct Colours {
    store::ColourRef c[8];
};

// Reads each setting through the member pointer kColourOrder[i], so index i here always lines up
// with index i of a preset's colours array.
Colours CurrentColours()
{
    Colours out{};
    for (int i = 0; i < 8; ++i)
        out.c[i] = store::TheSettings().*MyColorDialog::kColourOrder[i];
    return out;
}

// Writes straight into the live settings record, which is what the dialog reads when it opens, so
// each case starts from colours it chose.
void SetColours(const Colours& colours)
{
    for (int i = 0; i < 8; ++i)
        store::TheSettings().*MyColorDialog::kColourOrder[i] = colours.c[i];
}

// Reports each index that differs on its own, labelled with what, so a failure names which of the
// eight colours changed.
void ExpectColours(const Colours& expected, const char* what)
{
    Colours now = CurrentColours();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(now.c[i], expected.c[i]) << what << ": colour " << i;
}

// Copies the first eight colours of the preset, giving a value ExpectColours can compare against.
Colours PresetColours(const MyColorDialog::Preset& p)
{
    Colours out{};
    for (int i = 0; i < 8; ++i)
        out.c[i] = p.colours[i];
    return out;
}

// Colours of no preset and no default, readable under the contrast rule.
const Colours kOpening = {{0x202020, 0xF0F0F0, 0x10E010, 0x1010E0, 0xE0E0C0, 0xC0E0E0, 0x303030, 0xE0E0E0}};

// Samples the pixel at (5, 5) in the swatch's own client area, so the result follows whatever the
// swatch last painted; the preset loop pumps pending messages before sampling so that a repaint
// has run.
COLORREF SwatchPixel(HWND dialog, int id)
{
    HWND swatch = GetDlgItem(dialog, id);
    HDC dc = GetDC(swatch);
    COLORREF pixel = GetPixel(dc, 5, 5);
    ReleaseDC(swatch, dc);
    return pixel;
}

class ColorsDialog : public dialogtest::DialogsTest {
protected:
    // Scripts exactly one IDD_COLORS dialog, runs the driver inside it and opens it through the
    // menu; by the time MenuCommand returns, the script must be used up and the main window
    // enabled again.
    void Open(std::function<void(fw::Dialog&)> driver)
    {
        gui::DialogScript dialogs;
        dialogs.Expect(IDD_COLORS, std::move(driver));
        MenuCommand(ID_PREFERENCES_COLORS);
        EXPECT_EQ(dialogs.Pending(), 0u);
        EXPECT_TRUE(IsWindowEnabled(m_frame->Handle())) << "the main window is enabled again";
    }
};

// Each preset is written to the settings on its click, before any OK, and the swatches follow it;
// Cancel then puts the colours from before the opening back.
TEST_F(ColorsDialog, PresetsShowAtOnceAndCancelGivesTheOpeningColoursBack)
{
    ASSERT_NE(StartFrame(), nullptr);
    SetColours(kOpening);
    Open([&](fw::Dialog& d) {
        char caption[32] = {};
        GetWindowTextA(d.Handle(), caption, sizeof caption);
        EXPECT_STREQ(caption, "Colors");
        EXPECT_NE(SendMessageA(d.Handle(), WM_GETICON, ICON_SMALL, 0), 0);
        EXPECT_FALSE(IsWindowEnabled(m_frame->Handle()));
        // The current day's button and swatch stay out of reach.
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(d.Handle(), IDC_COLORS_CURRENT_DAY)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d.Handle(), IDC_COLORS_CURRENT_DAY)));
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(d.Handle(), IDC_COLORS_SWATCH_CURRENT_DAY)));
        gui::SaveWindowPng(d.Handle(), "dialogs_colors_opening");
        // The text swatch shows kOpening.c[0], the text colour as the dialog opened.
        EXPECT_EQ(SwatchPixel(d.Handle(), IDC_COLORS_SWATCH_TEXT), kOpening.c[0]);

        struct Case {
            int button;
            const MyColorDialog::Preset& preset;
        } cases[] = {{IDC_COLORS_PRESET_LORVOY, MyColorDialog::kLorvoyPreset},
                     {IDC_COLORS_PRESET_DARK, MyColorDialog::kDarkPreset},
                     {IDC_COLORS_PRESET_YELLOWS, MyColorDialog::kYellowsPreset}};
        for (const Case& c : cases) {
            gui::Click(d.Handle(), c.button);
            // The settings hold the preset already on return from the click, before any pending
            // message is pumped.
            ExpectColours(PresetColours(c.preset), "preset");
            gui::PumpPending();
            // Index 1 of a preset is the background colour, as the background swatch shows.
            EXPECT_EQ(SwatchPixel(d.Handle(), IDC_COLORS_SWATCH_BACKGROUND), c.preset.colours[1]) << c.button;
        }
        // Dark is picked last so the saved image shows it and Cancel has a change to undo.
        gui::Click(d.Handle(), IDC_COLORS_PRESET_DARK);
        gui::PumpPending();
        gui::SaveWindowPng(d.Handle(), "dialogs_colors_dark");
        gui::Click(d.Handle(), IDC_COLORS_CANCEL);
    });
    // Cancel undoes all three presets, not only the last one.
    ExpectColours(kOpening, "after Cancel");
}

// Only Enter undoes the preset; Esc and the close box leave the Dark colours in the settings.
TEST_F(ColorsDialog, EscAndTheCloseBoxKeepThePresetEnterRestores)
{
    ASSERT_NE(StartFrame(), nullptr);
    struct Case {
        const char* ending;
        std::function<void(fw::Dialog&)> end;
        bool restored;
    } cases[] = {
        {"Esc", [](fw::Dialog&) { gui::PostKey(VK_ESCAPE); }, false},
        {"close box", [](fw::Dialog& d) { d.Post(WM_SYSCOMMAND, SC_CLOSE); }, false},
        // Cancel is the default button.
        {"Enter",
         [](fw::Dialog& d) {
             (void)d;
             // Enter reaches the dialog as a posted key, so its default button handles it.
             gui::PostKey(VK_RETURN);
         },
         true},
    };
    for (const Case& c : cases) {
        // Reset before each case, because the previous case may have left the Dark colours behind.
        SetColours(kOpening);
        Open([&](fw::Dialog& d) {
            gui::Click(d.Handle(), IDC_COLORS_PRESET_DARK);
            c.end(d);
        });
        ExpectColours(c.restored ? kOpening : PresetColours(MyColorDialog::kDarkPreset), c.ending);
    }
}

// The contrast check runs when the text colour's own dialog closes and when OK is pressed; a
// background choice alone, or the close box, leaves the text colour as it was.
TEST_F(ColorsDialog, TheContrastRuleRunsAfterTheTextColourAndOnOk)
{
    ASSERT_NE(StartFrame(), nullptr);
    const store::ColourRef background = 0x9BFFFF;
    const store::ColourRef nearBackground = 0x9BFFF0;  // 15 away from it
    // A background chosen beside the text colour: only OK changes the text.
    struct Case {
        const char* ending;
        int button;
        bool ruled;
    } cases[] = {{"OK", IDC_COLORS_OK, true}, {"close box", 0, false}};
    for (const Case& c : cases) {
        SetColours(kOpening);
        store::TheSettings().ColorText = nearBackground;
        // Each queued entry answers one PickColor call as {accepted, colour}; here the
        // background's colour dialog is accepted with background.
        m_seams.colors.push_back({true, background});
        Open([&](fw::Dialog& d) {
            gui::Click(d.Handle(), IDC_COLORS_BACKGROUND);
            EXPECT_EQ(store::TheSettings().ColorBackground, background);
            EXPECT_EQ(store::TheSettings().ColorText, nearBackground) << "no rule after the background";
            if (c.button)
                gui::Click(d.Handle(), c.button);
            else
                d.Post(WM_SYSCOMMAND, SC_CLOSE);
        });
        // The expected text colour comes from running CheckColorContrast on a copy of the settings
        // after closing, with the text put back to nearBackground, so the test follows the rule
        // rather than a fixed number.
        store::ColourRef expected = nearBackground;
        if (c.ruled) {
            store::SettingsRecord ruled = store::TheSettings();
            ruled.ColorText = nearBackground;
            store::CheckColorContrast(ruled);
            expected = ruled.ColorText;
            // Makes sure the rule really moves this text colour, or the OK case would prove
            // nothing.
            ASSERT_NE(expected, nearBackground);
        }
        EXPECT_EQ(store::TheSettings().ColorText, expected) << c.ending;
    }

    // The text colour is ruled as soon as its colour dialog closes, even
    // when it was cancelled.
    SetColours(kOpening);
    store::TheSettings().ColorText = nearBackground;
    store::TheSettings().ColorBackground = background;
    // The text button's colour dialog is cancelled, yet the text colour still changes on return
    // from the click.
    m_seams.colors.push_back({false, 0});
    Open([&](fw::Dialog& d) {
        gui::Click(d.Handle(), IDC_COLORS_TEXT);
        EXPECT_NE(store::TheSettings().ColorText, nearBackground);
        gui::PostKey(VK_ESCAPE);
    });
}

TEST_F(ColorsDialog, EachButtonRewritesItsOwnCustomColour)
{
    ASSERT_NE(StartFrame(), nullptr);
    SetColours(kOpening);
    // The button table below is written with kOpening, not with the Dark colours the first click
    // applies.
    const Colours& o = kOpening;
    // Entries 0..7 as the dialog opens: text, background, current day, has
    // appointment, day planner 1 and 2, top and bottom highlight.
    struct Case {
        int button;
        store::ColourRef SettingsRecord::*field;
        int entry;
        COLORREF chosen;
    } cases[] = {
        {IDC_COLORS_TEXT, &SettingsRecord::ColorText, 0, 0x000040},
        {IDC_COLORS_BACKGROUND, &SettingsRecord::ColorBackground, 1, 0xE0FFFF},
        {IDC_COLORS_DAY_PLANNER1, &SettingsRecord::ColorDayPlanner1, 3, 0xD0D0FF},
        {IDC_COLORS_DAY_PLANNER2, &SettingsRecord::ColorDayPlanner2, 4, 0xFFD0D0},
        {IDC_COLORS_HAS_APPOINTMENT, &SettingsRecord::ColorHasAppointment, 5, 0x00A000},
        {IDC_COLORS_TOP_HIGHLIGHT, &SettingsRecord::ColorTopHighlight, 6, 0x505050},
        {IDC_COLORS_BOTTOM_HIGHLIGHT, &SettingsRecord::ColorBottomHighlight, 7, 0xFAFAFA},
    };
    // Seven accepted answers, one for each button in order, then the cancelled answer for the
    // extra Text click.
    for (const Case& c : cases)
        m_seams.colors.push_back({true, c.chosen});
    m_seams.colors.push_back({false, 0});  // a last look at the array

    // The colour dialog adds a colour of its own to box 8.
    struct AddingSeams : gui::ScriptedSeams {
        // Runs the scripted answer first, then writes 0x123456 into box 8, as if a custom colour
        // had been defined inside the standard dialog.
        bool PickColor(HWND owner, COLORREF& color, COLORREF (&custom)[16], DWORD flags) override
        {
            bool ok = gui::ScriptedSeams::PickColor(owner, color, custom, flags);
            custom[8] = 0x123456;
            return ok;
        }
    };

    // Kept so each PickColor call can be checked as owned by the Colors dialog.
    HWND dialog = nullptr;
    Open([&](fw::Dialog& d) {
        dialog = d.Handle();
        // A preset changes no custom colour.
        gui::Click(d.Handle(), IDC_COLORS_PRESET_DARK);
        for (const Case& c : cases)
            gui::Click(d.Handle(), c.button);
        gui::Click(d.Handle(), IDC_COLORS_TEXT);
        gui::Click(d.Handle(), IDC_COLORS_CANCEL);
    });
    // Eight calls: the seven buttons and the last Text click; the preset opens no colour dialog.
    auto calls = m_seams.CallsOf("PickColor");
    ASSERT_EQ(calls.size(), 8u);
    for (const gui::SeamCall& call : calls) {
        EXPECT_EQ(call.flags, 0u) << "no colour preselected, the short form";
        EXPECT_EQ(call.owner, dialog);
    }
    // Each button's chosen colour sits in its own entry; entry 2 keeps kOpening.c[2] because no
    // button here writes it, and even after Dark it is the opening colour; boxes 8 to 15 are
    // white.
    const COLORREF expected[16] = {0x000040, 0xE0FFFF, o.c[2],   0xD0D0FF, 0xFFD0D0, 0x00A000, 0x505050, 0xFAFAFA,
                                   0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m_seams.lastCustomColors[i], expected[i]) << "entry " << i;
    // Cancel put every setting back.
    ExpectColours(kOpening, "after Cancel");

    // The opening order, and after "Day Planner 1" entries 3 and 4 both
    // hold day planner 1 colours; a box the colour dialog filled is offered
    // again in the same dialog and is white at the next opening.
    {
        // The checks in this block read seams rather than m_seams, so this object is the one the
        // dialog calls while it exists.
        AddingSeams seams;
        seams.colors = {{true, 0x0000C0}, {false, 0}};
        Open([&](fw::Dialog& d) {
            gui::Click(d.Handle(), IDC_COLORS_DAY_PLANNER1);
            gui::Click(d.Handle(), IDC_COLORS_TOP_HIGHLIGHT);
            gui::Click(d.Handle(), IDC_COLORS_CANCEL);
        });
        // Day Planner 1 is accepted with 0x0000C0, then Top Highlight is cancelled; its call shows
        // the array the first click left.
        ASSERT_EQ(seams.CallsOf("PickColor").size(), 2u);
        // Entry 6 still holds o.c[6] because the cancelled Top Highlight call writes nothing back.
        const COLORREF later[8] = {o.c[0], o.c[1], o.c[2], 0x0000C0, o.c[4], o.c[5], o.c[6], o.c[7]};
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(seams.lastCustomColors[i], later[i]) << "entry " << i;
        // The 0x123456 put in box 8 during the first call is offered again in the second.
        EXPECT_EQ(seams.lastCustomColors[8], 0x123456u);
    }
    // The block's seams are gone, so this answer goes to m_seams again.
    m_seams.colors.push_back({false, 0});
    Open([&](fw::Dialog& d) {
        gui::Click(d.Handle(), IDC_COLORS_BACKGROUND);
        gui::Click(d.Handle(), IDC_COLORS_CANCEL);
    });
    // At a fresh opening the first eight entries are built from the settings again, and box 8 is
    // back to white.
    const COLORREF opening[9] = {o.c[0], o.c[1], o.c[2], o.c[3], o.c[4], o.c[5], o.c[6], o.c[7], 0xFFFFFF};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(m_seams.lastCustomColors[i], opening[i]) << "entry " << i << " at the next opening";
}

// Yellows matches the defaults in kColourOrder order, and choosing it with OK leaves every
// kColourSet entry at its default value.
TEST_F(ColorsDialog, YellowsIsTheDefaultColours)
{
    store::SettingsRecord defaults;
    // Defaults are built against the test's clock, Now().
    store::SetDefaultSettings(defaults, Now());
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(MyColorDialog::kYellowsPreset.colours[i], defaults.*MyColorDialog::kColourOrder[i]) << i;

    ASSERT_NE(StartFrame(), nullptr);
    SetColours(kOpening);
    Open([&](fw::Dialog& d) {
        gui::Click(d.Handle(), IDC_COLORS_PRESET_YELLOWS);
        gui::Click(d.Handle(), IDC_COLORS_OK);
    });
    for (const store::ColourSetEntry& e : store::kColourSet)
        EXPECT_EQ(store::TheSettings().*e.field, e.defaultValue) << e.caption;
}

TEST_F(ColorsDialog, ChosenColoursAreInTheSettingsFileAfterExitAndComeBack)
{
    ASSERT_NE(StartFrame(), nullptr);
    Open([&](fw::Dialog& d) {
        gui::Click(d.Handle(), IDC_COLORS_PRESET_LORVOY);
        gui::Click(d.Handle(), IDC_COLORS_OK);
    });
    // The settings file is checked after the frame has closed.
    CloseFrame();
    std::string bytes = SettingsFile();
    // The file is exactly one settings record long.
    ASSERT_EQ(bytes.size(), store::kSettingsRecordSize);
    // Text, background, day planner 1 and 2, top and bottom highlight,
    // current day, has appointment.
    const uint32_t atOffsets[8] = {0xFF0000, 0xFFE8FF, 0x9BFFFF, 0xFFE8FF, 0x5151A2, 0xFFFFFF, 0xFF6FFF, 0x0000FF};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(U32At(bytes, 1088 + 4 * i), atOffsets[i]) << "offset " << 1088 + 4 * i;

    // The in-memory settings are put back to defaults, so the colours seen after the restart can
    // only come from the file.
    store::SetDefaultSettings(store::TheSettings(), Now());
    ASSERT_NE(StartFrame(), nullptr);
    ExpectColours(PresetColours(MyColorDialog::kLorvoyPreset), "at the next start");
}

}  // namespace

/*
 * Edits the eight colour fields of the shared settings record live: each pick or preset writes
 * straight into the settings, and the month view, when one exists, is asked to repaint.
 * kColourOrder maps an index 0..7 to a settings field, and that same index orders the presets, the
 * colours saved at construction and the first eight custom colour boxes. The constructor saves the
 * fields, OnCmdMsg routes each button to its handler, Cancel writes the saved colours back, and
 * OnPaint redraws one swatch per field from the settings themselves.
 */
#include "shell/MyColorDialog.h"

#include "fw/win/Gdi.h"
#include "fw/win/Seams.h"
#include "res/resource.h"
#include "shell/LorvoCalView.h"
#include "store/ColourSet.h"

using store::SettingsRecord;

// Pointers to members, so one loop reads or writes every field through
// Settings().*kColourOrder[i]; index 1 is ColorBackground, so a preset's colours[1] becomes the
// background.
store::ColourRef SettingsRecord::*const MyColorDialog::kColourOrder[8] = {
    &SettingsRecord::ColorText,           &SettingsRecord::ColorBackground,      &SettingsRecord::ColorCurrentDay,
    &SettingsRecord::ColorHasAppointment, &SettingsRecord::ColorDayPlanner1,     &SettingsRecord::ColorDayPlanner2,
    &SettingsRecord::ColorTopHighlight,   &SettingsRecord::ColorBottomHighlight,
};

const MyColorDialog::Preset MyColorDialog::kLorvoyPreset
    = {{0xFF0000, 0xFFE8FF, 0xFF6FFF, 0x0000FF, 0x9BFFFF, 0xFFE8FF, 0x5151A2, 0xFFFFFF}};
const MyColorDialog::Preset MyColorDialog::kDarkPreset
    = {{0x0000FF, 0x000000, 0xFF6FFF, 0x00FF80, 0x000000, 0x4B4B4B, 0x4D4D99, 0x000000}};
const MyColorDialog::Preset MyColorDialog::kYellowsPreset
    = {{0xFB7D00, 0x9BFFFF, 0xFF6FFF, 0x0000FF, 0x9BFFFF, 0x9BCDFF, 0x000000, 0xFFFFFF}};

namespace {

store::SettingsRecord& Settings() { return store::TheSettings(); }

void RepaintMonthView()
{
    if (TheMonthView())
        TheMonthView()->RequestRepaint();
}

}  // namespace

MyColorDialog::MyColorDialog() : ui::LookDialog(IDD_COLORS)
{
    // Entries 0..7 start as the current colours, so the standard dialog offers them among its
    // custom colours; entries 8..15 start white.
    for (int i = 0; i < 8; ++i) {
        m_customColors[i] = Settings().*kColourOrder[i];
        m_openingColours[i] = Settings().*kColourOrder[i];
    }
    for (int i = 8; i < 16; ++i)
        m_customColors[i] = RGB(255, 255, 255);
}

bool MyColorDialog::OnInitDialog()
{
    fw::Dialog::OnInitDialog();
    SetSmallIcon(IDI_LORVOCAL);
    return true;
}

void MyColorDialog::PickSettingColour(store::ColourRef SettingsRecord::*field, int customEntry)
{
    // No colour preselected and the short form, as the dialog always opened.
    COLORREF chosen = 0;
    // Only an accepted pick changes the setting and repaints; on a cancel, chosen is left unused.
    if (fw::GetSeams().PickColor(Handle(), chosen, m_customColors, 0)) {
        Settings().*field = chosen;
        RepaintMonthView();
        Invalidate();  // the swatches show the settings
    }
    // Runs on both paths, so after a cancel this box is set back to the unchanged setting,
    // replacing anything the user put there.
    m_customColors[customEntry] = Settings().*field;
}

void MyColorDialog::OnText()
{
    PickSettingColour(&SettingsRecord::ColorText, 0);
    // Also after a cancelled colour dialog.
    store::CheckColorContrast();
}

void MyColorDialog::OnBackground() { PickSettingColour(&SettingsRecord::ColorBackground, 1); }
void MyColorDialog::OnCurrentDay() { PickSettingColour(&SettingsRecord::ColorCurrentDay, 2); }
// The custom entries of these three are not the ones the constructor filled
// (3 has appointment, 4 and 5 the day planners): the user's boxes have
// always been rewritten this way.
void MyColorDialog::OnDayPlanner1() { PickSettingColour(&SettingsRecord::ColorDayPlanner1, 3); }
void MyColorDialog::OnDayPlanner2() { PickSettingColour(&SettingsRecord::ColorDayPlanner2, 4); }
void MyColorDialog::OnHasAppointment() { PickSettingColour(&SettingsRecord::ColorHasAppointment, 5); }
void MyColorDialog::OnTopHighlight() { PickSettingColour(&SettingsRecord::ColorTopHighlight, 6); }
void MyColorDialog::OnBottomHighlight() { PickSettingColour(&SettingsRecord::ColorBottomHighlight, 7); }

void MyColorDialog::ApplyPreset(const Preset& preset)
{
    // No contrast rule: a preset is shown as it is.
    for (int i = 0; i < 8; ++i)
        Settings().*kColourOrder[i] = preset.colours[i];
    // The whole dialog is invalidated with erase, so every swatch is redrawn in the new colours.
    InvalidateRect(Handle(), nullptr, TRUE);
    RepaintMonthView();
}

void MyColorDialog::OnLorvoyPreset() { ApplyPreset(kLorvoyPreset); }
void MyColorDialog::OnDarkPreset() { ApplyPreset(kDarkPreset); }
void MyColorDialog::OnYellowsPreset() { ApplyPreset(kYellowsPreset); }

void MyColorDialog::OnCancelButton()
{
    // Writes back the colours saved in the constructor, undoing picks and presets alike.
    for (int i = 0; i < 8; ++i)
        Settings().*kColourOrder[i] = m_openingColours[i];
    EndDialog(IDCANCEL);
}

void MyColorDialog::OnOkButton()
{
    // The contrast check runs before the dialog ends, so it also covers a preset, which skips it.
    store::CheckColorContrast();
    fw::Dialog::OnOK();
}

void MyColorDialog::OnPaint()
{
    {
        // The paint DC lives only for this block, so the dialog's own paint begins and ends before
        // the swatches are drawn through each control's DC.
        fw::PaintDC dc(Handle());
    }
    const SettingsRecord& s = Settings();
    PaintSwatch(IDC_COLORS_SWATCH_TEXT, s.ColorText);
    PaintSwatch(IDC_COLORS_SWATCH_CURRENT_DAY, s.ColorCurrentDay);
    PaintSwatch(IDC_COLORS_SWATCH_HAS_APPOINTMENT, s.ColorHasAppointment);
    PaintSwatch(IDC_COLORS_SWATCH_DAY_PLANNER1, s.ColorDayPlanner1);
    PaintSwatch(IDC_COLORS_SWATCH_DAY_PLANNER2, s.ColorDayPlanner2);
    PaintSwatch(IDC_COLORS_SWATCH_TOP_HIGHLIGHT, s.ColorTopHighlight);
    PaintSwatch(IDC_COLORS_SWATCH_BOTTOM_HIGHLIGHT, s.ColorBottomHighlight);
    PaintSwatch(IDC_COLORS_SWATCH_BACKGROUND, s.ColorBackground);
}

void MyColorDialog::PaintSwatch(int controlId, store::ColourRef colour)
{
    // A swatch whose control is not in the dialog is skipped.
    HWND control = Item(controlId);
    if (!control)
        return;
    // The control paints itself plain first, so the frame drawn over it is
    // not painted over afterwards.
    InvalidateRect(control, nullptr, TRUE);
    UpdateWindow(control);
    fw::ClientDC dc(control);
    // The brush fills a fixed 50 x 27 rectangle from the control's top-left corner, whatever the
    // control's size; the outline uses the DC's current pen.
    fw::Brush brush(colour);
    fw::SelectGuard select(dc, brush.Get());
    ::Rectangle(dc, 0, 0, 50, 27);
}

bool MyColorDialog::OnCmdMsg(UINT id, fw::CommandUpdate* update)
{
    static const fw::Command<MyColorDialog> kCommands[] = {
        {IDC_COLORS_TEXT, &MyColorDialog::OnText},
        {IDC_COLORS_BACKGROUND, &MyColorDialog::OnBackground},
        {IDC_COLORS_CURRENT_DAY, &MyColorDialog::OnCurrentDay},
        {IDC_COLORS_HAS_APPOINTMENT, &MyColorDialog::OnHasAppointment},
        {IDC_COLORS_DAY_PLANNER1, &MyColorDialog::OnDayPlanner1},
        {IDC_COLORS_DAY_PLANNER2, &MyColorDialog::OnDayPlanner2},
        {IDC_COLORS_TOP_HIGHLIGHT, &MyColorDialog::OnTopHighlight},
        {IDC_COLORS_BOTTOM_HIGHLIGHT, &MyColorDialog::OnBottomHighlight},
        {IDC_COLORS_PRESET_LORVOY, &MyColorDialog::OnLorvoyPreset},
        {IDC_COLORS_PRESET_DARK, &MyColorDialog::OnDarkPreset},
        {IDC_COLORS_PRESET_YELLOWS, &MyColorDialog::OnYellowsPreset},
        {IDC_COLORS_CANCEL, &MyColorDialog::OnCancelButton},
        {IDC_COLORS_OK, &MyColorDialog::OnOkButton},
    };
    // The base dialog sees the id only when the table does not handle it.
    return fw::DispatchCommand(this, kCommands, id, update) || fw::Dialog::OnCmdMsg(id, update);
}

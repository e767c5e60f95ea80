// The Colors dialog: the eight colours of the settings, one at a time through
// the standard colour dialog or all at once from a preset. Every change goes
// into the settings at once and the month view is repainted, so the user sees
// it while the dialog is open. Its own Cancel button puts back the colours
// of the opening; Esc and the close box keep what was chosen.
#pragma once

#include <windows.h>

#include "fw/win/Commands.h"
#include "store/SettingsRecord.h"
#include "ui/LookDialog.h"

class MyColorDialog : public ui::LookDialog {
public:
    // Takes the custom colours and the opening colours from the settings.
    MyColorDialog();

    bool OnCmdMsg(UINT id, fw::CommandUpdate* update) override;

    // One preset scheme: the eight colours in the order of kColourOrder.
    struct Preset {
        store::ColourRef colours[8];
    };
    static const Preset kLorvoyPreset;
    static const Preset kDarkPreset;
    static const Preset kYellowsPreset;

    // The order of the opening colours, of the presets and of the first
    // eight custom colours: text, background, current day, has appointment,
    // day planner 1 and 2, top and bottom highlight.
    static store::ColourRef store::SettingsRecord::*const kColourOrder[8];

protected:
    bool OnInitDialog() override;
    void OnPaint() override;

private:
    void OnText();
    void OnBackground();
    void OnCurrentDay();
    void OnHasAppointment();
    void OnDayPlanner1();
    void OnDayPlanner2();
    void OnTopHighlight();
    void OnBottomHighlight();
    void OnLorvoyPreset();
    void OnDarkPreset();
    void OnYellowsPreset();
    void OnCancelButton();
    void OnOkButton();

    // The standard colour dialog for one setting; whatever it returns, the
    // setting's value (new or unchanged) goes into customEntry.
    void PickSettingColour(store::ColourRef store::SettingsRecord::*field, int customEntry);
    void ApplyPreset(const Preset& preset);
    void PaintSwatch(int controlId, store::ColourRef colour);

    COLORREF m_customColors[16];
    store::ColourRef m_openingColours[8];
};

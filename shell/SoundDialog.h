// The "Select Sounds" dialog: a wave file, or none, for each of the three
// sounds. Its OK stores the names in the settings.
#pragma once

#include <string>

#include "ui/LookDialog.h"

class SoundDialog : public ui::LookDialog {
public:
    SoundDialog();

    // The longest name a sound field holds.
    static constexpr std::size_t kMaxSoundName = 127;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;

private:
    void UpdateSoundLabels();
    void ChooseSoundFile(const char* title, std::string& member);

    std::string m_startSound;
    std::string m_reminderSound;
    std::string m_clickSound;
};

/*
 * Holds working copies of the three sound file names, read from the settings when the dialog is
 * built. Each choose button replaces one copy through an open-file picker, and each none button
 * clears one. The labels are redrawn after every change. In this file the settings are written
 * only in OnOK, so closing any other way leaves them as they were.
 */
#include "shell/SoundDialog.h"

#include "fw/win/MessageBox.h"
#include "fw/win/Seams.h"
#include "res/resource.h"
#include "store/SettingsRecord.h"
#include "ui/SoundPlayers.h"

namespace {

// A null label handle is skipped. An empty name shows emptyText in place of a blank label.
void SetSoundLabel(HWND label, const std::string& name, const char* emptyText)
{
    if (label)
        ::SetWindowTextA(label, name.empty() ? emptyText : name.c_str());
}

}  // namespace

// The copies are taken when the dialog is constructed, not when it is shown.
SoundDialog::SoundDialog()
    : ui::LookDialog(IDD_SOUNDS),
      m_startSound(store::SoundFile(store::TheSettings(), store::kSoundStart)),
      m_reminderSound(store::SoundFile(store::TheSettings(), store::kSoundReminder)),
      m_clickSound(store::SoundFile(store::TheSettings(), store::kSoundClick))
{ }

void SoundDialog::UpdateSoundLabels()
{
    const char* none = "(no sound selected)";
    SetSoundLabel(Item(IDC_SOUND_LABEL_START), m_startSound, none);
    SetSoundLabel(Item(IDC_SOUND_LABEL_REMINDER), m_reminderSound, none);
    SetSoundLabel(Item(IDC_SOUND_LABEL_CLICK), m_clickSound, none);
}

bool SoundDialog::OnInitDialog()
{
    // The labels are filled before the base initialisation runs.
    UpdateSoundLabels();
    fw::Dialog::OnInitDialog();
    SetSmallIcon(IDI_LORVOCAL);
    return true;
}

void SoundDialog::ChooseSoundFile(const char* title, std::string& member)
{
    std::string path;
    // A false answer from the picker leaves member untouched, so the former choice stays.
    if (!fw::GetSeams().PickOpenFile(Handle(), "Wave files (*.wav)|*.wav||", path, OFN_FILEMUSTEXIST | OFN_EXPLORER,
                                     title))
        return;
    // A shortened path would name another file.
    if (path.size() > kMaxSoundName) {
        // The 127 in the text matches kMaxSoundName. A path of 127 characters is kept, and one of
        // 128 is refused without changing member.
        fw::ShowMessage("The path of this sound file is longer than 127 characters, too long to be "
                        "kept. Please choose a file with a shorter path.",
                        MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    member = path;
    UpdateSoundLabels();
    // The new file is played at once as a preview. This happens after the label already shows its
    // name.
    PlayWaveFile(member);
}

bool SoundDialog::OnCommand(UINT id, UINT code, HWND control)
{
    // Only button clicks are handled here. Every other notification, and any id not listed, goes
    // to the base class.
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_SOUND_CHOOSE_START:
            ChooseSoundFile("Sound to play at program start-up", m_startSound);
            return true;
        case IDC_SOUND_CHOOSE_CLICK:
            ChooseSoundFile("Sound to play when the calendar is clicked on", m_clickSound);
            return true;
        case IDC_SOUND_CHOOSE_REMINDER:
            ChooseSoundFile("Sound to play with reminders", m_reminderSound);
            return true;
        case IDC_SOUND_NONE_CLICK:
            m_clickSound.clear();
            UpdateSoundLabels();
            return true;
        case IDC_SOUND_NONE_REMINDER:
            m_reminderSound.clear();
            UpdateSoundLabels();
            return true;
        case IDC_SOUND_NONE_START:
            m_startSound.clear();
            UpdateSoundLabels();
            return true;
        default:
            break;
        }
    }
    return fw::Dialog::OnCommand(id, code, control);
}

// Each copy, empty or not, replaces its settings field before the base OK handling runs.
void SoundDialog::OnOK()
{
    store::SettingsRecord& settings = store::TheSettings();
    store::SetSettingsText(settings.SoundFiles[store::kSoundStart], m_startSound.c_str());
    store::SetSettingsText(settings.SoundFiles[store::kSoundReminder], m_reminderSound.c_str());
    store::SetSettingsText(settings.SoundFiles[store::kSoundClick], m_clickSound.c_str());
    fw::Dialog::OnOK();
}

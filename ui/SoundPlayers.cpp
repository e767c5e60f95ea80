/*
 * Plays the start, reminder and click waves through the seams, looking up each name in the
 * settings.
 */
#include "ui/SoundPlayers.h"

#include "fw/win/Seams.h"
#include "store/SettingsRecord.h"

namespace {

const char* SoundName(int index) { return store::SoundFile(store::TheSettings(), index); }

}  // namespace

void PlayWaveFile(const std::string& name) { fw::GetSeams().PlayWave(name, kWaveSoundFlags); }

void PlayStartSound()
{
    // A name whose first character is zero counts as none; the name is fetched again to play it.
    if (*SoundName(store::kSoundStart))
        PlayWaveFile(SoundName(store::kSoundStart));
}

void PlayReminderSound()
{
    if (*SoundName(store::kSoundReminder))
        PlayWaveFile(SoundName(store::kSoundReminder));
    else
        fw::GetSeams().Beep(MB_OK);
}

void PlayClickSound()
{
    if (*SoundName(store::kSoundClick))
        PlayWaveFile(SoundName(store::kSoundClick));
}

// The program's three sounds, each named by its field of the settings'
// SoundFiles and read again at every call. Each returns at once: wave files
// play asynchronously, and a name that cannot be played gives silence, never
// the system's default sound.
#pragma once

#include <string>

// sndPlaySound flags of every wave the program plays: SND_ASYNC | SND_NODEFAULT.
constexpr unsigned kWaveSoundFlags = 0x0001u | 0x0002u;

// Start-up sound; an empty name is silent.
void PlayStartSound();
// Reminder sound; an empty name gives the system's default beep, so a
// reminder is never silent.
void PlayReminderSound();
// Click sound; an empty name is silent.
void PlayClickSound();

// Plays one wave file (a name or a path), asynchronously, without the
// default sound. The Sounds dialog previews a chosen file with it.
void PlayWaveFile(const std::string& name);

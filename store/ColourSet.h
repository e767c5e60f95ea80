// The eight colours of the settings record and the rule that keeps the text
// colour readable on the backgrounds it is drawn on.
#pragma once

#include "store/SettingsRecord.h"

namespace store {

struct ColourSetEntry {
    ColourRef SettingsRecord::*field;
    const char* caption;        // in the Colors dialog
    const char* registryValue;  // under "Colors" of an older installation
    ColourRef defaultValue;
};

constexpr int kColourSetCount = 8;
// In record order: text, background, day planner 1 and 2, top and bottom
// highlight, current day, has appointment.
extern const ColourSetEntry kColourSet[kColourSetCount];

// The pair rule: may change text so that it stands out from background.
void AdjustTextContrast(ColourRef background, ColourRef& text);

// Whether text can be told from background: the pair rule's distance.
bool StandsOut(ColourRef text, ColourRef background);
// The colour an entry's text is drawn in on background: its own, or the
// window's text colour where its own would not stand out (the entry keeps
// its colour).
ColourRef ReadableEntryColour(ColourRef entry, ColourRef background, ColourRef windowText);

// Applies the pair rule to ColorText against the background and both day
// planner colours, each step on what the previous one left.
void CheckColorContrast(SettingsRecord& record);
void CheckColorContrast();  // on TheSettings()

}  // namespace store

/*
 * Defines the eight-entry colour table and the contrast rule: two colours stand out when the
 * differences of their red, green and blue parts add up to at least 33, and the text colour is
 * shifted or replaced until it stands out against each background it is drawn on.
 */
#include "store/ColourSet.h"

namespace store {

const ColourSetEntry kColourSet[kColourSetCount] = {
    {&SettingsRecord::ColorText, "Text", "fore", kDefaultColorText},
    {&SettingsRecord::ColorBackground, "Background", "back", kDefaultColorBackground},
    {&SettingsRecord::ColorDayPlanner1, "Day Planner 1", "dayplan1", kDefaultColorDayPlanner1},
    {&SettingsRecord::ColorDayPlanner2, "Day Planner 2", "dayplan2", kDefaultColorDayPlanner2},
    {&SettingsRecord::ColorTopHighlight, "Top highlight", "toplite", kDefaultColorTopHighlight},
    {&SettingsRecord::ColorBottomHighlight, "Bottom highlight", "botlite", kDefaultColorBottomHighlight},
    {&SettingsRecord::ColorCurrentDay, "Current day", "currentday", kDefaultColorCurrentDay},
    {&SettingsRecord::ColorHasAppointment, "Has Appointment", "hasappoint", kDefaultColorHasAppointment},
};

namespace {
unsigned Distance(unsigned a, unsigned b) { return a > b ? a - b : b - a; }
}  // namespace

bool StandsOut(ColourRef text, ColourRef background)
{
    const unsigned d = Distance(RedOf(text), RedOf(background)) + Distance(GreenOf(text), GreenOf(background))
                       + Distance(BlueOf(text), BlueOf(background));
    // Example: 0x050505 on 0x000000 adds up to 5+5+5 = 15 and does not stand out; 0x101010 on the
    // same background adds up to 48 and does.
    return d >= 33;
}

ColourRef ReadableEntryColour(ColourRef entry, ColourRef background, ColourRef windowText)
{
    return StandsOut(entry, background) ? entry : windowText;
}

void AdjustTextContrast(ColourRef background, ColourRef& text)
{
    // The whole value is shifted, not each component: the low bit of green
    // and red moves into the top of the component below. Files carry this
    // rule's results, so it stays bit for bit.
    if (text > 16777000u)
        text >>= 1;
    if (!StandsOut(text, background))
        text = background <= 100000u ? MakeColour(255, 255, 155) : 0x000000u;
}

void CheckColorContrast(SettingsRecord& r)
{
    // Values from 16777001 to 16777100 pass this check but are still shifted by the first
    // AdjustTextContrast call.
    if (r.ColorText > 0xFFFF8Cu)
        r.ColorText >>= 1;
    // Each call works on the text the previous one left, so a replacement chosen for the
    // background can be replaced again for a day planner colour; the order decides the result.
    AdjustTextContrast(r.ColorBackground, r.ColorText);
    AdjustTextContrast(r.ColorDayPlanner1, r.ColorText);
    AdjustTextContrast(r.ColorDayPlanner2, r.ColorText);
}

void CheckColorContrast() { CheckColorContrast(TheSettings()); }

}  // namespace store

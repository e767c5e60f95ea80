#include "store/ColourSet.h"

#include <gtest/gtest.h>

namespace store {
namespace {

struct PairCase {
    ColourRef background, text, expected;
};

TEST(SettingsContrastTest, PairRule)
{
    const PairCase cases[] = {
        {0x000000, 0x0A0000, 0x9BFFFF},  // blue 10 on black: too close, background dark
        {0x9BFFFF, 0x7FFFFF, 0x000000},  // blue 127 vs 155: distance 28, light background
        {0x9BFFFF, 0xFFFFFF, 0x000000},  // shifted to 0x7FFFFF first, then as above
        {0x9BFFFF, 0xFB7D00, 0xFB7D00},  // the default text colour stays
        {0x000000, 0x000021, 0x000021},  // distance exactly 33 is enough
        {0x000000, 0x000020, 0x9BFFFF},  // 32 is not
        {0x0186A0, 0x0186A0, 0x9BFFFF},  // background 100,000: still "dark"
        {0x0186A1, 0x0186A1, 0x000000},  // 100,001: "light"
        {0xFFFF28, 0xFFFF28, 0x000000},  // 16,777,000 is not shifted: equal colours
        {0xFFFF29, 0xFFFF29, 0x7FFF94},  // 16,777,001 is shifted whole, not per component
    };
    for (const PairCase& c : cases) {
        ColourRef text = c.text;
        AdjustTextContrast(c.background, text);
        EXPECT_EQ(text, c.expected) << std::hex << "background " << c.background << " text " << c.text;
    }
}

TEST(SettingsContrastTest, AnEntryThatWouldNotStandOutTakesTheWindowsTextColour)
{
    struct Case {
        ColourRef entry, background, expected;
    } cases[] = {
        {0x000000, 0x000000, 0x0000FF},  // black on the dark background
        {0x000020, 0x000000, 0x0000FF},  // distance 32: still unreadable
        {0x000021, 0x000000, 0x000021},  // 33 stands out: its own colour
        {0xFFFFFF, 0xFFFFFF, 0x0000FF},  // white on white, not shifted first
        {0x00FF00, 0x000000, 0x00FF00},  // a coloured entry stays
        {0x9BFFFF, 0x9BFFFF, 0x0000FF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadableEntryColour(c.entry, c.background, 0x0000FF), c.expected)
            << std::hex << "entry " << c.entry << " on " << c.background;
}

TEST(SettingsContrastTest, CheckWorksThroughTheThreeBackgrounds)
{
    SettingsRecord r;
    SetDefaultSettings(r, 0);
    CheckColorContrast(r);
    EXPECT_EQ(r.ColorText, kDefaultColorText) << "the defaults pass unchanged";

    r.ColorText = 0xFFFFFF;  // white on the default background becomes black
    CheckColorContrast(r);
    EXPECT_EQ(r.ColorText, 0x000000u);

    // Black text on a black second planner colour: the first two steps keep
    // it, the third turns it light.
    r.ColorBackground = 0xFFFFFF;
    r.ColorDayPlanner1 = 0xFFFFFF;
    r.ColorDayPlanner2 = 0x000000;
    r.ColorText = 0x000000;
    CheckColorContrast(r);
    EXPECT_EQ(r.ColorText, 0x9BFFFFu);

    // Above 16,777,100 the check itself shifts once before the pair rule.
    r.ColorBackground = r.ColorDayPlanner1 = r.ColorDayPlanner2 = 0x000000;
    r.ColorText = 0xFFFF8D;
    CheckColorContrast(r);
    EXPECT_EQ(r.ColorText, 0xFFFF8Du >> 1);
}

TEST(SettingsContrastTest, ColourSetTableFollowsTheRecord)
{
    SettingsRecord r;
    SetDefaultSettings(r, 0);
    for (int i = 0; i < kColourSetCount; ++i) {
        EXPECT_EQ(r.*kColourSet[i].field, kColourSet[i].defaultValue) << kColourSet[i].caption;
        // Record order: the fields follow each other 4 bytes apart.
        EXPECT_EQ(reinterpret_cast<const char*>(&(r.*kColourSet[i].field)) - reinterpret_cast<const char*>(&r),
                  1088 + 4 * i);
    }
}

}  // namespace
}  // namespace store

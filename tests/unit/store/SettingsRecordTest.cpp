/*
 * Checks the values SetDefaultSettings puts into a SettingsRecord, including DailyWebsiteTime
 * taken from the time passed in. It also checks that SetSettingsText cuts a string to fit its
 * field, always terminates it, and writes an empty string for null.
 */
#include "store/SettingsRecord.h"

#include <gtest/gtest.h>

namespace store {
namespace {

TEST(SettingsRecordTest, DefaultsMatchTheTable)
{
    SettingsRecord r;
    SetDefaultSettings(r, 1700000000);
    EXPECT_EQ(r.DailyWebsiteEnabled, 0);
    EXPECT_EQ(r.DailyWebsiteAsk, 1);
    EXPECT_STRNE(r.DailyWebsiteAddress, "");
    EXPECT_EQ(r.DailyWebsiteTime, 1700000000);
    EXPECT_EQ(r.MonthViewFont.lfHeight, 0);
    EXPECT_STREQ(r.BackupFolder, "c:");
    EXPECT_STREQ(r.SoundFiles[0], "Start.wav");
    EXPECT_STREQ(r.SoundFiles[1], "Ring.wav");
    EXPECT_STREQ(r.SoundFiles[2], "Pick.wav");
    EXPECT_EQ(r.OptionFlags, 3u);
    EXPECT_EQ(r.ColorText, 0xFB7D00u);
    EXPECT_EQ(r.ColorBackground, 0x9BFFFFu);
    EXPECT_EQ(r.ColorDayPlanner1, 0x9BFFFFu);
    EXPECT_EQ(r.ColorDayPlanner2, 0x9BCDFFu);
    EXPECT_EQ(r.ColorTopHighlight, 0x000000u);
    EXPECT_EQ(r.ColorBottomHighlight, 0xFFFFFFu);
    EXPECT_EQ(r.ColorCurrentDay, 0xFF6FFFu);
    EXPECT_EQ(r.ColorHasAppointment, 0x0000FFu);
    EXPECT_EQ(r.MonthBackgroundBitmap, 0u);
    EXPECT_EQ(r.PlannerBackgroundBitmap, 0u);
}

TEST(SettingsRecordTest, SetSettingsTextCutsAndTerminates)
{
    char field[4];
    // A 4-byte field holds three characters plus the terminator, so "abcdef" becomes "abc".
    SetSettingsText(field, "abcdef");
    EXPECT_STREQ(field, "abc");
    SetSettingsText(field, nullptr);
    EXPECT_STREQ(field, "");
}

}  // namespace
}  // namespace store

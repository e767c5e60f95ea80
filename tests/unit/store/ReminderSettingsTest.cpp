/*
 * Tests ReminderSettings, an entry's four reminder values (lead in minutes, on, day before, no
 * highlight) as one value. It checks equality, the conversion between the stored form and the
 * shown form, and An_Appointment's SetReminder and Reminder, which map the value onto the entry's
 * own fields.
 */
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "store/ReminderSettings.h"

namespace store {
namespace {

TEST(ReminderSettings, DiffersInEachOfItsFourValues)
{
    const ReminderSettings base{15, 1, 0, 0};
    const ReminderSettings changed[] = {{16, 1, 0, 0}, {15, 0, 0, 0}, {15, 1, 1, 0}, {15, 1, 0, 1}};
    EXPECT_EQ(base, (ReminderSettings{15, 1, 0, 0}));
    for (const ReminderSettings& other : changed) {
        EXPECT_NE(base, other);
        EXPECT_NE(other, base);
    }
}

TEST(ReminderSettings, ANoReminderLeadShowsAsOffAndOffIsStoredWithoutLead)
{
    struct Case {
        // A stored lead of -1 shows as lead 0 with the reminder off. Storing a reminder that is
        // off writes -1 as the lead, whatever lead it had.
        ReminderSettings stored, shown, storedAgain;
    } cases[] = {
        {{-1, 1, 1, 1}, {0, 0, 1, 1}, {-1, 0, 1, 1}},
        {{30, 1, 0, 0}, {30, 1, 0, 0}, {30, 1, 0, 0}},
        {{30, 0, 0, 1}, {30, 0, 0, 1}, {-1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.stored.Shown(), c.shown) << c.stored.minutes;
        EXPECT_EQ(c.stored.Shown().Stored(), c.storedAgain) << c.stored.minutes;
    }
}

using EntryReminderTest = StoreTest;

TEST_F(EntryReminderTest, TheEntryReadsAndWritesItsFourFieldsAsOne)
{
    An_Appointment* e = Make(Date{2024, 5, 6}, At{10, 0}, "Call");
    e->SetReminder({45, 0, 1, 1});
    EXPECT_EQ(e->m_remindMinutes, 45);
    EXPECT_EQ(e->m_remindOn, 0);
    EXPECT_EQ(e->m_remindDayBefore, 1);
    EXPECT_EQ(e->m_noHighlight, 1);
    EXPECT_EQ(e->Reminder(), (ReminderSettings{45, 0, 1, 1}));
    EXPECT_EQ(e->m_timerId, 0u);  // setting arms nothing
}

}  // namespace
}  // namespace store

/*
 * Tests how an entry's reminder is armed as a host timer and what happens when that timer fires.
 * ScheduleReminder first kills any timer the entry holds. It then arms one only when the reminder
 * is on, the lead is not -1, and the moment lies more than zero and less than a day ahead; the
 * period is in milliseconds and the id goes into m_timerId. A due firing shows a pop-up, sets the
 * lead to 0 and arms again for the entry's own time. A firing two minutes early re-arms for the
 * time left, while one within a minute counts as due.
 */
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "store/SettingsRecord.h"
#include "store/TimerIds.h"

namespace store {
namespace {

class ReminderTest : public StoreTest {
protected:
    // Sets only the lead; no timer is armed until ScheduleReminder is called.
    An_Appointment* WithReminder(Date date, At time, int lead, const char* text = "Call")
    {
        An_Appointment* e = Make(date, time, text);
        e->m_remindMinutes = lead;
        return e;
    }
    // Counts pop-ups shown, as opposed to the ReminderCameDue events raised on every due firing.
    std::size_t Popups() const { return host.CountEvents("ReminderToShow"); }
};

TEST_F(ReminderTest, ArmsWithinTheNextDayOnly)
{
    An_Appointment* e = WithReminder(Date{2024, 5, 6}, At{10, 0}, 15);
    // 10:00 less 15 minutes is 9:45, which from 9:40 is 300 s, a period of 300,000 ms.
    SetNow(Date{2024, 5, 6}, At{9, 40});
    e->ScheduleReminder();
    ASSERT_NE(e->m_timerId, 0u);
    EXPECT_EQ(host.timers.at(e->m_timerId), 300000u);
    EXPECT_EQ(store.FindByTimerId(e->m_timerId), e);

    SetNow(Date{2024, 5, 6}, At{9, 45});
    e->ScheduleReminder();
    EXPECT_EQ(e->m_timerId, 0u) << "a lead of 0 seconds is not armed";
    EXPECT_TRUE(host.timers.empty()) << "re-arming killed the old timer";

    // From 9:45 the day before, the reminder is 86,400 s ahead and is refused; one second later,
    // 86,399 s ahead, it is armed.
    SetNow(Date{2024, 5, 5}, At{9, 45});
    e->ScheduleReminder();
    EXPECT_EQ(e->m_timerId, 0u) << "exactly a day ahead";
    host.now += 1;
    e->ScheduleReminder();
    EXPECT_EQ(host.timers.at(e->m_timerId), 86399000u);

    // Turning the reminder off, or setting the lead to -1, also arms nothing.
    e->m_remindOn = 0;
    e->ScheduleReminder();
    EXPECT_EQ(e->m_timerId, 0u);
    e->m_remindOn = 1;
    e->m_remindMinutes = -1;
    e->ScheduleReminder();
    EXPECT_EQ(e->m_timerId, 0u);
}

TEST_F(ReminderTest, TheIdStoredIsTheIdRequestedAndAFailedArmLeavesNone)
{
    // Starts the id allocator afresh so the ids below do not depend on earlier tests.
    TheTimerIds().Reset();
    for (int i = 0; i < 2996; ++i)
        TheTimerIds().Allocate();  // the next id would be 2999, then 3000
    An_Appointment* a = WithReminder(Date{2024, 5, 6}, At{10, 0}, 0);
    An_Appointment* b = WithReminder(Date{2024, 5, 6}, At{10, 30}, 0);
    SetNow(Date{2024, 5, 6}, At{9, 0});
    a->ScheduleReminder();
    b->ScheduleReminder();
    EXPECT_EQ(a->m_timerId, 2999u);
    EXPECT_EQ(b->m_timerId, 3010u) << "the fixed ids and their retry ranges are skipped";

    // While the host refuses timers, the entry keeps no id rather than one that was never armed.
    host.timersWork = false;
    An_Appointment* c = WithReminder(Date{2024, 5, 6}, At{11, 0}, 0);
    c->ScheduleReminder();
    EXPECT_EQ(c->m_timerId, 0u);
    host.timersWork = true;
    store.ArmMissingReminders();
    EXPECT_NE(c->m_timerId, 0u) << "the 23-hour pass tries again";
}

TEST_F(ReminderTest, ALongLeadFiresTwice)
{
    // 12:00 less 120 minutes is 10:00, an hour after 9:00, so the period is 3,600,000 ms.
    An_Appointment* e = WithReminder(Date{2024, 5, 6}, At{12, 0}, 120);
    SetNow(Date{2024, 5, 6}, At{9, 0});
    e->ScheduleReminder();
    const unsigned first = e->m_timerId;
    EXPECT_EQ(host.timers.at(first), 3600000u);
    SetNow(Date{2024, 5, 6}, At{10, 0});
    ASSERT_TRUE(host.FireTimer(first));
    EXPECT_EQ(host.CountEvents("ReminderCameDue"), 1u);
    EXPECT_EQ(Popups(), 1u);
    EXPECT_EQ(host.events.back(), "ReminderToShow 2024-5-6 12:0 Call");
    // After the lead firing, the lead becomes 0 and a new timer with a new id is armed for 12:00
    // itself: two hours, 7,200,000 ms.
    EXPECT_EQ(e->m_remindMinutes, 0);
    ASSERT_NE(e->m_timerId, 0u);
    EXPECT_NE(e->m_timerId, first);
    EXPECT_EQ(host.timers.at(e->m_timerId), 7200000u);
    EXPECT_FALSE(host.timers.count(first));
    SetNow(Date{2024, 5, 6}, At{12, 0});
    host.FireTimer(e->m_timerId);
    EXPECT_EQ(Popups(), 2u);
    // The firing at the entry's own time leaves nothing ahead, so no timer remains.
    EXPECT_EQ(e->m_timerId, 0u);
    EXPECT_TRUE(host.timers.empty());
}

TEST_F(ReminderTest, AnEarlyFiringArmsAgainForTheTimeLeft)
{
    An_Appointment* e = WithReminder(Date{2024, 5, 6}, At{12, 0}, 0);
    SetNow(Date{2024, 5, 6}, At{9, 0});
    e->ScheduleReminder();
    SetNow(Date{2024, 5, 6}, At{11, 58});  // two minutes early
    host.FireTimer(e->m_timerId);
    EXPECT_EQ(Popups(), 0u);
    ASSERT_NE(e->m_timerId, 0u);
    // Two minutes early there is no pop-up, and the timer is armed again for the 120 s left.
    EXPECT_EQ(host.timers.at(e->m_timerId), 120000u);
    SetNow(Date{2024, 5, 6}, At{11, 59, 30});  // within a minute counts as due
    host.FireTimer(e->m_timerId);
    EXPECT_EQ(Popups(), 1u);
}

TEST_F(ReminderTest, TheDayBeforeReminderKeepsTheLeadAndOnlyArmsWithTheOption)
{
    // The day-before timer aims at the same time one day earlier, May 7 at 10:00, exactly 86,400 s
    // from now; unlike the ordinary reminder, it is armed at a full day. The ordinary reminder,
    // May 8 at 8:30, is more than a day away.
    An_Appointment* e = WithReminder(Date{2024, 5, 8}, At{10, 0}, 90);
    e->m_remindDayBefore = 1;
    SetNow(Date{2024, 5, 6}, At{10, 0});
    TheSettings().OptionFlags &= ~kOptionRemindersEnabled;
    e->ScheduleReminder();
    EXPECT_EQ(e->m_timerId, 0u) << "the day-before variant needs the reminders option";
    TheSettings().OptionFlags |= kOptionRemindersEnabled;
    e->ScheduleReminder();
    ASSERT_NE(e->m_timerId, 0u);
    EXPECT_EQ(host.timers.at(e->m_timerId), 86400000u);

    SetNow(Date{2024, 5, 7}, At{10, 0});
    host.FireTimer(e->m_timerId);
    EXPECT_EQ(host.events.back(), "ReminderToShow 2024-5-8 10:0 Call dayBefore");
    EXPECT_EQ(e->m_remindMinutes, 90) << "the day-before firing keeps the lead";
    ASSERT_NE(e->m_timerId, 0u) << "the ordinary reminder is armed as usual";
    // From May 7 10:00 to the ordinary reminder at May 8 8:30 is 86,400 - 5,400 = 81,000 s.
    EXPECT_EQ(host.timers.at(e->m_timerId), (86400u - 5400u) * 1000u);

    SetNow(Date{2024, 5, 8}, At{8, 30});
    host.FireTimer(e->m_timerId);
    EXPECT_EQ(host.events.back(), "ReminderToShow 2024-5-8 10:0 Call") << "not flagged as the day before";
    EXPECT_EQ(e->m_remindMinutes, 0);
}

// The platform may fire a timer up to a minute early: the day-before pop-up
// shows, and what is armed after it is the ordinary reminder alone, not the
// day-before timer again for the seconds left.
TEST_F(ReminderTest, ADayBeforeTimerFiringEarlyShowsItsPopUpOnce)
{
    struct Case {
        int lead;       // reminder lead in minutes
        int early;      // seconds before the day-before time
        uint32_t next;  // period of the ordinary reminder armed after it, 0 = none yet
    };
    // Firing e seconds early leaves the ordinary reminder at May 8 8:30 81,000 + e seconds away.
    // With lead 0 the reminder is at 10:00, 86,400 + e seconds away, so nothing is armed.
    const Case cases[] = {{90, 1, (86400u - 5400u + 1u) * 1000u},
                          {90, 30, (86400u - 5400u + 30u) * 1000u},
                          {90, 60, (86400u - 5400u + 60u) * 1000u},
                          {0, 30, 0u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lead " << c.lead << ", " << c.early << " s early");
        host.events.clear();
        An_Appointment* e = WithReminder(Date{2024, 5, 8}, At{10, 0}, c.lead);
        e->m_remindDayBefore = 1;
        SetNow(Date{2024, 5, 6}, At{10, 0});
        e->ScheduleReminder();
        ASSERT_NE(e->m_timerId, 0u);

        // The third field of At is seconds, so -c.early puts now that many seconds before May 7
        // 10:00.
        SetNow(Date{2024, 5, 7}, At{10, 0, -c.early});
        host.FireTimer(e->m_timerId);
        EXPECT_EQ(Popups(), 1u);
        EXPECT_EQ(host.events.back(), "ReminderToShow 2024-5-8 10:0 Call dayBefore");
        if (c.next == 0) {
            EXPECT_EQ(e->m_timerId, 0u) << "the ordinary reminder is more than a day ahead";
        } else {
            ASSERT_NE(e->m_timerId, 0u);
            EXPECT_EQ(host.timers.at(e->m_timerId), c.next);
        }
        EXPECT_EQ(host.timers.size(), c.next == 0 ? 0u : 1u) << "the day-before timer is not armed again";
        // Removing the entry kills its timer, so the next case starts with no timers.
        store.RemoveAppointment(e, 0, nullptr);
    }
}

TEST_F(ReminderTest, WithTheOptionOffTheFrameComesForwardButNoPopUpOpens)
{
    // With the option off the timer is still armed and fires; only the pop-up is withheld, and the
    // lead is used up all the same.
    TheSettings().OptionFlags &= ~kOptionRemindersEnabled;
    An_Appointment* e = WithReminder(Date{2024, 5, 6}, At{12, 0}, 60);
    SetNow(Date{2024, 5, 6}, At{10, 0});
    e->ScheduleReminder();
    ASSERT_NE(e->m_timerId, 0u);
    SetNow(Date{2024, 5, 6}, At{11, 0});
    host.FireTimer(e->m_timerId);
    EXPECT_EQ(host.CountEvents("ReminderCameDue"), 1u);
    EXPECT_EQ(Popups(), 0u);
    EXPECT_EQ(e->m_remindMinutes, 0);
}

TEST_F(ReminderTest, RemovedEntriesLeaveNoTimerAndStaleIdsAreIgnored)
{
    An_Appointment* e = WithReminder(Date{2024, 5, 6}, At{12, 0}, 0);
    SetNow(Date{2024, 5, 6}, At{10, 0});
    e->ScheduleReminder();
    const unsigned id = e->m_timerId;
    store.RemoveAppointment(e, 0, nullptr);
    EXPECT_TRUE(host.timers.empty());
    EXPECT_FALSE(TheTimerIds().InUse(id));
    // An id that no entry holds raises nothing when it fires.
    host.timers[id] = 1;  // a tick already queued
    host.FireTimer(id);
    EXPECT_EQ(host.CountEvents("ReminderCameDue"), 0u);
}

TEST_F(ReminderTest, LeadArithmeticIsSixtyFourBit)
{
    // 0x7FFFFFFF minutes times 60 seconds does not fit in 32 bits. Computed in 64 bits, the
    // reminder lands thousands of years away, in the past or the future, and is not armed.
    An_Appointment* e = WithReminder(Date{2024, 5, 6}, At{12, 0}, 0x7FFFFFFF);
    SetNow(Date{2024, 5, 6}, At{10, 0});
    e->ScheduleReminder();
    EXPECT_EQ(e->m_timerId, 0u);
    e->m_remindMinutes = -0x7FFFFFFF;
    e->ScheduleReminder();
    EXPECT_EQ(e->m_timerId, 0u);
}

TEST_F(ReminderTest, RearmingPassesVisitOnlyTheirEntries)
{
    An_Appointment* armed = WithReminder(Date{2024, 5, 6}, At{12, 0}, 0);
    An_Appointment* idle = WithReminder(Date{2024, 5, 6}, At{13, 0}, 0);
    SetNow(Date{2024, 5, 6}, At{10, 0});
    armed->ScheduleReminder();
    const unsigned before = armed->m_timerId;
    // RearmActiveReminders re-arms only entries that hold a timer, giving them a new id. The idle
    // entry stays without one until ArmMissingReminders arms the entries that have none.
    store.RearmActiveReminders();
    EXPECT_NE(armed->m_timerId, before);
    EXPECT_EQ(idle->m_timerId, 0u);
    store.ArmMissingReminders();
    EXPECT_NE(idle->m_timerId, 0u);
}

}  // namespace
}  // namespace store

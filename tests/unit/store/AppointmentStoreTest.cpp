/*
 * Unit tests for the appointment store and its entries. They cover how a new entry takes its
 * settings defaults, how Sort and the time lookups pick entries, and how RemoveAppointment,
 * DeleteDate and DeleteYear take them away. Each test builds entries with the fixture's Make on
 * the shared store. Entries are appended unsorted and keep their place after a time change, so
 * most lookups are checked after an explicit Sort. Removal tests script the host's box answers in
 * host.answers and read what was shown from host.messages.
 */
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "store/SettingsRecord.h"

namespace store {
namespace {

// Adds nothing of its own, so every test below runs on StoreTest's store, settings and host.
class AppointmentStoreTest : public StoreTest { };

TEST_F(AppointmentStoreTest, NewEntriesTakeTheSettingsDefaultsAndAppendUnsorted)
{
    // Set before the constructor runs, because a new entry copies these settings values when it is
    // built.
    TheSettings().DefaultRemindMinutes = 15;
    TheSettings().ColorText = 0x123456;
    An_Appointment* a = Make(Date{2024, 5, 2}, At{9, 0}, "later");
    An_Appointment* e = new An_Appointment(store);
    EXPECT_EQ(e->m_remindMinutes, 15);
    EXPECT_EQ(e->m_color, 0x123456u);
    // A new entry starts with its reminder on and no timer, id 0.
    EXPECT_EQ(e->m_remindOn, 1);
    EXPECT_EQ(e->m_timerId, 0u);
    e->SetDateTimeText(2024, 5, 1, 9, 0, "earlier");
    // Even with its time recomputed, e stays at index 1 behind a: the store keeps append order
    // until Sort is called.
    e->RecomputeTime();
    EXPECT_EQ(store.GetAt(0), a);
    EXPECT_EQ(store.GetAt(1), e);
    store.Sort();
    EXPECT_EQ(store.GetAt(0), e);

    TheSettings().DefaultRemindMinutes = -7;  // a damaged settings file
    An_Appointment* f = new An_Appointment(store);
    // A negative default is not taken as it stands; the entry falls back to 1 minute.
    EXPECT_EQ(f->m_remindMinutes, 1);
}

TEST_F(AppointmentStoreTest, SortAndTheTimeLookups)
{
    An_Appointment* t3 = Make(Date{2024, 1, 1}, At{3, 0}, "3");
    An_Appointment* t5 = Make(Date{2024, 1, 1}, At{5, 0}, "5");
    An_Appointment* t2 = Make(Date{2024, 1, 1}, At{2, 0}, "2");
    An_Appointment* t5b = Make(Date{2024, 1, 2}, At{5, 0}, "5b");
    // t5b is moved to 5:30 on 1 January and then given t5's exact time value, so the sort meets a
    // tie.
    t5b->SetDateTime(2024, 1, 1, 5, 30);
    t5b->SetTime(t5->m_time);  // equal times
    store.Sort();
    ASSERT_EQ(store.GetSize(), 4u);
    EXPECT_EQ(store.GetAt(0), t2);
    EXPECT_EQ(store.GetAt(1), t3);
    // Sort need not keep append order for equal times, so either order of the tied pair passes.
    EXPECT_TRUE((store.GetAt(2) == t5 && store.GetAt(3) == t5b) || (store.GetAt(2) == t5b && store.GetAt(3) == t5));

    EXPECT_EQ(store.FindPrevious(t3), t2);
    EXPECT_EQ(store.FindPrevious(t2), nullptr);
    // The comparison is strict: from t3's own 3:00 it returns index 2, whichever of the tied 5:00
    // pair sits there.
    EXPECT_EQ(store.FindFirstAfter(t3->m_time), store.GetAt(2)) << "an equal time is skipped";
    EXPECT_EQ(store.FindFirstAfter(t2->m_time - 1), t2);
    // No entry is later than the shared 5:00, so the result is null.
    EXPECT_EQ(store.FindFirstAfter(t5->m_time), nullptr);
    // With 0 it gives the first entry on the date, t2.
    EXPECT_EQ(store.FindOnDate(2024, 1, 1, 0), t2);
    // With 1 it gives index 3, the last of the four entries on 1 January.
    EXPECT_EQ(store.FindOnDate(2024, 1, 1, 1), store.GetAt(3));
    EXPECT_EQ(store.FindOnDate(2024, 1, 3, 0), nullptr);
    EXPECT_EQ(store.FindAt(2024, 1, 1, 3, 0), t3);
    // The extra argument skips t3 itself, and no other entry holds 3:00.
    EXPECT_EQ(store.FindAt(2024, 1, 1, 3, 0, t3), nullptr);
    // t5b is still found at the 5:30 slot given by SetDateTime, although its time value equals
    // t5's 5:00.
    EXPECT_EQ(store.FindAt(2024, 1, 1, 5, 30), t5b);
}

TEST_F(AppointmentStoreTest, FindAtTakesTheFirstInArrayOrderWhenASlotIsShared)
{
    An_Appointment* a = Make(Date{2024, 1, 1}, At{9, 0}, "a");
    An_Appointment* b = Make(Date{2024, 1, 1}, At{9, 0}, "b");
    EXPECT_EQ(store.FindAt(2024, 1, 1, 9, 0), a);
    // Skipping a finds the next entry with that slot in array order, b.
    EXPECT_EQ(store.FindAt(2024, 1, 1, 9, 0, a), b);
    // The planner edits an entry's slot through the setters: the lookups follow.
    a->SetDateTime(2024, 1, 2, 10, 30);
    EXPECT_EQ(store.FindAt(2024, 1, 1, 9, 0), b);
    EXPECT_EQ(store.FindAt(2024, 1, 2, 10, 30), a);
}

TEST_F(AppointmentStoreTest, HighlightedDaysFollowTheFlagAsItChanges)
{
    An_Appointment* a = Make(Date{2024, 3, 4}, At{9, 0}, "a");
    EXPECT_TRUE(store.HasHighlightedEntryOnDate(2024, 3, 4));
    // The query reads the flag when it is called, so clearing it on the day's only entry turns the
    // day off.
    a->m_noHighlight = 1;
    EXPECT_FALSE(store.HasHighlightedEntryOnDate(2024, 3, 4));
    Make(Date{2024, 3, 4}, At{10, 0}, "b");
    EXPECT_TRUE(store.HasHighlightedEntryOnDate(2024, 3, 4));
    EXPECT_FALSE(store.HasHighlightedEntryOnDate(2024, 3, 5));
}

TEST_F(AppointmentStoreTest, RemovalFollowsTheContinuedChain)
{
    Make(Date{2024, 6, 3}, At{8, 0}, "Early");
    An_Appointment* meeting = Make(Date{2024, 6, 3}, At{9, 0}, "Meeting");
    Make(Date{2024, 6, 3}, At{9, 30}, "Meeting (continued)");
    Make(Date{2024, 6, 3}, At{10, 0}, "Meeting (continued)");
    Make(Date{2024, 6, 3}, At{12, 0}, "Lunch");
    Make(Date{2024, 6, 3}, At{12, 30}, "Lunch (continued)");
    store.Sort();
    int counter = 0;
    store.RemoveAppointment(meeting, 0, &counter);
    // Three are removed: the meeting and its follow-ups at 9:30 and 10:00. The chain stops at
    // "Lunch", which does not continue it.
    EXPECT_EQ(counter, 3);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Early", "Lunch", "Lunch (continued)"}));
}

TEST_F(AppointmentStoreTest, TheChainCrossesDatesAndStopsAtPositionsBelowTwo)
{
    An_Appointment* trip = Make(Date{2024, 6, 3}, At{9, 0}, "Trip");
    Make(Date{2024, 6, 5}, At{9, 0}, "Trip (continued)");
    // Here "continued" starts at position 1, below two, so this entry ends the chain and stays.
    Make(Date{2024, 6, 5}, At{9, 30}, " continued");
    store.Sort();
    store.RemoveAppointment(trip, 0, nullptr);
    EXPECT_EQ(Texts(), (std::vector<std::string>{" continued"}));

    An_Appointment* x = Make(Date{2024, 7, 1}, At{9, 0}, "X");
    // Here "continued" is at position 0, so it stays as well.
    Make(Date{2024, 7, 1}, At{9, 30}, "continued at once");
    store.Sort();
    store.RemoveAppointment(x, 0, nullptr);
    EXPECT_EQ(Texts(), (std::vector<std::string>{" continued", "continued at once"}));

    // A repeating follow-up goes only when the caller asked about repeats.
    An_Appointment* y = Make(Date{2024, 8, 1}, At{9, 0}, "Y");
    An_Appointment* yc = Make(Date{2024, 8, 1}, At{9, 30}, "Y (continued)", kRepeatDaily);
    store.Sort();
    // A second argument of 0 means no question about repeats, so the daily follow-up is kept.
    store.RemoveAppointment(y, 0, nullptr);
    EXPECT_EQ(store.FindAt(2024, 8, 1, 9, 30), yc);
}

TEST_F(AppointmentStoreTest, DeletingARepeatingEntryAsksAndMatchesWholeWordsOnTheSameWeekday)
{
    // Builds a weekly 18:00 entry on day d of January 2024 and overwrites its stored weekday text.
    auto weekly = [&](int d, const char* text, const char* weekday) {
        An_Appointment* e = Make(Date{2024, 1, d}, At{18, 0}, text, kRepeatWeekly);
        e->m_weekday = weekday;
        return e;
    };
    An_Appointment* gym = weekly(1, "Gym", "every Monday");  // 1 January 2024 is a Monday
    weekly(8, "Gym", "every Mond");                          // as the file keeps it
    weekly(15, "Gym", "every Monday");
    weekly(4, "Gym", "every Thursday");
    // "Gym Swim" holds "Gym" as a whole word; "Gymnastics" holds it only as a prefix.
    weekly(22, "Gym Swim", "every Monday");
    weekly(29, "Gymnastics", "every Monday");
    An_Appointment* daily = Make(Date{2024, 1, 2}, At{18, 0}, "Gym", kRepeatDaily);
    store.Sort();

    // Scripted answer to the single question asked when the second argument is 1.
    host.answers.push_back(storemb::kIdYes);
    int counter = 0;
    store.RemoveAppointment(gym, 1, &counter);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text,
              "You have deleted a datebook entry which repeats.\n Delete the other \"Gym\" repeating entries in this "
              "time slot as well?");
    EXPECT_EQ(host.messages[0].flags, storemb::kYesNo | storemb::kIconQuestion);
    EXPECT_EQ(counter, 1) << "only the entry itself is counted";
    // Removed are gym and the Mondays of the 8th and 15th. The daily and Thursday entries stay.
    // "Gym Swim" loses the word and becomes a non-repeating "Swim", while "Gymnastics" is
    // untouched.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Gym", "Gym", "Swim", "Gymnastics"}));
    EXPECT_EQ(store.FindAt(2024, 1, 22, 18, 0)->m_repeatKind, kRepeatNone);
    EXPECT_EQ(store.FindAt(2024, 1, 29, 18, 0)->m_repeatKind, kRepeatWeekly);
    EXPECT_EQ(store.FindAt(2024, 1, 2, 18, 0), daily) << "another rule stays";
    EXPECT_NE(store.FindAt(2024, 1, 4, 18, 0), nullptr) << "Thursday stays";
}

TEST_F(AppointmentStoreTest, DeletingRepeatsAnsweredNoChangesNothingAndEmptyTextsMatchOnlyEmpty)
{
    An_Appointment* a = Make(Date{2024, 1, 1}, At{7, 0}, "Run", kRepeatDaily);
    Make(Date{2024, 1, 2}, At{7, 0}, "Run", kRepeatDaily);
    store.Sort();
    host.answers.push_back(storemb::kIdNo);
    store.RemoveAppointment(a, 1, nullptr);
    // Answered No, only the chosen entry goes and the other "Run" stays.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Run"}));

    // An empty text matches only another empty text, so "Run" is not taken with it.
    An_Appointment* empty = Make(Date{2024, 2, 1}, At{7, 0}, "", kRepeatDaily);
    Make(Date{2024, 2, 2}, At{7, 0}, "", kRepeatDaily);
    store.Sort();
    host.answers.push_back(storemb::kIdYes);
    store.RemoveAppointment(empty, 1, nullptr);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Run"})) << "the other empty one goes, Run stays whole";
}

TEST_F(AppointmentStoreTest, YesRemovesNeighbouringOccurrencesAtTheStartOfTheArray)
{
    Make(Date{2024, 1, 1}, At{7, 0}, "Swim", kRepeatDaily);
    Make(Date{2024, 1, 2}, At{7, 0}, "Swim", kRepeatDaily);
    An_Appointment* last = Make(Date{2024, 1, 3}, At{7, 0}, "Swim", kRepeatDaily);
    store.Sort();
    host.answers.push_back(storemb::kIdYes);
    // Removing the last of three also takes the occurrences before it, down to index 0, which
    // empties the store.
    store.RemoveAppointment(last, 1, nullptr);
    EXPECT_TRUE(store.IsEmpty());
}

TEST_F(AppointmentStoreTest, DeleteDateAndYearAskNothingAndKillTimers)
{
    // The clock stands an hour before r, so with 0 reminder minutes ScheduleReminder arms a timer.
    SetNow(Date{2024, 4, 9}, At{8, 0});
    An_Appointment* r = Make(Date{2024, 4, 9}, At{9, 0}, "one", kRepeatDaily);
    r->m_remindMinutes = 0;
    r->ScheduleReminder();
    ASSERT_NE(r->m_timerId, 0u);
    const unsigned id = r->m_timerId;
    Make(Date{2024, 4, 9}, At{10, 0}, "two");
    Make(Date{2024, 4, 9}, At{11, 0}, "three");
    Make(Date{2024, 4, 10}, At{9, 0}, "next day");
    Make(Date{2025, 1, 1}, At{9, 0}, "next year");
    // No question is asked even for the repeating entry, and r's timer is killed, so its id finds
    // nothing afterward.
    store.DeleteDate(2024, 4, 9);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(host.timers.empty());
    EXPECT_EQ(store.FindByTimerId(id), nullptr);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"next day", "next year"}));
    // Takes the remaining 2024 entry, 10 April, and leaves the 2025 one.
    store.DeleteYear(2024);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"next year"}));
}

TEST_F(AppointmentStoreTest, OccurrenceTimesFailCleanlyOutsideTheThirtyTwoBitCount)
{
    int32_t t = 12345;
    // Day 31 of April rolls into 1 May instead of failing.
    EXPECT_TRUE(OccurrenceTimeOf(2024, 4, 31, 0, 0, t));
    EXPECT_EQ(t, TimeOf(Date{2024, 5, 1}, At{0, 0})) << "31 April is 1 May";
    t = 12345;
    EXPECT_FALSE(OccurrenceTimeOf(1970, 1, 1, 0, 30, t)) << "before 1970 UTC in UTC+1";
    EXPECT_FALSE(OccurrenceTimeOf(1969, 12, 31, 23, 0, t));
    EXPECT_FALSE(OccurrenceTimeOf(2038, 1, 20, 0, 0, t));
    EXPECT_FALSE(OccurrenceTimeOf(2040, 1, 1, 0, 0, t));
    // Hour 24 and day 32 fail rather than roll over, unlike 31 April.
    EXPECT_FALSE(OccurrenceTimeOf(2024, 1, 1, 24, 0, t));
    EXPECT_FALSE(OccurrenceTimeOf(2024, 1, 32, 0, 0, t));
    EXPECT_EQ(t, 12345) << "a failure leaves the output alone";
    // In the test zone, one hour ahead of UTC, this is 03:00 UTC, just under the signed 32-bit
    // limit of 03:14:07 UTC on that day.
    EXPECT_TRUE(OccurrenceTimeOf(2038, 1, 19, 4, 0, t));
    EXPECT_GT(t, 0) << "never wraps";
}

}  // namespace
}  // namespace store

namespace store {
namespace {

// The store sorts lazily and remembers which part of the array is in order;
// whatever the mix of appends, time changes, sorts and removals, every sort
// must leave the whole array in order of the present times.
TEST_F(AppointmentStoreTest, EverySortOrdersTheWholeArrayWhateverHappenedBefore)
{
    // The fixed seed gives the same 3000 steps on every run; next(n) takes a value below n from
    // the higher bits of a linear congruential step.
    unsigned seed = 7;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    std::size_t expected = 0;
    for (int step = 0; step < 3000; ++step) {
        // Two cases in six append, one moves an entry, one sorts, one discards, and one sorts and
        // checks the whole order.
        switch (next(6)) {
        case 0:
        case 1:
            Make(Date{2024, 1 + static_cast<int>(next(12)), 1 + static_cast<int>(next(28))},
                 At{static_cast<int>(next(24)), 0}, "x");
            ++expected;
            break;
        case 2:
            if (store.GetSize()) {
                An_Appointment* e = store.Entries()[next(static_cast<unsigned>(store.GetSize()))];
                e->SetDateTime(2024, 1 + static_cast<int>(next(12)), 1 + static_cast<int>(next(28)),
                               static_cast<int>(next(24)), 30);
                e->RecomputeTime();
            }
            break;
        case 3:
            store.Sort();
            break;
        case 4:
            // Discards happen only while more than one entry remains, so the store never empties
            // this way.
            if (store.GetSize() > 1) {
                store.Discard(store.Entries()[next(static_cast<unsigned>(store.GetSize()))]);
                --expected;
            }
            break;
        default: {
            store.Sort();
            const std::vector<An_Appointment*>& all = store.Entries();
            // expected counts appends minus discards, so a lost or doubled entry fails here.
            ASSERT_EQ(all.size(), expected);
            for (std::size_t i = 1; i < all.size(); ++i)
                ASSERT_LE(all[i - 1]->m_time, all[i]->m_time) << "step " << step << " position " << i;
        }
        }
    }
}

TEST_F(AppointmentStoreTest, ATimeChangeAfterASortRequestKeepsThePlaceOfTheRequest)
{
    An_Appointment* a = Make(Date{2024, 1, 1}, At{9, 0}, "a");
    An_Appointment* b = Make(Date{2024, 1, 1}, At{10, 0}, "b");
    store.Sort();
    a->SetDateTime(2024, 1, 1, 11, 0);
    a->RecomputeTime();  // no sort since: a stays where the sort put it
    EXPECT_EQ(store.GetAt(0), a);
    // a, now at 11:00, still sits before b, and it is returned as the first entry later than b's
    // 10:00.
    EXPECT_EQ(store.FindFirstAfter(b->m_time), a);
    store.Sort();
    // Only the next Sort moves a behind b.
    EXPECT_EQ(store.GetAt(0), b);
}

}  // namespace
}  // namespace store

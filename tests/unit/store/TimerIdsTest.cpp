/*
 * Checks TimerIdAllocator against its fixed ids. Ids handed out start at 3, are never zero and are
 * never a fixed id or inside a fixed timer's retry range. They stay unique over 8000 calls. A
 * released id stops counting as in use, and the next Allocate does not return it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "store/TimerIds.h"

namespace store {
namespace {

TEST(TimerIds, SkipFixedIdsTheirRetryRangesAndIdsInUse)
{
    TimerIdAllocator ids;
    std::vector<unsigned> got;
    for (int i = 0; i < 8000; ++i)
        got.push_back(ids.Allocate());
    EXPECT_EQ(got.front(), 3u);
    for (unsigned id : got) {
        EXPECT_FALSE(TimerIdAllocator::IsFixedId(id)) << id;
        EXPECT_NE(id, 0u);
    }
    const unsigned fixed[] = {3000, 3009, 3444, 3453, 3488, 3489, 3490, 3498, kSaveTimerId, 6969, 7979};
    for (unsigned id : fixed)
        EXPECT_TRUE(TimerIdAllocator::IsFixedId(id)) << id;
    EXPECT_FALSE(TimerIdAllocator::IsFixedId(2999));
    EXPECT_FALSE(TimerIdAllocator::IsFixedId(3010));
    EXPECT_FALSE(TimerIdAllocator::IsFixedId(3499));
    std::set<unsigned> unique(got.begin(), got.end());
    EXPECT_EQ(unique.size(), got.size());
}

// True when id is the timer's own id or one of the retryIds ids just after it; a timer at 100 with
// retryIds 2 would cover 100, 101 and 102.
bool InRange(const FixedTimerIds& timer, unsigned id) { return id >= timer.id && id <= timer.id + timer.retryIds; }

TEST(TimerIds, NoIdOfAFixedTimerOrItsRetriesIsHandedOut)
{
    TimerIdAllocator ids;
    unsigned highest = 0;
    for (const FixedTimerIds& timer : kFixedTimers)
        highest = std::max(highest, timer.id + timer.retryIds);
    // The loop stops only after passing one id beyond the highest retry id of any fixed timer, so
    // every fixed range has been walked past and checked.
    for (unsigned id = ids.Allocate(); id <= highest + 1; id = ids.Allocate())
        for (const FixedTimerIds& timer : kFixedTimers)
            EXPECT_FALSE(InRange(timer, id)) << id << " of the timer at " << timer.id;
}

TEST(TimerIds, AReleasedIdIsNotHandedOutWhileAnotherHoldsIt)
{
    TimerIdAllocator ids;
    unsigned a = ids.Allocate();
    EXPECT_TRUE(ids.InUse(a));
    ids.Release(a);
    EXPECT_FALSE(ids.InUse(a));
    EXPECT_NE(ids.Allocate(), a);
}

}  // namespace
}  // namespace store

// The kept range is the save's own rule: an entry survives a save and a
// load exactly when the range says its slot is kept.
#include "store/KeptRange.h"

#include <gtest/gtest.h>

#include "StoreFixture.h"

namespace store {
namespace {

class KeptRangeTest : public StoreTest { };

// The fixture's zone is UTC+1: the first hour of 1970 has no occurrence
// time there.
const struct Slot {
    int y, mo, d, h, mi;
    bool kept;
} kSlots[] = {
    {1969, 12, 31, 23, 30, false}, {1970, 1, 1, 0, 30, false}, {1970, 1, 1, 1, 0, true},     {1970, 1, 1, 9, 0, true},
    {2036, 12, 31, 23, 30, true},  {2037, 6, 1, 9, 0, true},   {2037, 12, 31, 23, 30, true}, {2038, 1, 1, 0, 0, false},
    {2038, 1, 19, 3, 0, false},    {2040, 8, 25, 9, 0, false}, {1956, 8, 12, 9, 0, false},
};

TEST_F(KeptRangeTest, ExactlyTheKeptSlotsSurviveASaveAndALoad)
{
    for (const Slot& s : kSlots) {
        EXPECT_EQ(IsKeptSlot(s.y, s.mo, s.d, s.h, s.mi), s.kept) << s.y << "-" << s.mo << "-" << s.d << " " << s.h;
        Make(Date{s.y, s.mo, s.d}, At{s.h, s.mi},
             std::to_string(s.y) + "-" + std::to_string(s.mo) + "-" + std::to_string(s.d) + " " + std::to_string(s.h));
    }
    ASSERT_TRUE(store.Save());
    All_Appointments again;
    SetTheStore(&again);
    again.MergeRecords(host.FileBytes(kDataFile));
    for (const Slot& s : kSlots)
        EXPECT_EQ(again.FindAt(s.y, s.mo, s.d, s.h, s.mi, nullptr) != nullptr, s.kept)
            << s.y << "-" << s.mo << "-" << s.d << " " << s.h;
    SetTheStore(&store);
}

TEST_F(KeptRangeTest, KeptDatesAreRealDatesOf1970To2037)
{
    const struct {
        int y, mo, d;
        bool kept;
    } cases[] = {
        {1970, 1, 1, true},   {2037, 12, 31, true}, {1969, 12, 31, false}, {2038, 1, 1, false}, {2024, 2, 29, true},
        {2025, 2, 29, false}, {2024, 4, 31, false}, {2024, 13, 1, false},  {2024, 0, 1, false}, {2024, 1, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsKeptDate(c.y, c.mo, c.d), c.kept) << c.y << "-" << c.mo << "-" << c.d;
}

}  // namespace
}  // namespace store

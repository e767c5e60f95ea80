// A test whose local time is UTC from its start to its end, whatever the
// zone of the machine.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "fw/core/LocalTime.h"

class UtcZoneTest : public ::testing::Test {
protected:
    void SetUp() override { fw::SetTimeZone(&m_zone); }
    void TearDown() override { fw::SetTimeZone(nullptr); }
    // Seconds since 1970 of a local time in the zone in force.
    static int64_t At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
    {
        return fw::LocalTime(y, mo, d, h, mi, s).Seconds();
    }

private:
    fw::FixedOffsetZone m_zone{0};
};

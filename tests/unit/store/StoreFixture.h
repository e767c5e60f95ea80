// A store on the fake host, with a fixed time zone (UTC+1 with the European
// summer rule) so results never depend on the machine.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "EntryBytes.h"
#include "FakeStoreHost.h"
#include "fw/core/LocalTime.h"
#include "store/All_Appointments.h"
#include "store/DataFolders.h"
#include "store/TheStore.h"
#include "tests/fixtures/DateAndTime.h"

namespace store {

using testdates::At;
using testdates::Date;

// The data file of the fake host's user.
constexpr char kDataFile[] = "C:\\Users\\Tester\\AppData\\Roaming\\Lorvo Calendar\\LorvoCal.bin";

class StoreTest : public ::testing::Test {
protected:
    StoreTest()
    {
        fw::SetTimeZone(&m_zone);
        SetTheStore(&store);
        RecordWorkingFolder();
    }
    ~StoreTest() override
    {
        SetTheStore(nullptr);
        fw::SetTimeZone(nullptr);
    }

    // Seconds of a local moment (entries keep whole minutes; a time's
    // seconds are added on).
    static int32_t TimeOf(Date date, At time)
    {
        int32_t t = 0;
        EXPECT_TRUE(OccurrenceTimeOf(date.year, date.month, date.day, time.hour, time.minute, t));
        return t + time.second;
    }
    void SetNow(Date date, At time) { host.now = TimeOf(date, time); }

    // A new entry with its time computed, no reminder unless asked.
    An_Appointment* Make(Date date, At time, const std::string& text, int kind = 0)
    {
        An_Appointment* e = new An_Appointment(store);
        e->SetDateTimeText(date.year, date.month, date.day, time.hour, time.minute, text);
        e->m_repeatKind = kind;
        e->m_remindMinutes = -1;
        e->RecomputeTime();
        return e;
    }
    // The same, for the callers that still spell the date and time as ints.
    An_Appointment* Make(int y, int mo, int d, int h, int mi, const std::string& text, int kind = 0)
    {
        return Make(Date{y, mo, d}, At{h, mi}, text, kind);
    }
    std::vector<std::string> Texts()
    {
        std::vector<std::string> r;
        for (An_Appointment* e : store.Entries())
            r.push_back(e->m_text);
        return r;
    }

    fw::EuropeanZone m_zone{3600};
    ScopedFakeHost fake;
    FakeStoreHost& host = fake.host;
    All_Appointments store;
};

}  // namespace store

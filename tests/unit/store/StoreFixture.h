// A store on the fake host, with a fixed time zone (UTC+1 with the European
// summer rule) so results never depend on the machine.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "FakeStoreHost.h"
#include "fw/core/LocalTime.h"
#include "store/All_Appointments.h"
#include "store/DataFolders.h"

namespace store {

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

    static int32_t TimeOf(int y, int mo, int d, int h, int mi)
    {
        int32_t t = 0;
        EXPECT_TRUE(OccurrenceTimeOf(y, mo, d, h, mi, t));
        return t;
    }
    void SetNow(int y, int mo, int d, int h, int mi, int s = 0) { host.now = TimeOf(y, mo, d, h, mi) + s; }

    // A new entry with its time computed, no reminder unless asked.
    An_Appointment* Make(int y, int mo, int d, int h, int mi, const std::string& text, int kind = 0)
    {
        An_Appointment* e = new An_Appointment(store);
        e->SetDateTimeText(y, mo, d, h, mi, text);
        e->m_repeatKind = kind;
        e->m_remindMinutes = -1;
        e->RecomputeTime();
        return e;
    }
    // The file bytes of one plain entry without a reminder.
    static std::string OneRecord(int y, int mo, int d, int h, int mi, const std::string& text)
    {
        AppointmentFields f;
        f.year = y;
        f.month = mo;
        f.day = d;
        f.hour = h;
        f.minute = mi;
        f.text = text;
        f.remindMinutes = -1;
        f.remindOn = 1;
        AppointmentRecord r;
        EncodeRecord(f, r);
        return std::string(reinterpret_cast<const char*>(r.bytes), sizeof r.bytes);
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

// Callback timers: an exception from a callback goes where the window
// procedure's go and the timer keeps running; a callback may end its own
// timer and still finish with what it captured.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "fw/win/FixedTimers.h"
#include "fw/win/Timers.h"
#include "fw/win/Window.h"
#include "tests/gui/harness/Harness.h"

namespace {

std::vector<std::string> g_reported;

class TimerWindow : public fw::Window {
public:
    TimerWindow() { CreateEx(0, nullptr, "timers", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr); }
};

TEST(CallbackTimers, AnExceptionIsReportedAsTheWindowProcedureReportsIt)
{
    g_reported.clear();
    fw::SetExceptionReporter([](const char* what) { g_reported.push_back(what); });
    TimerWindow w;
    int calls = 0;
    ASSERT_TRUE(fw::SetCallbackTimer(w.Handle(), 41, 10, [&](UINT_PTR) {
        ++calls;
        throw std::runtime_error("callback failed");
    }));
    const bool twice = gui::PumpUntil([&] { return calls >= 2; }, 2000);
    fw::KillCallbackTimer(w.Handle(), 41);
    fw::SetExceptionReporter([](const char* what) { ADD_FAILURE() << what; });
    EXPECT_TRUE(twice) << "the timer survives its callback's exception";
    ASSERT_FALSE(g_reported.empty());
    EXPECT_EQ(g_reported[0], "callback failed");
}

TEST(CallbackTimers, ACallbackMayEndItsOwnTimer)
{
    TimerWindow w;
    std::vector<std::string> seen;
    const std::string captured = "fired once";
    ASSERT_TRUE(fw::SetCallbackTimer(w.Handle(), 42, 10, [&seen, captured, &w](UINT_PTR id) {
        fw::KillCallbackTimer(w.Handle(), id);
        seen.push_back(captured);  // the callback's own state outlives the kill
    }));
    ASSERT_TRUE(gui::PumpUntil([&seen] { return !seen.empty(); })) << "the timer never fired";
    gui::PumpFor(50);  // killed in its callback, it is not to fire again: time for a second tick
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "fired once");
    EXPECT_FALSE(fw::HasCallbackTimer(w.Handle(), 42));
}

TEST(OneShotTimers, FireOnceAndMayArmThemselvesAgain)
{
    TimerWindow w;
    int calls = 0;
    std::function<void(UINT_PTR)> fired = [&](UINT_PTR id) {
        EXPECT_FALSE(fw::HasCallbackTimer(w.Handle(), id)) << "gone before its callback runs";
        if (++calls == 1)
            fw::SetOneShotTimer(w.Handle(), id, 10, fired);
    };
    ASSERT_TRUE(fw::SetOneShotTimer(w.Handle(), 43, 10, fired));
    ASSERT_TRUE(gui::PumpUntil([&] { return calls >= 2; }, 2000)) << "armed again from its callback";
    gui::PumpFor(60);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(fw::HasCallbackTimer(w.Handle(), 43));
}

TEST(WindowTimers, KillingAnIdThroughTheWindowForgetsItsCallback)
{
    TimerWindow w;
    ASSERT_TRUE(fw::SetCallbackTimer(w.Handle(), 44, 10000, [](UINT_PTR) { }));
    EXPECT_TRUE(w.KillTimer(44));
    EXPECT_FALSE(fw::HasCallbackTimer(w.Handle(), 44));
}

// The main window's table: the periodic save (3489, nine retries) holds the
// daily website's own id (3490) among its retries.
TEST(FixedTimers, FiredIdsMapBackToTheirTimerByTheIdEachIsArmedUnder)
{
    TimerWindow w;
    fw::FixedTimers timers({{3444, 10}, {3489, 10}, {3490, 1}});
    struct Case {
        UINT_PTR id;
        UINT_PTR base;
    };
    for (const Case& c : {Case{3444, 3444}, Case{3450, 3444}, Case{3489, 3489}, Case{3490, 3490},
                          Case{3491, 3489}, Case{3499, 0}, Case{7, 0}})
        EXPECT_EQ(timers.BaseOf(c.id), c.base) << c.id;

    ASSERT_EQ(timers.Arm(w.Handle(), 3490, 100000), 3490u);
    EXPECT_EQ(timers.ArmedPeriod(3490), 100000u);
    ASSERT_EQ(timers.Arm(w.Handle(), 3489, 50000), 3489u);
    EXPECT_EQ(timers.Arm(w.Handle(), 3489, 40000), 3489u) << "armed again under the id it holds";
    EXPECT_EQ(timers.ArmedPeriod(3489), 40000u);
    EXPECT_EQ(timers.Arm(w.Handle(), 1234, 10), 0u) << "none of the table's timers";

    EXPECT_EQ(timers.TakeFired(w.Handle(), 3490), 3490u);
    EXPECT_EQ(timers.ArmedId(3490), 0u) << "a fired timer is forgotten until armed again";
    EXPECT_EQ(timers.ArmedId(3489), 3489u);
    timers.Kill(w.Handle(), 3489);
    EXPECT_EQ(timers.ArmedId(3489), 0u);
    EXPECT_EQ(timers.ArmedPeriod(3489), 0u);
}

TEST(TimerRetry, TheNextIdIsTriedUntilOneIsAccepted)
{
    int calls = 0;
    UINT_PTR id = fw::ArmWithRetry(3000, 10, [&](UINT_PTR candidate) {
        ++calls;
        return candidate == 3003;
    });
    EXPECT_EQ(id, 3003u);
    EXPECT_EQ(calls, 4);
    calls = 0;
    EXPECT_EQ(fw::ArmWithRetry(3444, 10, [&](UINT_PTR) { return ++calls, false; }), 0u);
    EXPECT_EQ(calls, 10);
    calls = 0;
    EXPECT_EQ(fw::ArmWithRetry(3488, 1, [&](UINT_PTR) { return ++calls, false; }), 0u);
    EXPECT_EQ(calls, 1);
}

}  // namespace

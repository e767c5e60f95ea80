// Callback timers: an exception from a callback goes where the window
// procedure's go and the timer keeps running; a callback may end its own
// timer and still finish with what it captured.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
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

// A window with a table of fixed timers whose ticks it takes as the main
// frame does.
class FixedTimerWindow : public fw::Window {
public:
    explicit FixedTimerWindow(std::vector<fw::FixedTimers::Fixed> table) : timers(std::move(table))
    {
        CreateEx(0, nullptr, "fixed timers", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr);
    }
    void OnTimer(UINT_PTR id) override
    {
        ticks.push_back(id);
        bases.push_back(timers.TakeFired(Handle(), id));
    }

    fw::FixedTimers timers;
    std::vector<UINT_PTR> ticks;  // the ids that arrived
    std::vector<UINT_PTR> bases;  // the timers they were taken for
};

// An id the system refuses is tried again as the next of the timer's retry
// ids, passing over one that another timer of the table is armed under; the
// tick under the retry id reaches its timer, once. A timer whose every id is
// refused is not armed and never ticks.
TEST(FixedTimers, ARefusedIdIsRetriedAndTheTickUnderTheRetryReachesItsTimer)
{
    gui::TimerPeriods periods;
    FixedTimerWindow w({{3000, 10}, {3488, 1}, {3489, 10}, {3490, 1}});
    for (UINT_PTR refused : {3000, 3001, 3002, 3488, 3489})
        periods.Refuse(refused);

    EXPECT_EQ(w.timers.Arm(w.Handle(), 3490, 10), 3490u);
    EXPECT_EQ(w.timers.Arm(w.Handle(), 3000, 10), 3003u);
    EXPECT_EQ(w.timers.Arm(w.Handle(), 3489, 10), 3491u) << "3490 is the other timer's";
    EXPECT_EQ(w.timers.Arm(w.Handle(), 3488, 10), 0u) << "its one id refused";
    EXPECT_EQ(w.timers.ArmedId(3488), 0u);

    ASSERT_TRUE(gui::PumpUntil([&] { return w.ticks.size() >= 3; }, 2000));
    gui::PumpFor(60);  // each fires once: time for a second tick or a refused one's
    std::vector<UINT_PTR> ticks = w.ticks, bases = w.bases;
    std::sort(ticks.begin(), ticks.end());
    std::sort(bases.begin(), bases.end());
    EXPECT_EQ(ticks, (std::vector<UINT_PTR>{3003, 3490, 3491}));
    EXPECT_EQ(bases, (std::vector<UINT_PTR>{3000, 3489, 3490}));
}

}  // namespace

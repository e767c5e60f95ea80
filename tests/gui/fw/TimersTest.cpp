// Callback timers: an exception from a callback goes where the window
// procedure's go and the timer keeps running; a callback may end its own
// timer and still finish with what it captured.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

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

}  // namespace

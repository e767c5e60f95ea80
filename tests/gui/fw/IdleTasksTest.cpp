// Idle tasks run from the message loop itself, outside any window
// procedure: a task that throws is reported like a handler's exception, and
// the tasks queued with it still run.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "fw/win/App.h"
#include "fw/win/ExceptionBarrier.h"
#include "tests/gui/harness/Harness.h"

namespace {

std::vector<std::string> g_reported;

}  // namespace

TEST(IdleTasks, AThrowingTaskIsReportedAndTheNextOneStillRuns)
{
    g_reported.clear();
    fw::SetExceptionReporter([](const char* what) { g_reported.push_back(what); });
    bool laterRan = false;
    fw::App::RunWhenIdle([] { throw std::runtime_error("idle task failed"); });
    fw::App::RunWhenIdle([&] { laterRan = true; });
    const bool ran = gui::PumpUntil([&] { return laterRan; }, 2000);
    fw::SetExceptionReporter([](const char* what) { ADD_FAILURE() << what; });
    EXPECT_TRUE(ran);
    ASSERT_EQ(g_reported.size(), 1u);
    EXPECT_EQ(g_reported[0], "idle task failed");
}

// Shared set-up of the planner dialogs' and notes window's tests: a notes
// folder of their own, default settings, a fixed European time zone, the
// program's own store host (the notes are written through it, its timers
// on a window of their own), and helpers to look at files and windows.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fw/core/LocalTime.h"
#include "shell/Win32StoreHost.h"
#include "tests/fixtures/DateAndTime.h"
#include "tests/gui/harness/Files.h"
#include "tests/gui/harness/TestEnvironment.h"

namespace planner_test {

using testdates::At;
using testdates::Date;

class PlannerDialogsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh, empty folder for this test, ending in a backslash.
    const std::string& Folder() const { return m_folder; }

private:
    std::string m_folder;
    gui::TestEnvironment m_env;
    HWND m_timerWindow = nullptr;
    std::unique_ptr<shell::Win32StoreHost> m_host;
};

void WriteBytes(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);
// The names in folder (which ends with a backslash), sorted.
std::vector<std::string> FilesIn(const std::string& folder);

// Seconds of a local time in the test's zone.
int64_t Local(Date date, At time = At{0, 0});

}  // namespace planner_test

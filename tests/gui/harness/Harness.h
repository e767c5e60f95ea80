// The GUI test harness: include this in tests/gui/<area>/*.cpp.
#pragma once

#include <gtest/gtest.h>

#include "tests/gui/harness/DialogScript.h"
#include "tests/gui/harness/Files.h"
#include "tests/gui/harness/Keyboard.h"
#include "tests/gui/harness/MessageScript.h"
#include "tests/gui/harness/OnScreen.h"
#include "tests/gui/harness/Png.h"
#include "tests/gui/harness/PopupMenu.h"
#include "tests/gui/harness/Pump.h"
#include "tests/gui/harness/Screenshot.h"
#include "tests/gui/harness/ScriptedSeams.h"
#include "tests/gui/harness/TimerPeriods.h"

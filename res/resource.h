// Resource ids of LorvoCal. One block of ids per area, each in its own
// header, so that areas never edit each other's ids.
#pragma once

#include "res/ids_app.h"
#include "res/ids_dialogs.h"
#include "res/ids_mainframe.h"
#include "res/ids_monthview.h"
#include "res/ids_planner.h"
#include "res/ids_planner_dialogs.h"
#include "res/ids_reminders.h"
#include "res/ids_todo.h"
#include "res/ids_weekyear.h"

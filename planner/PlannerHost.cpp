/*
 * Keeps the one host pointer, which is never null: it starts at the stand-alone host and falls
 * back to it.
 */
#include "planner/PlannerHost.h"

namespace planner {

namespace {

StandAloneHost g_standAlone;
PlannerHost* g_host = &g_standAlone;

}  // namespace

void SetPlannerHost(PlannerHost* host) { g_host = host ? host : &g_standAlone; }

PlannerHost& ThePlannerHost() { return *g_host; }

}  // namespace planner

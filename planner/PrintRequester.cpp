#include "planner/PrintRequester.h"

#include "planner/PlannerHost.h"

namespace planner {

PrintRequester::~PrintRequester() { ThePlannerHost().ForgetPrintRequester(*this); }

}  // namespace planner

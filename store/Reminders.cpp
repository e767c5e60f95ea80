#include "store/TimerIds.h"

namespace store {

void ReminderTimerProc(unsigned) {}

}  // namespace store

// Running the message loop from a test: what is queued, for a while, or
// until a condition holds. Key messages pass the application's accelerators
// as in the program's own loop.
#pragma once

#include <windows.h>

#include <functional>

namespace gui {

void PumpPending();
void PumpFor(DWORD ms);
// True when the condition held before the timeout.
bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000);

}  // namespace gui

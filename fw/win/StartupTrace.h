// Marks of the start's steps, to find where a start's time goes. Marks are
// kept and written out only when the environment variable LORVO_STARTUP_TRACE
// names a file; without it a mark is one comparison, and the program behaves
// the same either way (scripts/bench-startup --trace).
#pragma once

namespace fw {

// Notes that the step named (a string literal: only the pointer is kept) has
// just ended. Marks after the trace was written are ignored.
void MarkStartupStep(const char* step);

// Writes the marks once, each as the milliseconds since the process was
// created and the step's name, appended to the trace file.
void WriteStartupTrace();

}  // namespace fw

// Marks of the start's steps, to find where a start's time goes. Marking
// costs a reading of the performance counter; the marks are written out only
// when the environment variable LORVO_STARTUP_TRACE names a file, so the
// program behaves the same with or without it (scripts/bench-startup --trace).
#pragma once

namespace fw {

// Notes that the step named (a string literal: only the pointer is kept) has
// just ended. Marks after the trace was written are ignored.
void MarkStartupStep(const char* step);

// Writes the marks once, each as the milliseconds since the process was
// created and the step's name, appended to the trace file.
void WriteStartupTrace();

}  // namespace fw

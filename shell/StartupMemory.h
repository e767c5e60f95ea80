// Memory for the start's load of a large data file, written page by page by
// a second thread while the first one makes the windows (store/BlockMemory.h
// says why).
#pragma once

#include <string>

namespace shell {

// Starts preparing memory for a load of that file, when it is large enough
// for its pages to count and the machine has a second processor to write
// them; otherwise nothing.
void PrepareStartupLoadMemory(const std::string& dataFile);

// The start's load is done: the warming thread ends, and what the load left
// of the memory goes. Nothing when none was prepared.
void EndStartupLoadMemory();

}  // namespace shell

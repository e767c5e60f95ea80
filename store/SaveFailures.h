// A save that fails records what the user is to be told and returns: it
// never shows a box itself, so that nothing of the saving runs a message
// loop in which its own objects could go. The program tells the recorded
// failures from its own message loop, once the stack has unwound (the host
// hears of each through StoreHost::SaveFailureRecorded).
#pragma once

#include <string>
#include <vector>

namespace store {

// Records the message of a failed save and lets the host know.
void RecordSaveFailure(std::string message);
// The messages recorded since the last take, oldest first; they are gone
// from the record.
std::vector<std::string> TakeSaveFailuresToTell();
// Forgets them untold: what the program's end asks covers them.
void DropSaveFailuresToTell();

}  // namespace store

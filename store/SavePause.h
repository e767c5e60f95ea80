// How long the changes pause before they are saved, and how long at most
// they wait.
#pragma once

namespace store {

// The pause in the changes after which the appointments, the to-do lists
// and the notes are written.
constexpr unsigned kSavePauseMs = 2500;
// Changes that never pause that long are written at the latest this long
// after the first of them that is not yet on disk.
constexpr unsigned kSaveCapMs = 10000;

}  // namespace store

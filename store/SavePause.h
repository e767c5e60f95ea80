// How long the changes pause before they are saved.
#pragma once

namespace store {

// The pause in the changes after which the appointments, the to-do lists
// and the notes are written.
constexpr unsigned kSavePauseMs = 2500;

}  // namespace store

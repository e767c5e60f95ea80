// How long the changes pause before they are saved.
#pragma once

namespace store {

// The pause in the changes after which the appointments and the to-do lists
// are written.
constexpr unsigned kSavePauseMs = 2500;

}  // namespace store

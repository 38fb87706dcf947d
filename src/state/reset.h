#pragma once

namespace state {

// Puts every part of the shared state back to its initial values.
void resetAll();

}  // namespace state

#pragma once
#include "platform/variables.h"

namespace state {

// Puts every part of the shared state back to its initial values.
void resetAll();
// Names every shared variable (each part's own list) to a visitor.
void visiterEtat(platform::Variables& v);

}  // namespace state

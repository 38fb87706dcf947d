#pragma once
// The password slots and what the keypads hand back.
#include <string>

#include "platform/variables.h"

namespace state {

struct MotsPasse {
  std::string MotPasseSaisi;  // typed on MotPasse: trimmed, upper-cased; "" when cancelled
  int NumMotPasse = 0;        // the slot NvMotPasse replaces (0, 1, 2)
  std::string MotPasseUtil;   // slot 0: utilities
  std::string MotPasseAppl;   // slot 1: job definition
  std::string MotPasse3;      // slot 2

  // The slots and the typed word are secrets: no visitor sees them.
  void visiter(platform::Variables& v) { v("NumMotPasse", NumMotPasse); }
};

MotsPasse& mdp();

}  // namespace state

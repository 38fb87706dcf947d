#pragma once
// The jobs ("applications"): the current job, and the record of the job file
// last read, kept whole as its bytes. Plain data; reset with resetAll().
#include "platform/variables.h"

namespace state {

constexpr int kTailleEnregAppli = 2098;

struct Applis {
  int NumAppli = 0;
  // The record last read from the job file.
  platform::Octets<kTailleEnregAppli> EnregAppli{};

  void visiter(platform::Variables& v);
};

Applis& applis();

// The 16-bit integer at a byte offset of the job record (little-endian).
int EntierEnregAppli(int offset);

}  // namespace state

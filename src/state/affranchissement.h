#pragma once
// Franking, tower, deviations, stops and cutter of the job. Plain data;
// reset with resetAll().
#include "platform/variables.h"

namespace state {

struct Affranchissement {
  float PdsEnveloppeV = 0;    // empty C5/C6 envelope, grams
  float PdsEnveloppeVC4 = 0;  // empty C4 envelope, grams
  int PostesTour = 0;         // tower stations of the job (bit mask)

  void visiter(platform::Variables& v);
};

Affranchissement& affr();

}  // namespace state

#pragma once
// Feeding priorities, table limits and flip-flop of the job. Plain data;
// reset with resetAll().
#include <array>

#include "platform/variables.h"

namespace state {

struct Priorites {
  // Document type per table: (1) upper, (2) lower, (3) collecting.
  std::array<int, 4> TypeDocTables{};
  int SsGrpC4 = 0;     // 1 = sub-groups on the C4 table
  int TSUtilisee = 0;  // 1 = the upper table receives documents
  // Alternating feeder pairs: &H1 M1/M2, &H2 M3/M4, &H4 M5/M6, &H8 M1/M7,
  // &H10 M2/M7, &H20 M1/M2/M7.
  int OptionsBascul = 0;

  void visiter(platform::Variables& v);
};

Priorites& priorites();

}  // namespace state

#pragma once
// Feeding priorities, table limits and flip-flop of the job, the flags of the
// priority animations, and the inputs of these screens that nothing in the
// program sets (taken from the settings). Plain data; reset with resetAll().
#include <array>
#include <string>

#include "platform/variables.h"

namespace state {

struct Priorites {
  // Feeding priorities: (1) order of M1, M2 and M7 (0 to 11), (2) M3 after
  // M4, (3) upper-table documents below the lower-table ones, (4) M5 after
  // M6, (5) as (3) for a job whose upper table has no feeder.
  std::array<int, 6> PrioMarg{};
  int Melange = 0;             // 1 = the documents of M1 and M2 are mixed
  int NonLectureEnsemble = 0;  // 2 = the non-reading feeders are fed together
  int AlimSepareeM1M2 = 0;     // 1 = M1 and M2 feed separately on the upper table

  // Table limits: (1) upper-table count in bits 0-5, &H40 systematic
  // ejection, &H80 ejection, &H100 not inserted into the C4 envelope;
  // (2) lower, (3) collecting, (4) C4 table; (5) upper-table group for the
  // C4 ejection.
  std::array<int, 6> LimitesTables{};
  // Document type per table: (1) upper, (2) lower, (3) lower-table speed.
  std::array<int, 4> TypeDocTables{};
  int SsGrpC4 = 0;     // 1 = sub-groups on the C4 table
  int TSUtilisee = 0;  // 1 = the upper table receives documents
  int Taquage = 0;     // document number from which tacking starts
  int VitesseLenteTI = 0;
  int RejetCase = 0;
  int SsGrpTI = 0;
  int RejetSsGrpTC = 0;
  int TableInfMixte = 0;
  int SsGrpTC = 0;  // 0 no, 1 yes, 2 yes held aside while the screen loads
  int ControleM1M2 = 0;
  int ControleM2M4 = 0;
  // Per feeder (1 and 2): the separator sheet comes from that feeder.
  std::array<int, 8> FeuilleSepMarg{};
  float TraitementDefaut = 0;  // 1 = ejection, 0 = reject

  // Alternating feeder pairs: &H1 M1/M2, &H2 M3/M4, &H4 M5/M6, &H8 M1/M7,
  // &H10 M2/M7, &H20 M1/M2/M7.
  unsigned char OptionsBascul = 0;

  // Animation flags of the priority and flip-flop screens.
  int AnimDoc1 = 0, AnimDoc2 = 0, AnimDoc3 = 0, AnimDoc4 = 0;
  int AnimDoc5 = 0, AnimDoc6 = 0, AnimDoc7 = 0, AnimDoc8 = 0;

  // Inputs: the pairs the flip-flop screen offers (1 = offered).
  int BascM1M2Possible = 0, BascM3M4Possible = 0, BascM5M6Possible = 0;
  int BascM1M7Possible = 0, BascM2M7Possible = 0, BascM1M2M7Possible = 0;
  // Inputs: the options of the table-limits screen.
  int OptionEjection = 0;
  int OptionEjectionC4 = 0;
  int OptionRejetCase = 0;
  int OptionSansTS = 0;
  std::string OptionVitesseTI;
  int OptionTraitDefaut = 0;
  std::array<int, 8> OptionTraitDefMarg{};
  std::array<int, 8> OptionSsGrpTCMarg{};

  void visiter(platform::Variables& v);
};

Priorites& priorites();

}  // namespace state

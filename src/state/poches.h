#pragma once
// Folding pockets and the controller cards: the fold data of the job, the
// values of the pocket file (poche.dat, items 1 to 31 in order), the
// brushless configuration, the pocket states the card link reports, and the
// card-parameter table. Plain data; reset with resetAll().
#include <array>
#include <optional>
#include <string>

#include "platform/variables.h"

namespace state {

struct Poches {
  // Element 1: a fold code (500 normal, 501 half fold bottom, 502 Z fold,
  // 503 half fold top) or the top fold length in cm; 2: the bottom fold
  // length; 3 and 4: saved at the pocket screen's opening; 7 and 8: copies
  // for an existing job; 9: 999 once the pockets were set.
  std::array<float, 10> TabPli{};

  // poche.dat.
  int PocheHNormal = 0;
  int PocheBNormal = 0;
  int PocheHPliZ = 0;
  int PocheBPliZ = 0;
  int PocheHDemi = 0;
  int PocheBDemi = 0;
  float DecalPocheH = 0;
  float DecalPocheB = 0;
  float ParamPoche9 = 0;
  float ParamPoche10 = 0;
  int NouvellesPoches = 0;  // non-zero: the newer pocket unit
  int ParamPoche12 = 0;
  int TypePoche = 0;
  int MaxDocTSA4 = 0;
  int MaxDocTSAutre = 0;
  float ParamPoche16 = 0;
  float ParamPoche17 = 0;
  int OptionTestPoche = 0;
  int NbMaxFeuilles = 0;
  int LongMaxPliHaut = 0;
  int LongMaxPliBas = 0;
  int EchellePocheH = 0;
  int EchellePocheB = 0;
  std::string ParamPoche24;
  int ParamPoche25 = 0;
  int OptionsPoche = 0;
  float DecalPocheH14P = 0;
  float DecalPocheB14P = 0;
  int LongMaxPliHaut14P = 0;
  int LongMaxPliBas14P = 0;
  std::string ParamPoche31;

  // CONFIGURATION_BRUSHLESS.INI.
  int ValidationBrushless = 0;
  std::array<int, 32> MasqueDocsPoche{};

  // What the pocket unit reports, and the last initialisation.
  int OriginePocheAttendue = 0;
  int EtatPocheH = 0;  // 0 not reported, 1 origin taken, 2 positioned
  int EtatPocheB = 0;
  int ConsignePH = 0;
  int ConsignePB = 0;
  int PosInitPocheH = 0;
  int PosInitPocheB = 0;
  int CochePoche14P = 0;
  int PochePliageOuverte = 0;

  // Card address of the optional module (an input of the settings).
  int AdresseModule = 0;
  // Card address 0 To 11 by parameter 0 To 100.
  std::array<std::array<int, 101>, 12> TabParamCartes{};
  // Bookkeeping of the pocket screen, not a variable of the system (so not
  // named to the visitor): parameters 4 and 9 of M1 and M2 before and after
  // the last opening doubled them, so that an opening never doubles a value
  // already doubled.
  std::array<std::array<std::optional<int>, 2>, 3> AvantDoublement{};
  std::array<std::array<int, 2>, 3> ApresDoublement{};

  void visiter(platform::Variables& v);
};

Poches& poches();

}  // namespace state

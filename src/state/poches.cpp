/*
 * Shares one pocket and card state through poches() and names it to visitors, apart from the two
 * tables that track doubled parameters.
 */
#include "state/poches.h"

#include "state/nommer.h"

namespace state {

Poches& poches() {
  static Poches p;
  return p;
}

void Poches::visiter(platform::Variables& v) {
  NOMMER(TabPli);
  // The 31 calls from here to ParamPoche31 follow the item order of poche.dat: NouvellesPoches is
  // item 11, between ParamPoche10 and ParamPoche12.
  NOMMER(PocheHNormal);
  NOMMER(PocheBNormal);
  NOMMER(PocheHPliZ);
  NOMMER(PocheBPliZ);
  NOMMER(PocheHDemi);
  NOMMER(PocheBDemi);
  NOMMER(DecalPocheH);
  NOMMER(DecalPocheB);
  NOMMER(ParamPoche9);
  NOMMER(ParamPoche10);
  NOMMER(NouvellesPoches);
  NOMMER(ParamPoche12);
  NOMMER(TypePoche);
  NOMMER(MaxDocTSA4);
  NOMMER(MaxDocTSAutre);
  NOMMER(ParamPoche16);
  NOMMER(ParamPoche17);
  NOMMER(OptionTestPoche);
  NOMMER(NbMaxFeuilles);
  NOMMER(LongMaxPliHaut);
  NOMMER(LongMaxPliBas);
  NOMMER(EchellePocheH);
  NOMMER(EchellePocheB);
  NOMMER(ParamPoche24);
  NOMMER(ParamPoche25);
  NOMMER(OptionsPoche);
  NOMMER(DecalPocheH14P);
  NOMMER(DecalPocheB14P);
  NOMMER(LongMaxPliHaut14P);
  NOMMER(LongMaxPliBas14P);
  NOMMER(ParamPoche31);
  NOMMER(ValidationBrushless);
  NOMMER(MasqueDocsPoche);
  NOMMER(OriginePocheAttendue);
  NOMMER(EtatPocheH);
  NOMMER(EtatPocheB);
  NOMMER(ConsignePH);
  NOMMER(ConsignePB);
  NOMMER(PosInitPocheH);
  NOMMER(PosInitPocheB);
  NOMMER(CochePoche14P);
  NOMMER(PochePliageOuverte);
  NOMMER(AdresseModule);
  // A visitor that writes this table leaves AvantDoublement and ApresDoublement as they were, so
  // they may then describe earlier values of parameters 4 and 9.
  NOMMER(TabParamCartes);
}

}  // namespace state

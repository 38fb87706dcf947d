/*
 * Keeps the one shared Priorites object and lists its members for a visitor. The object is built
 * on the first call of priorites(), and later calls return the same one, so a value set by one
 * caller is seen by the others until resetAll().
 */
#include "state/priorites.h"

#include "state/nommer.h"

namespace state {

Priorites& priorites() {
  static Priorites p;
  return p;
}

// A member added to the struct needs its own line here, or visitors do not see it.
void Priorites::visiter(platform::Variables& v) {
  NOMMER(PrioMarg);
  NOMMER(Melange);
  NOMMER(NonLectureEnsemble);
  NOMMER(AlimSepareeM1M2);
  NOMMER(LimitesTables);
  NOMMER(TypeDocTables);
  NOMMER(SsGrpC4);
  NOMMER(TSUtilisee);
  NOMMER(Taquage);
  NOMMER(VitesseLenteTI);
  NOMMER(RejetCase);
  NOMMER(SsGrpTI);
  NOMMER(RejetSsGrpTC);
  NOMMER(TableInfMixte);
  NOMMER(SsGrpTC);
  NOMMER(ControleM1M2);
  NOMMER(ControleM2M4);
  NOMMER(FeuilleSepMarg);
  NOMMER(TraitementDefaut);
  NOMMER(OptionsBascul);
  NOMMER(AnimDoc1);
  NOMMER(AnimDoc2);
  NOMMER(AnimDoc3);
  NOMMER(AnimDoc4);
  NOMMER(AnimDoc5);
  NOMMER(AnimDoc6);
  NOMMER(AnimDoc7);
  NOMMER(AnimDoc8);
  NOMMER(BascM1M2Possible);
  NOMMER(BascM3M4Possible);
  NOMMER(BascM5M6Possible);
  NOMMER(BascM1M7Possible);
  NOMMER(BascM2M7Possible);
  NOMMER(BascM1M2M7Possible);
  NOMMER(OptionEjection);
  NOMMER(OptionEjectionC4);
  NOMMER(OptionRejetCase);
  NOMMER(OptionSansTS);
  NOMMER(OptionVitesseTI);
  NOMMER(OptionTraitDefaut);
  NOMMER(OptionTraitDefMarg);
  NOMMER(OptionSsGrpTCMarg);
}

}  // namespace state

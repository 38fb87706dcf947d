/*
 * Keeps the one shared Utilitaires object, built on the first call of util(), and lists its
 * members by name for a visitor.
 */
#include "state/utilitaires.h"

#include "state/nommer.h"

namespace state {

Utilitaires& util() {
  static Utilitaires u;
  return u;
}

// Only members listed here reach a visitor; resetAll() replaces the whole object and does not
// depend on this list.
void Utilitaires::visiter(platform::Variables& v) {
  NOMMER(ModeSauvegarde);
  NOMMER(ErreurLecteur);
  NOMMER(CheminSauvegarde);
  NOMMER(TacheMaintenance);
  NOMMER(StatParam1);
  NOMMER(NbEcrituresSuivi);
  NOMMER(NomFichStat);
  NOMMER(StatParam4);
  NOMMER(CheminFichStatDisque);
  NOMMER(CheminFichStatReseau);
  NOMMER(StatParam7);
  NOMMER(StatParam8);
  NOMMER(StatParam9);
  NOMMER(StatParam10);
  NOMMER(StatParam11);
  NOMMER(StatParam12);
  NOMMER(CheminReseauSaisi);
  NOMMER(DecalJourMaileva);
  NOMMER(HeureDebutSuivi);
  NOMMER(OptionJourBissextil);
  NOMMER(JourBissextilAjoute);
  NOMMER(ModeComptageTotal);
  NOMMER(RepTraces);
}

}  // namespace state

/*
 * Keeps one shared franking and tower state, built on the first affr() call and returned by
 * reference, so a write through it is seen by later callers. The two station accessors turn a
 * number into one of six separate fields, while visiter hands the fields one by one to a
 * platform::Variables visitor.
 */
#include "state/affranchissement.h"

#include "state/nommer.h"

namespace state {

Affranchissement& affr() {
  static Affranchissement a;
  return a;
}

// Gives a reference, so poidsPoste(2) = 50 writes PoidsPoste2. Values outside 1 to 5 take the
// default: 0 or 7 reaches station 6 with no error, so the caller keeps k in range.
int& Affranchissement::poidsPoste(int k) {
  switch (k) {
    case 1: return PoidsPoste1;
    case 2: return PoidsPoste2;
    case 3: return PoidsPoste3;
    case 4: return PoidsPoste4;
    case 5: return PoidsPoste5;
    default: return PoidsPoste6;
  }
}

// Uses the same mapping as poidsPoste, so one k addresses the weight and the call code of the same
// station.
int& Affranchissement::codeAppelPoste(int k) {
  switch (k) {
    case 1: return CodeAppelPoste1;
    case 2: return CodeAppelPoste2;
    case 3: return CodeAppelPoste3;
    case 4: return CodeAppelPoste4;
    case 5: return CodeAppelPoste5;
    default: return CodeAppelPoste6;
  }
}

// NOMMER turns the member's identifier into the name, so renaming a field also changes the name
// the visitor receives.
void Affranchissement::visiter(platform::Variables& v) {
  NOMMER(NumTarif);
  NOMMER(NumTarifC4);
  NOMMER(CodeAffr);
  NOMMER(CodeAffrC4);
  NOMMER(BlocageOptionAffr);
  NOMMER(PrixTarifPli);
  NOMMER(PoidsTarifPli);
  NOMMER(PrixTarifC4);
  NOMMER(PoidsTarifC4);
  NOMMER(NomTarifPli);
  NOMMER(UniteTarif);
  NOMMER(UniteTarifC4);
  NOMMER(PdsEnveloppeV);
  NOMMER(PdsEnveloppeVC4);
  NOMMER(PdsDefautC56);
  NOMMER(PdsDefautC5);
  NOMMER(PdsDefautC4);
  NOMMER(TypeEnveloppe);
  NOMMER(DrapeauLectEnveloppe);
  NOMMER(DecalJour_AFFR);
  NOMMER(DecalJourAvant);
  NOMMER(MoisDecal);
  NOMMER(jourDecal);
  NOMMER(jourDecalCal);
  NOMMER(MotArret);
  NOMMER(MotArretC4);
  NOMMER(SauvMotArret);
  NOMMER(PostesTour);
  NOMMER(PoidsPoste1);
  NOMMER(PoidsPoste2);
  NOMMER(PoidsPoste3);
  NOMMER(PoidsPoste4);
  NOMMER(PoidsPoste5);
  NOMMER(PoidsPoste6);
  NOMMER(LgDocTour);
  NOMMER(VitConvTour);
  NOMMER(PompeAirTour);
  NOMMER(CodeAppelPoste1);
  NOMMER(CodeAppelPoste2);
  NOMMER(CodeAppelPoste3);
  NOMMER(CodeAppelPoste4);
  NOMMER(CodeAppelPoste5);
  NOMMER(CodeAppelPoste6);
  NOMMER(PoidsDev);
  NOMMER(CodeDev);
  NOMMER(PoidsDevC4);
  NOMMER(CodeDevC4);
  NOMMER(DevParCode);
  NOMMER(PoidsEnvSeul);
  NOMMER(PoidsEnvSeulC4);
  NOMMER(MargeurDecoupeuse);
}

}  // namespace state

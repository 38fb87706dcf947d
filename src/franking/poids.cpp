/*
 * Fills and checks weight boxes: a box's text is turned into a number, stepped or rounded, and
 * written back, so between calls the value lives in the box itself. The default weights take
 * another path, from the INI file into the shared franking state.
 */
#include "franking/poids.h"

#include "franking/commun.h"
#include "platform/basic.h"
#include "startup/routines.h"
#include "state/affranchissement.h"
#include "state/systeme.h"

namespace franking {

namespace {
// The most DEF_ENVELOP.INI could hold: three weights.
constexpr std::uintmax_t kTailleMaxDefEnvelop = 64 * 1024;
}  // namespace

void LireDefautsEnveloppe() {
  auto& a = state::affr();
  // Cleared before the early returns, so a missing or oversized file cannot leave the values of an
  // earlier call.
  a.PdsDefautC56 = a.PdsDefautC5 = a.PdsDefautC4 = 0;
  const auto& s = state::sys();
  const std::string fichier = s.CheminAppli + "\\" + s.RepDonneesSysteme + "\\DEF_ENVELOP.INI";
  if (!startup::FichierPresent(fichier, "DEF_ENVELOP.INI")) return;
  const auto profil = startup::LireProfil(fichier, kTailleMaxDefEnvelop);
  if (!profil) return;  // far too large: as without the file
  auto lire = [&profil](const char* cle) { return EnSimple(platform::Val(startup::LireINI(*profil, "ENVEL", cle))); };
  a.PdsDefautC56 = lire("C56");
  a.PdsDefautC5 = lire("C5");
  a.PdsDefautC4 = lire("C4");
}

void PreparerBoitePoids(platform::TextBox& boite) {
  boite.onKeyPress = [](int& touche) { FiltrerToucheDecimale(touche); };
  boite.onChange = [&boite] {
    // If setText raises the change event again, the text is no longer empty and the nesting ends
    // there.
    if (boite.text().empty()) boite.setText("0");
  };
}

void PasDecimal(platform::TextBox& boite, double pas, double garde) {
  double v = 0;
  if (!LireRegional(boite.text(), v)) return;
  // With a step of -1 and a guard of 1, 1 becomes 0 but 0.5 stays, so the value does not go
  // negative.
  if (pas < 0 ? v >= garde : v < garde) boite.setText(TexteRegional(v + pas, 15));
}

void PasEntier(platform::TextBox& boite, int pas, int garde) { PasDecimal(boite, pas, garde); }

bool ArrondirBoitePoids(platform::TextBox& boite, double& valeur) {
  if (boite.text().empty()) boite.setText("0");
  if (!ArrondirTexte(boite.text(), 1, valeur)) return false;
  boite.setText(TexteRegional(valeur, 15));
  return true;
}

}  // namespace franking

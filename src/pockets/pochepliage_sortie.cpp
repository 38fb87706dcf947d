// Valider and Annuler of the pocket screen: the fold kept or put back, and
// the series of stops sent to the cards before the screen closes.
#include "pockets/pochepliage.h"

#include "platform/basic.h"
#include "pockets/nombres.h"
#include "pockets/pochepliage_detail.h"
#include "startup/cadre.h"
#include "startup/routines.h"
#include "state/machine.h"
#include "state/poches.h"
#include "state/systeme.h"

namespace pockets {

using startup::Attente;
using namespace detail;

// Returns false on a click that ClicAutorise refuses, leaving the buttons as they were. Otherwise
// they are disabled before the stops go out, so none of them can start a command during the
// pauses.
bool PochePliage::DebutSortie() {
  if (!startup::ClicAutorise(0.7)) return false;
  for (platform::CommandButton* b : {&Command1,   &IdentApplValider, &IdentApplAnnuler, &IdentApplAide, &TestPoche,
                                     &alimM1,     &alimM2,           &alimM7,           &MarcheM1,      &MarcheM2,
                                     &MarcheM7,   &MoinsPH,          &MoinsPB,          &PlusPH,        &PlusPB,
                                     &ArretM1,    &ArretM2,          &ArretM7,          &PriseOrigine,  &RegFinPH,
                                     &RegFinPB})
    b->setEnabled(false);
  return true;
}

void PochePliage::ArretsM5M7() {
  const auto& present = state::machine().MargPresent;
  // AdresseMargeur turns feeders 5 to 7 into card addresses 9 to 11; the plain addresses 5 and 6
  // belong to other cards, which the callers stop separately.
  for (int k = 5; k <= 7; ++k)
    if (present[static_cast<std::size_t>(k)] != 0) Envoyer(AdresseMargeur(k), 8);
}

void PochePliage::ArretsModule() {
  if (state::sys().ModuleOptionPresent == 0) return;
  const int x = P().AdresseModule;
  Envoyer(x, 8);
  Attente(0.1);
  Envoyer(x, 8);
  Attente(0.3);
  Envoyer(0, 84);
  Attente(0.2);
}

// Feeders 5 to 7 get their stop twice, 0.1 s apart, and the option module comes last.
void PochePliage::ArretsValider() {
  for (int a : {1, 2, 3, 4}) Envoyer(a, 8);
  Attente(0.1);
  Envoyer(5, 8);
  Envoyer(6, 8);
  Attente(0.1);
  ArretsM5M7();
  Attente(0.1);
  ArretsM5M7();
  ArretsModule();
}

void PochePliage::ArretsAnnuler() {
  for (int a : {1, 2, 1, 2, 3, 4}) Envoyer(a, 8);
  Attente(0.1);
  Envoyer(7, 8);
  Envoyer(7, 16);
  Envoyer(5, 8);
  Envoyer(6, 8);
  Attente(0.1);
  ArretsM5M7();
  ArretsModule();
}

void PochePliage::Valider_Click() {
  if (!DebutSortie()) return;
  auto& p = P();
  p.CochePoche14P = CheckBoxPoche14P.value() == platform::kChecked ? 1 : 0;
  const auto t = Nombre(Longueur.text());
  const auto b = Nombre(Haut.text());
  // An unreadable length leaves the fold as it was, yet the stops still go out and the screen
  // closes.
  if (!t || !b) {
    debug("VALIDER Poches de pliage : longueur illisible (" + Longueur.text() + " / " + Haut.text() +
          "), pli inchangé");
  } else if (*t == p.PocheHNormal && *b == p.PocheBNormal) {
    p.TabPli[1] = 500;
  } else if (*t == p.PocheHDemi && *b == p.PocheBDemi) {
    p.TabPli[1] = 501;
  } else if (*t == p.PocheHPliZ && *b == p.PocheBPliZ) {
    p.TabPli[1] = 502;
  } else {
    // Lengths matching no standard pair are stored divided by ten: 125 and 80 become 12.5 and 8.
    // The pairs are tried from 500 up, so if two have equal settings the lower code is taken.
    p.TabPli[1] = static_cast<float>(*t / 10);
    p.TabPli[2] = static_cast<float>(*b / 10);
  }
  // Undoes the choice that TestPoche_Click may have made for slot 11.
  p.TabParamCartes[6][11] = p.TabParamCartes[6][42];
  ArretsValider();
  debug("VALIDER Poches de pliage " + platform::StrSingle(p.TabPli[1]) + "  " + platform::StrSingle(p.TabPli[2]));
  Attente(0.1);
  p.PochePliageOuverte = 0;
  unload();
}

void PochePliage::Annuler_Click() {
  if (!DebutSortie()) return;
  auto& p = P();
  p.TabParamCartes[6][11] = p.TabParamCartes[6][42];
  // Needed because the screen's edits went straight into slots 1 and 2; the copy made by SauverPli
  // replaces them.
  RestaurerPli();
  ArretsAnnuler();
  Attente(0.1);
  debug("Annuler Poches de pliage ");
  p.PochePliageOuverte = 0;
  unload();
}

}  // namespace pockets

// The positioning of the two pockets: the minus and plus steps, held within
// 70 mm of the start position, and the fine adjustment sent to the pocket
// unit.
#include "pockets/pochepliage.h"

#include "pockets/nombres.h"
#include "pockets/pochepliage_detail.h"
#include "startup/routines.h"
#include "state/poches.h"

namespace pockets {

using startup::Attente;
using namespace detail;

// Moves one pocket by one step, the pocket and direction being found from the button's address.
// The limit of 70 is applied first and the absolute bound last, so the latter wins: from a
// reference of 30 a series of minus steps stops at 0, not at -40. From 100, plus stops at 170
// unless the maximum is lower.
void PochePliage::Pas(platform::CommandButton& bouton) {
  const bool haut = &bouton == &MoinsPH || &bouton == &PlusPH;
  const bool plus = &bouton == &PlusPH || &bouton == &PlusPB;
  (haut ? (plus ? MouseAppDH : MouseAppGH) : (plus ? MouseAppDB : MouseAppGB)) = 1;
  int& v = haut ? valPH : ValPB;
  const int reference = haut ? PosPocheH : PosPocheB;
  if (plus) {
    v += 1;
    if (v - reference > 70) v = reference + 70;
    const int max = haut ? P().LongMaxPliHaut : P().LongMaxPliBas;
    if (v > max) v = max;
  } else {
    v -= 1;
    if (reference - v > 70) v = reference - 70;
    if (v < 0) v = 0;
  }
  const std::string texte = std::to_string(v);
  (haut ? VPh : VPb).setText(texte);
  (haut ? Longueur : Haut).setText(texte);
  (haut ? RegFinPH : RegFinPB).setEnabled(true);
}

void PochePliage::RegFin(bool haut) {
  tramesRefusees_ = 0;
  auto& p = P();
  p.TabPli[9] = 999;
  if (PortOuvertOuMessage()) {
    PointeurAttente();
    // The difference is counted from the reference, which takes the current value after the
    // sending, so a second adjustment carries just the new steps.
    const int d = Arrondi(valeur(haut ? VPh : VPb) - (haut ? PosPocheH : PosPocheB));
    const std::string nom = haut ? "Haut" : "Bas";
    if (p.NouvellesPoches != 0) {
      debug("Réglage fin " + nom + " nouvelles Poches de pliage " + std::to_string(p.ConsignePB) + "  " +
            std::to_string(p.ConsignePH));
      if (!haut) Attente(0.5);
      Envoyer(6, 19);
    } else {
      // One byte carries sign and size: +5 goes as 5, -5 as 133, and no change as kF. The 70 steps
      // allowed by Pas give at most 198, which fits a data byte.
      const int code = d > 0 ? d : (d < 0 ? -d + 128 : kF);
      (haut ? p.ConsignePH : p.ConsignePB) = code;
      debug("Réglage fin " + nom + " Poches de pliage " + std::to_string(p.ConsignePB) + "  " +
            std::to_string(p.ConsignePH));
      // The code's place tells the pocket: third data byte for the top, second for the bottom,
      // with kF in the other's place.
      if (haut)
        Envoyer(6, 9, {kR, kF, code, kF});
      else
        Envoyer(6, 9, {kR, code, kF, kF});
      Attente(0.5);
      Envoyer(6, 19);
    }
    (haut ? PosPocheH : PosPocheB) = haut ? valPH : ValPB;
    PointeurNormal();
  }
  (haut ? RegFinPH : RegFinPB).setEnabled(false);
  SignalerTramesRefusees();
}

}  // namespace pockets

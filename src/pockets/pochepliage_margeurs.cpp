// The jog buttons of the feeders M1, M2 and M7 on the pocket screen: run,
// feed one sheet, stop.
#include "pockets/pochepliage.h"

#include "startup/cadre.h"
#include "startup/routines.h"

namespace pockets {

using startup::Attente;

// Zeroing tramesRefusees_ first makes the closing SignalerTramesRefusees speak of this click
// alone. The parameter block goes out before command 1, with a pause between them, so the card
// starts with the table's current values.
void PochePliage::Marche_Click(const Rangee& r) {
  tramesRefusees_ = 0;
  if (!PortOuvertOuMessage()) return;
  PointeurAttente();
  EnvoyerBloc(r.adresse, r.adresse, 18);
  Attente(r.feeder == 7 ? 0.3 : 0.5);
  Envoyer(r.adresse, 1);
  Attente(1);
  PointeurNormal();
  r.marche->setVisible(false);
  r.alim->setVisible(true);
  r.arret->setVisible(true);
  SignalerTramesRefusees();
}

void PochePliage::Alim_Click(const Rangee& r) {
  // The order of the two checks decides what a too quick click does: on feeder 1 a closed port is
  // reported first, on the others a refused click ends before the port is looked at.
  if (r.feeder == 1) {
    if (!PortOuvertOuMessage()) return;
    if (!startup::ClicAutorise(0.7)) return;
  } else {
    if (!startup::ClicAutorise(0.7)) return;
    if (!PortOuvertOuMessage()) return;
  }
  PointeurAttente();
  Envoyer(r.adresse, 4, {1});
  Attente(0.6);
  PointeurNormal();
}

void PochePliage::Arret_Click(const Rangee& r) {
  if (!PortOuvertOuMessage()) return;
  PointeurAttente();
  Envoyer(r.adresse, 8);
  Attente(0.5);
  PointeurNormal();
  r.alim->setVisible(false);
  r.arret->setVisible(false);
  r.marche->setVisible(true);
}

}  // namespace pockets

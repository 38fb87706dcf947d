// The initialisation button of the pocket screen: the older pocket unit
// sent to its set points with command 9, the newer one with command 50 and
// waited for until both pockets report their position.
#include "pockets/pochepliage.h"

#include "platform/runtime.h"
#include "pockets/attente.h"
#include "pockets/nombres.h"
#include "pockets/pochepliage_detail.h"
#include "startup/cadre.h"
#include "startup/routines.h"
#include "state/applis.h"
#include "state/poches.h"
#include "state/systeme.h"

namespace pockets {

using startup::Attente;
using namespace detail;

bool PochePliage::UnePoche() const {
  return CheckBoxPoche14P.value() == platform::kChecked && (P().OptionsPoche & 2);
}

// The refusals come before the pointer and the buttons are changed, so an early return leaves
// nothing to restore. After that point the buttons stay disabled until the chosen sequence has
// finished its waits.
void PochePliage::Command1_Click() {
  tramesRefusees_ = 0;
  if (!PortOuvertOuMessage()) return;
  if (!startup::ClicAutorise(10)) return;
  P().TabPli[9] = 999;
  PointeurAttente();
  DesactiverBoutonsMarche();
  if (P().NouvellesPoches == 0)
    InitAnciennes();
  else
    InitNouvelles();
  ActiverBoutonsMarche();
  PointeurNormal();
  SignalerTramesRefusees();
}

void PochePliage::InitAnciennes() {
  auto& p = P();
  // The sum is empty when it does not fit 16 bits, and the callers then keep the previous set
  // point rather than a wrapped one.
  auto somme = [](int valeur, float decalage) { return Entier16(static_cast<float>(valeur) + decalage); };
  if (UnePoche()) {
    p.ConsignePH = 0;
  } else {
    const int t = p.TypePoche;
    // The wait grows with the pocket type: type 45 gives 6, and a type outside the listed ranges,
    // such as 30, keeps 3.
    double attente = 3;
    if (t >= 21 && t <= 29) attente = 4;
    if (t >= 31 && t <= 39) attente = 5;
    if (t >= 41 && t <= 49) attente = 6;
    if (t >= 51 && t <= 59) attente = 7;
    if (t >= 61 && t <= 69) attente = 8;
    if (t >= 71 && t <= 79) attente = 12;
    Envoyer(6, 9, {kR, kF, t, kF});
    Attente(0.3);
    Envoyer(6, 19);
    Attente(attente);
    if (const auto v = somme(valPH, p.DecalPocheH)) p.ConsignePH = *v;
  }
  if (const auto v = somme(ValPB, p.DecalPocheB)) p.ConsignePB = *v;
  // A top sum of -3 is raised to 1 here, but the test on PosInitPocheH two lines down comes last
  // and can still bring it to 0. Swapping them would turn that 0 back into 1.
  if (p.ConsignePH <= 0) p.ConsignePH = 1;
  if (p.ConsignePB < 0) p.ConsignePB = 0;
  if (p.PosInitPocheH <= 0) p.ConsignePH = 0;
  debug("INITIALISATION Poches de pliage " + std::to_string(p.ConsignePB) + "  " + std::to_string(p.ConsignePH));
  Envoyer(6, 9, {kI, p.ConsignePB, p.ConsignePH, 0});
  Attente(0.5);
  Envoyer(6, 19);
  // A fixed wait: this path does not check that the pockets arrived.
  Attente(26);
}

void PochePliage::InitNouvelles() {
  auto& p = P();
  if (state::sys().Langue == 0) affichCBTest.setVisible(true);
  if (const auto v = Entier16(static_cast<float>(valPH) + p.DecalPocheH)) p.ConsignePH = *v;
  if (const auto v = Entier16(static_cast<float>(ValPB) + p.DecalPocheB)) p.ConsignePB = *v;
  if (p.ConsignePH <= 0) p.ConsignePH = 0;
  if (p.ConsignePB < 0) p.ConsignePB = 0;
  if (p.PosInitPocheH <= 0) p.ConsignePH = 0;
  if (p.PosInitPocheH == 0 && p.PosInitPocheB == 0) {
    platform::MsgBox(" " + T(700) + "\r\n\r\n", platform::kOkOnly, "");
    return;
  }
  debug("INITIALISATION Nouvelles Poches de pliage " + std::to_string(p.ConsignePB) + "  " +
        std::to_string(p.ConsignePH));
  int selecteur = 'A';
  if (p.ConsignePB == 0 && UnePoche()) {
    p.EtatPocheH = 0;
    p.EtatPocheB = 2;
    return;
  }
  // State 2 means in position. A pocket that is not driven is preset to 2, so the wait below
  // depends only on the other one: selector C waits for the top, B for the bottom, A for both.
  if (p.ConsignePB == 0) {
    selecteur = 'C';
    p.EtatPocheH = 0;
    p.EtatPocheB = 2;
  } else if ((p.ConsignePH == 0 || p.ConsignePH == 1) && state::EntierEnregAppli(834) != 5020) {
    selecteur = 'B';
    p.EtatPocheH = 2;
    p.EtatPocheB = 0;
  } else if (UnePoche()) {
    selecteur = 'B';
    p.EtatPocheH = 2;
    p.EtatPocheB = 0;
    p.ConsignePH = 0;
  } else {
    p.EtatPocheH = 0;
    p.EtatPocheB = 0;
  }
  Envoyer(6, 50, {selecteur, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  Attente(0.5);
  Envoyer(6, 19);
  const auto positionnees = [] { return P().EtatPocheH == 2 && P().EtatPocheB == 2; };
  AttendreQue(35, positionnees);
  // Sent whether the pockets arrived or the wait ran out; the states are then read again to decide
  // on the message.
  Envoyer(6, 51, {1});
  if (!positionnees()) MessageEchecInit();
}

void PochePliage::MessageEchecInit() {
  const auto& p = P();
  const bool haut = p.EtatPocheH == 2, bas = p.EtatPocheB == 2;
  std::string texte = "\r\n\r\n";
  texte += T(682).empty() ? "Un problème est survenu avec " : T(682) + " ";
  if (!T(683).empty()) {
    // The message names the pocket that is missing, so a top in position selects the text for the
    // bottom. Text 683 alone decides between translated and French wording for this whole part.
    texte += (!haut && !bas) ? T(683) : (haut ? T(684) : T(685));
    texte += " " + T(686) + "\r\n\r\n" + T(687) + "\r\n\r\n";
  } else {
    texte += (!haut && !bas) ? "les poches du haut et du bas" : (haut ? "la poche du bas" : "la poche du haut");
    texte += " lors de l'initialisation.\r\n\r\nRefaire une initialisation ou vérifier les poches.\r\n\r\n";
  }
  platform::MsgBox(texte, platform::kOkOnly, "");
}

}  // namespace pockets

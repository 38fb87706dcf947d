// The origin homing of the brushless pockets and the test run of the pocket
// unit with its document count.
#include "pockets/pochepliage.h"

#include "pockets/attente.h"
#include "pockets/pochepliage_detail.h"
#include "startup/routines.h"
#include "state/machine.h"
#include "state/marges.h"
#include "state/poches.h"

namespace pockets {

using startup::Attente;
using namespace detail;

// Falls back on the French text when T has no text for the number, so the label is not left blank.
void PochePliage::Statut(int texte, const char* francais) {
  LabelBrushless.setCaption(T(texte).empty() ? std::string(francais) : T(texte));
}

// Asks the pockets to home, waits for their answer, and says how it went.
void PochePliage::DemanderOrigine() {
  Statut(552, "Prise Origine Demandée.");
  Envoyer(6, 21);
  // The flag must be 1 on entry, as PriseOrigine_Click and TestPoche_Click make it: any other
  // value ends this wait at once and is taken for a validated homing. Still 1 after 7 s means no
  // answer came.
  AttendreQue(7, [] { return P().OriginePocheAttendue != 1; });
  if (P().OriginePocheAttendue == 1)
    Statut(553, "Défaut de Prise Origine.");
  else
    Statut(554, "Validation de la Prise Origine.");
}

void PochePliage::PriseOrigine_Click() {
  tramesRefusees_ = 0;
  if (!PortOuvertOuMessage()) return;
  auto& p = P();
  DesactiverBoutonsMarche();
  PointeurAttente();
  Envoyer(6, 1);
  Attente(1.5);
  p.OriginePocheAttendue = 1;
  LabelBrushless.setVisible(true);
  DemanderOrigine();
  Attente(1);
  Envoyer(6, 8);
  LabelBrushless.setVisible(false);
  ActiverBoutonsMarche();
  PointeurNormal();
  SignalerTramesRefusees();
}

void PochePliage::TestPoche_Click() {
  tramesRefusees_ = 0;
  if (!PortOuvertOuMessage()) return;
  auto& p = P();
  // Row 6 is edited before EnvoyerBloc sends its first 34 parameters (0 to 33), so slots 2 and 11
  // go out with the test's values. Valider_Click and Annuler_Click later put slot 11 back from
  // slot 42.
  auto& t = p.TabParamCartes[6];
  DesactiverBoutonsMarche();
  PointeurAttente();
  Envoyer(6, 8);
  Attente(2);
  if (state::marges().ModeMarg[7] != 0 && p.ValidationBrushless == 0)
    t[11] = t[32];
  else
    t[11] = t[42];
  if (TypepliDocDemi.visible()) {
    Envoyer(6, 76);
    t[2] = t[10];
  } else {
    t[2] = t[40];
  }
  EnvoyerBloc(6, 6, 34);
  Attente(0.4);
  Envoyer(6, 1);
  Attente(1.2);
  Envoyer(6, 3, {0});
  if (p.OptionTestPoche != 0) {
    Envoyer(6, 73);
    Envoyer(6, 73);
  }
  Attente(0.7);
  if (p.ValidationBrushless < 1) {
    Envoyer(6, 4, {0});
  } else {
    p.OriginePocheAttendue = 1;
    Statut(555, "Vérification Prise Origine.");
    LabelBrushless.setVisible(true);
    Envoyer(6, 22);
    Attente(0.5);
    // Half a second is left for the check to be answered; a full homing request follows if the
    // flag is still up.
    if (p.OriginePocheAttendue == 1)
      DemanderOrigine();
    else
      Statut(556, "Prise Origine validée.");
    int n = 1;  // no option selected: one document
    // The first selected option wins: index 4 gives n = 5.
    for (int i = 0; i < 12; ++i)
      if (OptionxDoc[static_cast<std::size_t>(i)]->value()) {
        n = i + 1;
        break;
      }
    Attente(1);
    const double h = valeur(VPh), b = valeur(VPb);
    const bool demiPli = (h < 10 && b > 100) || (b < 10 && h > 100);
    // Without the half fold the mask is taken at n, 1 to 8; with it at n + 9, 10 to 21, so 12
    // documents read entry 21. The two ranges do not meet.
    if (n >= 9 && !demiPli) {
      debug("Test poches : " + std::to_string(n) + " documents sans demi-pli, nombre de documents non envoyé");
    } else {
      const int masque = p.MasqueDocsPoche[static_cast<std::size_t>(demiPli ? n + 9 : n)];
      Envoyer(6, 4, {masque});
    }
    LabelBrushless.setCaption(T(24));
    if (n > 1) Attente(3.5);
  }
  Attente(0.7);
  if (state::machine().VarianteMachine == 1) {
    Envoyer(6, 3, {0});
    Attente(0.35);
    Envoyer(6, 3, {0});
    Attente(0.35);
    Envoyer(6, 3, {0});
    Attente(0.5);
  } else {
    Envoyer(6, 3, {0});
    Attente(0.6);
  }
  Envoyer(6, 8);
  PointeurNormal();
  LabelBrushless.setCaption("");
  LabelBrushless.setVisible(false);
  ActiverBoutonsMarche();
  PointeurNormal();
  SignalerTramesRefusees();
}

}  // namespace pockets

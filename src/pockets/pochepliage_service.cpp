// The service panel of the pocket screen: shown by its key chord, it takes
// the four pocket corrections and rewrites poche.dat.
#include "pockets/pochepliage.h"

#include "platform/runtime.h"
#include "pockets/fichier_poche.h"
#include "pockets/nombres.h"
#include "pockets/pochepliage_detail.h"
#include "state/poches.h"

namespace pockets {

using namespace detail;

void PochePliage::ToucheEnfonceePoche(int codeTouche, int shiftCode) {
  if (codeTouche != kToucheService || shiftCode != kShiftService) return;
  for (platform::Control* c : std::initializer_list<platform::Control*>{&Labelhaut, &Labelbas, &Texthaut, &Textbas,
                                                                        &CommandEcritureFichierPoche})
    c->setVisible(true);
}

void PochePliage::Correction_Change(platform::TextBox& boite, bool haut) {
  if (PasModifCheckBox == 1) return;
  auto& p = P();
  const bool coche = CheckBoxPoche14P.value() == platform::kChecked;
  float& cible = coche ? (haut ? p.DecalPocheH14P : p.DecalPocheB14P) : (haut ? p.DecalPocheH : p.DecalPocheB);
  const std::string texte = boite.text();
  if (texte.empty() || texte == "-") return;
  const auto premier = texte.find('-');
  if (premier == std::string::npos) return;  // a correction is taken only with its minus sign
  if (texte.find('-', premier + 1) == std::string::npos) {
    const auto v = Nombre(texte);
    if (const auto f = v ? Simple(*v) : std::nullopt) cible = *f;
    return;
  }
  const auto v = Nombre(texte.substr(0, haut ? 3 : 2));
  if (const auto f = v ? Simple(*v) : std::nullopt) cible = *f;
  boite.setText(TexteSimple(cible));
}

void PochePliage::EcritureFichier_Click() {
  if (!EcrireFichierPoche()) platform::MsgBox("Ecriture Fichier poche.dat impossible.", platform::kOkOnly, "");
}

}  // namespace pockets

/*
 * Asks in which direction the mail is to be deviated and leaves the answer in the shared dialogue
 * state. Loading preselects the first choice, a click on either button overwrites ReponseChoix,
 * and Valider closes the screen without touching it again. Annuler replaces it by a value that
 * belongs to neither choice.
 */
#include "franking/commun.h"
#include "franking/deviations.h"
#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "startup/routines.h"
#include "state/affranchissement.h"
#include "state/dialogue.h"
#include "state/systeme.h"

namespace franking {

namespace {
startup::EcranFrais<Sens_deviation>& instance() {
  static startup::EcranFrais<Sens_deviation> e;
  return e;
}
const std::string& ui(int n) { return state::TexteIHM(n); }
}  // namespace

Sens_deviation::Sens_deviation() : Form("Sens_deviation") {
  setClientSize(7875, 3915);
  setBorderStyle(platform::kBorderFixedDialog);
  setControlBox(false);
  setShowInTaskbar(false);
  setCaption("Sens de déviation des plis. ");
  SensDev.move(120, 585, 7425, 1995);
  SensDev.setBackColor(0xFFFBBC);
  SensDev.setFont(platform::makeFont("MS Sans Serif", 12));
  SensDev.setCaption("Sens de déviation des plis.");
  DevSup.move(225, 270, 6750, 630);
  DevSup.setCaption("déviation des plis dont le poids est supérieure à 30 g");
  DevInf.move(225, 1200, 6735, 615);
  for (platform::OptionButton* o : {&DevSup, &DevInf}) {
    o->setBackColor(0xFFFBBC);
    o->setFont(platform::makeFont("Times New Roman", 14.25));
  }
  IdentApplValider.move(150, 2955, 2300, 720);
  IdentApplAnnuler.move(2760, 2955, 2295, 720);
  IdentApplAide.move(5400, 2955, 2295, 720);

  onLoad = [this] { Form_Load(); };
  DevSup.onClick = [] { state::dlg().ReponseChoix = 1; };
  DevInf.onClick = [] { state::dlg().ReponseChoix = 0; };
  IdentApplValider.onClick = [this] {
    state::dlg().FinDialogue = 1;
    state::dlg().ValideDialogue = 1;
    unload();
  };
  IdentApplAnnuler.onClick = [this] {
    auto& d = state::dlg();
    d.AnnulDialogue = 1;
    d.FinDialogue = 0;
    // 5 differs from both answers (1 for DevSup, 0 for DevInf), so a choice clicked before Annuler
    // does not survive.
    d.ReponseChoix = 5;
    unload();
  };
  IdentApplAide.onClick = [this] { startup::AideClic(IdentApplAide, ""); };
}

void Sens_deviation::Form_Load() {
  // 1. and 2.
  startup::ChargerBoutonsStandard(&IdentApplValider, &IdentApplAnnuler, &IdentApplAide);
  startup::PeindreFondStandard(*this);
  setCaption(ui(62));
  SensDev.setCaption(ui(62));
  // 3.
  DevSup.setValue(true);
  // Set directly, so the answer matches the preselected button even if the user validates without
  // a click.
  state::dlg().ReponseChoix = 1;
  // 4. The weights in the two choices.
  const auto& poids = state::affr().PoidsDev;
  // Each choice falls back on the other's weight when its own is 0: weights of 0 and 50 show 50 in
  // both captions.
  const int superieur = poids[1] != 0 ? poids[1] : poids[2];
  const int inferieur = poids[2] != 0 ? poids[2] : poids[1];
  // After the fallback this is 0 just when both weights are 0; the captions then stay as the
  // constructor left them.
  if (superieur != 0) {
    DevSup.setCaption(ui(60) + TexteSimple(superieur));
    DevInf.setCaption(ui(61) + TexteSimple(inferieur));
  }
}

Sens_deviation& sensDeviation() { return instance().get(); }

}  // namespace franking

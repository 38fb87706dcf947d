/*
 * Lets the user choose the total count's mode from two groups of options, kept together in
 * ModeComptageTotal. Form_Load() splits the word into one choice per frame, and Command1_Click()
 * adds the two choices back into it and closes the form. The two must agree on the values: 0 to 2
 * for the feeders, 4, 8 or 16 for the count.
 */
#include "utilities/comptage_total.h"

#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "state/systeme.h"
#include "state/utilitaires.h"

namespace utilities {

namespace {
startup::EcranFrais<Comptage_total>& instance() {
  static startup::EcranFrais<Comptage_total> e;
  return e;
}
}  // namespace

Comptage_total::Comptage_total() : Form("Comptage_total") {
  setCaption("Définition Comptage Total.");
  setBorderStyle(platform::kBorderFixedDialog);
  setControlBox(false);
  setBackColor(0xFFEAAB);
  setClientSize(7200, 5400);
  FrameTT.move(240, 240, 6600, 1800);
  FramePlusdoc.move(240, 2160, 6600, 1800);
  int i = 0;
  for (platform::OptionButton* o : {&Optionuniquementmargeurlecture, &OptionMargeurLectureMargeurappeles,
                                    &OptionTouslesMargeurs, &OptionPlus0, &OptionPlus1, &Optionplus2}) {
    // The counter runs on through both groups, and the remainder restarts the rows in the second
    // frame: tops of 240, 720 and 1200 in each.
    o->move(240, 240 + 480.0 * (i++ % 3), 6120, 420);
    o->setFont(platform::makeFont("Arial", 11.25, true));
    o->setBackColor(0xFFEAAB);
  }
  for (platform::Frame* f : {&FrameTT, &FramePlusdoc}) f->setBackColor(0xFFEAAB);
  Command1.move(2460, 4200, 2295, 720);
  onLoad = [this] { Form_Load(); };
  Command1.onClick = [this] { Command1_Click(); };
}

void Comptage_total::Form_Load() {
  Command1.setPicture(startup::ImageBouton("valider.gif"));
  Optionuniquementmargeurlecture.setCaption(state::TexteIHM(501));
  OptionMargeurLectureMargeurappeles.setCaption(state::TexteIHM(502));
  OptionTouslesMargeurs.setCaption(state::TexteIHM(503));
  OptionPlus0.setCaption(state::TexteIHM(505));
  OptionPlus1.setCaption(state::TexteIHM(506));
  Optionplus2.setCaption(state::TexteIHM(507));
  setCaption(state::TexteIHM(500));
  Command1.setCaption(state::TexteIHM(10));

  const int mot = state::util().ModeComptageTotal;
  // 0x1C keeps the bits worth 4, 8 and 16. A word with none of them, or several, shows the normal
  // count.
  switch (mot & 0x1C) {
    case 8: OptionPlus1.setValue(true); break;
    case 16: Optionplus2.setValue(true); break;
    default: OptionPlus0.setValue(true); break;
  }
  // The two low bits: 18, for example, is 16 + 2, so plus 2 with all feeders. A 3 also shows as
  // all feeders and is saved back as 2.
  switch (mot & 0x3) {
    case 0: Optionuniquementmargeurlecture.setValue(true); break;
    case 1: OptionMargeurLectureMargeurappeles.setValue(true); break;
    default: OptionTouslesMargeurs.setValue(true); break;
  }
}

void Comptage_total::Command1_Click() {
  const int margeurs = OptionMargeurLectureMargeurappeles.value() ? 1 : OptionTouslesMargeurs.value() ? 2 : 0;
  // With nothing selected the result falls back to 0 + 4.
  const int comptage = OptionPlus0.value() ? 4 : OptionPlus1.value() ? 8 : Optionplus2.value() ? 16 : 4;
  state::util().ModeComptageTotal = margeurs + comptage;
  unload();
}

Comptage_total& comptageTotal() { return instance().get(); }

}  // namespace utilities

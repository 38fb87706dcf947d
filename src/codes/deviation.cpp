/*
 * Runs a modal-style choice whose result travels through the shared dialogue state. Each option
 * click rewrites the upper bits of ReponseChoix at once, so validating only has to set the end
 * flags and close. Cancelling replaces the whole answer instead. The load preselects the normal
 * deviation and fits the frame to the number of deviations the machine has.
 */
#include "codes/deviation.h"

#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "startup/routines.h"
#include "state/dialogue.h"
#include "state/machine.h"
#include "state/systeme.h"

namespace codes {

namespace {
startup::EcranFrais<Sens_deviation_Code>& ecran() {
  static startup::EcranFrais<Sens_deviation_Code> e;
  return e;
}

// Keeps the deviation side (bit 0) and adds the choice.
void Choisir(int bits) {
  // Masking with 1 drops the previous choice before the new one is added: 0x11 followed by a
  // choice of 0x20 gives 0x21, not 0x31.
  auto& r = state::dlg().ReponseChoix;
  r = (r & 1) | bits;
}
}  // namespace

Sens_deviation_Code::Sens_deviation_Code() : Form("Sens_deviation_Code") {
  setClientSize(5940, 3810);
  setCaption("Sens de déviation des plis suivant Code. ");
  setBorderStyle(platform::kBorderFixedDialog);
  setControlBox(false);
  setShowInTaskbar(false);
  SensDev.move(240, 240, 5400, 2085);
  DevNormale.move(240, 300, 4920, 375);
  Dev1Inverse.move(240, 780, 4920, 375);
  Dev2Inverse.move(240, 1260, 4920, 375);
  for (platform::OptionButton* o : {&DevNormale, &Dev1Inverse, &Dev2Inverse})
    o->setFont(platform::makeFont("MS Sans Serif", 9.75, true));
  IdentApplValider.move(240, 2580, 2295, 720);
  IdentApplAnnuler.move(3345, 2580, 2295, 720);
  for (platform::CommandButton* b : {&IdentApplValider, &IdentApplAnnuler})
    b->setFont(platform::makeFont("MS Sans Serif", 12, true));

  onLoad = [this] { Form_Load(); };
  DevNormale.onClick = [] { Choisir(0); };
  Dev1Inverse.onClick = [] { Choisir(0x10); };
  Dev2Inverse.onClick = [] { Choisir(0x20); };
  IdentApplValider.onClick = [this] {
    auto& d = state::dlg();
    d.FinDialogue = 1;
    d.ValideDialogue = 1;
    unload();
  };
  IdentApplAnnuler.onClick = [this] {
    auto& d = state::dlg();
    d.AnnulDialogue = 1;
    d.FinDialogue = 0;
    // The value 5 overwrites bit 0 too, and no option can produce it, since Choisir on a side of 0
    // or 1 adds 0, 0x10 or 0x20.
    d.ReponseChoix = 5;
    unload();
  };
}

void Sens_deviation_Code::Form_Load() {
  startup::ChargerBoutonsStandard(&IdentApplValider, &IdentApplAnnuler, nullptr);
  startup::PeindreFondStandard(*this);
  setCaption(state::TexteIHM(581));
  SensDev.setCaption("");
  DevNormale.setValue(true);
  if (state::machine().NbDeviations == 2) {
    Dev2Inverse.setVisible(true);
  } else {
    Dev2Inverse.setVisible(false);
    // The second option ends at 780 + 375 = 1155, so a height of 1605 still holds both remaining
    // options.
    SensDev.setHeight(1605);
  }
  DevNormale.setCaption(state::TexteIHM(582));
  Dev1Inverse.setCaption(state::TexteIHM(583));
  Dev2Inverse.setCaption(state::TexteIHM(584));
  Choisir(0);
}

Sens_deviation_Code& sens_deviation_Code() { return ecran().get(); }

}  // namespace codes

/*
 * Shows the current job number between four pictures that step through the jobs. The constructor
 * places the controls and connects the events; Form_Load fills in pictures, texts and the number.
 * A click on a picture passes its step to PasAppli, and the number that comes back is written in
 * the box.
 */
#include "jobs/numappl.h"

#include "jobs/commun.h"
#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "startup/routines.h"
#include "state/applis.h"
#include "state/systeme.h"

namespace jobs {

using namespace startup;

namespace {
startup::EcranFrais<Numappl>& instance() {
  static startup::EcranFrais<Numappl> e;
  return e;
}
}  // namespace

Numappl::Numappl() : Form("Numappl") {
  setClientSize(8520, 3600);
  setBorderStyle(platform::kBorderFixedSingle);
  setControlBox(false);

  platform::Font titre;
  titre.size = 12;
  titre.bold = true;
  TextNumAppl.move(360, 300, 7680, 420);
  TextNumAppl.setFont(titre);
  TextNumAppl.setTransparent(true);
  TextNumAppl.setAlignment(platform::kAlignCenter);
  // From left to right the order is Image3, Image1, the number, Image2, Image4, which differs from
  // their numbering.
  Image3.move(1860, 990, 480, 480);
  Image1.move(2580, 990, 480, 480);
  ApplMemo.move(3300, 960, 1095, 555);
  PreparerBoiteNumero(ApplMemo);
  // The number is for display: it is changed by the picture handler and not by typing.
  ApplMemo.setLocked(true);
  Image2.move(4635, 990, 480, 480);
  Image4.move(5355, 990, 480, 480);

  platform::Font boutons;
  boutons.size = 12;
  boutons.bold = true;
  IdentApplValider.move(360, 2160, 2400, 720);
  IdentApplAnnuler.move(3000, 2160, 2400, 720);
  IdentApplAide.move(5640, 2160, 2400, 720);
  for (platform::CommandButton* b : {&IdentApplValider, &IdentApplAnnuler, &IdentApplAide}) b->setFont(boutons);

  onLoad = [this] { Form_Load(); };
  // The box shows what PasAppli returns, so no step is computed here.
  RelierImagesPas(Image1, Image2, Image3, Image4, [this](int pas) { ApplMemo.setText(std::to_string(PasAppli(pas))); });
  IdentApplAnnuler.onClick = [this] { unload(); };
  IdentApplAide.onClick = [this] { AideClic(IdentApplAide, DocAide("DocAideNumAppli")); };
}

void Numappl::Form_Load() {
  ChargerImagesPas(Image1, Image2, Image3, Image4);
  ChargerBoutonsStandard(&IdentApplValider, &IdentApplAnnuler, &IdentApplAide);
  PeindreFondStandard(*this);
  setCaption(state::TexteIHM(81));
  TextNumAppl.setCaption(state::TexteIHM(69));
  // Set at each load, so the box starts from the shared job number and not from what it last
  // showed.
  ApplMemo.setText(std::to_string(state::applis().NumAppli));
}

Numappl& numappl() { return instance().get(); }

}  // namespace jobs

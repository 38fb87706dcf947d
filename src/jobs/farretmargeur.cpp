/*
 * Shows and edits the run state of seven feeders held in state::marges(). Loading copies ModeMarg
 * and MargeurEnMarche into the option buttons; validating copies the buttons back, and nothing is
 * written to the feeders before that. Both ways out set Annulation in state::dlg(), 0 for
 * validated and 1 for cancelled, before unloading, so the opener can tell them apart.
 */
#include "jobs/farretmargeur.h"

#include "platform/basic.h"
#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "startup/routines.h"
#include "state/dialogue.h"
#include "state/marges.h"
#include "state/systeme.h"

namespace jobs {

namespace {
startup::EcranFrais<FarretMargeur>& instance() {
  static startup::EcranFrais<FarretMargeur> e;
  return e;
}
}  // namespace

FarretMargeur::FarretMargeur() : Form("FarretMargeur") {
  // Element 0 stays empty so that a feeder's number is its index, here and in the state arrays.
  // The loops therefore start at 1; element 0 holds null pointers.
  margeurs_ = {{{},
                {&FrameM1, &OptionM1Marche, &OptionM1Arret},
                {&FrameM2, &OptionM2Marche, &OptionM2Arret},
                {&FrameM3, &OptionM3Marche, &OptionM3Arret},
                {&FrameM4, &OptionM4Marche, &OptionM4Arret},
                {&FrameM5, &OptionM5Marche, &OptionM5Arret},
                {&FrameM6, &OptionM6Marche, &OptionM6Arret},
                {&FrameM7, &OptionM7Marche, &OptionM7Arret}}};
  setClientSize(10335, 5280);
  setBorderStyle(platform::kBorderFixedSingle);
  setControlBox(false);
  platform::Font gras;
  gras.size = 10;
  gras.bold = true;
  // M1 to M4 on the first row, M5 to M7 on the second.
  for (int n = 1; n <= 7; ++n) {
    const Margeur& m = margeurs_[static_cast<std::size_t>(n)];
    // Feeder 6, for example, gets column 1 and row 1, so its frame stands at 2700, 1740.
    const int colonne = n <= 4 ? n - 1 : n - 5, rangee = n <= 4 ? 0 : 1;
    m.cadre->move(240 + colonne * 2460, 240 + rangee * 1500, 2280, 1260);
    m.cadre->setFont(gras);
    m.cadre->setTransparent(true);
    m.marche->move(240, 360, 1800, 330);
    m.arret->move(240, 750, 1800, 330);
    for (platform::OptionButton* o : {m.marche, m.arret}) o->setTransparent(true);
  }
  BValiderParam.move(2640, 3480, 2280, 840);
  Command2.move(5160, 3480, 2280, 840);
  for (platform::CommandButton* b : {&BValiderParam, &Command2}) b->setFont(gras);

  onLoad = [this] { Form_Load(); };
  BValiderParam.onClick = [this] { BValiderParam_Click(); };
  Command2.onClick = [this] {
    state::dlg().Annulation = 1;
    unload();
  };
}

void FarretMargeur::Form_Load() {
  startup::ChargerBoutonsStandard(&BValiderParam, &Command2, nullptr);
  startup::PeindreFondStandard(*this);
  setCaption(state::TexteIHM(489));
  const auto& m = state::marges();
  for (int n = 1; n <= 7; ++n) {
    const Margeur& f = margeurs_[static_cast<std::size_t>(n)];
    f.cadre->setCaption(state::TexteIHM(23) + platform::Str(n));
    f.marche->setCaption(state::TexteIHM(88));
    f.arret->setCaption(state::TexteIHM(89));
    // A feeder in another mode has its frame disabled and shows the stop button, even if
    // MargeurEnMarche still holds 1 for it.
    const bool normal = m.ModeMarg[static_cast<std::size_t>(n)] == 1;
    f.cadre->setEnabled(normal);
    (normal && m.MargeurEnMarche[static_cast<std::size_t>(n)] == 1 ? f.marche : f.arret)->setValue(true);
  }
}

void FarretMargeur::BValiderParam_Click() {
  auto& m = state::marges();
  // Everything is cleared first, so a feeder that fails the test below ends at 0 whatever it held
  // before.
  for (int n = 1; n <= 7; ++n) m.MargeurEnMarche[static_cast<std::size_t>(n)] = 0;
  for (int n = 1; n <= 7; ++n) {
    const auto i = static_cast<std::size_t>(n);
    // The mode is tested again because the buttons alone do not prove that the feeder may run.
    if (m.ModeMarg[i] == 1 && margeurs_[i].marche->value()) m.MargeurEnMarche[i] = 1;
  }
  state::dlg().Annulation = 0;
  unload();
}

FarretMargeur& farretMargeur() { return instance().get(); }

}  // namespace jobs

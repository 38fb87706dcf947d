/*
 * Lets the operator mark which reading feeders are always present. The constructor builds one
 * frame with a Marche/Arret pair per feeder, Form_Load fills the pairs from MarcheLectureMarg, and
 * Valider writes them back. ModeMarg decides on both sides which feeders count: those not in mode
 * 3 are shown disabled and stored as 0. The arrays are indexed by feeder number, so index 0 stays
 * unused.
 */
#include "codes/postes_lecture.h"

#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "startup/routines.h"
#include "state/codes.h"
#include "state/dialogue.h"
#include "state/marges.h"
#include "state/systeme.h"

namespace codes {

namespace {
startup::EcranFrais<PostePrincipalEnLecture>& ecran() {
  static startup::EcranFrais<PostePrincipalEnLecture> e;
  return e;
}

// The groups of the seven feeders, made before the buttons so that the Tab
// key goes through them first.
platform::CommandButton& CreerGroupes(PostePrincipalEnLecture& f) {
  for (int n = 1; n <= 7; ++n) {
    const auto i = static_cast<std::size_t>(n);
    const std::string m = "M" + std::to_string(n);
    f.FrameM[i] = &f.add<platform::Frame>("Frame" + m);
    f.OptionMarche[i] = &f.add<platform::OptionButton>(f.FrameM[i], "Option" + m + "Marche");
    f.OptionArret[i] = &f.add<platform::OptionButton>(f.FrameM[i], "Option" + m + "Arret");
    const bool gauche = n <= 4;
    // Feeders 1 to 4 go in the left column and 5 to 7 in the right, 1020 apart: feeder 4 is at 240
    // + 3 * 1020 = 3300, feeder 5 back at 240.
    f.FrameM[i]->move(gauche ? 240 : 4680, 240 + 1020.0 * (gauche ? n - 1 : n - 5), 4200, 900);
    f.FrameM[i]->setCaption("Margeur " + m);
    f.OptionMarche[i]->move(240, 360, 1800, 375);
    f.OptionArret[i]->move(2160, 360, 1800, 375);
  }
  return f.add<platform::CommandButton>("BValiderParam");
}
}  // namespace

// CreerGroupes fills the three arrays while BValiderParam is being initialized. This works because
// the header declares the arrays before that button; declared after it, their own initializers
// would run later and wipe the pointers.
PostePrincipalEnLecture::PostePrincipalEnLecture()
    : Form("PostePrincipalEnLecture"),
      BValiderParam(CreerGroupes(*this)),
      Command2(add<platform::CommandButton>("Command2")) {
  setClientSize(9210, 5850);
  setCaption("Définition des Postes en Lecture toujours présents .");
  setBorderStyle(platform::kBorderFixedSingle);
  setControlBox(false);
  BValiderParam.move(240, 4440, 2295, 720);
  Command2.move(6585, 4440, 2295, 720);
  for (platform::CommandButton* b : {&BValiderParam, &Command2})
    b->setFont(platform::makeFont("MS Sans Serif", 12, true));

  onLoad = [this] { Form_Load(); };
  BValiderParam.onClick = [this] { BValiderParam_Click(); };
  // Annuler leaves MarcheLectureMarg untouched, since the option buttons are copied to it on
  // Valider only.
  Command2.onClick = [this] {
    state::dlg().Annulation = 1;
    unload();
  };
}

void PostePrincipalEnLecture::Form_Load() {
  startup::ChargerBoutonsStandard(&BValiderParam, &Command2, nullptr);
  startup::PeindreFondStandard(*this);
  setCaption(state::TexteIHM(540));
  for (int n = 1; n <= 7; ++n) FrameM[static_cast<std::size_t>(n)]->setCaption(state::TexteIHM(23) + " " + std::to_string(n));
  for (int n = 1; n <= 7; ++n) {
    OptionMarche[static_cast<std::size_t>(n)]->setCaption(state::TexteIHM(88));
    OptionArret[static_cast<std::size_t>(n)]->setCaption(state::TexteIHM(89));
  }
  const auto& m = state::marges();
  const auto& c = state::codes();
  for (int n = 1; n <= 7; ++n) {
    const auto i = static_cast<std::size_t>(n);
    if (m.ModeMarg[i] == 3) {
      FrameM[i]->setEnabled(true);
      (c.MarcheLectureMarg[i] == 1 ? OptionMarche[i] : OptionArret[i])->setValue(true);
    } else {
      // Arret is selected as well, so a disabled feeder does not show a choice left from an
      // earlier mode.
      FrameM[i]->setEnabled(false);
      OptionArret[i]->setValue(true);
    }
  }
}

void PostePrincipalEnLecture::BValiderParam_Click() {
  auto& c = state::codes();
  const auto& m = state::marges();
  // Clearing first drops the old mark of a feeder that has left mode 3. With feeder 2 in mode 3 on
  // Marche and feeder 5 in mode 1, entry 2 ends at 1 and entry 5 at 0.
  for (int n = 1; n <= 7; ++n) c.MarcheLectureMarg[static_cast<std::size_t>(n)] = 0;
  for (int n = 1; n <= 7; ++n) {
    const auto i = static_cast<std::size_t>(n);
    if (m.ModeMarg[i] == 3 && OptionMarche[i]->value()) c.MarcheLectureMarg[i] = 1;
  }
  state::dlg().Annulation = 0;
  unload();
}

PostePrincipalEnLecture& postePrincipalEnLecture() { return ecran().get(); }

}  // namespace codes

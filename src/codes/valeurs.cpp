/*
 * Edits an integer through a small form: each dialog shows the value it was given by reference,
 * steps it with two pictures and writes it back when Command1 is clicked. Until then the text
 * field alone holds the new value, read back through Valeur. The three derived classes merely bind
 * a Modele and a field of state::codes() to the shared form.
 */
#include "codes/valeurs.h"

#include <cmath>

#include "platform/basic.h"
#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "startup/routines.h"
#include "state/codes.h"
#include "state/systeme.h"

namespace codes {

namespace {
// There is one static per template argument, so each dialog class has its own holder.
template <class F>
startup::EcranFrais<F>& ecran() {
  static startup::EcranFrais<F> e;
  return e;
}
}  // namespace

// valeur is kept as a reference, so the integer must outlive the dialog. Form takes m.nom because
// modele_ is initialised only after the base.
DialogueValeurCode::DialogueValeurCode(const Modele& m, int& valeur) : Form(m.nom), modele_(m), valeur_(valeur) {
  setClientSize(6690, 2970);
  setCaption(m.titreDessin);
  setBorderStyle(platform::kBorderFixedDialog);
  setControlBox(false);
  setShowInTaskbar(false);
  TextDefCodeArret.move(240, 300, 3000, 735);
  TextDefCodeArret.setTransparent(true);
  TextDefCodeArret.setFont(platform::makeFont("MS Sans Serif", 9.75, true));
  Image1.move(3360, 420, 480, 480);
  ListDefCodeArret.move(3960, 420, 900, 480);
  ListDefCodeArret.setLocked(true);
  ListDefCodeArret.setAlignment(platform::kAlignCenter);
  ListDefCodeArret.setFont(platform::makeFont("MS Sans Serif", 12, true));
  Image2.move(4980, 420, 480, 480);
  Command1.move(240, 1500, 2295, 720);
  Command2.move(4020, 1500, 2295, 720);
  for (platform::CommandButton* b : {&Command1, &Command2}) b->setFont(platform::makeFont("MS Sans Serif", 12, true));

  onLoad = [this] { Form_Load(); };
  Image1.onMouseUp = [this](int, int, double, double) {
    // With a minimum of 1 the step from 2 to 1 is the last; with 0 it goes on to 0.
    if (Valeur() >= modele_.minimum + 1) ListDefCodeArret.setText(std::to_string(Valeur() - 1));
  };
  Image2.onMouseUp = [this](int, int, double, double) {
    if (Valeur() < 9) ListDefCodeArret.setText(std::to_string(Valeur() + 1));
  };
  Command1.onClick = [this] {
    valeur_ = Valeur();
    unload();
  };
  Command2.onClick = [] { startup::EnvoyerToucheF1(); };
}

int DialogueValeurCode::Valeur() const {
  const double v = platform::Val(ListDefCodeArret.text());
  // Non-finite values and magnitudes of 32768 or more give 0. In the default rounding mode halves
  // go to the even neighbour, so 2.5 gives 2.
  return std::isfinite(v) && std::abs(v) < 32768 ? static_cast<int>(std::nearbyint(v)) : 0;
}

void DialogueValeurCode::Form_Load() {
  startup::ChargerBoutonsStandard(&Command1, nullptr, &Command2);
  Image1.setPicture(startup::ImageBouton("MOINS.gif"));
  Image2.setPicture(startup::ImageBouton("PLUS.gif"));
  startup::PeindreFondStandard(*this);
  setCaption(state::TexteIHM(modele_.titre));
  TextDefCodeArret.setCaption(state::TexteIHM(modele_.libelle));
  // A value never chosen shows 1, except where the minus picture reaches 0.
  const int montre = valeur_ == 0 && modele_.minimum > 0 ? 1 : valeur_;
  // Only the display changes: valeur_ stays 0 until Command1 stores the 1.
  ListDefCodeArret.setText(std::to_string(montre));
}

DefCodeArret::DefCodeArret()
    : DialogueValeurCode({"DefCodeArret", 1, 166, 167, "Définition du code d'arrêt"}, state::codes().CodeArret) {}
DefCodeMarq::DefCodeMarq()
    : DialogueValeurCode({"DefCodeMarq", 1, 168, 169, "Définition du code de marquage."},
                         state::codes().CodeMarquage) {}
RTEjection::RTEjection()
    : DialogueValeurCode({"RTEjection", 0, 164, 165, "Code d'Ejection RT"}, state::codes().CodeEjectionRT) {}

DefCodeArret& defCodeArret() { return ecran<DefCodeArret>().get(); }
DefCodeMarq& defCodeMarq() { return ecran<DefCodeMarq>().get(); }
RTEjection& rTEjection() { return ecran<RTEjection>().get(); }

}  // namespace codes

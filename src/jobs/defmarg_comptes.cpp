// The counts of the feeder definition screens (sheets per cycle, sub-group
// counts, the call code) with their minus and plus pictures, the double
// detection choices and the tempo button.
#include "jobs/defmarg.h"
#include "jobs/marges_commun.h"
#include "platform/basic.h"
#include "platform/errors.h"
#include "startup/cadre.h"
#include "state/machine.h"
#include "state/marges.h"
#include "state/poches.h"
#include "state/systeme.h"

namespace jobs {

using platform::kChecked;
using platform::Str;
using state::OptionMachine;
using state::TexteIHM;

// Later tests override earlier ones, so their order is the precedence. NbMaxFeuilles is the start
// and the C4 case raises or lowers it to 26. With option 76, feeders 3 to 6 get 20, and
// OptionSsGrpTI at 1 then gives 60 whatever the feeder. Without option 76, feeders 3 to 6 end at
// 15 even when 26 was set just before.
int EcranMarg::MaxMulti() const {
  const auto& mc = state::machine();
  const int n = state::marges().nummarg;
  int max = state::poches().NbMaxFeuilles;
  if (complet_ && mc.ModeC4 == 2 && mc.OptionC4Multi == "1") max = 26;
  if (OptionMachine(76)) {
    if (n >= 3 && n <= 6) max = 20;
    if (mc.OptionSsGrpTI == 1) max = 60;
  } else if (n >= 3 && n <= 6) {
    max = 15;
  }
  return max;
}

// Only the bound in the direction of the step is tested, so a number already outside the range can
// still be brought back: with haut at 15 and 20 in the field, plus does nothing and minus gives
// 19.
void EcranMarg::PasChamp(platform::TextBox& champ, int pas, int bas, int haut) {
  // The pictures step the number the field shows; a field that holds no
  // number is left as it is.
  const auto v = EntierSaisi(champ.text());
  if (!v) return;
  const int nouveau = *v + pas;
  if (pas < 0 ? nouveau >= bas : nouveau <= haut) champ.setText(std::to_string(nouveau));
}

// The step starts from the stored code, not from the text of the field, and writes only the field;
// CodeAppel_Change then stores the new code. From 4, minus shows 2 and plus shows 8. Minus at 1
// does nothing.
void EcranMarg::PasCodeAppel(bool monter) {
  static constexpr int kCodes[] = {1, 2, 4, 8, 16, 32, 64};
  const int c = state::marges().CodeAppelMarg[IndiceMarge()];
  for (int k = 0; k < 7; ++k) {
    if (kCodes[k] != c) continue;
    if (!monter && k > 0) {
      CodeAppel.setText(std::to_string(kCodes[k - 1]));
    } else if (monter && k < 6) {
      CodeAppel.setText(std::to_string(kCodes[k + 1]));
    } else if (monter && complet_ && Check_Reconnaissance_bac->value() == kChecked && OptionMachine(51 + state::marges().nummarg)) {
      // Reached only from 64, the last number: "BAC" follows it when the box is checked and the
      // feeder has its option. CodeAppel_Change stores it as 9999.
      CodeAppel.setText("BAC");
    }
    return;
  }
}

// Both counts stand in this one label, so a change of either rebuilds it whole.
void EcranMarg::LibelleSousGroupes() {
  auto& m = state::marges();
  const auto i = IndiceMarge();
  m.LibModeMarg[i] = TexteIHM(389) + " " + Str(m.FeuillesParCycleMarg[i]) + " " + TexteIHM(390) + " " +
                     Str(m.NbFeuillesSsGrpMarg[i]);
}

void EcranMarg::TxtParGrp_Change() {
  // Text that is no Integer (an emptied field) is not taken.
  const auto v = EntierSaisi(TxtParGrp.text());
  if (!v) return;
  state::marges().FeuillesParCycleMarg[IndiceMarge()] = *v;
  LibelleSousGroupes();
}

void EcranMarg::TxtNbFeuille_Change() {
  const auto v = EntierSaisi(TxtNbFeuille.text());
  if (!v) return;
  state::marges().NbFeuillesSsGrpMarg[IndiceMarge()] = *v;
  LibelleSousGroupes();
}

void EcranMarg::OuiDouble_Click() {
  const auto& mc = state::machine();
  const int n = state::marges().nummarg;
  Frame5->setVisible(true);
  // Only a 4096 detector has a type to choose; for another one the visible Frame5 is the whole
  // effect.
  if (mc.DetecteurMarg4096[IndiceMarge()] != 4096) return;
  if (OptionMachine(n + 40)) {
    ((state::marges().DetectDoubleMarg[IndiceMarge()] & 4) ? *OptionTypeDoubleUltrason : *OptionTypeDoubleNormal).setValue(true);
  } else {
    OptionTypeDoubleUltrason->setValue(true);
    OptionTypeDoubleNormal->setEnabled(false);
  }
  FrameTypedouble->setVisible(true);
}

void EcranMarg::NonDouble_Click() {
  const int n = state::marges().nummarg;
  Frame5->setVisible(false);
  if (state::machine().DetecteurMarg4096[IndiceMarge()] != 4096) return;
  // The stored value changes only past the 4096 test.
  state::marges().DetectDoubleMarg[IndiceMarge()] = 1;
  if (OptionMachine(n + 40)) OptionTypeDoubleNormal->setValue(true);
  FrameTypedouble->setVisible(false);
}

void EcranMarg::tempo_Click() {
  if (!startup::ClicAutorise(1)) return;
  const auto& s = state::sys();
  try {
    const platform::Picture curseur = platform::loadPicture(s.CheminAppli + "\\" + s.RepImages + "\\wait01.cur");
    setMouseIcon(curseur.hostPath);
    setMousePointer(platform::kPointerCustom);
  } catch (const platform::RuntimeError&) {
    setMousePointer(platform::kPointerHourglass);  // no cursor file: the busy cursor
  }
  for (platform::CommandButton* b : {&tempo, &AnnulerBouton, &AideBouton, &ValiderBouton}) b->setEnabled(false);
  for (platform::CommandButton* b : {&AnnulerBouton, &AideBouton, &ValiderBouton}) b->setEnabled(true);
  setMousePointer(platform::kPointerDefault);
}

}  // namespace jobs

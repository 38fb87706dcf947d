#pragma once
// The screens of the priorities, flip-flop and table limits, opened modally
// on virtual time: a script acts as the operator while the screen is shown.
#include <functional>
#include <string>

#include "platform/operator.h"
#include "platform/runtime.h"
#include "startup/routines.h"
#include "state/dialogue.h"
#include "state/machine.h"
#include "state/marges.h"
#include "state/poches.h"
#include "state/priorites.h"
#include "state/systeme.h"
#include "support/harness.h"

namespace priotest {

class Ecran : public testsupport::ScreenTest {
 protected:
  Ecran() {
    auto& s = state::sys();
    s.CheminAppli = "C:\\IHM";
    s.RepImages = "IMAGES";
    s.TexteIHM[23] = "Margeur M";
    s.TexteIHM[54] = "avant";
    s.TexteIHM[55] = "après";
    s.TexteIHM[88] = "Oui";
    s.TexteIHM[89] = "Non";
  }

  // Feeding modes of M1 to M7.
  static void modes(std::initializer_list<int> m) {
    int n = 1;
    for (int v : m) state::marges().ModeMarg[static_cast<std::size_t>(n++)] = v;
  }

  // Shows the screen modally; `operateur` acts on it and must close it.
  template <class F>
  void ouvrir(F& ecran, const std::function<void(F&)>& operateur) {
    driver->expectModal(ecran.name(), [&](platform::Form& f) { operateur(static_cast<F&>(f)); });
    startup::CentrerForm(ecran);
    ecran.showModal();
  }

  // Lets `n` ticks of the 80 ms animation timers pass.
  void ticks(int n) { platform::rt().runUntil(clock->steadyMs() + 80LL * n); }

  static void clic(platform::Control& c) { ASSERT_TRUE(platform::op::click(c)) << c.name(); }
};

// Left and top of a control, for comparisons.
inline std::pair<double, double> place(const platform::Control& c) { return {c.left(), c.top()}; }

}  // namespace priotest

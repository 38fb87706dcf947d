#pragma once
// The franking, date, stop, tower and deviation screens, opened modally on
// virtual time: a script acts as the operator while the screen is shown, and
// the message box's answers are scripted as clicks on its buttons.
#include <functional>
#include <string>

#include "dialogs/boitedial.h"
#include "platform/operator.h"
#include "platform/runtime.h"
#include "startup/routines.h"
#include "state/affranchissement.h"
#include "state/dialogue.h"
#include "state/machine.h"
#include "state/marges.h"
#include "state/systeme.h"
#include "support/harness.h"

namespace franktest {

class Ecran : public testsupport::ScreenTest {
 protected:
  Ecran() {
    auto& s = state::sys();
    s.CheminAppli = "C:\\IHM";
    for (int n : {9, 10, 18, 88, 89}) s.TexteIHM[static_cast<std::size_t>(n)] = "T" + std::to_string(n);
  }

  // Shows the screen modally; `operateur` acts on it and must close it, or
  // leave it open (it is then unloaded, so that the next opening loads afresh).
  template <class F>
  void ouvrir(F& ecran, const std::function<void(F&)>& operateur) {
    driver->expectModal(ecran.name(), [&](platform::Form& f) {
      operateur(static_cast<F&>(f));
      if (f.isShown()) f.unload();
    });
    startup::CentrerForm(ecran);
    ecran.showModal();
  }

  // The next message box (BoiteDial) is answered with its first button (yes,
  // 1) or its second (no); its text is kept in `question`.
  void repondre(bool oui) {
    driver->expectModal("BoiteDial", [this, oui](platform::Form& f) {
      auto& boite = static_cast<dialogs::BoiteDial&>(f);
      question = state::dlg().TexteBoite;
      genreQuestion = state::dlg().TypeBoite;
      clic(oui ? boite.NbrMaxTSValider : boite.CancelEntry);
    });
  }

  static void clic(platform::Control& c) { ASSERT_TRUE(platform::op::click(c)) << c.name(); }
  static void relacher(platform::Control& c) { ASSERT_TRUE(platform::op::mouseUp(c, 1, 0, 0, 0)) << c.name(); }

  std::string question;
  int genreQuestion = -1;
};

}  // namespace franktest

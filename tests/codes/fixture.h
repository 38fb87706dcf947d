#pragma once
// A program directory with its system-data folder, the UI texts the code
// screens show, and helpers to show a screen, answer its message box and
// read or fill a code slot.
#include <functional>
#include <string>
#include <vector>

#include "dialogs/boitedial.h"
#include "platform/operator.h"
#include "startup/routines.h"
#include "state/codes.h"
#include "state/dialogue.h"
#include "state/systeme.h"
#include "support/harness.h"

namespace codestest {

class Codes : public testsupport::ScreenTest {
 protected:
  Codes() {
    auto& s = state::sys();
    s.CheminAppli = "C:\\IHM";
    s.RepDonneesSysteme = "SD";
    s.RepImages = "IMG";
    for (int n : {318, 319, 320, 377, 378, 481, 529, 648, 734, 735, 736, 737})
      s.TexteIHM[static_cast<std::size_t>(n)] = "T" + std::to_string(n);
  }

  // A default file of the system-data folder, as bytes.
  void fichier(const std::string& nom, const std::string& octets) { writeC("IHM/SD/" + nom, octets); }

  // Shows a screen modally; `pendant` is the operator and must close it.
  template <class F>
  void montrer(F& (*ecran)(), const std::function<void(F&)>& pendant, bool memoriser = false) {
    F& e = ecran();
    driver->expectModal(e.name(), [&](platform::Form& f) { pendant(static_cast<F&>(f)); });
    if constexpr (requires { e.MemoriserDescCB(); }) {
      if (memoriser) e.MemoriserDescCB();
    }
    startup::CentrerForm(e);
    e.showModal();
  }

  struct Boite {
    int genre = -1;
    std::string texte;
  };
  // Clicks `bouton`, which must show the message box once: gives its kind
  // and text as the box saw them.
  Boite cliquerAvecBoite(platform::Control& bouton, int reponse = 1) {
    Boite b;
    driver->expectModal("BoiteDial", [&](platform::Form& f) {
      b.genre = state::dlg().TypeBoite;
      b.texte = state::dlg().TexteBoite;
      auto& boite = static_cast<dialogs::BoiteDial&>(f);
      EXPECT_TRUE(platform::op::click(reponse == 1 ? boite.NbrMaxTSValider : boite.CancelEntry));
    });
    EXPECT_TRUE(platform::op::click(bouton));
    return b;
  }

  // Slot s as its positions 1 to n joined.
  static std::string positions(int s, int premier, int dernier) {
    std::string out;
    for (int k = premier; k <= dernier; ++k) out += state::codes().DescCB[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)];
    return out;
  }
  // Stores tokens in slot s with their count as its length.
  static void stocker(int s, const std::vector<std::string>& jetons) {
    auto& c = state::codes();
    for (std::size_t k = 0; k < jetons.size(); ++k) c.DescCB[static_cast<std::size_t>(s)][k + 1] = jetons[k];
    c.LongDescCB[static_cast<std::size_t>(s)] = static_cast<int>(jetons.size());
  }
  // Typed into a field, from the end of its text ("\b" deletes).
  static void taper(platform::TextBox& champ, const std::string& texte) {
    champ.setFocus();
    champ.setSelStart(static_cast<int>(champ.text().size()));
    platform::op::typeText(champ, texte);
  }
  static void relacher(platform::Control& image) { platform::op::mouseUp(image, platform::kLeftButton, 0, 0, 0); }
};

}  // namespace codestest

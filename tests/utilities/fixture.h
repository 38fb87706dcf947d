#pragma once
// A program directory C:\IHM with its data folder SD (also the system-data
// folder), a backup drive E:, the utilities' UI texts, and helpers to pick a
// folder on the picker and answer the message box.
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/boitedial.h"
#include "platform/fs.h"
#include "platform/operator.h"
#include "state/dialogue.h"
#include "state/systeme.h"
#include "support/harness.h"
#include "support/tempdir.h"
#include "utilities/sauvreseau.h"
#include "utilities/utilf.h"

namespace utiltest {

class Utilitaires : public testsupport::ScreenTest {
 protected:
  Utilitaires() {
    auto& s = state::sys();
    s.CheminAppli = "C:\\IHM";
    s.RepDonnees = "SD";
    s.RepDonneesSysteme = "SD";
    s.RepImages = "IMG";
    for (int n : {15, 186, 205, 220, 221, 222, 223, 226, 227, 228, 229, 260, 261, 275, 278, 279, 281, 346, 347, 348,
                  349, 500, 501, 502, 503, 505, 506, 507, 592, 593, 594, 595, 596, 597, 598, 599, 665, 692})
      s.TexteIHM[static_cast<std::size_t>(n)] = "T" + std::to_string(n);
    platform::fs::drives().set('E', e.path());
    std::filesystem::create_directories(c.path() / "IHM" / "SD");
    platform::fs::chDir("C:\\IHM");
  }

  // The utilities screen, loaded and shown.
  utilities::UtilF& ecran() {
    auto& u = utilities::utilF();
    u.load();
    u.show();
    return u;
  }

  // The operator picks `dossier` on the folder picker (Valider), or
  // cancels it when `dossier` is empty.
  void choisir(const std::string& dossier) {
    driver->expectModal("SauvReseau", [dossier](platform::Form& f) {
      auto& s = static_cast<utilities::SauvReseau&>(f);
      if (dossier.empty()) {
        EXPECT_TRUE(platform::op::click(s.annulerB));
        return;
      }
      s.Dir1.setPath(dossier);
      EXPECT_TRUE(platform::op::click(s.Command1));
    });
  }

  struct Boite {
    int genre = -1;
    std::string texte;
  };
  // The next message box: its kind and text are kept in `boites`; the
  // operator answers Valider (1) or Annuler (0).
  void repondre(int reponse = 1) {
    driver->expectModal("BoiteDial", [this, reponse](platform::Form& f) {
      boites.push_back({state::dlg().TypeBoite, state::dlg().TexteBoite});
      auto& boite = static_cast<dialogs::BoiteDial&>(f);
      EXPECT_TRUE(platform::op::click(reponse == 1 ? boite.NbrMaxTSValider : boite.CancelEntry));
    });
  }
  std::vector<Boite> boites;

  // The backup drive's files.
  std::filesystem::path writeE(const std::string& relative, std::string_view bytes) { return e.write(relative, bytes); }
  std::string readE(const std::string& relative) const { return e.read(relative); }
  bool existsE(const std::string& relative) const { return std::filesystem::exists(e.path() / relative); }

  // Attributes of a file of drive C: as the program sees them.
  static int attributs(const std::string& winPath) { return platform::fs::getAttr(winPath); }

  testsupport::TempDir e;
};

// Whether every button the transfers lock is enabled and the timer runs.
inline bool Deverrouille(const utilities::UtilF& u) {
  for (const platform::CommandButton* b : u.boutonsVerrouilles())
    if (!b->enabled()) return false;
  return u.Timer1.timerEnabled();
}

// The marks shown now.
inline std::vector<int> MarquesVisibles(const utilities::UtilF& u) {
  std::vector<int> out;
  for (int n = 0; n < 30; ++n)
    if (u.Evolu[static_cast<std::size_t>(n)]->visible()) out.push_back(n);
  return out;
}

}  // namespace utiltest

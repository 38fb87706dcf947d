/*
 * Registers the message boxes and keypads. The two boxes take their question from the shared
 * dialogue state, so a sample question is stored there before the form is obtained.
 */
#include "app/ecran_seul.h"
#include "app/ecrans.h"
#include "dialogs/boitedial.h"
#include "dialogs/boitedial2.h"
#include "dialogs/clavier.h"
#include "dialogs/finboite.h"
#include "dialogs/motpasse.h"
#include "state/motspasse.h"
#include "state/dialogue.h"
#include "state/systeme.h"

namespace app {

namespace {
// TypeBoite carries the kind of question in and is read again as the answer: a box that leaves it
// alone prints back the 11 or 55 set below.
std::string reponseBoite() { return "TypeBoite=" + std::to_string(state::dlg().TypeBoite); }
}  // namespace

void ecransDialogs(TableEcrans& t) {
  // The message boxes, with a question of each kind of answer.
  t["BoiteDial"] = [] {
    seul(
        dialogs::boiteDial,
        [] {
          // seul applies the command line's state after this step, so a type or text asked for
          // there replaces the sample.
          state::dlg().TypeBoite = 11;
          state::dlg().TexteBoite = "\r\nVoulez-vous enregistrer les modifications ?";
        },
        reponseBoite);
  };
  t["BoiteDial2"] = [] {
    seul(
        dialogs::boiteDial2,
        [] {
          auto& d = state::dlg();
          d.TypeBoite = 55;
          d.TexteBoite = "\r\nLe fichier d'adresses est prêt.";
          d.TexteEncadre = "Lot 12";
          d.ZoneAcheminement = 0;
        },
        reponseBoite);
  };
  t["FinBoite"] = [] {
    seul(dialogs::finBoite, nullptr,
         [] { return "ReponseFinBoite=" + std::to_string(state::dlg().ReponseFinBoite); });
  };
  // The password keypads: the typed word is a secret, so nothing is printed.
  t["MotPasse"] = [] { seul(dialogs::motPasse); };
  t["NvMotPasse"] = [] { seul(dialogs::nvMotPasse); };
  t["Clavier"] = [] {
    seul(dialogs::clavier, nullptr, [] {
      const auto& s = state::sys();
      // Unlike the password keypads, the typed text is printed as it stands.
      return "SaisieClavier=" + s.SaisieClavier + " AnnulClavier=" + std::to_string(s.AnnulClavier);
    });
  };
}

}  // namespace app

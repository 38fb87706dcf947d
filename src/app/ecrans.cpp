#include "app/ecrans.h"

#include <cstdio>
#include <functional>
#include <string>
#include <map>

#include "platform/runtime.h"
#include "dialogs/boitedial.h"
#include "dialogs/boitedial2.h"
#include "dialogs/clavier.h"
#include "startup/demarrage.h"
#include "dialogs/finboite.h"
#include "startup/langage.h"
#include "startup/routines.h"
#include "state/dialogue.h"
#include "state/systeme.h"

namespace app {

namespace {
// A modal screen opened on its own: prepared as at start-up, shown, and the
// program ends when it closes, after printing what it leaves behind.
template <class F>
void seul(F& (*ecran)(), const std::function<void()>& avant, const std::function<std::string()>& resultat) {
  startup::PreparerProgramme();
  if (avant) avant();
  F& f = ecran();
  startup::CentrerForm(f);
  f.showModal();
  if (resultat) {
    std::printf("%s\n", resultat().c_str());
    std::fflush(stdout);
  }
  platform::rt().requestQuit(0);
}

std::string reponseBoite() { return "TypeBoite=" + std::to_string(state::dlg().TypeBoite); }

const std::map<std::string, std::function<void()>>& ecrans() {
  static const std::map<std::string, std::function<void()>> table = {
      {"DebutProg", [] { startup::DemarrerProgramme(); }},
      {"LangageF", [] { seul(startup::langageF, nullptr, [] { return "Langue=" + std::to_string(state::sys().Langue); }); }},
      // The message boxes, with a question of each kind of answer.
      {"BoiteDial",
       [] {
         seul(
             dialogs::boiteDial,
             [] {
               state::dlg().TypeBoite = 11;
               state::dlg().TexteBoite = "\r\nVoulez-vous enregistrer les modifications ?";
             },
             reponseBoite);
       }},
      {"BoiteDial2",
       [] {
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
       }},
      {"FinBoite",
       [] {
         seul(dialogs::finBoite, nullptr,
              [] { return "ReponseFinBoite=" + std::to_string(state::dlg().ReponseFinBoite); });
       }},
      {"Clavier",
       [] {
         seul(dialogs::clavier, nullptr, [] {
           const auto& s = state::sys();
           return "SaisieClavier=" + s.SaisieClavier + " AnnulClavier=" + std::to_string(s.AnnulClavier);
         });
       }},
  };
  return table;
}
}  // namespace

std::vector<std::string> nomsEcrans() {
  std::vector<std::string> out;
  for (auto& [nom, f] : ecrans()) out.push_back(nom);
  return out;
}

bool ouvrirEcran(const std::string& nom) {
  auto it = ecrans().find(nom);
  if (it == ecrans().end()) return false;
  it->second();
  return true;
}

}  // namespace app

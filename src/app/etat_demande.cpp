/*
 * Checks the state requested at launch and holds it until it is applied. preparerEtatDemande runs
 * the same two setters as appliquerEtatDemande, but with their write flag false, and fills a local
 * Prepare that replaces the shared one only once each check has passed. appliquerEtatDemande then
 * writes from the shared one, the file's state first, so an assignment to the same variable has
 * the last word.
 */
#include "app/etat_demande.h"

#include <fstream>
#include <sstream>

#include "app/instantane.h"
#include "platform/affectation.h"
#include "state/reset.h"

namespace app {

namespace {

struct Prepare {
  Json etat;  // null when no state file
  std::vector<std::pair<std::string, std::string>> affectations;
};

Prepare& prepare() {
  static Prepare p;
  return p;
}

}  // namespace

std::string preparerEtatDemande(const EtatDemande& demande) {
  Prepare p;
  if (!demande.fichier.empty()) {
    std::ifstream in(demande.fichier, std::ios::binary);
    if (!in) return "--state-file : fichier illisible : " + demande.fichier;
    std::stringstream ss;
    ss << in.rdbuf();
    try {
      p.etat = Json::parse(ss.str());
    } catch (const std::exception& e) {
      return "--state-file : JSON invalide : " + std::string(e.what());
    }
    // A whole snapshot is accepted for its state object.
    if (p.etat.is_object() && p.etat.contains("state") && p.etat["state"].is_object()) p.etat = p.etat["state"];
    // A file holding just null is refused here as not an object, so a null etat in the kept
    // request means that no file was given.
    if (std::string e = appliquerEtatJson(p.etat, state::visiterEtat, false); !e.empty())
      return "--state-file : " + e;
  }
  for (const std::string& a : demande.affectations) {
    const auto egal = a.find('=');
    if (egal == std::string::npos) return "--state attend NOM=VALEUR : " + a;
    // Only the first = separates: A=B=C gives the name A and the value B=C.
    const std::string nom = a.substr(0, egal), valeur = a.substr(egal + 1);
    if (auto r = platform::affecter(state::visiterEtat, nom, valeur, false); !r.erreur.empty())
      return "--state : " + r.erreur;
    p.affectations.emplace_back(nom, valeur);
  }
  prepare() = std::move(p);
  return "";
}

void appliquerEtatDemande() {
  const Prepare& p = prepare();
  if (!p.etat.is_null()) appliquerEtatJson(p.etat, state::visiterEtat, true);
  for (const auto& [nom, valeur] : p.affectations) platform::affecter(state::visiterEtat, nom, valeur, true);
}

}  // namespace app

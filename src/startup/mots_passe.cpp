#include "startup/mots_passe.h"

#include <exception>

#include "platform/fs.h"
#include "startup/routines.h"
#include "state/motspasse.h"
#include "state/systeme.h"

namespace startup {

std::string FichierMotsPasse() {
  const auto& s = state::sys();
  return s.CheminAppli + "\\" + s.RepDonnees + "\\mp$.dat";
}

void LireMotsPasse() {
  auto& m = state::mdp();
  m.MotPasseUtil = m.MotPasseAppl = m.MotPasse3 = "";
  try {
    platform::fs::TextInput f(FichierMotsPasse());
    std::string* slots[] = {&m.MotPasseUtil, &m.MotPasseAppl, &m.MotPasse3};
    for (std::string* slot : slots) *slot = f.eof() ? std::string() : f.lineInput();
  } catch (...) {
    // No password file: the slots stay empty.
  }
}

void EcrireMotsPasse() {
  const auto& m = state::mdp();
  try {
    platform::fs::writeTextAtomic(FichierMotsPasse(),
                                  m.MotPasseUtil + "\r\n" + m.MotPasseAppl + "\r\n" + m.MotPasse3 + "\r\n", true);
  } catch (const std::exception& e) {
    // The slot in memory has changed; say so in the journal (never the password).
    EcrireJournal("Fichier des mots de passe non écrit : " + std::string(e.what()), 1);
  }
}

}  // namespace startup

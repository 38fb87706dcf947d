/*
 * Keeps three password slots in shared state in step with a three-line file. LireMotsPasse fills
 * the slots from the file, while ChangerMotPasse writes the file first and the slot afterwards.
 * Both list the slots in the same order, which is also the order of the lines, so the lists must
 * change together.
 */
#include "startup/mots_passe.h"

#include <string>

#include "platform/causes.h"
#include "platform/errors.h"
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
  // Cleared first, so that a failed open leaves no word from an earlier read.
  m.MotPasseUtil = m.MotPasseAppl = m.MotPasse3 = "";
  try {
    platform::fs::TextInput f(FichierMotsPasse());
    std::string* slots[] = {&m.MotPasseUtil, &m.MotPasseAppl, &m.MotPasse3};
    for (std::string* slot : slots) *slot = f.eof() ? std::string() : f.lineInput();
  } catch (...) {
    // No password file: the slots stay empty.
  }
}

std::string ChangerMotPasse(int emplacement, const std::string& mot) {
  auto& m = state::mdp();
  std::string* emplacements[] = {&m.MotPasseUtil, &m.MotPasseAppl, &m.MotPasse3};
  std::string textes[] = {m.MotPasseUtil, m.MotPasseAppl, m.MotPasse3};
  // emplacement must be 0, 1 or 2, since it indexes both three-element arrays directly.
  textes[emplacement] = mot;
  const std::string fichier = FichierMotsPasse();
  try {
    platform::fs::writeTextAtomic(fichier, textes[0] + "\r\n" + textes[1] + "\r\n" + textes[2] + "\r\n", true);
  } catch (const platform::RuntimeError& e) {
    EcrireJournal("Mot de passe non modifié, fichier non écrit : " + std::string(e.what()), 1);
    return platform::causeText(e.number()) + " : " + fichier;
  }
  *emplacements[emplacement] = mot;
  return "";
}

}  // namespace startup

#pragma once
// The world of the job screens' tests: the program in C:\IHM, the job file
// SD\APPLI.DAT written record by record, and the texts the screens show.
#include <map>
#include <string>

#include "platform/operator.h"
#include "state/applis.h"
#include "state/systeme.h"
#include "support/harness.h"

namespace testsupport {

// A record of the job file: the identifier at 1198 (Windows-1252 bytes,
// padded with blanks) and the marker at 2097.
inline std::string Enregistrement(const std::string& identifiant, char marque) {
  std::string r(state::kTailleEnregAppli, '\0');
  std::string id = identifiant.substr(0, 140);
  id.resize(140, ' ');
  r.replace(1198, 140, id);
  r[2097] = marque;
  return r;
}

class ApplisTest : public ScreenTest {
 protected:
  ApplisTest() {
    auto& s = state::sys();
    s.CheminAppli = "C:\\IHM";
    s.RepDonnees = "SD";
    s.NomFichAppli = "APPLI.DAT";
    s.TexteIHM[10] = "Valider";
    s.TexteIHM[12] = "&Choix de l'application";
    s.TexteIHM[19] = "&Identifiant :";
    s.TexteIHM[69] = "Numéro d'application";
    s.TexteIHM[181] = "Liste des applications";
    s.TexteIHM[182] = "  Identifiant  ";
    s.TexteIHM[323] = "Aucune application.";
    state::applis().NbMaxAppli = 301;
  }

  // Records 1 to `enregistrements` (jobs 0 to enregistrements - 1): the
  // jobs given are in use, the other slots free.
  void ecrireApplis(const std::map<int, std::string>& jobs, int enregistrements) {
    std::string octets;
    for (int job = 0; job < enregistrements; ++job) {
      const auto it = jobs.find(job);
      octets += it == jobs.end() ? Enregistrement("LIBRE " + std::to_string(job), '@') : Enregistrement(it->second, ' ');
    }
    writeC("IHM/SD/APPLI.DAT", octets);
  }
  void ecrireDerniere(const std::string& contenu) { writeC("IHM/SD/exploit.dat", contenu); }
};

}  // namespace testsupport

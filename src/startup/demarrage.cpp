#include "startup/demarrage.h"

#include <map>
#include <memory>

#include "platform/basic.h"
#include "platform/fs.h"
#include "platform/runtime.h"
#include "startup/configuration.h"
#include "startup/debutprog.h"
#include "startup/ecran_frais.h"
#include "startup/mots_passe.h"
#include "startup/routines.h"
#include "state/systeme.h"

namespace startup {

namespace {
std::unique_ptr<DebutProg>& ecranDebut() {
  static std::unique_ptr<DebutProg> e;
  return e;
}
}  // namespace

DebutProg& debutProg() {
  if (!ecranDebut()) ecranDebut() = std::make_unique<DebutProg>();
  return *ecranDebut();
}

static std::map<std::string, std::function<void()>>& lecturesDemarrage() {
  static std::map<std::string, std::function<void()>> l;
  return l;
}

void DefinirLectureDemarrage(const std::string& nom, std::function<void()> lecture) {
  lecturesDemarrage()[nom] = std::move(lecture);
}

std::vector<std::function<void()>>& oublisEcrans() {
  static std::vector<std::function<void()>> oublis;
  return oublis;
}

void oublierEcrans() {
  ecranDebut().reset();
  for (const auto& oublier : oublisEcrans()) oublier();
}

std::string FichierLangue(int langue) {
  switch (langue) {
    case 1: return "IHM_ENG.TXT";
    case 2: return "IHM_DE.TXT";
    case 3: return "IHM_IT.TXT";
    case 4: return "IHM_DU.TXT";
    case 5: return "IHM_ES.TXT";
    case 6: return "IHM_OTHER.TXT";
    default: return "IHM_FR.TXT";
  }
}

void ChargerTextesIHM() {
  auto& s = state::sys();
  const std::string nom = FichierLangue(s.Langue);
  const std::string chemin = s.CheminAppli + "\\TEXTES\\FR_TXT\\" + nom;
  if (!FichierPresent(chemin, nom)) return;
  try {
    platform::fs::TextInput fichier(chemin);
    for (int n = 1; n <= 779; ++n) {
      if (fichier.eof()) break;
      s.TexteIHM[static_cast<std::size_t>(n)] = platform::Trim(fichier.lineInput());
    }
  } catch (...) {
    // A file that cannot be read leaves the rest of the table empty.
  }
}

void DefinirCheminAppli() {
  auto& s = state::sys();
  s.CheminAppli = s.RepertoireProgramme;
  if (!s.CheminAppli.empty() && s.CheminAppli.back() == '\\') s.CheminAppli.pop_back();
}

void PreparerProgramme() {
  auto& s = state::sys();
  // 1. The program's directory, without a trailing backslash.
  DefinirCheminAppli();
  // 2. to 5. Start values, and defaults for what is still empty.
  s.PortComLu = 0;
  s.Langue = 0;
  s.Config2Ligne5 = 0;
  s.ConfigLigne33 = 0;
  if (s.PortComLu == 0) s.PortComLu = 2;
  if (s.RepDonnees.empty()) s.RepDonnees = "SD";
  s.OptionMixteTI = s.Config2Ligne2 = s.Config2Ligne3 = s.CodeConfigSsGrp = s.Config2Ligne10 = 0;
  s.OptionContMarg = s.Config2Ligne9 = s.Config2Ligne11 = s.ModuleOptionPresent = 0;
  // The configuration files, read before the first screen; the start-up's
  // defaults hold for what they leave empty or 0.
  LireFichiersConfiguration();
  if (s.PortComLu == 0) s.PortComLu = 2;
  if (s.RepDonnees.empty()) s.RepDonnees = "SD";
  // The password slots, from the data folder the configuration names.
  LireMotsPasse();
  // What other parts of the program read at start-up.
  for (const auto& [nom, lecture] : lecturesDemarrage())
    if (lecture) lecture();
  // 6. to 8. The UI texts.
  ChargerTextesIHM();
  // 9. The option word's flags.
  s.OptionMarquageArret = s.OptionsConfig & 8;
  s.OptionConfigBit1 = s.OptionsConfig & 1;
  s.OptionConfigBit2 = s.OptionsConfig & 2;
  s.OptionConfigBit4 = s.OptionsConfig & 4;
}

void DemarrerProgramme(const std::function<void()>& avantEcran) {
  PreparerProgramme();
  if (avantEcran) avantEcran();
  // 10. The start screen, shown without waiting.
  DebutProg& ecran = debutProg();
  CentrerForm(ecran);
  ecran.show();
  platform::DoEvents();
}

}  // namespace startup

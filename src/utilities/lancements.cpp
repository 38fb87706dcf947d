// The launch buttons of the utilities screen (editor, maintenance and
// statistics programs) and its two password changes.
#include "dialogs/motpasse.h"
#include "platform/basic.h"
#include "platform/fs.h"
#include "platform/process.h"
#include "platform/runtime.h"
#include "startup/cadre.h"
#include "startup/routines.h"
#include "state/motspasse.h"
#include "state/systeme.h"
#include "state/utilitaires.h"
#include "utilities/utilf.h"

namespace utilities {

using namespace startup;

namespace {

// The missing-program message, the same title for the three buttons; the
// texts are fixed and do not follow the language.
void ProgrammeAbsent(const std::string& programme) {
  const std::string marge(23, ' ');
  const std::string texte = "\r\n\r\n" + marge + "Le programme " + programme + " n'existe pas " + std::string(21, ' ') +
                            "\r\n\r\n" + marge + "The program " + programme + " does not exist. " + "\r\n\r\n\r\n\r\n";
  platform::MsgBox(texte, platform::kOkOnly, "Statistiques/ Statistics. ");
}

void SansBarreFinale(std::string& chemin) {
  if (!chemin.empty() && chemin.back() == '\\') chemin.pop_back();
}

// Starts a program without waiting; 0 when it could not be started (the
// program file is there, but no host command stands for it or it failed).
int Lancer(const std::string& programme) {
  const int pid = platform::proc::start(programme, {});
  if (pid < 0 && state::sys().NiveauTrace == 16) EcrireJournal("Lancement impossible : " + programme, 0);
  return pid < 0 ? 0 : pid;
}

// A folder's presence: a listing of its path that includes folders gives
// its name.
bool DossierPresent(const std::string& chemin, const std::string& nomMajuscules) {
  try {
    const auto trouves = platform::fs::listDir(chemin, platform::fs::kDirectory);
    return !trouves.empty() && platform::UCase(trouves.front()) == nomMajuscules;
  } catch (...) {
    return false;
  }
}

}  // namespace

void UtilF::CurseurAttente() {
  const auto& s = state::sys();
  std::string icone;
  try {
    icone = platform::loadPicture(s.CheminAppli + "\\" + s.RepImages + "\\wait01.cur").hostPath;
  } catch (...) {
    // Without its file the pointer stays the custom one, with no icon.
  }
  setMouseIcon(icone);
  setMousePointer(platform::kPointerCustom);
}

void UtilF::EditB_Click() {
  if (!ClicAutorise(3)) return;
  CurseurAttente();
  auto& appli = state::sys().CheminAppli;
  SansBarreFinale(appli);
  if (FichierPresent(appli + "\\textedit.exe", "TEXTEDIT.EXE"))
    Lancer(appli + "\\textedit.exe");
  else
    ProgrammeAbsent("textedit.EXE");
}

void UtilF::MainB_Click() {
  if (!ClicAutorise(3)) return;
  for (platform::CommandButton* b : boutonsVerrouilles()) b->setEnabled(false);
  B_ParamFSuivi.setEnabled(false);
  platform::DoEvents();
  CurseurAttente();
  auto& appli = state::sys().CheminAppli;
  if (!FichierPresent(appli + "\\maintvex.exe", "MAINTVEX.EXE")) {
    ProgrammeAbsent("maintvex.EXE");
    return;
  }
  SansBarreFinale(appli);
  auto& tache = state::util().TacheMaintenance;
  tache = tache == 0 ? Lancer(appli + "\\maintvex.exe") : 0;
}

void UtilF::StatB_Click() {
  if (!ClicAutorise(3)) return;
  CurseurAttente();
  if (!DossierPresent("C:\\STATIST_VO", "STATIST_VO")) {
    auto& appli = state::sys().CheminAppli;
    SansBarreFinale(appli);
    if (FichierPresent(appli + "\\stat.exe", "STAT.EXE"))
      Lancer(appli + "\\stat.exe");
    else
      ProgrammeAbsent("STAT.EXE");
  } else if (FichierPresent("C:\\STATIST_VO\\Statist_VO.exe", "STATIST_VO.EXE")) {
    Lancer("C:\\STATIST_VO\\Statist_VO.exe");
  } else {
    ProgrammeAbsent("Statist_VO.EXE");
  }
}

void UtilF::ChangerMotPasse(int emplacement) {
  auto& m = state::mdp();
  const std::string& mot = emplacement == 0 ? m.MotPasseUtil : m.MotPasseAppl;
  if (!mot.empty()) {
    m.NumMotPasse = emplacement;
    auto& clavier = dialogs::motPasse();
    CentrerForm(clavier);
    clavier.showModal();
  } else {
    m.MotPasseSaisi = mot;
  }
  if (m.MotPasseSaisi != mot) return;
  m.NumMotPasse = emplacement;
  auto& nouveau = dialogs::nvMotPasse();
  CentrerForm(nouveau);
  nouveau.showModal();
}

}  // namespace utilities

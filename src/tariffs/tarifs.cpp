/*
 * Installs a set of postage tariffs in the program folders under C:\. Two entry points, one for
 * RA200 and one for the table of machines, ask for the access word, back up the old files, reset
 * file attributes, replace the tariff files and finish with the annex programs. Each file step
 * catches its own runtime errors and notes them in echecs_, so the remaining steps still run and
 * the closing message can list what failed. Backups have to come first, because a tariff file is
 * replaced only once its old content is saved or there was none.
 */
#include "tariffs/tarifs.h"

#include "platform/basic.h"
#include "platform/causes.h"
#include "platform/errors.h"
#include "platform/fs.h"
#include "platform/ini.h"
#include "platform/runtime.h"
#include "startup/debutprog.h"
#include "startup/demarrage.h"
#include "dialogs/motpasse.h"
#include "startup/routines.h"
#include "state/motspasse.h"
#include "state/systeme.h"

namespace tariffs {

using namespace startup;
using dialogs::MotPasse;
using dialogs::motPasse;

namespace fs = platform::fs;
using platform::UCase;

// Each pair gives a program folder and its mirror, both directly under C:\. Tariff files are
// written to both, while the backup is made from the first only. The update handles the machines
// in this order.
const RepertoireMachine RepertoiresMachines[14] = {
    {"HALDOR", "SAUV_HLDS"}, {"RA700", "SAUV_RA7"},    {"RA400", "SAUV_RA4"},   {"VO11", "SAUV_VO11"},
    {"VO13", "SAUV_VO13"},   {"VO21", "SAUV_VO21"},    {"VO27", "SAUV_VO27"},   {"VO43", "SAUV_VO43"},
    {"VO41", "SAUV_VO41"},   {"RA500", "SAUV_RA500"}, {"VO31", "SAUV_VO31"},   {"VO25", "SAUV_VO25"},
    {"VO33", "SAUV_VO33"},   {"VO23", "SAUV_VO23"},
};

namespace {

// Name of the backup folder created in each program's own folder. A file already saved there is
// not saved again, so a new set of tariffs needs a new name here, or the files it replaces would
// not be kept.
const char* const kSauvegarde = "sd_tar2026";

// The rates of January 2026, written as the texts given.
struct Tarif {
  const char* section;
  const char* cle;
  // Kept as text so that the digits are passed on as typed: "14.420" keeps its final zero and its
  // point, whatever decimal separator the system uses.
  const char* valeur;
};

// Goes into CI_V2.INI alone and, followed by kTableB, into CI_PREMIUM.INI, so a change here
// affects both files.
const Tarif kTableA[] = {
    {"MORVANE V2 PRODUIT 1", "TARIF_VERIF", "1.538"},  {"MORVANE V2 PRODUIT 2", "TARIF_VERIF", "0.840"},
    {"MORVANE V2 PRODUIT 3", "TARIF_VERIF", "0.747"},  {"MORVANE V2 PRODUIT 4", "TARIF_VERIF", "0.401"},
    {"MORVANE V2 PRODUIT 5", "TARIF_VERIF", "0.401"},  {"MORVANE V2 PRODUIT 6", "TARIF_VERIF", "0.401"},
    {"MORVANE V2 PRODUIT 7", "TARIF_VERIF", "0.840"},  {"MORVANE V2 PRODUIT 8", "TARIF_VERIF", "0.747"},
    {"MORVANE V2 PRODUIT 9", "TARIF_VERIF", "0.840"},  {"MORVANE V2 PRODUIT 10", "TARIF_VERIF", "0.747"},
};

// Three keys for each section, written to CI_PREMIUM.INI only.
const Tarif kTableB[] = {
    {"MORVANE CIP PRODUIT 1", "TARIF_VERIF", "1.528"}, {"MORVANE CIP PRODUIT 1", "TARIF_VERIFNM", "1.862"},
    {"MORVANE CIP PRODUIT 1", "TARIF_VERIFNM_SUP", "1.153"},
    {"MORVANE CIP PRODUIT 2", "TARIF_VERIF", "0.830"}, {"MORVANE CIP PRODUIT 2", "TARIF_VERIFNM", "1.281"},
    {"MORVANE CIP PRODUIT 2", "TARIF_VERIFNM_SUP", "0.579"},
    {"MORVANE CIP PRODUIT 3", "TARIF_VERIF", "0.737"}, {"MORVANE CIP PRODUIT 3", "TARIF_VERIFNM", "0.939"},
    {"MORVANE CIP PRODUIT 3", "TARIF_VERIFNM_SUP", "0.591"},
};

// Prepaid postage: TARIF1 to TARIF9, TARIF10 to TARIF18, TARIF20 to TARIF23,
// then TARIF24 — the order of the writes.
const Tarif kPortPaye[] = {
    {"TARIF1", "Tarif 0-20", "2.21"},     {"TARIF1", "Tarif 20-50", "2.21"},    {"TARIF1", "Tarif 50-100", "3.61"},
    {"TARIF1", "Tarif 100-260", "5.66"},  {"TARIF1", "Tarif 260-500", "7.65"},
    {"TARIF2", "Tarif 0-20", "1.30"},     {"TARIF2", "Tarif 20-50", "2.16"},    {"TARIF2", "Tarif 50-100", "3.14"},
    {"TARIF2", "Tarif 100-260", "5.15"},  {"TARIF2", "Tarif 260-500", "7.15"},
    {"TARIF3", "Tarif 0-20", "1.25"},     {"TARIF3", "Tarif 20-50", "1.97"},    {"TARIF3", "Tarif 50-100", "2.60"},
    {"TARIF3", "Tarif 100-260", "4.76"},
    {"TARIF4", "Tarif 0-20", "5.37"},     {"TARIF4", "Tarif 20-50", "5.97"},    {"TARIF4", "Tarif 50-100", "6.81"},
    {"TARIF4", "Tarif 100-260", "8.29"},  {"TARIF4", "Tarif 260-500", "9.68"},
    {"TARIF5", "Tarif 0-20", "6.82"},     {"TARIF5", "Tarif 20-50", "7.42"},    {"TARIF5", "Tarif 50-100", "8.26"},
    {"TARIF5", "Tarif 100-260", "9.74"},  {"TARIF5", "Tarif 260-500", "11.13"},
    {"TARIF6", "Tarif 0-20", "5.58"},     {"TARIF6", "Tarif 20-50", "6.15"},    {"TARIF6", "Tarif 50-100", "6.93"},
    {"TARIF6", "Tarif 100-260", "8.32"},  {"TARIF6", "Tarif 260-500", "9.63"},
    {"TARIF7", "Tarif 0-20", "7.03"},     {"TARIF7", "Tarif 20-50", "7.6"},     {"TARIF7", "Tarif 50-100", "8.38"},
    {"TARIF7", "Tarif 100-260", "9.77"},  {"TARIF7", "Tarif 260-500", "11.08"},
    {"TARIF8", "Tarif 0-20", "2.71"},     {"TARIF8", "Tarif 20-50", "4.11"},    {"TARIF8", "Tarif 50-100", "6.16"},
    {"TARIF8", "Tarif 100-260", "8.15"},  {"TARIF8", "Tarif 260-500", "10.45"},
    {"TARIF9", "Tarif 0-20", "1.80"},     {"TARIF9", "Tarif 20-50", "2.66"},    {"TARIF9", "Tarif 50-100", "3.64"},
    {"TARIF9", "Tarif 100-260", "5.65"},  {"TARIF9", "Tarif 260-500", "7.65"},
    {"TARIF10", "Tarif 0-50", "1.87"},    {"TARIF10", "Tarif 0-35", "1.87"},    {"TARIF10", "Tarif 35-260", "1.45"},
    {"TARIF10", "Tarif 50-260", "1.45"},  {"TARIF10", "TarifObjet", "14.420"},
    {"TARIF11", "Tarif 0-35", "0.98"},    {"TARIF11", "Tarif 35-260", "0.89"},  {"TARIF11", "TarifObjet", "14.420"},
    {"TARIF12", "Tarif 0-35", "0.92"},    {"TARIF12", "Tarif 35-260", "0.74"},  {"TARIF12", "TarifObjet", "7.85"},
    {"TARIF13", "Tarif 0-35", "4.97"},    {"TARIF13", "Tarif 35-260", "4.88"},  {"TARIF13", "TarifObjet", "12.520"},
    {"TARIF14", "Tarif 0-35", "6.42"},    {"TARIF14", "Tarif 35-260", "6.33"},  {"TARIF14", "TarifObjet", "12.520"},
    {"TARIF15", "Tarif 0-35", "5.54"},    {"TARIF15", "Tarif 35-260", "5.45"},  {"TARIF15", "TarifObjet", "12.520"},
    {"TARIF16", "Tarif 0-35", "6.99"},    {"TARIF16", "Tarif 35-260", "6.9"},   {"TARIF16", "TarifObjet", "12.520"},
    {"TARIF17", "Tarif 0-35", "2.32"},    {"TARIF17", "Tarif 35-260", "1.90"},  {"TARIF17", "TarifObjet", "14.420"},
    {"TARIF18", "Tarif 0-35", "1.43"},    {"TARIF18", "Tarif 35-260", "1.34"},  {"TARIF18", "TarifObjet", "14.420"},
    {"TARIF20", "Tarif 0-35", "0.56"},
    {"TARIF21", "Tarif 0-35", "0.53"},
    {"TARIF22", "Tarif 0-35", "0.62"},    {"TARIF22", "Tarif 36-50", "0.71"},   {"TARIF22", "Tarif 51-75", "0.87"},
    {"TARIF22", "Tarif 76-100", "1.03"},  {"TARIF22", "Tarif 101-150", "1.19"}, {"TARIF22", "Tarif 151-200", "1.51"},
    {"TARIF23", "Tarif 0-35", "0.60"},    {"TARIF23", "Tarif 36-50", "0.70"},   {"TARIF23", "Tarif 51-75", "0.86"},
    {"TARIF23", "Tarif 76-100", "1.00"},  {"TARIF23", "Tarif 101-150", "1.14"}, {"TARIF23", "Tarif 151-200", "1.29"},
    {"TARIF24", "Tarif 0-20", "2.00"},    {"TARIF24", "Tarif 20-50", "3.29"},   {"TARIF24", "Tarif 50-100", "4.22"},
    {"TARIF24", "Tarif 100-260", "9.44"}, {"TARIF24", "Tarif 260-500", "13.49"},
};

// The generation table: a line number, its text, the generation.
struct LigneGeneration {
  // Counted from 1, as LireGenerationTarifs counts the lines it reads.
  int ligne;
  // Must be in capitals without outer spaces, because the line read is trimmed and put in capitals
  // before an exact comparison.
  const char* texte;
  // Index into kFichiersGeneration, so it must stay from 0 to 5; 0 is left for a program in which
  // no line matches.
  int generation;
};
const LigneGeneration kGenerations[] = {
    {557, "LETTRE VERTE", 1},           {558, "RECOMMANDE R1", 2},           {559, "RECOMMANDE R1 AR", 2},
    {560, "DESTINEO SEUIL", 3},         {694, "LETTRE VERTE EN NOMBRE", 4}, {695, "LETTRE PRIO. EN NOMBRE", 4},
    {708, "LETTRE PRIO INTER ZONE1", 5},
};

// Indexed by generation: a program where no known text is found gets TA400.DAT, one at generation
// 3 gets TA403.DAT. A new generation in the table above needs its file here too.
const char* const kFichiersGeneration[6] = {"TA400.DAT", "TA401.DAT", "TA402.DAT",
                                            "TA403.DAT", "TA404.DAT", "TA405.DAT"};

std::string racine(const std::string& repertoire) { return "C:\\" + repertoire; }
// Ends with a backslash, so a file name is appended directly: "RA700" gives "C:\RA700\SD\". racine
// has no such ending, and its callers add the separator.
std::string sd(const std::string& repertoire) { return racine(repertoire) + "\\SD\\"; }

// The top folder of a path under C: ("C:\RA700\SD\x" gives "C:\RA700").
std::string dossierProgramme(const std::string& chemin) {
  // The search starts at index 3, just after "C:\"; from 0 it would stop at the drive's own
  // backslash and return "C:". A path with no further backslash is already a top folder and comes
  // back whole.
  const auto fin = chemin.find('\\', 3);
  return fin == std::string::npos ? chemin : chemin.substr(0, fin);
}

// Lets the error handlers tell a program that is absent from this computer, which is normal, from
// a step that really failed. It looks at the top folder only, so a missing SD folder in an
// existing program still counts as a failure. An error during the test counts as not installed.
bool installe(const std::string& chemin) {
  try {
    return fs::isDirectory(dossierProgramme(chemin));
  } catch (...) {
    return false;
  }
}

// Disables the start screen's buttons while an update runs and gives each
// back the state it had.
class BoutonsSuspendus {
 public:
  // The states are read in the initialiser list, before the body disables anything; read
  // afterwards, they would all be false. A button that was already disabled thus stays so at the
  // end.
  explicit BoutonsSuspendus(DebutProg& e)
      : boutons_{&e.BRa200, &e.BRa400, &e.Command2},
        etats_{e.BRa200.enabled(), e.BRa400.enabled(), e.Command2.enabled()} {
    for (auto* b : boutons_) b->setEnabled(false);
  }
  // Runs at each way out of the update, including a refused access word, so no return has to
  // restore the buttons itself.
  ~BoutonsSuspendus() {
    for (std::size_t i = 0; i < 3; ++i) boutons_[i]->setEnabled(etats_[i]);
  }

 private:
  platform::CommandButton* boutons_[3];
  bool etats_[3];
};

}  // namespace

MiseAJourTarifaire::MiseAJourTarifaire(DebutProg& ecran) : ecran_(ecran) {}

// Only collects the line; AnnoncerFinMiseAJour shows and logs it at the end of the update.
void MiseAJourTarifaire::echec(const std::string& etape, int numero) {
  echecs_.push_back(etape + " : " + platform::causeText(numero));
}

// Looks for a new tariff file in the program's own folder and returns its name as the listing
// gives it, or "" when it is missing or the folder cannot be read. CheminAppli must be set before,
// which is why both updates call DefinirCheminAppli first.
std::string MiseAJourTarifaire::sourcePresente(const std::string& nom) const {
  try {
    const auto l = fs::listDir(state::sys().CheminAppli + "\\" + nom);
    return l.empty() ? std::string() : l.front();
  } catch (...) {
    return "";
  }
}

// Tries to create the folder straight away and sorts out the error afterwards: only a failure in
// an installed program, with no such folder there, is noted.
void MiseAJourTarifaire::creerSauvegarde(const std::string& repertoire) {
  const std::string dossier = racine(repertoire) + "\\" + kSauvegarde;
  try {
    fs::mkDir(dossier);
  } catch (const platform::RuntimeError& e) {
    // Already there from an earlier run, or the program is not installed.
    if (fs::isDirectory(dossier) || !installe(dossier)) return;
    echec("Création de " + dossier, e.number());
  }
}

void MiseAJourTarifaire::sauvegarder(const std::string& source, const std::string& dossier, const std::string& nom) {
  const std::string cible = dossier + "\\" + nom;
  try {
    // A backup already made is never overwritten: it holds the old tariffs.
    if (fs::exists(cible)) return;
    fs::fileCopy(source, cible);
  } catch (const platform::RuntimeError& e) {
    // The reason is looked for only after the copy has failed. A program or a file that is absent
    // is normal, since the same list of names is tried on every machine.
    if (!installe(source) || !fs::exists(source)) return;  // nothing to save
    echec("Sauvegarde de " + source, e.number());
  }
}

// Puts the files of a folder back to normal attributes, because Windows refuses to overwrite or
// delete a read-only file. The folder must end with a backslash, as the names are appended
// directly. If it cannot be listed, nothing is changed or noted.
void MiseAJourTarifaire::normaliserAttributs(const std::string& dossier) {
  std::vector<std::string> fichiers;
  try {
    fichiers = fs::listDir(dossier);
  } catch (...) {
    return;
  }
  for (const auto& nom : fichiers) {
    if (nom == "." || nom == "..") continue;
    // Lets the window repaint during a long folder. Clicks are handled here too, which is why the
    // start screen's buttons are disabled meanwhile.
    platform::DoEvents();
    try {
      fs::setAttr(dossier + nom, fs::kNormal);
    } catch (const platform::RuntimeError& e) {
      echec("Attributs de " + dossier + nom, e.number());
    }
  }
}

// Says whether the old file may be replaced or deleted: either there is no such file, so nothing
// can be lost, or its copy is in the backup folder. When the test itself fails the answer is
// false, and the old file is left alone.
bool MiseAJourTarifaire::sauvegardeEnPlace(const std::string& repertoire, const std::string& nom) {
  try {
    return !fs::exists(sd(repertoire) + nom) || fs::isFile(racine(repertoire) + "\\" + kSauvegarde + "\\" + nom);
  } catch (...) {
    return false;
  }
}

// Notes a file left as it was for want of a backup; the second text says what was not done to it.
void MiseAJourTarifaire::sansSauvegarde(const std::string& fichiers, const std::string& quoi) {
  echecs_.push_back(fichiers + " " + quoi + " : sans sauvegarde dans " + kSauvegarde);
}

void MiseAJourTarifaire::supprimer(const std::string& fichier) {
  try {
    fs::kill(fichier);
  } catch (const platform::RuntimeError& e) {
    if (!installe(fichier) || !fs::exists(fichier)) return;  // nothing to delete
    echec("Suppression de " + fichier, e.number());
  }
}

// The source may be missing or the target refused: either is noted if the target's program is
// installed. Otherwise the failure is expected and dropped, so callers need not check what is
// installed.
void MiseAJourTarifaire::copier(const std::string& source, const std::string& cible) {
  try {
    fs::fileCopy(source, cible);
  } catch (const platform::RuntimeError& e) {
    if (!installe(cible)) return;  // that program is not installed here
    echec("Copie de " + source + " vers " + cible, e.number());
  }
}

// Puts one new file in the program folder and in its mirror, under the same name. The backup's
// name is given apart because it is written in the case used when saving, such as "tarif.dat" for
// "TARIF.DAT".
void MiseAJourTarifaire::remplacer(const std::string& source, const std::string& repertoire,
                                   const std::string& miroir, const std::string& nom,
                                   const std::string& nomSauvegarde) {
  // One test decides for both copies, so either both are attempted or neither is.
  if (!sauvegardeEnPlace(repertoire, nomSauvegarde)) {
    sansSauvegarde(sd(repertoire) + nom + " et " + sd(miroir) + nom, "laissés en place");
    return;
  }
  copier(source, sd(repertoire) + nom);
  // Still attempted when the first copy fails, since copier does not let the runtime error out.
  copier(source, sd(miroir) + nom);
}

// Hands over all the writes for one file together; a failure gives a single line in echecs_, not
// one for each rate.
void MiseAJourTarifaire::ecrireIni(const std::string& fichier, const std::vector<platform::ini::Write>& ecritures) {
  try {
    platform::ini::writeAll(fichier, ecritures);
  } catch (const platform::RuntimeError& e) {
    if (installe(fichier)) echec("Tarifs de " + fichier, e.number());
  }
}

// Returns true only after a Yes and the exact access word. No is the default button, so pressing
// Enter by reflex stops the update.
bool MiseAJourTarifaire::DemanderAccesTarifs(const std::string& question) {
  if (platform::MsgBox(question, platform::kYesNo | platform::kCritical | platform::kDefaultButton2,
                       "Mise à jour Tarifaires ") != platform::kAnswerYes)
    return false;
  MotPasse& clavier = motPasse();
  CentrerForm(clavier);
  // Returns once the keypad is closed; the word typed is then read from the shared state, not from
  // the window.
  clavier.showModal();
  return state::mdp().MotPasseSaisi == state::sys().MotAccesTarifs;
}

void MiseAJourTarifaire::AfficherEtape(const std::string& texte) {
  ecran_.Label1.setVisible(true);
  ecran_.Label1.setText(texte);
  // The update runs without returning to the message loop, so the new text would not be drawn
  // before a later step without this call.
  platform::DoEvents();
}

void MiseAJourTarifaire::AnnoncerFinMiseAJour() {
  std::string texte =
      "\rMise à jour terminée. Vérifier dans l'Interface Homme Machine en créant ou modifiant une application que "
      "les tarifs ont bien été changés.\r\r";
  if (!echecs_.empty()) {
    // Keeps the message box to a readable height: with 15 failures, 12 are listed and the text
    // adds "... et 3 autres". The journal gets all 15.
    constexpr std::size_t kMontres = 12;
    texte += "\nÉtapes en échec :\n";
    for (std::size_t i = 0; i < echecs_.size() && i < kMontres; ++i) texte += "- " + echecs_[i] + "\n";
    if (echecs_.size() > kMontres)
      texte += "... et " + std::to_string(echecs_.size() - kMontres) + " autres (voir le journal)\n";
    bool journalEcrit = true;
    // EcrireJournal stands before the && on purpose: the other way round, a first failed write
    // would skip the following ones.
    for (const auto& e : echecs_)
      journalEcrit = EcrireJournal("Mise à jour tarifaire, étape en échec : " + e, 1) && journalEcrit;
    if (!journalEcrit) texte += "\nLe journal n'a pas pu être écrit : ces étapes n'y figurent pas.\n";
  }
  platform::MsgBox(texte, platform::kOkOnly | platform::kCritical, "Mise à jour tarifaire.");
}

// Updates RA200 and its mirror SAUV_RA2, then the annex programs. Nothing on the disk is touched
// until the access word is accepted.
void MiseAJourTarifaire::MiseAJourModeleUnique() {
  BoutonsSuspendus suspendus(ecran_);
  const std::string question = "\r\n\r\nLa Mise à jour Tarifaires Janvier 2026 de la machine RA200" +
                               std::string(24, ' ') + "\r\r";
  if (!DemanderAccesTarifs(question)) return;
  // The object can serve for several updates; without this, the failures of an earlier one would
  // be announced again.
  echecs_.clear();
  AfficherEtape("Sauvegardes des anciens Fichiers");
  DefinirCheminAppli();

  const std::string d = "RA200", b = "SAUV_RA2";
  creerSauvegarde(d);
  for (const char* nom : {"tarif.dat", "tarif_eu.dat", "tarif_fr.dat"})
    sauvegarder(sd(d) + nom, racine(d) + "\\" + kSauvegarde, nom);
  // After the backups and before the copies, so that a read-only tariff file does not block its
  // replacement.
  normaliserAttributs(sd(d));

  const std::string f = sourcePresente("TA200.DAT");
  if (!f.empty()) {
    AfficherEtape("Copie de " + f + " sur  C:\\RA200\\SD\\" + f);
    // The same file serves as both tariff files.
    const std::string source = state::sys().CheminAppli + "\\TA200.DAT";
    remplacer(source, d, b, "TARIF.DAT", "tarif.dat");
    remplacer(source, d, b, "TARIF_EU.DAT", "tarif_eu.dat");
  } else {
    echecs_.push_back("TA200.DAT absent du répertoire du programme : tarif de RA200 inchangé");
  }

  MiseAJourProgrammesAnnexes(false);
  AnnoncerFinMiseAJour();
}

int MiseAJourTarifaire::LireGenerationTarifs(const std::string& repertoire) {
  int g = 0;
  const std::string chemin = racine(repertoire) + "\\TEXTES\\FR_TXT\\IHM_FR.TXT";
  if (!FichierPresent(chemin, "IHM_FR.TXT")) return 0;
  try {
    fs::TextInput f(chemin);
    for (int n = 1; n <= 770; ++n) {
      // Once the file ends, the loop only counts on, so a file shorter than 770 lines keeps the
      // generation found so far.
      if (f.eof()) continue;
      const std::string texte = UCase(platform::Trim(f.lineInput()));
      for (const auto& r : kGenerations)
        if (r.ligne == n && texte == r.texte) g = r.generation;
    }
  } catch (...) {
    // A file that cannot be read gives what was found so far.
  }
  return g;
}

// Goes through the whole table whether or not a machine is installed; the steps for an absent
// program fail quietly, so one computer may hold any of them. Backup, attributes and replacement
// follow each other for one machine before the next begins.
void MiseAJourTarifaire::MiseAJourListeModeles() {
  BoutonsSuspendus suspendus(ecran_);
  const std::string question = "\r\n\r\nLa Mise à jour Tarifaires Janvier 2026 de la machine RAxxxxx  VOxxxxx." +
                               std::string(19, ' ') + "\r\r";
  if (!DemanderAccesTarifs(question)) return;
  echecs_.clear();
  AfficherEtape("Sauvegardes des anciens Fichiers");
  DefinirCheminAppli();
  const std::string& appli = state::sys().CheminAppli;

  // Looked up once, since the same C4 file serves all the machines; the main tariff file depends
  // on the generation and is looked up inside the loop.
  const std::string ta700 = sourcePresente("TA700.DAT");
  for (const auto& rep : RepertoiresMachines) {
    const std::string d = rep.machine, b = rep.miroir;
    const int g = LireGenerationTarifs(d);
    creerSauvegarde(d);
    for (const char* nom :
         {"tarif.dat", "tarif_eu.dat", "tarif_fr.dat", "tarifc4.dat", "tarifpalvero.dat", "ENVOI_PORT_PAYE.INI"})
      sauvegarder(sd(d) + nom, racine(d) + "\\" + kSauvegarde, nom);
    normaliserAttributs(sd(d));

    // TARIF_EU.DAT goes without a replacement, once its backup is in place.
    if (sauvegardeEnPlace(d, "tarif_eu.dat")) {
      supprimer(sd(d) + "TARIF_EU.DAT");
      supprimer(sd(b) + "TARIF_EU.DAT");
    } else {
      sansSauvegarde(sd(d) + "TARIF_EU.DAT et " + sd(b) + "TARIF_EU.DAT", "non supprimés");
    }

    const std::string tarif = sourcePresente(kFichiersGeneration[g]);
    // A missing source file is worth a line only if this machine or its mirror is on the computer;
    // otherwise each absent machine would add its own.
    const bool quelqueChose = installe(racine(d)) || installe(racine(b));
    if (!tarif.empty()) {
      AfficherEtape("Copie de " + tarif + " sur  C:\\" + d + "\\SD\\" + tarif);
      // Copies under the name in the table; the name found by the listing serves for the test and
      // the message.
      remplacer(appli + "\\" + kFichiersGeneration[g], d, b, "TARIF.DAT", "tarif.dat");
    } else if (quelqueChose) {
      echecs_.push_back(std::string(kFichiersGeneration[g]) + " absent du répertoire du programme : tarif de " + d +
                        " inchangé");
    }
    if (!ta700.empty()) {
      AfficherEtape("Copie de " + ta700 + " sur  C:\\" + d + "\\SD\\" + ta700);
      remplacer(appli + "\\TA700.DAT", d, b, "TARIFC4.DAT", "tarifc4.dat");
    } else if (quelqueChose) {
      echecs_.push_back("TA700.DAT absent du répertoire du programme : tarif C4 de " + d + " inchangé");
    }
    // The source is not looked up first: if it is missing, the copy fails and is noted for each
    // installed target.
    remplacer(appli + "\\Tarifpalvero.DAT", d, b, "tarifpalvero.dat", "tarifpalvero.dat");
    EcrireTarifsINI(d);
  }

  MiseAJourProgrammesAnnexes(true);
  AnnoncerFinMiseAJour();
}

namespace {
// Joins the tables given into one list, in argument order, so that a file can be written in one
// go. The lengths are deduced from the arrays: kTableA and kTableB give 10 + 9 = 19 writes, and a
// row added to a table is counted by itself.
template <std::size_t... N>
std::vector<platform::ini::Write> ecritures(const Tarif (&... tables)[N]) {
  std::vector<platform::ini::Write> out;
  // Tables of different lengths are different types, so each is reduced to a pointer and a length
  // that one loop can handle.
  for (const auto& t : std::initializer_list<std::pair<const Tarif*, std::size_t>>{{tables, N}...})
    for (std::size_t i = 0; i < t.second; ++i) out.push_back({t.first[i].section, t.first[i].cle, t.first[i].valeur});
  return out;
}
}  // namespace

// Changes rates only in files the machine already has; an absent one is not created here. The
// prepaid file is also held to the backup rule, and so depends on the backup made earlier in the
// same pass.
void MiseAJourTarifaire::EcrireTarifsINI(const std::string& repertoire) {
  // Each file gets all its rates in one rewrite.
  const std::string dossier = sd(repertoire);
  if (FichierPresent(dossier + "CI_V2.INI", "CI_V2.INI")) ecrireIni(dossier + "CI_V2.INI", ecritures(kTableA));
  if (FichierPresent(dossier + "CI_PREMIUM.INI", "CI_PREMIUM.INI"))
    ecrireIni(dossier + "CI_PREMIUM.INI", ecritures(kTableA, kTableB));
  if (FichierPresent(dossier + "ENVOI_PORT_PAYE.INI", "ENVOI_PORT_PAYE.INI")) {
    const auto portPaye = ecritures(kPortPaye);
    if (sauvegardeEnPlace(repertoire, "ENVOI_PORT_PAYE.INI"))
      ecrireIni(dossier + "ENVOI_PORT_PAYE.INI", portPaye);
    else
      sansSauvegarde(dossier + "ENVOI_PORT_PAYE.INI", "inchangé");
    // Lies outside the machine folders, so each machine that has a prepaid file writes the same
    // rates here again. Without that folder, the failure is not noted.
    ecrireIni("C:\\GestionVarrel\\ENVOI_PORT_PAYE.INI", portPaye);
  }
}

// Updates the programs that are not in the machine table. Both entry points call it last; the flag
// adds the targets that only the update of the machine table handles.
void MiseAJourTarifaire::MiseAJourProgrammesAnnexes(bool ajoutsMultiModeles) {
  const std::string& appli = state::sys().CheminAppli;
  for (const char* rep : {"PALVERO", "palvero_serveur"}) {
    // Both folders are backed up before the replacements below, which leave a tariff file in place
    // when its copy is missing.
    creerSauvegarde(rep);
    sauvegarder(sd(rep) + "tarifpalvero.dat", racine(rep) + "\\" + kSauvegarde, "tarifpalvero.dat");
  }
  if (ajoutsMultiModeles) {
    copier(appli + "\\tarifdestineo.dat.dat", "C:\\Lumirande\\SD\\DESTINEO.dat");
    copier(appli + "\\tarifdestineo.dat.dat", "C:\\sauv_Lumirande\\SD\\DESTINEO.dat");
  }
  remplacer(appli + "\\Tarifpalvero.DAT", "PALVERO", "sauv_PALVERO", "tarifpalvero.dat", "tarifpalvero.dat");
  remplacer(appli + "\\Tarifpalvero.DAT", "palvero_serveur", "sauv_palvero_serveur", "tarifpalvero.dat",
            "tarifpalvero.dat");
  if (ajoutsMultiModeles) {
    copier(appli + "\\Tarifpalvero.DAT", "C:\\PROG_Tessor\\SD\\tarifpalvero.dat");
    // This target gets the generation 0 file directly: its text file is not read to choose one.
    copier(appli + "\\TA400.DAT", "C:\\PROG_Tessor\\SD\\TARIF.dat");
  }
}

}  // namespace tariffs

/*
 * Copies the program's data files to and from a folder the operator picks, one function for each
 * button of the screen. Each function builds a Cadre, asks for the folder, and runs its steps
 * inside Essayer, which turns an exception into an Echec; the function then ends through
 * Cadre::erreur or Cadre::fin. Inside, the order is fixed: build the list of Copie pairs, pass it
 * whole to Verifier, copy one pair at a time while lighting marks, then commit the batch. Folder
 * paths and the language come from the shared state::sys(). DoEvents runs between copies, so other
 * events of the screen are handled in the middle of a transfer.
 */
#include "utilities/transferts.h"

#include <new>
#include <optional>
#include <vector>

#include "dialogs/boitedial.h"
#include "platform/basic.h"
#include "platform/causes.h"
#include "platform/errors.h"
#include "platform/fs.h"
#include "platform/runtime.h"
#include "startup/routines.h"
#include "state/systeme.h"
#include "utilities/sauvreseau.h"
#include "utilities/utilf.h"

namespace utilities {

namespace fs = platform::fs;
using platform::RuntimeError;
using startup::Attente;

// The cause comes without its full stop, which is added here; a number with no known cause, such
// as the 0 that Essayer gives for an exception without a number, gets the general sentence.
std::string TexteErreurFichier(int numero) {
  const auto cause = platform::fileErrorCause(numero);
  return cause ? *cause + "." : "Erreur d'accès lors du transfert.";
}

std::string DetailErreur(int numero, int langue, const std::string& fichier) {
  // A langue below 1 selects the French form. The detail is one line, or two when a file is named:
  // an empty name adds no line break.
  std::string detail = langue < 1 ? " N° : " + platform::Str(numero) + "  " + TexteErreurFichier(numero)
                                  : platform::Str(numero);
  if (!fichier.empty()) detail += "\r\n" + fichier;
  return detail;
}

namespace {

// The frame of one transfer: its range of marks and its message head.
class Cadre {
 public:
  // Both ends of the range are included, and they index Evolu without a bounds check, so they must
  // stay within 0 to 29.
  Cadre(UtilF& ecran, int premiere, int derniere, int entete, bool evenementsParMarque = false)
      : e_(ecran), premiere_(premiere), derniere_(derniere), entete_(entete), parMarque_(evenementsParMarque) {}

  // The timer must stop too: its handler enables these same buttons, and the transfers call
  // DoEvents, so a tick during a long copy would unlock the screen.
  void verrouiller() {
    e_.Timer1.setTimerEnabled(false);
    for (platform::CommandButton* b : e_.boutonsVerrouilles()) b->setEnabled(false);
  }
  void montrer(int marque) { e_.Evolu[static_cast<std::size_t>(marque)]->setVisible(true); }
  // The system data's marks: one more after each file, all hidden again
  // after the ninth.
  void avancer(int& k) {
    // The caller keeps k between files and starts it at 0. The ninth call enters with 8, reaches
    // 9, clears the row and goes back to 0, so the tenth file lights mark 0 again. The bounds are
    // those of the system data's row, not premiere_ and derniere_.
    montrer(k);
    if (++k > 8) {
      k = 0;
      for (int n = 0; n <= 8; ++n) e_.Evolu[static_cast<std::size_t>(n)]->setVisible(false);
    }
  }

  // Also the way out when no folder was picked. Nothing was locked then, but deverrouiller only
  // sets states and needs no verrouiller before it.
  void fin() {
    cacherTout();
    platform::DoEvents();
    Repertoire();
    deverrouiller();
  }

  // Unlike fin, this unlocks the screen first, so the buttons and the timer are already back while
  // the message box is open.
  void erreur(int numero, const std::string& fichier) {
    deverrouiller();
    cacherTout();
    platform::DoEvents();
    dialogs::DemanderBoite(9, "\r\n\r\n" + state::TexteIHM(entete_) + "\r\n\r\n" +
                                  DetailErreur(numero, state::sys().Langue, fichier));
    Repertoire();
  }

 private:
  void cacherTout() {
    // With parMarque_ set, events are handled after each mark, so the row goes out one by one
    // instead of all at once.
    for (int n = premiere_; n <= derniere_; ++n) {
      e_.Evolu[static_cast<std::size_t>(n)]->setVisible(false);
      if (parMarque_) platform::DoEvents();
    }
  }
  void deverrouiller() {
    e_.Timer1.setTimerEnabled(true);
    for (platform::CommandButton* b : e_.boutonsVerrouilles()) b->setEnabled(true);
  }
  // Goes back to the program's folder. A failure is swallowed because fin calls this before
  // deverrouiller: an exception leaving here would keep the screen locked.
  static void Repertoire() {
    try {
      fs::chDir(state::sys().CheminAppli);
    } catch (const RuntimeError&) {
    }
  }

  UtilF& e_;
  int premiere_, derniere_, entete_;
  bool parMarque_;
};

// A failure of a transfer: its number and the file it names.
struct Echec {
  // Stays 0 for an exception that carries no number; erreur then reports it with the general
  // sentence.
  int numero = 0;
  std::string fichier;
};

// Runs the part of a transfer whose failures are reported; gives the failure.
template <class F>
std::optional<Echec> Essayer(F&& etapes) {
  // The bad_alloc handler has to stand before the std::exception one, its base class, or running
  // out of memory would lose its number. Anything thrown that is none of these types passes
  // through to the caller.
  try {
    etapes();
    return std::nullopt;
  } catch (const RuntimeError& err) {
    return Echec{err.number(), err.path()};
  } catch (const std::bad_alloc&) {
    return Echec{platform::kErrOutOfMemory, ""};
  } catch (const std::exception&) {
    return Echec{0, ""};
  }
}

// Both are full paths, file name included.
struct Copie {
  std::string source, cible;
};

// Every copy checked before the first is made: its source a file, its target
// not that same file, nor anything the copy would refuse to replace (for a
// restore, which clears the files it replaces: a link too).
void Verifier(fs::CopyBatch& lot, const std::vector<Copie>& copies, bool restauration = false) {
  // A throw on any pair, even the last, comes before the caller's first lot.copy, so no target has
  // been replaced yet.
  for (const Copie& c : copies) {
    if (lot.check(c.source, c.cible, restauration) == fs::CopyBatch::Check::OntoItself)
      throw RuntimeError(platform::kErrPermissionDenied, "copie sur elle-même : " + c.cible, c.cible);
  }
}

// Adds the separator only where it is lacking: "D:\" and "appli.txt" give "D:\appli.txt", while
// "D:\SDAPP" gives "D:\SDAPP\appli.txt". The system-data restore needs both cases, since its
// source is either the picked folder or a subfolder of it.
std::string Joindre(const std::string& dossier, const std::string& nom) {
  return !dossier.empty() && dossier.back() == '\\' ? dossier + nom : dossier + "\\" + nom;
}

std::string Donnees() { return state::sys().CheminAppli + "\\" + state::sys().RepDonnees; }
std::string DonneesSysteme() { return state::sys().CheminAppli + "\\" + state::sys().RepDonneesSysteme; }

// A backup's date file, in place once its copies are on the disk: the last
// step of the batch.
void EcrireDate(fs::CopyBatch& lot, const std::string& fichier, const std::string& date) {
  // A copy that throws leaves the caller's loop through Essayer and never gets here, so a failed
  // backup does not write a new date.
  lot.writeLast(fichier, date + "\r\n");
  lot.commit();
}
// Month first, each part at a fixed width: 5 March 2024 gives "03-05-2024". DemanderRestauration
// cuts this text by position, so the order and the widths must change in both places together.
std::string DateMoisJourAn() {
  const auto t = platform::rt().clock().now();
  return platform::Pad(t.month, 2) + "-" + platform::Pad(t.day, 2) + "-" + platform::Pad(t.year, 4);
}

// The first field of a restore's date file ("" when the file is empty).
std::string LireDate(const std::string& fichier) {
  fs::TextInput in(fichier);
  return in.eof() ? std::string() : in.inputItem();
}

// Characters `debut` (from 1) to `debut + n - 1` of a text, fewer when it is
// shorter.
std::string Milieu(const std::string& utf8, std::size_t debut, std::size_t n) {
  std::string out;
  std::size_t car = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    // A UTF-8 continuation byte has the form 10xxxxxx and does not advance car, so it shares its
    // lead byte's number and is kept or dropped with it. For "é1" with debut 1 and n 1, both bytes
    // of "é" count as character 1 and are copied; "1" is character 2 and is not.
    const bool suite = (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80;
    if (!suite) ++car;
    if (car >= debut && car < debut + n) out += utf8[i];
  }
  return out;
}

// The restore's question: the backup's date as day, month and year, or a
// plain question mark when the date file holds none.
int DemanderRestauration(const std::string& date) {
  // With "03-05-2024", the cuts at 4, 1 and 7 give "05", "03" and "2024", shown as "05 03 2024".
  std::string texte = "\r\n\r\n" + state::TexteIHM(347);
  if (date.empty())
    texte += " ?";
  else
    texte += " " + Milieu(date, 4, 2) + " " + Milieu(date, 1, 2) + " " + Milieu(date, 7, 4) + " ";
  // The callers take 1 as a yes and any other answer as a refusal.
  return dialogs::DemanderBoite(5, texte);
}

void RienRestaure() { dialogs::DemanderBoite(5, "\r\n\r\n" + state::TexteIHM(348)); }

// The comparison is exact, so callers pass the name through UCase first. The backup uses this to
// pick files from the program's folder, and the restore to send them back there.
bool FichierDeConfiguration(const std::string& nom) {
  return nom == "CONFIGU2.DAT" || nom == "CONFIGUR.DAT" || nom == "CONFPROG.DAT";
}

// The data files the system-data transfers take: neither the counters nor
// the job work files.
bool DonneeSysteme(const std::string& nom) {
  // Searching from position 0 only makes this a test of the beginning: "COMPM3T.DAT" is refused,
  // "XCOMPM.DAT" is not. The name must already be in upper case.
  if (nom.rfind("COMPM", 0) == 0) return false;
  for (const char* exclu : {"COMPTPC4.DAT", "COMPTTC4.DAT", "COMPTPAR.DAT", "COMPTEUR.DAT", "TRAV2.DAT", "TRAV.DAT",
                            "NTRAV.DAT", "TMPDOUB.DAT", ".", ".."})
    if (nom == exclu) return false;
  return true;
}

bool Present(const std::string& dossier, const std::string& nom) {
  return startup::FichierPresent(Joindre(dossier, nom), nom);
}

// The counter files of the system-data folder, in the order their attributes
// are set.
std::vector<std::string> FichiersCompteurs() {
  // Gives 18 names: two, then a pair for each m from 1 to 7 (compm3t.dat and compm3p.dat for 3),
  // then two more.
  std::vector<std::string> noms{"compteur.dat", "comptpar.dat"};
  for (int m = 1; m <= 7; ++m) {
    noms.push_back("compm" + std::to_string(m) + "t.dat");
    noms.push_back("compm" + std::to_string(m) + "p.dat");
  }
  noms.push_back("COMPTPC4.dat");
  noms.push_back("COMPTTC4.dat");
  return noms;
}

// Sets the counter files' attributes; a missing file or a failure is passed.
void AttributsCompteurs(int attributs) {
  const std::string dossier = DonneesSysteme();
  for (const auto& nom : FichiersCompteurs()) {
    // The try is inside the loop so that one missing file does not stop the others from being set.
    try {
      fs::setAttr(dossier + "\\" + nom, attributs);
    } catch (const RuntimeError&) {
    }
  }
}

}  // namespace

// Takes two sets of files into one folder: the data files that DonneeSysteme accepts, then the
// configuration files from the program's own folder.
void SauvegarderDonneesSysteme(UtilF& ecran) {
  Cadre cadre(ecran, 0, 8, 346);
  const std::string dossier = DemanderDossier(1);
  if (dossier.empty()) {
    cadre.fin();
    return;
  }
  const auto echec = Essayer([&] {
    const auto& s = state::sys();
    // RepDonneesSysteme and "SAVRES" are joined into a single folder name, and no separator is
    // added after dossier, which must therefore end with one. The restore builds the same name to
    // find the backup.
    const std::string savres = dossier + s.RepDonneesSysteme + "SAVRES";
    if (fs::listDir(savres, fs::kDirectory).empty()) fs::mkDir(savres);
    cadre.verrouiller();
    fs::CopyBatch lot;
    std::vector<Copie> copies;
    const std::string donnees = Donnees();
    for (const auto& nom : lot.list(donnees + "\\*.DAT")) {
      const std::string maj = platform::UCase(nom);
      if (DonneeSysteme(maj)) copies.push_back({donnees + "\\" + nom, savres + "\\" + maj});
    }
    // Marks where the data files end in the list. With 12 data files and 3 configuration files,
    // indexes 0 to 11 get the 0.1 pause and 12 to 14 the 0.07 one.
    const std::size_t nbDonnees = copies.size();
    for (const auto& nom : lot.list(s.CheminAppli + "\\*.DAT")) {
      const std::string maj = platform::UCase(nom);
      if (FichierDeConfiguration(maj)) copies.push_back({s.CheminAppli + "\\" + nom, savres + "\\" + maj});
    }
    Verifier(lot, copies);
    int k = 0;
    for (std::size_t i = 0; i < copies.size(); ++i) {
      if (i < nbDonnees) platform::DoEvents();
      lot.copy(copies[i].source, copies[i].cible);
      cadre.avancer(k);
      platform::DoEvents();
      Attente(i < nbDonnees ? 0.1 : 0.07);
    }
    EcrireDate(lot, savres + "\\Donnees.txt", DateMoisJourAn());
    Attente(0.2);
  });
  if (echec)
    cadre.erreur(echec->numero, echec->fichier);
  else
    cadre.fin();
}

// The date is read and the question asked before anything is locked or copied, so an unreadable
// date file ends the restore with every installed file as it was.
void RestaurerDonneesSysteme(UtilF& ecran) {
  Cadre cadre(ecran, 0, 8, 349);
  const std::string dossier = DemanderDossier(2);
  if (dossier.empty()) {
    Attente(0.2);
    cadre.fin();
    return;
  }
  const auto echec = Essayer([&] {
    const auto& s = state::sys();
    // The folder that holds SAVRES, or SAVRES itself.
    const auto savres = fs::listDir(dossier + s.RepDonneesSysteme + "SAVRES", fs::kDirectory);
    // With no such subfolder, the picked folder itself is taken as the backup.
    const std::string source = savres.empty() ? dossier : dossier + savres.front();
    if (DemanderRestauration(LireDate(Joindre(source, "Donnees.txt"))) == 1) {
      cadre.verrouiller();
      fs::CopyBatch lot;
      std::vector<Copie> copies;
      for (const auto& nom : lot.list(Joindre(source, "*.DAT"))) {
        const std::string maj = platform::UCase(nom);
        // The backup's filter is applied again, so counter or job files lying in the chosen folder
        // do not replace the installed ones.
        if (!DonneeSysteme(maj)) continue;
        // Each file goes back where the backup took it from.
        const std::string cible = FichierDeConfiguration(maj) ? s.CheminAppli : Donnees();
        copies.push_back({Joindre(source, nom), cible + "\\" + maj});
      }
      Verifier(lot, copies, true);
      int k = 0;
      for (const Copie& c : copies) {
        // Only the files it replaces lose their attributes.
        lot.copy(c.source, c.cible, true);
        cadre.avancer(k);
        platform::DoEvents();
        Attente(0.1);
      }
      // A restore writes no date file, so the batch is committed directly rather than through
      // EcrireDate.
      lot.commit();
    } else {
      RienRestaure();
    }
    Attente(0.2);
  });
  if (echec)
    cadre.erreur(echec->numero, echec->fichier);
  else
    cadre.fin();
}

void SauvegarderApplications(UtilF& ecran) {
  Cadre cadre(ecran, 9, 17, 346);
  const std::string dossier = DemanderDossier(1);
  if (dossier.empty()) {
    cadre.fin();
    return;
  }
  const auto echec = Essayer([&] {
    cadre.verrouiller();
    const std::string sdapp = dossier + "SDAPP";
    if (fs::listDir(sdapp, fs::kDirectory).empty()) fs::mkDir(sdapp);
    std::vector<Copie> copies;
    for (const char* nom : {"NTRAV.DAT", "TRAV.DAT", "TMPDOUB.DAT", "TRAV2.DAT"}) {
      // Only these two may be absent. The other two enter the list without a test, so the check
      // before copying covers them even when they are missing.
      const bool facultatif = std::string(nom) == "TMPDOUB.DAT" || std::string(nom) == "TRAV2.DAT";
      if (!facultatif || Present(Donnees(), nom)) copies.push_back({Donnees() + "\\" + nom, sdapp + "\\" + nom});
    }
    fs::CopyBatch lot;
    Verifier(lot, copies);
    for (std::size_t i = 0; i < copies.size(); ++i) {
      lot.copy(copies[i].source, copies[i].cible);
      // Each file lights a pair: 17 and 16, then 15 and 14, then 13 and 12 for the third and again
      // for the fourth. This row is numbered from right to left, so going down from 17 fills it
      // from the left.
      const int marque = i == 0 ? 17 : i == 1 ? 15 : 13;
      cadre.montrer(marque);
      cadre.montrer(marque - 1);
      platform::DoEvents();
      Attente(i < 2 ? 0.2 : 0.8);
    }
    EcrireDate(lot, sdapp + "\\appli.txt", DateMoisJourAn());
  });
  if (echec)
    cadre.erreur(echec->numero, echec->fichier);
  else
    cadre.fin();
}

void RestaurerApplications(UtilF& ecran) {
  Cadre cadre(ecran, 9, 17, 349);
  const std::string dossier = DemanderDossier(2);
  if (dossier.empty()) {
    Attente(1);
    cadre.fin();
    return;
  }
  // Set only when the operator declines, to leave without fin or erreur. A folder without a backup
  // does not set it and still ends through fin.
  bool refuse = false;
  const auto echec = Essayer([&] {
    const std::string sdapp = dossier + "SDAPP";
    const auto trouve = fs::listDir(sdapp, fs::kDirectory);
    // The listed name must be exactly "SDAPP", in upper case.
    if (trouve.empty() || trouve.front() != "SDAPP") {
      RienRestaure();
      Attente(1);
      return;
    }
    if (DemanderRestauration(LireDate(sdapp + "\\appli.txt")) != 1) {
      refuse = true;
      return;
    }
    cadre.verrouiller();
    std::vector<Copie> copies;
    for (const char* nom : {"NTRAV.DAT", "TRAV.DAT", "TMPDOUB.DAT", "TRAV2.DAT"}) {
      const bool facultatif = std::string(nom) == "TMPDOUB.DAT" || std::string(nom) == "TRAV2.DAT";
      // Looks in the backup, not in the installed data: an optional file that was not saved is
      // left out, and the installed one stays as it is.
      if (!facultatif || Present(sdapp, nom)) copies.push_back({sdapp + "\\" + nom, Donnees() + "\\" + nom});
    }
    fs::CopyBatch lot;
    Verifier(lot, copies);
    for (std::size_t i = 0; i < copies.size(); ++i) {
      lot.copy(copies[i].source, copies[i].cible);
      if (i == 0) {
        cadre.montrer(17);
        cadre.montrer(16);
        platform::DoEvents();
        Attente(0.2);
      } else if (i == 1) {
        platform::DoEvents();
        Attente(0.2);
        cadre.montrer(15);
        cadre.montrer(14);
        platform::DoEvents();
      } else {
        Attente(0.3);
        cadre.montrer(13);
        cadre.montrer(12);
      }
    }
    platform::DoEvents();
    lot.commit();
    Attente(1);
  });
  if (refuse) return;  // declined: nothing was locked or lit
  if (echec)
    cadre.erreur(echec->numero, echec->fichier);
  else
    cadre.fin();
}

void SauvegarderCompteurs(UtilF& ecran) {
  Cadre cadre(ecran, 18, 29, 346, true);
  const std::string dossier = DemanderDossier(1);
  if (dossier.empty()) {
    cadre.fin();
    return;
  }
  const std::string sdcomp = dossier + "SDCOMP";
  try {
    if (fs::listDir(sdcomp, fs::kDirectory).empty()) fs::mkDir(sdcomp);
  } catch (const RuntimeError&) {
    // A folder that cannot be made shows at the first copy.
  }
  AttributsCompteurs(fs::kNormal);
  // Essayer hands a failure back as a value, which lets the code below put the attributes back
  // before the failure is reported.
  const auto echec = Essayer([&] {
    cadre.verrouiller();
    const std::string donnees = Donnees();
    fs::CopyBatch lot;
    // These two must stay first: indexes 0 and 1 light marks 18 and 19, and the files found by
    // pattern start at mark 20.
    std::vector<Copie> copies{{donnees + "\\COMPTEUR.DAT", sdcomp + "\\COMPTEUR.DAT"},
                              {donnees + "\\COMPTPAR.DAT", sdcomp + "\\COMPTPAR.DAT"}};
    for (const char* motif : {"COMPM*.DAT", "COMPTP*.DAT", "COMPTT*.DAT"})
      for (const auto& nom : lot.list(donnees + "\\" + motif)) copies.push_back({donnees + "\\" + nom, sdcomp + "\\" + nom});
    Verifier(lot, copies);
    int k = 20;
    for (std::size_t i = 0; i < copies.size(); ++i) {
      lot.copy(copies[i].source, copies[i].cible);
      if (i < 2) {
        cadre.montrer(18 + static_cast<int>(i));
      } else {
        cadre.montrer(k);
        // Index 2 lights mark 20 and index 11 lights mark 29; later files stay on 29, since 30
        // would be past the end of Evolu.
        k = std::min(k + 1, 29);
      }
      platform::DoEvents();
      Attente(0.2);
    }
    const auto t = platform::rt().clock().now();
    // Day first and with a space after each dash, unlike DateMoisJourAn: 5 March 2024 gives "05-
    // 03- 2024". DemanderRestauration could not cut this form correctly.
    EcrireDate(lot, sdcomp + "\\Compt.txt",
               platform::Pad(t.day, 2) + "- " + platform::Pad(t.month, 2) + "- " + platform::Pad(t.year, 4));
  });
  // Hidden and read-only again, whatever happened.
  AttributsCompteurs(fs::kReadOnly | fs::kHidden);
  platform::DoEvents();
  Attente(0.2);
  if (echec)
    cadre.erreur(echec->numero, echec->fichier);
  else
    cadre.fin();
}

}  // namespace utilities

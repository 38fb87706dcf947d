/*
 * Shows the statistics file's settings and lets the operator change two of them. Loading first
 * reads the settings file into the shared state, then fills the boxes from that state, so when the
 * reading fails the screen still has values to show. The two pictures change the number of writes
 * in the shared state at once, whereas a typed network path reaches it only through the closing
 * button.
 */
#include "utilities/paramfichstat.h"

#include "platform/causes.h"
#include "platform/errors.h"
#include "platform/fs.h"
#include "platform/runtime.h"
#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "startup/routines.h"
#include "state/systeme.h"
#include "state/utilitaires.h"
#include "utilities/suivi_stat.h"

namespace utilities {

using namespace startup;

namespace {
startup::EcranFrais<ParamFichSTAT>& instance() {
  static startup::EcranFrais<ParamFichSTAT> e;
  return e;
}

// The characters of a bad field quoted in the message.
constexpr int kCitation = 40;

// The first n characters of a UTF-8 text.
std::string Debut(const std::string& utf8, int n) {
  // Bytes of the form 10xxxxxx continue a character, so k counts first bytes only and the cut
  // never splits a character. For "été" with n = 2, the bytes are C3 A9 74 C3 A9; the third first
  // byte stops i at 3, which leaves "ét". A shorter text comes back whole.
  std::size_t i = 0;
  for (int k = 0; i < utf8.size(); ++i)
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && k++ == n) break;
  return utf8.substr(0, i);
}
}  // namespace

ParamFichSTAT::ParamFichSTAT() : Form("ParamFichSTAT") {
  setCaption("Paramètres du Fichier Statistiques.");
  setBorderStyle(platform::kBorderFixedDialog);
  setControlBox(false);
  setClientSize(9000, 4800);
  const platform::Font police = platform::makeFont("Arial", 11.25, true);
  Txtnom_Fich_sur_Disque.move(240, 300, 3360, 375);
  Nom_Fich_sur_Disque.move(3720, 240, 720, 405);
  TxtChemin_Fich_sur_Disque.move(240, 900, 3360, 375);
  Chemin_Fich_sur_Disque.move(3720, 840, 4920, 405);
  TxtChemin_Fich_sur_Reseau.move(240, 1500, 3360, 375);
  Chemin_Fich_sur_Reseau.move(3720, 1440, 4920, 405);
  NombreEcrSuiviTxt.move(240, 2040, 3360, 600);
  Image1.move(3720, 2040, 480, 480);
  NombreEcrSuivi.move(4320, 2100, 1080, 405);
  Image2.move(5520, 2040, 480, 480);
  MenuPrinB.move(3240, 3480, 2295, 720);
  for (platform::Label* l : {&Txtnom_Fich_sur_Disque, &TxtChemin_Fich_sur_Disque, &TxtChemin_Fich_sur_Reseau,
                             &NombreEcrSuiviTxt}) {
    l->setTransparent(true);
    l->setFont(police);
  }
  NombreEcrSuiviTxt.setCaption("Nombre d'écriture en même temps");
  Nom_Fich_sur_Disque.setAlignment(platform::kAlignCenter);
  NombreEcrSuivi.setAlignment(platform::kAlignCenter);
  Nom_Fich_sur_Disque.setMaxLength(2);
  Chemin_Fich_sur_Disque.setMaxLength(40);
  Chemin_Fich_sur_Reseau.setMaxLength(40);
  NombreEcrSuivi.setMaxLength(6);
  // These stay hidden until Montrer has values for them and makes them visible.
  for (platform::Control* c : std::initializer_list<platform::Control*>{
           &TxtChemin_Fich_sur_Reseau, &Chemin_Fich_sur_Reseau, &NombreEcrSuiviTxt, &NombreEcrSuivi, &Image1, &Image2})
    c->setVisible(false);

  onLoad = [this] { Form_Load(); };
  Image1.onMouseUp = [this](int, int, double, double) {
    // The reference steps the shared value itself, and the box is rewritten from it. At 1 the step
    // gives 0, which is put back to 1.
    auto& n = state::util().NbEcrituresSuivi;
    if (--n <= 0) n = 1;
    NombreEcrSuivi.setText(std::to_string(n));
  };
  Image2.onMouseUp = [this](int, int, double, double) {
    // The upper bound works the same way: at 15 the step gives 16, which is put back to 15.
    auto& n = state::util().NbEcrituresSuivi;
    if (++n > 15) n = 15;
    NombreEcrSuivi.setText(std::to_string(n));
  };
  MenuPrinB.onClick = [this] {
    // The typed path goes to a field of its own; CheminFichStatReseau, which filled the box, keeps
    // the loaded value. The box is read before the form is unloaded.
    state::util().CheminReseauSaisi = Chemin_Fich_sur_Reseau.text();
    unload();
  };
}

void ParamFichSTAT::Form_Load() {
  Image1.setPicture(ImageBouton("MOINS.gif"));
  Image2.setPicture(ImageBouton("PLUS.gif"));
  MenuPrinB.setPicture(ImageBouton("valider.gif"));
  Txtnom_Fich_sur_Disque.setCaption(state::TexteIHM(275));
  TxtChemin_Fich_sur_Disque.setCaption(state::TexteIHM(278));
  TxtChemin_Fich_sur_Reseau.setCaption(state::TexteIHM(279));
  MenuPrinB.setCaption(state::TexteIHM(281));
  // The order matters: Montrer copies the shared state to the boxes, so the file has to be read
  // into it beforehand.
  LireFichier();
  Montrer();
  PeindreFondStandard(*this);
}

void ParamFichSTAT::LireFichier() {
  const auto& s = state::sys();
  const std::string fichier = s.CheminAppli + "\\" + s.RepDonneesSysteme + "\\suiviSTAT.dat";
  if (!platform::fs::isFile(fichier)) return;  // the values in memory stay
  std::string probleme;
  try {
    const auto octets = LireFichierBorne(fichier, kTailleMaxSuiviSTAT);
    if (!octets) return;  // far too large: as without the file
    // The shared state is passed directly, which is possible because LireSuiviSTAT changes it only
    // when every field present was accepted. The message below relies on this when it says that
    // the values in memory are shown.
    const LectureSuiviSTAT r = LireSuiviSTAT(*octets, state::util());
    // The start of a bad field, so that a long one cannot swamp the message.
    // Its control characters as marks, so that it shows on one line.
    const std::string citation = Debut(r.texteFautif, kCitation);
    // Fields are numbered from 1, so 0 means that none was refused. The ellipsis appears only when
    // the quotation was cut: a field of 60 characters shows its first 40 and the mark, one of 12
    // shows whole.
    if (r.champFautif != 0)
      probleme = "le champ " + std::to_string(r.champFautif) + " (« " + platform::quotedText(citation) +
                 (citation.size() < r.texteFautif.size() ? "…" : "") + " ») n'est pas un nombre.";
  } catch (const platform::RuntimeError& e) {
    // A file that exists but fails to be read ends in the same message, with the cause of the
    // error in place of a field number.
    probleme = platform::causeText(e.number()) + ".";
  }
  if (!probleme.empty()) {
    // Nothing of the file is taken: the screen shows the values in memory.
    platform::MsgBox("Le fichier " + fichier + " n'a pas pu être lu : " + probleme +
                         "\r\nLes paramètres affichés sont ceux déjà en mémoire.",
                     platform::kOkOnly | platform::kExclamation, "");
  }
}

void ParamFichSTAT::Montrer() {
  auto& u = state::util();
  TxtChemin_Fich_sur_Reseau.setVisible(true);
  Chemin_Fich_sur_Reseau.setVisible(true);
  // Cut to the two characters that the box is limited to in the constructor.
  Nom_Fich_sur_Disque.setText(Debut(u.NomFichStat, 2));
  Chemin_Fich_sur_Disque.setText(u.CheminFichStatDisque);
  Chemin_Fich_sur_Reseau.setText(u.CheminFichStatReseau);
  NombreEcrSuiviTxt.setVisible(true);
  NombreEcrSuivi.setVisible(true);
  // An empty field in the file reads as 0, and a negative number is accepted there too; both
  // become 1 in the shared state before being shown, so that stepping starts within its lower
  // bound.
  if (u.NbEcrituresSuivi <= 0) u.NbEcrituresSuivi = 1;
  NombreEcrSuivi.setText(std::to_string(u.NbEcrituresSuivi));
  Image1.setVisible(true);
  Image2.setVisible(true);
  Chemin_Fich_sur_Disque.setLocked(true);
  Nom_Fich_sur_Disque.setLocked(true);
}

ParamFichSTAT& paramFichSTAT() { return instance().get(); }

}  // namespace utilities

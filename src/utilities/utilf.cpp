/*
 * Builds the utilities screen, fits it to the screen size and hides the buttons the user may not
 * use. The constructor gives every control its design place and connects the events; Form_Load
 * then sets pictures and captions, calls Disposer to move the controls, and calls AppliquerDroits
 * last, so that the rights decide what is visible. A click on a transfer button passes the form
 * itself to the matching function, which uses boutonsVerrouilles, Timer1 and Evolu to lock the
 * screen and show progress. Screen size, user rights and texts are read from the shared state.
 */
#include "utilities/utilf.h"

#include <cmath>

#include "platform/basic.h"
#include "platform/runtime.h"
#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "startup/routines.h"
#include "state/machine.h"
#include "state/systeme.h"
#include "state/utilitaires.h"
#include "utilities/transferts.h"

namespace utilities {

using namespace startup;

namespace {

// A function-local static, so the holder is built at the first call and not at program start.
startup::EcranFrais<UtilF>& instance() {
  static startup::EcranFrais<UtilF> e;
  return e;
}

// The design places of the progress marks' columns (mark 27 at 8010).
constexpr double kGaucheCompteurs[12] = {6000, 6225, 6450, 6675, 6900, 7125, 7350, 7575, 7800, 8010, 8235, 8460};

// The user's rights: the leading number of the text rounded to a 32-bit
// integer; 0 for an empty or non-numeric text, and for one beyond 32 bits.
long Droits() {
  // A half rounds to the even neighbour in the default rounding mode, so "2.5" gives 2.
  const double v = std::nearbyint(platform::Val(state::machine().OptionsAutorisationUtilisateur));
  // Written as a negated range so that a NaN, which fails every comparison, also gives 0. The cast
  // below is then always within range.
  if (!(v >= -2147483648.0 && v <= 2147483647.0)) return 0;
  return static_cast<long>(v);
}

// Only the exact text "True" turns user rights on. When it is off, AppliquerDroits hides nothing
// and the user management button stays hidden.
bool OptionDroits() { return state::machine().TabOptionsMachine[63] == "True"; }

}  // namespace

UtilF::UtilF() : Form("UtilF") {
  setCaption("Utilitaires");
  setBorderStyle(platform::kBorderFixedSingle);
  setControlBox(false);
  setShowInTaskbar(false);
  setMovable(false);
  setClientSize(31905, 21570);

  // The buttons are created by the member initialisers, which run before this body, so their
  // addresses can already be used in the table.
  struct Place {
    platform::CommandButton* b;
    double gauche, haut, largeur, hauteur;
    const char* legende;
  };
  const Place places[] = {
      {&StatB, 0, 0, 4000, 760, "&Statistiques"},
      {&EditB, 0, 945, 4000, 760, "&Edition des rapports"},
      {&MainB, 45, 1845, 4000, 760, "&Maintenance"},
      {&MPassDefAppl, 45, 2745, 4000, 760, "Mo&t de Passe Définition des Applications"},
      {&MotdePasseB, 45, 4230, 4005, 760, "M&ot de Passe Menu Utilitaire"},
      {&Cmd_Gestion_Utilisateur, 45, 5160, 4005, 765, "Gestion des Utilisateurs"},
      {&MenuPrinB, 120, 6600, 4005, 765, "Menu &Principal"},
      {&Sauvegardes_Donnees_systeme, 5760, 0, 4005, 760, "Sauvegarde &Données Système"},
      {&Restauration_Donnees_systeme, 5760, 1035, 4005, 760, "&Restauration Données Système"},
      {&Sauvegardes_Applications, 5760, 1800, 4005, 760, "Sauvegarde des App&lications"},
      {&Restauration_Applications, 5760, 2790, 4005, 760, "&Restauration des Appli&cations"},
      {&Sauvegardes_Compteurs, 5760, 3600, 4005, 760, "Sauvegarde des Compte&urs"},
      {&B_ParamFSuivi, 5760, 5160, 4005, 765, "Paramétra&ge Fichier de Suivi"},
  };
  for (const Place& p : places) {
    p.b->move(p.gauche, p.haut, p.largeur, p.hauteur);
    p.b->setCaption(p.legende);
    p.b->setFont(platform::makeFont("Arial", 12, true));
  }
  // These two replace the font the loop has just given them, so they must come after it.
  Sauvegardes_Compteurs.setFont(platform::makeFont("Arial", 14.25));
  B_ParamFSuivi.setFont(platform::makeFont("Arial", 14.25));
  Cmd_Gestion_Utilisateur.setVisible(false);
  B_ParamFSuivi.setVisible(false);

  for (int n = 0; n < 30; ++n) {
    auto& marque = add<platform::Label>("Evolu", n);
    double gauche = 0, haut = 0;
    if (n <= 8) {
      gauche = 6360 + 225.0 * n;
      haut = 705;
    } else if (n <= 17) {
      // This row runs from right to left: mark 9 is at 8205 and mark 17 at 6405. The job transfers
      // light it from 17 downwards, which shows as left to right.
      gauche = 8205 - 225.0 * (n - 9);
      haut = 2505;
    } else {
      gauche = kGaucheCompteurs[n - 18];
      haut = 4365;
    }
    marque.move(gauche, haut, 240, 240);
    marque.setBackColor(0xFF0000);
    marque.setVisible(false);
    Evolu[static_cast<std::size_t>(n)] = &marque;
  }

  onLoad = [this] { Form_Load(); };
  Timer1.onTimer = [this] { Timer1_Timer(); };
  MenuPrinB.onClick = [this] { unload(); };
  EditB.onClick = [this] { EditB_Click(); };
  MainB.onClick = [this] { MainB_Click(); };
  StatB.onClick = [this] { StatB_Click(); };
  // Both password buttons share one handler; the argument tells it which password is meant.
  MotdePasseB.onClick = [this] { ChangerMotPasse(0); };
  MPassDefAppl.onClick = [this] { ChangerMotPasse(1); };
  // The whole transfer runs inside this click, and other events get in only through its DoEvents
  // calls.
  Sauvegardes_Donnees_systeme.onClick = [this] { SauvegarderDonneesSysteme(*this); };
  Restauration_Donnees_systeme.onClick = [this] { RestaurerDonneesSysteme(*this); };
  Sauvegardes_Applications.onClick = [this] { SauvegarderApplications(*this); };
  Restauration_Applications.onClick = [this] { RestaurerApplications(*this); };
  Sauvegardes_Compteurs.onClick = [this] { SauvegarderCompteurs(*this); };
}

// The order is that of the column from top to bottom, because Disposer gives the button at index i
// the height hautsGrand[i].
std::array<platform::CommandButton*, 5> UtilF::boutonsTransfert() const {
  auto* self = const_cast<UtilF*>(this);
  return {&self->Sauvegardes_Donnees_systeme, &self->Restauration_Donnees_systeme, &self->Sauvegardes_Applications,
          &self->Restauration_Applications, &self->Sauvegardes_Compteurs};
}

// B_ParamFSuivi is not in this list, so code that goes through the list must treat that button
// separately, as Timer1_Timer does.
std::array<platform::CommandButton*, 12> UtilF::boutonsVerrouilles() const {
  auto* self = const_cast<UtilF*>(this);
  return {&self->Sauvegardes_Donnees_systeme, &self->Restauration_Donnees_systeme,
          &self->Sauvegardes_Applications,    &self->Restauration_Applications,
          &self->Sauvegardes_Compteurs,       &self->MenuPrinB,
          &self->Cmd_Gestion_Utilisateur,     &self->MotdePasseB,
          &self->MPassDefAppl,                &self->MainB,
          &self->EditB,                       &self->StatB};
}

void UtilF::Form_Load() {
  // Opened maximised: the whole screen.
  const auto& ecran = platform::rt().screen();
  move(0, 0, ecran.widthTwips, ecran.heightTwips);

  StatB.setPicture(ImageBouton("statistique3.gif"));
  EditB.setPicture(ImageBouton("edition2.gif"));
  MainB.setPicture(ImageBouton("paramétrage3.gif"));
  MPassDefAppl.setPicture(ImageBouton("password2.gif"));
  MotdePasseB.setPicture(ImageBouton("password.gif"));
  Sauvegardes_Donnees_systeme.setPicture(ImageBouton("sauvegarde2.gif"));
  Restauration_Donnees_systeme.setPicture(ImageBouton("upload2.gif"));
  Sauvegardes_Applications.setPicture(ImageBouton("sauvegarde2.gif"));
  Restauration_Applications.setPicture(ImageBouton("upload2.gif"));
  Sauvegardes_Compteurs.setPicture(ImageBouton("sauvegarde2.gif"));
  if (OptionDroits()) Cmd_Gestion_Utilisateur.setPicture(ImageBouton("utilisateur1.gif"));

  setCaption(state::TexteIHM(205));
  MainB.setCaption(state::TexteIHM(220));
  // The ampersand makes the first letter of the translated text the button's access key.
  MenuPrinB.setCaption("&" + state::TexteIHM(15));
  MotdePasseB.setCaption("&" + state::TexteIHM(186));
  StatB.setCaption(state::TexteIHM(221));
  EditB.setCaption(state::TexteIHM(222));
  MPassDefAppl.setCaption(state::TexteIHM(223));
  Sauvegardes_Donnees_systeme.setCaption(state::TexteIHM(226));
  // The system-data restore keeps its design caption: no text of the table
  // is given to it.
  Sauvegardes_Applications.setCaption(state::TexteIHM(227));
  Restauration_Applications.setCaption(state::TexteIHM(228));
  Sauvegardes_Compteurs.setCaption(state::TexteIHM(229));
  // An empty text keeps the caption set in the constructor, so the button is not left blank.
  if (!state::TexteIHM(692).empty()) Cmd_Gestion_Utilisateur.setCaption(state::TexteIHM(692));

  // Disposer adds offsets to the current places, so it must run once, from the design places; a
  // second call would move everything again.
  Disposer();
  // Must come before AppliquerDroits, which may hide this button again.
  if (OptionDroits()) Cmd_Gestion_Utilisateur.setVisible(true);
  PeindreFondStandard(*this);
  AppliquerDroits();
  Timer1.setInterval(6000);
  Timer1.setTimerEnabled(true);
}

void UtilF::Disposer() {
  const auto& s = state::sys();
  // Both dimensions must reach the limit: 1280 by 1024 is large, 1280 by 800 only medium, and 800
  // by 600 neither, which keeps the design layout.
  const bool grand = s.LargeurEcran >= 1280 && s.HauteurEcran >= 1024;
  const bool moyen = !grand && s.LargeurEcran >= 1024 && s.HauteurEcran >= 768;
  if (!grand && !moyen) return;
  platform::CommandButton* gauche[] = {&StatB, &EditB, &MainB, &MPassDefAppl, &MotdePasseB};
  const auto droite = boutonsTransfert();
  const double hautsGrand[] = {1000, 2600, 4000, 5500, 7000};
  for (int i = 0; i < 5; ++i) {
    auto& b = *gauche[i];
    // The large layout sets fixed heights and the medium one shifts the design: StatB, designed at
    // 0, goes to 1000 or to 500.
    b.move(b.left() + 1500, grand ? hautsGrand[i] : b.top() + 500);
  }
  if (grand) {
    MenuPrinB.move(6900, MenuPrinB.top() + 5500);
    Cmd_Gestion_Utilisateur.move(Cmd_Gestion_Utilisateur.left() + 1500, 8500);
  } else {
    // Must come before the next move, which reads the new top. MenuPrinB goes from 6600 to 9200
    // and MotdePasseB is already at 4730, a step of 4470, so the user management button lands at
    // 13670.
    MenuPrinB.move(MenuPrinB.left() + 5500, MenuPrinB.top() + 2600);
    // One step below MenuPrinB, the step being MotdePasseB's down to it.
    Cmd_Gestion_Utilisateur.move(Cmd_Gestion_Utilisateur.left() + 1500, 2 * MenuPrinB.top() - MotdePasseB.top());
  }
  for (int i = 0; i < 5; ++i) {
    auto& b = *droite[static_cast<std::size_t>(i)];
    // Uses the same heights as the left column, so the two columns line up row by row in the large
    // layout.
    b.move(b.left() + (grand ? 7900 : 3500), grand ? hautsGrand[i] : b.top() + 500);
  }
  // Has to follow the button moves, since the large layout places each mark from its button's new
  // top. For the jobs, 4000 + 760 + 300 puts the row at 5060.
  for (int n = 0; n < 30; ++n) {
    auto& m = *Evolu[static_cast<std::size_t>(n)];
    if (grand) {
      const platform::CommandButton& rangee =
          n <= 8 ? Sauvegardes_Donnees_systeme : n <= 17 ? Sauvegardes_Applications : Sauvegardes_Compteurs;
      m.move(m.left() + 7700, rangee.top() + rangee.height() + 300);
    } else {
      // The counter marks go down 600 while their button goes down 500: the marks reach 4965 and
      // the button ends at 4860, which leaves the row clear of it.
      m.move(m.left() + 3500, m.top() + (n <= 17 ? 500 : 600));
    }
  }
  if (grand) {
    // Comes after the marks are placed, so the added 100 does not push them down; it takes the gap
    // under each button from 300 to 200.
    for (platform::CommandButton* b : boutonsVerrouilles()) b->setHeight(b->height() + 100);
  }
}

void UtilF::AppliquerDroits() {
  if (!OptionDroits()) return;
  const long r = Droits();
  // Tested first, so this bit wins over all the others. MenuPrinB is spared because it is the way
  // out of the screen.
  if (r & 0x1) {
    for (platform::CommandButton* b : boutonsVerrouilles())
      if (b != &MenuPrinB) b->setVisible(false);
    B_ParamFSuivi.setVisible(false);
  } else if (r & (0x2 | 0x4)) {
    // Hides first, then the two bits below bring groups back. Rights of 8194, or 0x2002, show the
    // transfer buttons but not the password ones. StatB, EditB, MainB and MenuPrinB are not
    // touched, and with none of the bits 0x1, 0x2 and 0x4 set nothing is hidden.
    for (platform::CommandButton* b : {&Cmd_Gestion_Utilisateur, &MPassDefAppl, &MotdePasseB, &B_ParamFSuivi})
      b->setVisible(false);
    for (platform::CommandButton* b : boutonsTransfert()) b->setVisible(false);
    if (r & 0x400) {
      MPassDefAppl.setVisible(true);
      MotdePasseB.setVisible(true);
    }
    if (r & 0x2000)
      for (platform::CommandButton* b : boutonsTransfert()) b->setVisible(true);
  }
}

void UtilF::Timer1_Timer() {
  // Enabling does not change visibility, so buttons hidden by the rights stay hidden. A transfer
  // stops this timer while it copies.
  for (platform::CommandButton* b : boutonsVerrouilles()) b->setEnabled(true);
  B_ParamFSuivi.setEnabled(true);
  setMousePointer(platform::kPointerDefault);
  state::util().TacheMaintenance = 0;
}

UtilF& utilF() { return instance().get(); }

}  // namespace utilities

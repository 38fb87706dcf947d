/*
 * Lets the user pick a job by number. Loading reads the last job, fills the list in
 * state::applis() and shows one entry, which the stepping pictures, a typed number or the list
 * screen can then change. Valider tests the text in the box against the bound and the list, asks
 * about low envelope weights, and reports through ChoixAppliAnnule: 0 when accepted, 1 when
 * refused or cancelled. ModifAppli in state::marges() steers the way out: 5 goes through the main
 * menu, 6 keeps the screen loaded on cancel.
 */
#include "jobs/entreenumappli.h"

#include <charconv>

#include "dialogs/boitedial.h"
#include "jobs/commun.h"
#include "jobs/fichier_applis.h"
#include "jobs/listapp.h"
#include "jobs/menuprincipal.h"
#include "platform/basic.h"
#include "platform/runtime.h"
#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "startup/routines.h"
#include "state/affranchissement.h"
#include "state/applis.h"
#include "state/machine.h"
#include "state/marges.h"
#include "state/systeme.h"

namespace jobs {

using namespace startup;

namespace {

// A function-local static, built at the first call, so that both accessors at the end of the file
// work on the same holder.
startup::EcranFrais<EntreeNumAppli>& instance() {
  static startup::EcranFrais<EntreeNumAppli> e;
  return e;
}

const std::string kCrLf = "\r\n";

// n must not be negative: the cast to an unsigned size would turn it into a huge length.
std::string blancs(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

}  // namespace

// The whole text must be consumed, so "12 ", " 12" and "12x" are refused, as is a number too large
// for long long. "-5" is accepted, so callers test the range themselves. After a refusal n may
// still have changed: "12x" leaves 12 in it.
bool NombreEntier(const std::string& texte, long long& n) {
  if (texte.empty()) return false;
  const char* debut = texte.data();
  const char* fin = texte.data() + texte.size();
  if (*debut == '+') return false;
  const auto r = std::from_chars(debut, fin, n);
  return r.ec == std::errc() && r.ptr == fin;
}

// Only the first point is replaced; a text without one, such as that of a whole number, keeps its
// form whatever the separator.
std::string TexteSimple(float v) {
  std::string t = platform::Trim(platform::StrSingle(v));
  const std::string& separateur = state::sys().SeparateurDecimal;
  if (const auto point = t.find('.'); point != std::string::npos) t.replace(point, 1, separateur);
  return t;
}

EntreeNumAppli::EntreeNumAppli() : Form("EntreeNumAppli") {
  setClientSize(10305, 6540);
  setBorderStyle(platform::kBorderFixedSingle);
  setControlBox(false);

  platform::Font titre;
  titre.size = 12;
  titre.bold = true;
  TextEntrer.move(360, 300, 3600, 480);
  TextEntrer.setFont(titre);
  TextEntrer.setTransparent(true);
  // From left to right the row reads Image3, Image1, the number, Image2, Image4, whereas
  // RelierImagesPas takes the pictures in numeric order.
  Image3.move(4260, 240, 480, 480);
  Image1.move(4980, 240, 480, 480);
  ApplMemo.move(5700, 210, 1095, 555);
  PreparerBoiteNumero(ApplMemo);
  Image2.move(7035, 240, 480, 480);
  Image4.move(7755, 240, 480, 480);

  platform::Font etiquette;
  etiquette.size = 10;
  etiquette.bold = true;
  texteId.move(360, 1080, 9480, 360);
  texteId.setFont(etiquette);
  texteId.setTransparent(true);
  platform::Font ident;
  ident.size = 12;
  IdentChoix.move(360, 1500, 9480, 1815);
  IdentChoix.setMultiLine(true);
  IdentChoix.setFont(ident);

  platform::Font boutons;
  boutons.size = 12;
  boutons.bold = true;
  Command1.move(360, 3600, 3000, 720);
  IdentApplValider.move(360, 4860, 2700, 720);
  IdentApplAnnuler.move(3720, 4860, 2700, 720);
  IdentApplAide.move(7080, 4860, 2700, 720);
  for (platform::CommandButton* b : {&Command1, &IdentApplValider, &IdentApplAnnuler, &IdentApplAide})
    b->setFont(boutons);

  onLoad = [this] { Form_Load(); };
  // Carries out the closing that Form_Load asked for, once the form is activated. The flag is
  // cleared before unload() so that one request closes the screen once.
  onActivate = [this] {
    if (!fermerApresChargement_) return;
    fermerApresChargement_ = false;
    unload();
  };
  RelierImagesPas(Image1, Image2, Image3, Image4, [this](int pas) { Afficher(PasAppli(pas)); });
  ApplMemo.onLostFocus = [this] { ApplMemo_LostFocus(); };
  Command1.onClick = [this] { Command1_Click(); };
  IdentApplValider.onClick = [this] { IdentApplValider_Click(); };
  IdentApplAnnuler.onClick = [this] { IdentApplAnnuler_Click(); };
  IdentApplAide.onClick = [this] { AideClic(IdentApplAide, DocAide("DocAideEntreeAppli")); };
}

// Changes only the two boxes; NumAppli and PosAppli are left to the caller.
void EntreeNumAppli::Afficher(int numero) {
  ApplMemo.setText(std::to_string(numero));
  IdentChoix.setText(IdentifiantDe(numero));
}

void EntreeNumAppli::Form_Load() {
  auto& a = state::applis();
  // 1. Captions and pictures.
  setCaption(TexteSansPremier(12));
  texteId.setCaption(TexteSansPremier(19));
  TextEntrer.setCaption(state::TexteIHM(69));
  Command1.setCaption(state::TexteIHM(179));
  Command1.setPicture(ImageBouton("liste.gif"));
  ChargerBoutonsStandard(&IdentApplValider, &IdentApplAnnuler, &IdentApplAide);
  ChargerImagesPas(Image1, Image2, Image3, Image4);

  // 2. to 5. The last job, then the list.
  const int derniere = LireDerniereAppli();
  // The position counts from 1 and is 0 when the last job is not listed. With jobs 3, 7 and 12
  // listed, last job 7 gives position 2; last job 9 gives 0, which becomes 1 below and preselects
  // job 3.
  int position = ConstruireListeAppli(derniere);

  // 6. The preselection, or the empty-list message.
  if (a.ListeAppli[0] > 0) {
    if (position == 0) position = 1;
    a.NumAppli = a.ListeAppli[static_cast<std::size_t>(position)];
    Afficher(a.NumAppli);
    a.PosAppli = position;
  } else {
    dialogs::DemanderBoite(9, kCrLf + state::TexteIHM(323));
    auto& m = state::marges();
    // Reset before the menu opens, so that code run from the menu no longer finds mode 5.
    if (m.ModifAppli == 5) {
      m.ModifAppli = 0;
      MenuPrincipal& menu = menuPrincipal();
      menu.showModal();
      // Opened from the main menu: the choice ends here.
      fermerApresChargement_ = true;
    }
  }

  // 7.
  PeindreFondStandard(*this);
}

// Accepts 1 to BorneAppli() - 1, since the job numbers stop one below the bound. Any other text
// leaves NumAppli and the identifier as they were, without a message. Whether the job is listed is
// tested only in Valider.
void EntreeNumAppli::ApplMemo_LostFocus() {
  long long n = 0;
  if (!NombreEntier(ApplMemo.text(), n) || n <= 0 || n >= state::BorneAppli()) return;
  state::applis().NumAppli = static_cast<int>(n);
  IdentChoix.setText(IdentifiantDe(static_cast<int>(n)));
}

// Nothing is fetched after the modal call: a click on a row of the list writes NumAppli, PosAppli
// and the boxes of this screen itself.
void EntreeNumAppli::Command1_Click() {
  ListApp& liste = listApp();
  CentrerForm(liste);
  liste.showModal();
}

// The second button is the default, so accepting a doubtful weight takes a deliberate Yes.
// Language 0 selects the French text, any other value the English one.
bool EntreeNumAppli::Confirmer(bool c4, float poids) {
  const bool francais = state::sys().Langue == 0;
  const std::string w = TexteSimple(poids);
  std::string texte = kCrLf + kCrLf;
  if (c4 && francais)
    texte += "Poids Enveloppe  :" + w + kCrLf + kCrLf + "Poids Enveloppe C4 semble incorrect." + blancs(32) + kCrLf +
             kCrLf + "Voulez vous continuer ?" + kCrLf + kCrLf + kCrLf;
  else if (c4)
    texte += "Envelope Weight :" + w + kCrLf + kCrLf + "C4 Envelope Weight may be wrong" + kCrLf + kCrLf +
             "Do you want to continue ?" + kCrLf + kCrLf;
  else if (francais)
    texte += "Poids Enveloppe :" + w + kCrLf + kCrLf + "Poids Enveloppe C5C6 semble incorrect." + blancs(32) + kCrLf +
             kCrLf + "Voulez vous continuer ?" + kCrLf + kCrLf;
  else
    texte += "Envelope Weight :" + w + kCrLf + kCrLf + "C6C5 Envelope Weight may be wrong" + kCrLf + kCrLf +
             "Do you want to continue ?" + kCrLf + kCrLf;
  return platform::MsgBox(texte, platform::kYesNo | platform::kDefaultButton2, "") == platform::kAnswerYes;
}

void EntreeNumAppli::IdentApplValider_Click() {
  auto& a = state::applis();
  const auto& machine = state::machine();
  const bool francais = state::sys().Langue == 0;
  // 1. The bound. A text that is not a whole number is no job number.
  long long v = 0;
  // The flag must be tested along with v in the checks below, because a refused text such as "12x"
  // can leave a plausible number in v.
  const bool entier = NombreEntier(ApplMemo.text(), v);
  if (entier && v >= state::BorneAppli()) {
    platform::MsgBox(kCrLf + kCrLf + blancs(12) +
                         (francais ? "Maximum d'applications : " : "Maximum of applications : ") +
                         std::to_string(state::BorneAppli()) + blancs(19) + kCrLf + kCrLf + kCrLf + kCrLf,
                     platform::kOkOnly, "");
    return;
  }
  // 2. A listed job.
  bool liste = false;
  for (int i = 1; entier && i <= a.ListeAppli[0] && !liste; ++i) liste = ElementListe(i) == v;
  if (!liste) {
    platform::MsgBox(kCrLf + kCrLf + blancs(16) +
                         (francais ? "Pas d'application numéro : " : "No application number : ") + ApplMemo.text() +
                         blancs(19) + kCrLf + kCrLf + kCrLf + kCrLf,
                     platform::kOkOnly, "");
    return;
  }
  // 3.
  hide();
  // 4. The envelope weights.
  const auto& affr = state::affr();
  // On such a line only the C4 weight counts, with a limit of 5. Otherwise the ordinary weight is
  // tested against 2, then the C4 weight too when ModeC4 is 1 and C4 is present. With weights 1.5
  // and 4 in that last case two questions follow, and a No to the first skips the second.
  const bool ligneC4 = machine.ModeC4 == 2 && machine.PresenceC4 > 0;
  bool continuer = true;
  if (ligneC4) {
    if (affr.PdsEnveloppeVC4 < 5) continuer = Confirmer(true, affr.PdsEnveloppeVC4);
  } else {
    if (affr.PdsEnveloppeV < 2) continuer = Confirmer(false, affr.PdsEnveloppeV);
    if (continuer && machine.ModeC4 == 1 && machine.PresenceC4 > 0 && affr.PdsEnveloppeVC4 < 5)
      continuer = Confirmer(true, affr.PdsEnveloppeVC4);
  }
  if (!continuer) {
    // The screen is already hidden but stays loaded here, unlike on the accepted path, which ends
    // with unload().
    a.ChoixAppliAnnule = 1;
    return;
  }
  // 5. Accepted.
  if (state::sys().NiveauTrace == 16)
    EcrireJournal("Choix d application mémorisée N° " + std::to_string(a.NumAppli), 0);
  if (MenuPrincipal* menu = menuPrincipalCharge()) menu->unload();
  a.ChoixAppliAnnule = 0;
  unload();
}

void EntreeNumAppli::IdentApplAnnuler_Click() {
  auto& m = state::marges();
  // Copied first because the branches below reset ModifAppli, while the last test still needs the
  // mode the screen was opened with.
  const int mode = m.ModifAppli;
  // 1. and 2.
  hide();
  if (mode == 5) {
    menuPrincipal().showModal();
    m.ModifAppli = 0;
  } else if (mode == 6) {
    m.ModifAppli = 0;
  }
  // 3.
  state::applis().ChoixAppliAnnule = 1;
  // Opened to stay loaded (6), the screen is only hidden.
  if (mode != 6) unload();
}

EntreeNumAppli& entreeNumAppli() { return instance().get(); }

EntreeNumAppli* entreeNumAppliChargee() {
  // The holder may have no screen yet, so the pointer is tested before loaded(). The job list
  // relies on the null result to leave the boxes alone.
  EntreeNumAppli* e = instance().actuel();
  return e && e->loaded() ? e : nullptr;
}

}  // namespace jobs

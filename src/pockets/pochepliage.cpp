// The folding-pocket screen: its controls and layout, the wiring of its
// handlers, its frames to the cards and the replies it takes, the wait
// pointer and the buttons a running action disables. The load and the
// opening sequence are in pochepliage_chargement.cpp, the initialisation in
// pochepliage_initialisation.cpp, the steps and fine adjustment in
// pochepliage_reglage_fin.cpp, the origin homing and the test run in
// pochepliage_origine_test.cpp, the fold type and lengths in
// pochepliage_pli.cpp, Valider and Annuler with their stops in
// pochepliage_sortie.cpp, the service panel in pochepliage_service.cpp and
// the feeders' jog buttons in pochepliage_margeurs.cpp.
#include "pockets/pochepliage.h"

#include "platform/basic.h"
#include "platform/runtime.h"
#include "platform/variables.h"
#include "pockets/pochepliage_detail.h"
#include "pockets/trame.h"
#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "state/poches.h"
#include "state/systeme.h"

namespace pockets {

using platform::Str;
using namespace detail;

namespace {

// The one holder behind both pochePliage() and oublierPochePliage(), built at the first call of
// either.
startup::EcranFrais<PochePliage>& instance() {
  static startup::EcranFrais<PochePliage> e;
  return e;
}

// Text of a frame for the trace: address, command, number of data items, then the data. Address 6,
// command 5 and the single item 0 give "[6, 5, 1, 0]".
std::string texteOctets(int adresse, int commande, const std::vector<int>& donnees) {
  std::string s = "[" + std::to_string(adresse) + ", " + std::to_string(commande) + ", " +
                  std::to_string(donnees.size());
  for (int v : donnees) s += ", " + std::to_string(v);
  return s + "]";
}

const char* const kPortNonOuvert =
    "\r\n\r\nPort de communication non ouvert.                                         "
    "\r\n\r\nNo communication with the machine (COM)\r\n\r\n";

}  // namespace

// The port hands each frame it receives to recu, through a callback that captures this form. The
// body places the controls first and attaches their handlers last.
PochePliage::PochePliage() : Form("PochePliage"), port_([this](const TrameRecue& t) { recu(t); }) {
  setClientSize(14520, 9660);
  setBorderStyle(platform::kBorderFixedSingle);
  setControlBox(false);

  platform::Font grand = platform::makeFont("MS Sans Serif", 12, true);
  platform::Font boutons = platform::makeFont("MS Sans Serif", 9.75, true);

  // The pocket values.
  TxtPh.move(240, 300, 1800, 375);
  TxtPh.setFont(grand);
  TxtPh.setTransparent(true);
  TxtPh.setCaption("Poche du Haut :");
  VPh.move(2100, 240, 975, 435);
  // Locked against typing only: the program still sets the text, and the change handler attached
  // below reacts to it.
  VPh.setLocked(true);
  VPh.setFont(grand);
  MoinsPH.move(3240, 120, 1215, 675);
  PlusPH.move(4560, 120, 1215, 675);
  RegFinPH.move(5880, 120, 1815, 675);
  Pb.move(240, 1080, 1800, 375);
  Pb.setFont(grand);
  Pb.setTransparent(true);
  Pb.setCaption("Poche du bas :");
  VPb.move(2100, 1020, 975, 435);
  VPb.setLocked(true);
  VPb.setFont(grand);
  MoinsPB.move(3240, 900, 1215, 675);
  PlusPB.move(4560, 900, 1215, 675);
  RegFinPB.move(5880, 900, 1815, 675);
  for (platform::CommandButton* b : {&MoinsPH, &PlusPH, &RegFinPH, &MoinsPB, &PlusPB, &RegFinPB}) b->setFont(boutons);

  // The fold.
  Typepliage.move(120, 1800, 6000, 6000);
  Typepliage.setCaption("Type de pliage");
  Typepliage.setFont(boutons);
  PapierStandard.move(240, 1800, 1800, 375);
  PapierStandard.setCaption("Standard");
  PapierSpecial.move(240, 4000, 1800, 375);
  PapierSpecial.setCaption("Spécial");
  ImageEnv.move(2160, 1760, 1500, 1500);
  typeplidoc.move(3960, 1800, 1500, 1500);
  // Same rectangle as typeplidoc, so if both were visible one would cover the other.
  TypepliDocDemi.move(3960, 1800, 1500, 1500);
  PocheHaut.move(240, 2400, 1800, 300);
  PocheHaut.setCaption("Pli du Haut :");
  Longueur.move(240, 2760, 900, 375);
  Longueur.setLocked(true);
  Longueur.setText("9.9");
  // The colour ties each length to its line in the drawing: this dark red is also that of
  // PliHautFeu, and the blue of Haut is that of PliBasFeu. Change them in pairs.
  Longueur.setForeColor(platform::rgb(128, 0, 0));
  cM0.move(1200, 2800, 600, 300);
  cM0.setCaption("mm");
  PocheBas.move(240, 3300, 1800, 300);
  PocheBas.setCaption("Pli du Bas :");
  Haut.move(240, 3660, 900, 375);
  Haut.setLocked(true);
  Haut.setText("9.9");
  Haut.setForeColor(platform::rgb(0, 0, 255));
  Cm1.move(1200, 3700, 600, 300);
  Cm1.setCaption("mm");
  for (platform::Label* l : {&PocheHaut, &cM0, &PocheBas, &Cm1}) l->setTransparent(true);
  PH.move(2400, 2300, 2310, 2940);
  PH.setBackColor(platform::rgb(192, 192, 192));
  PliHautFeu.setEnds(120, 1480, 2228, 1480);
  PliHautFeu.setBorderColor(platform::rgb(128, 0, 0));
  PliBasFeu.setEnds(120, 1230, 2228, 1230);
  PliBasFeu.setBorderColor(platform::rgb(0, 0, 255));
  LAsSpec.move(4860, 2300, 255, 2940);
  LAsSpec.setMax(235);
  HAsSpec.move(5280, 2300, 255, 2940);
  HAsSpec.setMax(180);
  // The length boxes, drawing and scroll bars start hidden together; whatever shows them has to
  // show the whole group, labels included.
  for (platform::Control* c : std::initializer_list<platform::Control*>{
           &PocheHaut, &Longueur, &cM0, &PocheBas, &Haut, &Cm1, &PH, &LAsSpec, &HAsSpec})
    c->setVisible(false);

  // The feeders' jog rows.
  Frame1.move(6360, 1800, 4575, 3000);
  Frame1.setFont(boutons);
  // The two numbers of a row agree for the first two rows but not for the third, 7 and 11, so
  // neither can be worked out from the other.
  rangees_ = {Rangee{1, 1, &MarcheM1, &alimM1, &ArretM1}, Rangee{2, 2, &MarcheM2, &alimM2, &ArretM2},
              Rangee{7, 11, &MarcheM7, &alimM7, &ArretM7}};
  const double hauts[3] = {360, 1320, 2160};
  for (std::size_t i = 0; i < rangees_.size(); ++i) {
    const Rangee& r = rangees_[i];
    // The wide button covers exactly the strip of the two below it: it runs from 120 to 4335, as
    // alim from 120 and arret up to 2520 + 1815 = 4335 do. A row is thus meant to show either the
    // one or the pair, and all three start hidden.
    r.marche->move(120, hauts[i], 4215, 720);
    r.alim->move(120, hauts[i], 2295, 720);
    r.arret->move(2520, hauts[i], 1815, 720);
    for (platform::CommandButton* b : {r.marche, r.alim, r.arret}) {
      b->setFont(boutons);
      b->setVisible(false);
    }
    // Each handler keeps its own copy of the row, so it does not depend on a reference that ends
    // with the loop. The copy still points to the same buttons.
    const Rangee copie = r;
    r.marche->onClick = [this, copie] { Marche_Click(copie); };
    r.alim->onClick = [this, copie] { Alim_Click(copie); };
    r.arret->onClick = [this, copie] { Arret_Click(copie); };
  }

  // The document count of the test run.
  FrameNbreDoc.move(6360, 4920, 4575, 1560);
  FrameNbreDoc.setVisible(false);
  for (int i = 0; i < 12; ++i) {
    // Index i stands for i + 1 documents, both in the control array and in OptionxDoc; code that
    // reads the choice must add the one.
    auto& o = add<platform::OptionButton>(&FrameNbreDoc, "OptionxDoc", i);
    // Two rows of six. For i = 7 the column is 1 and the row 1, which gives x = 120 + 735 = 855
    // and y = 360 + 600 = 960.
    o.move(120 + (i % 6) * 735, 360 + (i / 6) * 600, 700, 375);
    // Captions 1 to 9 end with a blank and 10 to 12 do not, so a comparison with the caption text
    // has to allow for it.
    o.setCaption(i < 9 ? std::to_string(i + 1) + " " : std::to_string(i + 1));
    OptionxDoc[static_cast<std::size_t>(i)] = &o;
  }

  Command1.move(11160, 1800, 3000, 1095);
  PriseOrigine.move(11160, 3000, 3000, 720);
  PriseOrigine.setVisible(false);
  TestPoche.move(11160, 3840, 3000, 720);
  for (platform::CommandButton* b : {&Command1, &PriseOrigine, &TestPoche}) b->setFont(boutons);
  CheckBoxPoche14P.move(11160, 4680, 3000, 375);
  CheckBoxPoche14P.setCaption("14P");
  CheckBoxPoche14P.setVisible(false);
  affichCBTest.move(6360, 6600, 7800, 375);
  affichCBTest.setFont(boutons);
  affichCBTest.setVisible(false);
  LabelBrushless.move(6360, 7020, 7800, 375);
  LabelBrushless.setFont(boutons);
  LabelBrushless.setVisible(false);

  IdentApplValider.move(240, 8040, 2295, 720);
  IdentApplAnnuler.move(2760, 8040, 2295, 720);
  IdentApplAide.move(5280, 8040, 2295, 720);
  for (platform::CommandButton* b : {&IdentApplValider, &IdentApplAnnuler, &IdentApplAide}) b->setFont(boutons);

  // The service panel, hidden.
  Labelhaut.move(8400, 7800, 1560, 255);
  Labelhaut.setCaption("Réglage Haut :");
  Texthaut.move(8400, 8100, 900, 375);
  Labelbas.move(10080, 7800, 1560, 255);
  Labelbas.setCaption("Réglalge bas :");
  Textbas.move(10080, 8100, 900, 375);
  CommandEcritureFichierPoche.move(11760, 7980, 2400, 600);
  CommandEcritureFichierPoche.setCaption("Ecriture Fichier");
  // Four characters leave room for a sign and three digits, such as "-120".
  for (platform::TextBox* b : {&Texthaut, &Textbas}) b->setMaxLength(4);
  for (platform::Control* c : std::initializer_list<platform::Control*>{&Labelhaut, &Texthaut, &Labelbas, &Textbas,
                                                                        &CommandEcritureFichierPoche})
    c->setVisible(false);
  Labelhaut.setTransparent(true);
  Labelbas.setTransparent(true);

  // Handlers are attached once the controls have their first texts and limits, so none of the
  // settings above can run one of them on a half-built form.
  onLoad = [this] { Form_Load(); };
  // The form owns its port, and unloading closes it; a frame sent after that needs the port opened
  // again.
  onUnload = [this] { port_.fermer(); };
  IdentApplAide.onClick = [this] { startup::AideClic(IdentApplAide, state::sys().DocsAide["DocAidePoche"]); };
  IdentApplAide.onKeyDown = [this](int& code, int shift) { ToucheEnfonceePoche(code, shift); };
  IdentApplValider.onClick = [this] { Valider_Click(); };
  IdentApplAnnuler.onClick = [this] { Annuler_Click(); };
  Command1.onClick = [this] { Command1_Click(); };
  PriseOrigine.onClick = [this] { PriseOrigine_Click(); };
  TestPoche.onClick = [this] { TestPoche_Click(); };
  // The step starts when the button goes down, not at the click that follows its release. The fine
  // adjustment buttons below use the click instead.
  MoinsPH.onMouseDown = [this](int, int, double, double) { Pas(MoinsPH); };
  PlusPH.onMouseDown = [this](int, int, double, double) { Pas(PlusPH); };
  MoinsPB.onMouseDown = [this](int, int, double, double) { Pas(MoinsPB); };
  PlusPB.onMouseDown = [this](int, int, double, double) { Pas(PlusPB); };
  RegFinPH.onClick = [this] { RegFin(true); };
  RegFinPB.onClick = [this] { RegFin(false); };
  PapierStandard.onClick = [this] { PapierStandard_Click(); };
  PapierSpecial.onClick = [this] { PapierSpecial_Click(); };
  ImageEnv.onMouseUp = [this](int, int, double, double) { ImageEnv_MouseUp(); };
  typeplidoc.onMouseUp = [this](int, int, double, double) { typeplidoc_MouseUp(); };
  TypepliDocDemi.onMouseUp = [this](int, int, double, double) { TypepliDocDemi_MouseUp(); };
  LAsSpec.onChange = [this] { LAsSpec_Change(); };
  HAsSpec.onChange = [this] { HAsSpec_Change(); };
  // Both pocket boxes share one handler, which is not told which of them changed.
  VPh.onChange = [this] { VPhVPb_Change(); };
  VPb.onChange = [this] { VPhVPb_Change(); };
  CheckBoxPoche14P.onClick = [this] { CheckBoxPoche14P_Click(); };
  for (platform::TextBox* b : {&Texthaut, &Textbas})
    b->onKeyPress = [](int& k) {
      // Setting the code to 0 discards the key. Backspace (8), digits and the minus pass, but the
      // minus is accepted at any position, so the text can still be something other than a number,
      // "-" alone for instance.
      if (k != 8 && k != '-' && (k < '0' || k > '9')) k = 0;
    };
  Texthaut.onChange = [this] { Correction_Change(Texthaut, true); };
  Textbas.onChange = [this] { Correction_Change(Textbas, false); };
  CommandEcritureFichierPoche.onClick = [this] { EcritureFichier_Click(); };
}

// Publishes the members under text names. The compiler does not check these strings, so renaming a
// member leaves its published name unchanged, and the case differs between "valPH" and "ValPB".
void PochePliage::variablesPubliques(platform::Variables& v) {
  v("PosPocheH", PosPocheH);
  v("PosPocheB", PosPocheB);
  v("valPH", valPH);
  v("ValPB", ValPB);
  v("PasModifCheckBox", PasModifCheckBox);
  v("MouseAppGH", MouseAppGH);
  v("MouseAppDH", MouseAppDH);
  v("MouseAppGB", MouseAppGB);
  v("MouseAppDB", MouseAppDB);
}

// ---- Frames ------------------------------------------------------------------------

void PochePliage::recu(const TrameRecue& t) {
  // Only addresses 1 to 11 are considered, and of those only 7 and 6 have an effect here.
  if (t.adresse <= 0 || t.adresse >= 12) return;
  auto& p = P();
  const bool francais = state::sys().Langue == 0;
  if (t.adresse == 7) {
    // A frame from address 7 changes nothing by itself; it only lets pending events run. Handlers
    // can therefore run inside this call.
    platform::DoEvents();
    return;
  }
  if (t.adresse != 6) return;
  switch (t.commande) {
    case 5:
      // Cleared on the command alone, whatever data the frame carries.
      p.OriginePocheAttendue = 0;
      break;
    case 50:
      // Only the caption changes: the label is not made visible here, unlike for commands 51 and
      // 52. In other languages the frame has no effect.
      if (const auto b = t.octet(0); b && francais) affichCBTest.setCaption("Réception données Poches (50) " + Str(*b));
      break;
    case 51:
    case 52: {
      const auto b = t.octet(0);
      // A report without data leaves both the state and the display as they were.
      if (!b) break;
      const bool haut = t.commande == 51;
      int& etat = haut ? p.EtatPocheH : p.EtatPocheB;
      const std::string poche = haut ? "Poche du Haut." : "Poche du Bas.";
      // Byte 0 gives state 1 and any other value 2. Command 52 with byte 0 sets EtatPocheB to 1
      // and shows "Prise d'origine Poche du Bas.". The state is set in every language, the text
      // only when Langue is 0.
      etat = *b == 0 ? 1 : 2;
      if (francais) {
        affichCBTest.setCaption((*b == 0 ? "Prise d'origine " : "Fin Positionnement ") + poche);
        affichCBTest.setVisible(true);
      }
      break;
    }
    default:
      break;
  }
}

// An empty trame means that a value did not fit the frame. It is counted for
// SignalerTramesRefusees and traced, and the port is not touched. A write that the port itself
// fails also returns false but is not counted, so the later message speaks of values only.
bool PochePliage::EnvoyerOctets(const std::optional<std::string>& trame, const std::string& quoi) {
  if (!trame) {
    ++tramesRefusees_;
    debug("Trame non envoyée, valeur hors limites : " + quoi);
    return false;
  }
  return port_.ecrire(*trame);
}

bool PochePliage::Envoyer(int adresse, int commande, const std::vector<int>& donnees) {
  return EnvoyerOctets(Trame(adresse, commande, donnees), texteOctets(adresse, commande, donnees));
}

// The trace shows the data length as two for each parameter: n = 18 appears as 36.
bool PochePliage::EnvoyerBloc(int adresse, int ligne, int n) {
  return EnvoyerOctets(BlocParametres(adresse, ligne, n),
                       "bloc de paramètres [" + std::to_string(adresse) + ", 20, " + std::to_string(2 * n) + "]");
}

// Asks and tells in one step: on false the user has already seen the message, so the caller has
// only to give up its action.
bool PochePliage::PortOuvertOuMessage() {
  if (port_.ouvert()) return true;
  platform::MsgBox(kPortNonOuvert, platform::kOkOnly, "");
  return false;
}

void PochePliage::SignalerTramesRefusees() {
  if (tramesRefusees_ == 0) return;
  // Reset before the box opens, so that a frame refused while the box is on screen is kept for the
  // next call. However many were refused, one message is shown.
  tramesRefusees_ = 0;
  platform::MsgBox("\r\n\r\nUne trame n'a pas été envoyée : une valeur dépasse ce qu'elle peut porter.\r\n\r\n",
                   platform::kOkOnly, "");
}

// ---- Pointer and run buttons ------------------------------------------------------

void PochePliage::PointeurAttente() {
  const auto& s = state::sys();
  try {
    // A missing or unreadable cursor file is ignored: the wait pointer is a matter of appearance
    // and must not stop the action that asked for it.
    setMouseIcon(platform::loadPicture(s.CheminAppli + "\\" + s.RepImages + "\\wait01.cur").hostPath);
  } catch (...) {
  }
  setMousePointer(platform::kPointerCustom);
}

void PochePliage::PointeurNormal() { setMousePointer(platform::kPointerDefault); }

// The buttons a running action blocks. The Arret buttons are left out, so a feeder can still be
// stopped meanwhile; the fine adjustment buttons and the whole third feeder row are not in the
// list either.
std::vector<platform::CommandButton*> PochePliage::boutonsMarche() {
  return {&Command1, &IdentApplValider, &IdentApplAnnuler, &IdentApplAide, &TestPoche, &alimM1,  &alimM2,
          &MarcheM1, &MarcheM2,         &MoinsPH,          &MoinsPB,       &PlusPH,    &PlusPB, &PriseOrigine};
}

void PochePliage::DesactiverBoutonsMarche() {
  for (platform::CommandButton* b : boutonsMarche()) b->setEnabled(false);
}

void PochePliage::ActiverBoutonsMarche() {
  // Holds the same fourteen buttons as boutonsMarche(), in another order. A button added to one
  // list must be added to the other, or it stays disabled after an action. All are enabled without
  // regard to their state before, so one that was disabled for another reason has to be disabled
  // again afterwards.
  for (platform::CommandButton* b :
       {&IdentApplValider, &IdentApplAnnuler, &IdentApplAide, &TestPoche, &alimM1, &alimM2, &MarcheM1, &MarcheM2,
        &MoinsPH, &MoinsPB, &PlusPH, &PlusPB, &Command1, &PriseOrigine})
    b->setEnabled(true);
}

PochePliage& pochePliage() { return instance().get(); }
void oublierPochePliage() { instance().oublier(); }

}  // namespace pockets

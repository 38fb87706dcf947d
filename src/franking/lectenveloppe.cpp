/*
 * Lets the operator choose the envelope type and which franking machines, C5/C6 and C4, are
 * connected. Loading turns the stored codes into selected options, then hides what the equipment
 * does not offer. While the form is open the connection buttons keep a two-bit mask in NumTarif, 1
 * for C5/C6 and 2 for C4, and Valider turns that mask back into the two codes. In both codes 262
 * stands for "not connected", and other values count as connected.
 */
#include "franking/lectenveloppe.h"

#include "dialogs/boitedial.h"
#include "franking/commun.h"
#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "startup/routines.h"
#include "state/affranchissement.h"
#include "state/dialogue.h"
#include "state/machine.h"
#include "state/systeme.h"

namespace franking {

namespace {

startup::EcranFrais<LectEnveloppe>& instance() {
  static startup::EcranFrais<LectEnveloppe> e;
  return e;
}

const std::string& ui(int n) { return state::TexteIHM(n); }

// The question asked when a franking machine is left unconnected.
bool Confirmer(const std::string& message) {
  const std::string nl = "\r\n";
  // Only answer 1 counts as yes; any other result is a refusal.
  return dialogs::DemanderBoite(120, nl + nl + message + nl + nl) == 1;
}

// The two fixed rules on the codes.
void ReglesFixes(float& codeAffr, int& codeAffrC4) {
  // Works on the caller's variables, not on the shared state, so Valider can apply it before
  // anything is final. A line with C4 only forces the C5/C6 code off; a C4 mode of 0 forces the C4
  // code off.
  if (LigneC4Seule()) codeAffr = 262;
  if (state::machine().ModeC4 == 0) codeAffrC4 = 262;
}

}  // namespace

LectEnveloppe::LectEnveloppe() : Form("LectEnveloppe") {
  setClientSize(12750, 8175);
  setBorderStyle(platform::kBorderFixedDialog);
  setControlBox(false);
  setShowInTaskbar(false);
  setCaption("Affranchisseuses et Type d'Enveloppe.");

  const platform::Font texte = platform::makeFont("MS Sans Serif", 12);
  const platform::Font titre = platform::makeFont("MS Sans Serif", 12, true);
  NbreFenetres.move(192, 180, 5865, 4320);
  NbreFenetres.setBackColor(0x00FFFEBF);
  Frame1.move(6660, 180, 5865, 2085);
  Frame1.setBackColor(0x00FFFEBF);
  Frame2.move(216, 4680, 5865, 1110);
  Frame2.setBackColor(0x00FFD192);
  Frame3.move(6600, 4680, 5865, 1110);
  Frame3.setBackColor(0x00FFD192);
  for (platform::Frame* f : {&NbreFenetres, &Frame1, &Frame2, &Frame3}) f->setFont(titre);

  struct Place {
    platform::OptionButton* bouton;
    double gauche, haut;
    const char* legende;
  };
  // These captions hold only until Form_Load replaces them with the interface texts. The rows
  // follow the layout, not the type numbers.
  const Place places[] = {
      {&C6fenetres_1, 120, 264, "C6 simple fenêtre"},
      {&C6fenetres_2, 120, 1200, "C6 double fenêtres"},
      {&C6fenetres_1R, 84, 2115, "C6 simple fenêtre et recommadé"},
      {&C6fenetres_2R, 120, 3264, "C6 double fenêtres et recommandé"},
      {&C5fenetres_1, 3100, 264, "C5 simple fenêtre"},
      {&C5fenetres_2, 3100, 1200, "C5 double fenêtres"},
      {&C5fenetres_1R, 3100, 2115, "C5 simple fenêtre et recommandé"},
      {&C5fenetres_2R, 3100, 3264, "C5 double fenêtres et recommandé"},
      {&C4fenetres_1, 270, 345, "C4 simple."},
      {&C4fenetres_1R, 270, 1170, "C4 recommandé."},
  };
  for (const Place& p : places) {
    p.bouton->move(p.gauche, p.haut, 2600, 800);
    p.bouton->setCaption(p.legende);
    p.bouton->setBackColor(0x00FFFEBF);
  }
  OuiConnect.move(204, 360, 2400, 600);
  NonConnect.move(2796, 330, 2400, 600);
  OuiAffrC4.move(168, 270, 2400, 600);
  NonAffrC4.move(2640, 276, 2400, 600);
  for (platform::OptionButton* o : {&OuiConnect, &NonConnect, &OuiAffrC4, &NonAffrC4}) o->setBackColor(0x00FFD192);
  for (platform::Control* c : allControls())
    if (c->kind() == platform::Kind::OptionButton) c->setFont(texte);
  DefPrioValider.move(2160, 7200, 1995, 720);
  DefPrioAnnuler.move(8520, 7200, 1995, 720);

  onLoad = [this] { Form_Load(); };
  // A reference to the shared mask, which the handlers keep using after the constructor has
  // returned. Each one changes its own bit: from 3, NonConnect gives 3 & 2 = 2, and from 1,
  // OuiAffrC4 gives 1 | 2 = 3.
  auto& masque = state::affr().NumTarif;
  OuiConnect.onClick = [&masque] { masque = masque | 1; };
  NonConnect.onClick = [&masque] { masque = masque & 2; };
  OuiAffrC4.onClick = [&masque] { masque = masque | 2; };
  NonAffrC4.onClick = [&masque] { masque = masque & 1; };
  DefPrioValider.onClick = [this] { Valider_Click(); };
  DefPrioAnnuler.onClick = [this] {
    state::dlg().Annulation = 1;
    unload();
  };
}

// The link between stored type numbers and buttons; TypeChoisi is its inverse and has to be
// changed with it. The tenth type is numbered 0, and a number outside 0 to 9 gives null, which
// callers must test unless they stay in range.
platform::OptionButton* LectEnveloppe::Bouton(int type) {
  switch (type) {
    case 1: return &C4fenetres_1;
    case 2: return &C6fenetres_1;
    case 3: return &C6fenetres_2;
    case 4: return &C5fenetres_1;
    case 5: return &C5fenetres_2;
    case 6: return &C4fenetres_1R;
    case 7: return &C6fenetres_1R;
    case 8: return &C6fenetres_2R;
    case 9: return &C5fenetres_1R;
    case 0: return &C5fenetres_2R;
    default: return nullptr;
  }
}

void LectEnveloppe::Form_Load() {
  // 1. Pictures and captions.
  startup::ChargerBoutonsStandard(&DefPrioValider, &DefPrioAnnuler, nullptr);
  setCaption(ui(614));
  NbreFenetres.setCaption(ui(614) + " C5C6   C5");
  Frame1.setCaption(ui(614) + " C4");
  Frame2.setCaption(ui(613) + " C5C6   C5");
  Frame3.setCaption(ui(613) + " C4");
  // Indexed by type, so the text for type 0 comes first: 611 goes to C5fenetres_2R and 612 to
  // C4fenetres_1.
  const int textes[10] = {611, 612, 603, 604, 605, 606, 607, 608, 609, 610};
  for (int t = 0; t <= 9; ++t) Bouton(t)->setCaption(ui(textes[t]));
  OuiConnect.setCaption(ui(88));
  NonConnect.setCaption(ui(89));
  OuiAffrC4.setCaption(ui(88));
  NonAffrC4.setCaption(ui(89));

  // 2. The connections the codes give; the mask is built afresh from them.
  auto& a = state::affr();
  // Must come before the setValue calls: the mask is filled by the click handlers those calls set
  // off, and clearing it later would lose the connections.
  a.NumTarif = 0;
  if (a.CodeAffr == 262) NonConnect.setValue(true);
  if (a.CodeAffrC4 == 262) NonAffrC4.setValue(true);
  if (a.CodeAffr != 262) OuiConnect.setValue(true);
  if (a.CodeAffrC4 != 262) OuiAffrC4.setValue(true);
  // 3. and 4. The franking machines that are not there.
  if (!ModeleAffrC4()) {
    Frame3.setVisible(false);
    NonAffrC4.setValue(true);
    a.CodeAffrC4 = 262;
  }
  if (!ModeleAffrC5C6()) {
    Frame2.setVisible(false);
    NonConnect.setValue(true);
    a.CodeAffr = 262;
  }
  // 5. and 6. The envelope type.
  NbreFenetres.setVisible(true);
  if (platform::OptionButton* b = Bouton(a.TypeEnveloppe)) b->setValue(true);
  // Type 1 is a C4 type, so its button is already selected; this also gives the C5/C6 frame a
  // selection. If the C4 frame ends up hidden, TypeChoisi then finds the simple C6 and returns 2.
  if (a.TypeEnveloppe == 1) C6fenetres_1.setValue(true);
  // 7. to 9. What the C4 equipment leaves.
  const auto& m = state::machine();
  if (m.PresenceC4 == 0) {
    NonAffrC4.setValue(true);
    Frame3.setVisible(false);
    Frame1.setVisible(false);
  }
  // With a C4 line alone the choice is forced to the simple C4 and the whole C5/C6 side
  // disappears, connection included.
  if (LigneC4Seule()) {
    C4fenetres_1.setValue(true);
    NbreFenetres.setVisible(false);
    Frame2.setVisible(false);
    NonConnect.setValue(true);
  }
  if (m.ModeC4 == 0) {
    C4fenetres_1.setValue(true);
    NonAffrC4.setValue(true);
    Frame3.setVisible(false);
    Frame1.setVisible(false);
  }
  // 10.
  startup::PeindreFondStandard(*this);
}

int LectEnveloppe::TypeChoisi() const {
  // The C4 and C5/C6 frames can each hold a selected button, so visibility decides: the simple C4
  // wins while its frame shows, and a selection in a hidden frame is passed over.
  if (C4fenetres_1.value() && Frame1.visible()) return 1;
  if (C6fenetres_1.value() && NbreFenetres.visible()) return 2;
  const platform::OptionButton* ordre[] = {&C6fenetres_2, &C5fenetres_1, &C5fenetres_2, &C4fenetres_1R,
                                           &C6fenetres_1R, &C6fenetres_2R, &C5fenetres_1R};
  // The array lists types 3 to 9 in order, so the position gives the type: C4fenetres_1R at index
  // 3 is type 6. Reordering it would change what is stored.
  for (int i = 0; i < 7; ++i)
    if (ordre[i]->value()) return i + 3;
  if (C5fenetres_2R.value()) return 0;
  // Nothing usable selected: the simple C6 is the default.
  return 2;
}

void LectEnveloppe::Valider_Click() {
  // What Valider stores is kept aside until the questions are answered: a
  // question answered with anything but yes leaves the job as it was.
  auto& a = state::affr();
  a.DrapeauLectEnveloppe = 0;
  float codeAffr = a.CodeAffr;
  int codeAffrC4 = a.CodeAffrC4;
  ReglesFixes(codeAffr, codeAffrC4);
  // Read before any question is asked, so the type stored is the one selected when Valider was
  // pressed.
  const int type = TypeChoisi();
  auto conclure = [&] {
    // Applied again because the cases below assign the codes afresh: on a line with C4 only, mask
    // 3 would set the C5/C6 code to 3, and this brings it back to 262.
    ReglesFixes(codeAffr, codeAffrC4);
    a.TypeEnveloppe = type;
    a.CodeAffr = codeAffr;
    a.CodeAffrC4 = codeAffrC4;
    unload();
  };
  // With neither machine there is no connection to question, so only the type and the fixed rules
  // matter.
  if (!ModeleAffrC5C6() && !ModeleAffrC4()) return conclure();
  const auto& m = state::machine();
  if (a.NumTarif == 0) {
    // A refusal returns without unloading, so the form stays open for another choice.
    if (!Confirmer("Attention vous avez choisi de ne pas connecter les affranchisseuses à la machine ")) return;
    codeAffr = 262;
    codeAffrC4 = 262;
    return conclure();
  }
  codeAffr = 0;
  switch (a.NumTarif) {
    case 1:
      // The question makes sense only if a C4 machine is present and in use; otherwise its being
      // unconnected is no choice of the operator.
      if (m.PresenceC4 != 0 && m.ModeC4 != 0) {
        if (!Confirmer("Attention vous avez choisi de ne pas connecter l'affranchisseuse C4 ")) return;
        codeAffrC4 = 262;
        codeAffr = 0;
      }
      break;
    case 2:
      // In C4 mode 2 the first test fails and the question is skipped: leaving C5/C6 unconnected
      // is accepted without asking.
      if (m.ModeC4 != 2 && !Confirmer("Attention vous avez choisi de ne pas connecter l'affranchisseuse C5C6")) return;
      codeAffrC4 = 0;
      codeAffr = 262;
      break;
    case 3:
      // Both connected gives 3 in each code, while one machine alone gets 0. Form_Load reads
      // either value as connected.
      codeAffr = 3;
      codeAffrC4 = 3;
      break;
    default:
      break;
  }
  conclure();
}

LectEnveloppe& lectEnveloppe() { return instance().get(); }

}  // namespace franking

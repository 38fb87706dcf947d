/*
 * Builds an on-screen keyboard that edits a text box and hands the result to the application
 * state. The constructor makes the keys from a layout table and wires the handlers; loading the
 * form then fills in the texts, the pictures and the identifier stored so far. Key clicks work on
 * the box alone, so the stored identifier changes only through Valider, and Annuler just unloads.
 * Lengths and deletions go by UTF-8 characters, not bytes.
 */
#include "jobs/defidentifappl.h"

#include "jobs/commun.h"
#include "platform/basic.h"
#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "startup/routines.h"
#include "state/applis.h"
#include "state/systeme.h"

namespace jobs {

using namespace startup;

namespace {

// The holder is built on the first call and lives until the program ends; defIdentifAppl() gets
// the form through it.
startup::EcranFrais<DefIdentifAppl>& instance() {
  static startup::EcranFrais<DefIdentifAppl> e;
  return e;
}

// The keys of the five rows, left to right; the last row stands under the
// right-hand three columns.
constexpr int kRangees[5][10] = {
    {0, 1, 2, 3, 4, 5, 39, 40, 26, 36},         // A Z E R T Y U I O P
    {6, 7, 8, 9, 10, 11, 27, 38, 37, 35},       // Q S D F G H J K L M
    {12, 13, 14, 15, 16, 17, 41, 28, 29, 30},   // W X C V B N + 1 2 3
    {18, 19, 20, 21, 22, 23, 42, 31, 32, 33},   // , : ( ) / * - 4 5 6
    {-1, -1, -1, -1, -1, -1, -1, 34, 25, 24},   // 7 8 9
};

}  // namespace

// The position in this table is the key's index, which does not follow the layout: kRangees places
// the keys by these numbers, so moving an entry here changes what a place on the keyboard writes.
const char* const DefIdentifAppl::kTouches[kNbTouches] = {
    "A", "Z", "E", "R", "T", "Y", "Q", "S", "D", "F",  // 0 to 9
    "G", "H", "W", "X", "C", "V", "B", "N", ",", ":",  // 10 to 19
    "(", ")", "/", "*", "9", "8", "O", "J", "1", "2",  // 20 to 29
    "3", "4", "5", "6", "7", "M", "P", "L", "K", "U",  // 30 to 39
    "I", "+", "-",                                     // 40 to 42
};

DefIdentifAppl::DefIdentifAppl() : Form("DefIdentifAppl") {
  setClientSize(12330, 7950);
  setBorderStyle(platform::kBorderFixedSingle);
  setControlBox(false);

  platform::Font titre;
  titre.size = 12;
  titre.bold = true;
  TextIdenAppl.move(360, 180, 11520, 420);
  TextIdenAppl.setFont(titre);
  TextIdenAppl.setTransparent(true);
  platform::Font texte;
  texte.size = 12;
  texte.bold = true;
  IdentAppl.move(360, 660, 11520, 1380);
  IdentAppl.setMultiLine(true);
  IdentAppl.setMaxLength(kLongueurMax);
  IdentAppl.setFont(texte);

  platform::Font touches;
  touches.size = 13.5;
  touches.bold = true;
  for (int rangee = 0; rangee < 5; ++rangee) {
    for (int colonne = 0; colonne < 10; ++colonne) {
      const int i = kRangees[rangee][colonne];
      // -1 marks a place without a key. The other entries name each index from 0 to 42 once, which
      // leaves no null pointer in lettre for lettre_Click to follow.
      if (i < 0) continue;
      auto& b = add<platform::CommandButton>("lettre", i);
      // Keys stand 900 apart across and 840 down: "9", in row 4 and column 9, lands at 8460, 5640.
      b.move(360 + 900.0 * colonne, 2280 + 840.0 * rangee, 600, 550);
      b.setCaption(kTouches[i]);
      b.setFont(touches);
      b.setBackColor(0xFFFFFF);
      b.onClick = [this, i] { lettre_Click(i); };
      lettre[static_cast<std::size_t>(i)] = &b;
    }
  }

  platform::Font boutons;
  boutons.size = 12;
  boutons.bold = true;
  Espace.move(9480, 2280, 2400, 720);
  Effacer.move(9480, 3120, 2400, 720);
  EffacerTout.move(9480, 3960, 2400, 720);
  IdentApplValider.move(360, 6720, 2700, 720);
  IdentApplAnnuler.move(3720, 6720, 2700, 720);
  IdentApplAide.move(9180, 6720, 2700, 720);
  for (platform::CommandButton* b :
       {&Espace, &Effacer, &EffacerTout, &IdentApplValider, &IdentApplAnnuler, &IdentApplAide})
    b->setFont(boutons);

  onLoad = [this] { Form_Load(); };
  Espace.onClick = [this] { Espace_Click(); };
  Effacer.onClick = [this] { Effacer_Click(); };
  EffacerTout.onClick = [this] { IdentAppl.setText(""); };
  IdentApplValider.onClick = [this] {
    // The text is stored as it stands in the box, before the form unloads; Trim is applied only
    // when the form loads.
    state::applis().IdentifiantAppli = IdentAppl.text();
    unload();
  };
  IdentApplAnnuler.onClick = [this] { unload(); };
  IdentApplAide.onClick = [this] { AideClic(IdentApplAide, DocAide("DocAideIdentAppli")); };
}

void DefIdentifAppl::Form_Load() {
  setCaption(state::TexteIHM(70));
  TextIdenAppl.setCaption(state::TexteIHM(71));
  Espace.setCaption(state::TexteIHM(177));
  Effacer.setCaption(state::TexteIHM(96));
  Effacer.setPicture(ImageBouton("effacer2.gif"));
  EffacerTout.setCaption(state::TexteIHM(178));
  EffacerTout.setPicture(ImageBouton("effacer.gif"));
  ChargerBoutonsStandard(&IdentApplValider, &IdentApplAnnuler, &IdentApplAide);
  IdentAppl.setText(platform::Trim(state::applis().IdentifiantAppli));
  PeindreFondStandard(*this);
}

void DefIdentifAppl::lettre_Click(int index) {
  if (!ClicAutorise(0.1)) return;
  // Characters are counted rather than bytes, so accented letters use up one place each. At 150
  // the click adds nothing.
  if (Caracteres(IdentAppl.text()) >= kLongueurMax) return;
  // The key writes its own caption, so caption and typed text cannot differ.
  IdentAppl.setText(IdentAppl.text() + lettre[static_cast<std::size_t>(index)]->caption());
}

void DefIdentifAppl::Espace_Click() {
  if (Caracteres(IdentAppl.text()) < kLongueurMax) IdentAppl.setText(IdentAppl.text() + " ");
}

void DefIdentifAppl::Effacer_Click() {
  std::string t = IdentAppl.text();
  if (t.empty()) return;
  // Starts at the last byte and steps back to the first byte of its character, so that no half
  // character remains. For "AÉ" (41 C3 89) fin goes from 2 to 1, and the erase leaves "A". The
  // test for an empty text above keeps size() - 1 from wrapping round.
  std::size_t fin = t.size() - 1;
  while (fin > 0 && (static_cast<unsigned char>(t[fin]) & 0xC0) == 0x80) --fin;
  t.erase(fin);
  IdentAppl.setText(t);
}

DefIdentifAppl& defIdentifAppl() { return instance().get(); }

}  // namespace jobs

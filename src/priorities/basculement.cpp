/*
 * Shows a dialog where the operator answers Oui or Non to flip-flop for the feeder pairs on offer,
 * with documents dropping on screen for pairs at Oui. The state comes from state::priorites(): the
 * Possible fields say which pairs are offered, and OptionsBascul holds their bits. Form_Load turns
 * the bits into buttons and calls Disposer, which fits frames and window to the offer; Timer1
 * drives Animer for three pictures. Valider_Click writes the bits back, while the cancel button
 * leaves them untouched. Both report through state::dlg() before unloading.
 */
#include "priorities/basculement.h"

#include "priorities/commun.h"
#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "startup/routines.h"
#include "state/dialogue.h"
#include "state/priorites.h"
#include "state/systeme.h"

namespace priorities {

namespace {

startup::EcranFrais<Basculement>& instance() {
  static startup::EcranFrais<Basculement> e;
  return e;
}

const std::string& ui(int n) { return state::TexteIHM(n); }

constexpr platform::Color kFond = 0x00FFE7C8;
constexpr int kDocumentsParMargeur = 4;
constexpr double kLargeurEtroite = 8955, kLargeurLarge = 13400;

// Bits of the flip-flop mask.
constexpr unsigned kBitM1M2 = 0x01, kBitM3M4 = 0x02, kBitM5M6 = 0x04, kBitM1M7 = 0x08, kBitM2M7 = 0x10;

}  // namespace

Basculement::Basculement() : Form("Basculement") {
  setBorderStyle(platform::kBorderFixedDialog);
  setControlBox(false);
  setMovable(false);
  setShowInTaskbar(false);
  setCaption("Fonctionnement en Flip Flop.");
  setClientSize(13305, 6615);
  setBackColor(kFond);

  FrameM1M2.move(225, 45, 8430, 2895);
  AffM1M2.move(150, 135, 3915, 825);
  FrameBascM1M7.move(150, 1035, 3915, 825);
  FrameBascM2M7.move(150, 1980, 3915, 870);
  FrameBascM1M2M7.move(4200, 1980, 3915, 870);
  for (platform::Frame* f : {&FrameBascM1M7, &FrameBascM2M7, &FrameBascM1M2M7}) f->setVisible(false);
  margeur1.move(4200, 405);
  margeur2.move(6700, 315);
  TABS.move(5500, 180);
  DocM1.move(4515, 705, 860, 1230);
  DocM2.move(7035, 705, 860, 1230);

  FrameM3M4.move(225, 3015, 8430, 2670);
  AffM3M4.move(150, 630, 3900, 1170);
  Margeur3.move(4340, 450);
  Margeur4.move(6800, 540);
  Picture1.move(5670, 135);
  DocM3.move(4665, 945, 960, 600);
  DocM4.move(7185, 945, 960, 600);

  FrameM5M6.move(8880, 600, 4260, 4200);
  AffM5M6.move(120, 135, 3900, 1170);
  margeur6.move(90, 1710);
  margeur7.move(2430, 1755);
  PictureTIM5M4.move(1440, 1440);
  DocM5.move(315, 2250, 975, 600);
  DocM6.move(2850, 2205, 1065, 660);

  for (platform::Frame* f : {&FrameM1M2, &AffM1M2, &FrameBascM1M7, &FrameBascM2M7, &FrameBascM1M2M7, &FrameM3M4,
                             &AffM3M4, &FrameM5M6, &AffM5M6})
    f->setBackColor(kFond);
  // The Oui and Non of each pair side by side in its frame.
  for (auto [oui, non] : {std::pair{&OuiM1M2, &NonM1M2}, std::pair{&OUIM1M7, &NONM1M7}, std::pair{&OUIM2M7, &NONM2M7},
                          std::pair{&OUIM1M2M7, &NONM1M2M7}, std::pair{&OuiM3M4, &NonM3M4},
                          std::pair{&OuiM5M6, &NonM5M6}}) {
    oui->move(240, 330, 1560, 375);
    non->move(2040, 330, 1560, 375);
    oui->setCaption("Oui");
    non->setCaption("Non");
    oui->setBackColor(kFond);
    non->setBackColor(kFond);
  }
  for (platform::PictureBox* d : {&DocM1, &DocM2, &DocM3, &DocM4, &DocM5, &DocM6}) d->setBorderStyle(0);

  DefDevValider.move(600, 5760, 2295, 720);
  DefDevAnnuler.move(5520, 5775, 2295, 720);
  DefDevAide.move(10440, 5760, 2295, 720);
  Timer1.setInterval(kIntervalleAnimation);

  auto& p = state::priorites();
  // For each side come the rest left and top, then the column where the fall begins; after both
  // sides, the height that ends the fall and the phase counter. M1's document goes right from 4515
  // to 5680, M2's left from 7035 to 5780, and both drop to 1800. The M1/M2 and M3/M4 counters live
  // in the shared state, the M5/M6 one in the form.
  m1m2_ = {&DocM1, &DocM2, 4515, 705, 5680, 7035, 705, 5780, 1800, &p.AnimDoc1};
  m3m4_ = {&DocM3, &DocM4, 4665, 1035, 5780, 7185, 1035, 5890, 2000, &p.AnimDoc4};
  m5m6_ = {&DocM5, &DocM6, 450, 2260, 1500, 2850, 2260, 1600, 3300, &AnimDocM5M6};

  onLoad = [this] { Form_Load(); };
  // At most one pair of the M1/M2 family works in flip-flop: Oui for one
  // puts the others at Non.
  const std::array<std::pair<platform::OptionButton*, platform::OptionButton*>, 4> famille = {
      {{&OuiM1M2, &NonM1M2}, {&OUIM1M7, &NONM1M7}, {&OUIM2M7, &NONM2M7}, {&OUIM1M2M7, &NONM1M2M7}}};
  // famille is captured by copy because the array ends with the constructor while the handlers
  // live on.
  for (auto [oui, non] : famille)
    oui->onClick = [famille, oui = oui] {
      for (auto [autreOui, autreNon] : famille)
        if (autreOui != oui) autreNon->setValue(true);
    };
  DefDevValider.onClick = [this] { Valider_Click(); };
  DefDevAnnuler.onClick = [this] {
    auto& d = state::dlg();
    d.AnnulDialogue = 1;
    d.FinDialogue = 1;
    d.ReponseChoix = 5;
    unload();
  };
  DefDevAide.onClick = [this] {
    if (state::sys().NiveauTrace == 16) startup::EcrireJournal("Bouton AIDE " + state::sys().Operateur, 0);
    startup::AideClic(DefDevAide, "");
  };
  Timer1.onTimer = [this] {
    Animer(m3m4_, OuiM3M4.value());
    // One picture serves the whole M1/M2 family, so any of its four answers at Oui sets it moving.
    Animer(m1m2_, paireM1M2Oui());
    Animer(m5m6_, OuiM5M6.value());
  };
}

void Basculement::Form_Load() {
  // 1. Pictures.
  startup::ChargerBoutonsStandard(&DefDevValider, &DefDevAnnuler, &DefDevAide);
  TABS.setPicture(ImageProgramme("\\JPG_GIF_PNG\\TS_prio.jpg"));
  PictureTIM5M4.setPicture(ImageProgramme("\\JPG_GIF_PNG\\TI_Prio.jpg"));
  Picture1.setPicture(ImageProgramme("\\JPG_GIF_PNG\\TI_Prio.jpg"));
  margeur1.setPicture(ImageProgramme("\\JPG_GIF_PNG\\Margeur1basc.jpg"));
  margeur2.setPicture(ImageProgramme("\\JPG_GIF_PNG\\Margeur2basc.jpg"));
  DocM1.setPicture(ImageProgramme("\\JPG_GIF_PNG\\DocA4_Bleu.jpg"));
  DocM2.setPicture(ImageProgramme("\\JPG_GIF_PNG\\DocA4_Rouge.jpg"));
  DocM3.setPicture(ImageProgramme("\\JPG_GIF_PNG\\DocA5_Bleu.jpg"));
  DocM5.setPicture(ImageProgramme("\\JPG_GIF_PNG\\DocA5_Bleu.jpg"));
  DocM4.setPicture(ImageProgramme("\\JPG_GIF_PNG\\DocA5_rouge.jpg"));
  DocM6.setPicture(ImageProgramme("\\JPG_GIF_PNG\\DocA5_rouge.jpg"));
  Margeur3.setPicture(ImageProgramme("\\JPG_GIF_PNG\\Margeur3basc.jpg"));
  margeur6.setPicture(ImageProgramme("\\JPG_GIF_PNG\\Margeur3basc.jpg"));
  Margeur4.setPicture(ImageProgramme("\\JPG_GIF_PNG\\Margeur4basc.jpg"));
  margeur7.setPicture(ImageProgramme("\\JPG_GIF_PNG\\Margeur4basc.jpg"));

  // 2. Captions.
  setCaption(ui(214));
  for (platform::OptionButton* o : {&OuiM1M2, &OuiM3M4, &OuiM5M6, &OUIM1M7, &OUIM2M7, &OUIM1M2M7})
    o->setCaption(ui(88));
  for (platform::OptionButton* o : {&NonM1M2, &NonM3M4, &NonM5M6, &NONM1M7, &NONM2M7, &NONM1M2M7})
    o->setCaption(ui(89));
  AffM1M2.setCaption(ui(215) + " M1 M2");
  AffM3M4.setCaption(ui(215) + " M3 M4");
  AffM5M6.setCaption(ui(215) + " M5 M6");
  FrameBascM1M7.setCaption(ui(215) + " M1 M7");
  FrameBascM2M7.setCaption(ui(215) + " M2 M7");
  FrameBascM1M2M7.setCaption(ui(215) + " M1 M2 M7");

  // 3. Picture sizes.
  TABS.setStretch(false);
  TABS.move(TABS.left(), TABS.top(), 1365, 2605);
  for (platform::Image* m : {&margeur1, &margeur2}) {
    m->setStretch(false);
    m->move(m->left(), m->top(), 1380, 1650);
  }

  // 4. Every pair at Non; an offered pair whose bit is set opens at Oui
  // (in the M1/M2 family, the first such pair only).
  for (platform::OptionButton* o : {&NonM1M2, &NonM3M4, &NonM5M6, &NONM1M7, &NONM2M7, &NONM1M2M7}) o->setValue(true);
  const auto& p = state::priorites();
  const unsigned masque = p.OptionsBascul;
  // With both pairs offered and a mask of 0x09, M1 M2 opens at Oui and M1 M7 stays at Non;
  // validating that unchanged writes 0x01. If M1 M2 is not offered, M1 M7 opens at Oui and bit
  // 0x01 is kept.
  if (p.BascM1M2Possible == 1 && (masque & kBitM1M2))
    OuiM1M2.setValue(true);
  else if (p.BascM1M7Possible == 1 && (masque & kBitM1M7))
    OUIM1M7.setValue(true);
  else if (p.BascM2M7Possible == 1 && (masque & kBitM2M7))
    OUIM2M7.setValue(true);
  if (p.BascM3M4Possible == 1 && (masque & kBitM3M4)) OuiM3M4.setValue(true);
  if (p.BascM5M6Possible == 1 && (masque & kBitM5M6)) OuiM5M6.setValue(true);

  // 5. The documents at their start columns.
  DocM1.setLeft(4515);
  DocM2.setLeft(7035);
  DocM3.setLeft(4665);
  DocM4.setLeft(7185);
  DocM5.setLeft(315);
  DocM6.setLeft(2850);

  // 6. Frames and size.
  Disposer();
}

// The frames of the pairs offered, and the screen's size around them.
void Basculement::Disposer() {
  // Three stages run in order and later ones overrule earlier ones: stage 3 has the last word on
  // whether the M5/M6 frame shows, and it sets the width too unless that frame is offered without
  // M1 M2 and M3 M4.
  const auto& p = state::priorites();
  const int p12 = p.BascM1M2Possible, p34 = p.BascM3M4Possible, p56 = p.BascM5M6Possible;
  const int p17 = p.BascM1M7Possible, p27 = p.BascM2M7Possible, p127 = p.BascM1M2M7Possible;
  auto boutonsEnHaut = [this](double haut) {
    for (platform::CommandButton* b : {&DefDevValider, &DefDevAnnuler, &DefDevAide}) b->setTop(haut);
  };
  // The low window, for a single row of frames: the buttons rise to 3200, just under the M1/M2
  // frame, which ends at 45 + 2895 = 2940.
  auto court = [&] {
    setHeight(4800);
    boutonsEnHaut(3200);
  };

  // Stage 1: the M1/M2 and M3/M4 frames.
  if (p12 == 1 && p34 == 1) {
    FrameM1M2.setVisible(true);
    FrameM3M4.setVisible(true);
    FrameM5M6.setVisible(false);
  } else if (p12 == 1 && p34 == 0) {
    // The window stays tall when M5/M6 is offered, because that frame reaches down to 600 + 4200 =
    // 4800, past the raised buttons.
    if (p56 == 0) court();
    FrameM1M2.setVisible(true);
    FrameM3M4.setVisible(false);
    FrameM5M6.setVisible(false);
  } else if (p12 == 0 && p34 == 1) {
    if (p56 == 0) court();
    // Moves M3/M4 up into the place left free by the hidden M1/M2 frame.
    FrameM3M4.setTop(50);
    FrameM1M2.setVisible(false);
    FrameM3M4.setVisible(true);
    FrameM5M6.setVisible(false);
  } else {
    FrameM1M2.setVisible(false);
    FrameM3M4.setVisible(false);
    // The M5/M6 frame is brought left for the narrow window: its first column, 8880, lies almost
    // outside a width of 8955, while 1700 + 4260 = 5960 fits.
    FrameM5M6.setLeft(1700);
    setWidth(kLargeurEtroite);
  }

  // Stage 2: an M7 pair offered.
  if (p17 == 1 || p27 == 1 || p127 == 1) {
    // The M7 answers share this frame's area, so it shows even when M1 M2 is not offered; AffM1M2
    // is then hidden, so that pair gets no answer.
    FrameM1M2.setVisible(true);
    if (p34 == 0) FrameM3M4.setVisible(false);
    if (p56 == 0) {
      if (p34 == 1) {
        setHeight(7800);
        boutonsEnHaut(6200);
      } else {
        court();
      }
      FrameM5M6.setVisible(false);
    }
    AffM1M2.setVisible(p12 == 1);
    if (p17 == 1) FrameBascM1M7.setVisible(true);
    if (p27 == 1) FrameBascM2M7.setVisible(true);
  }

  // Stage 3: the M5/M6 frame.
  if (p56 == 1) {
    // In its right-hand column the M5/M6 frame ends at 8880 + 4260 = 13140, which needs the wide
    // window of 13400.
    if (p12 != 0 || p34 != 0) setWidth(kLargeurLarge);
    FrameM5M6.setVisible(true);
  } else {
    setWidth(kLargeurEtroite);
    FrameM5M6.setVisible(false);
  }

  // In the narrow window the three buttons stand inside it.
  if (width() == kLargeurEtroite) {
    // At its first position of 10440 the help button would lie outside; here it ends at 6420 +
    // 2295 = 8715.
    DefDevValider.setLeft(240);
    DefDevAnnuler.setLeft(3330);
    DefDevAide.setLeft(6420);
  }
}

bool Basculement::paireM1M2Oui() const {
  return OuiM1M2.value() || OUIM1M7.value() || OUIM2M7.value() || OUIM1M2M7.value();
}

// One timer tick for a pair. Phase 0 slides the active document sideways, phase 1 lowers it, phase
// 2 puts it back at rest and counts it. At Non both documents return to rest and the counts
// restart, but second keeps its value, so the same side resumes.
void Basculement::Animer(Paire& paire, bool oui) {
  int& phase = *paire.phase;
  if (!oui) {
    paire.d1->move(paire.d1Gauche, paire.d1Haut);
    paire.d2->move(paire.d2Gauche, paire.d2Haut);
    phase = 0;
    paire.compte = 0;
    return;
  }
  if (paire.compte == kDocumentsParMargeur) {
    // After four documents the other side takes over; second goes between 0 for d1 and -1 for d2.
    paire.second = paire.second == 0 ? -1 : 0;
    paire.compte = 0;
    phase = 0;
  }
  const bool second = paire.second != 0;
  platform::PictureBox& d = second ? *paire.d2 : *paire.d1;
  if (phase == 0) {
    d.setLeft(d.left() + (second ? -kPas : kPas));
  } else if (phase == 1) {
    d.setTop(d.top() + kPas);
  } else if (phase == 2) {
    if (second)
      d.move(paire.d2Gauche, paire.d2Haut);
    else
      d.move(paire.d1Gauche, paire.d1Haut);
    phase = 0;
    paire.compte = paire.compte + 1;
  }
  // These tests run after the move, and their order matters. A falling document is still at its
  // column, so the first sets phase 1 again on each tick until the second, coming last, sets 2.
  // After the return to rest neither holds, so phase 0 stands.
  if (second ? d.left() <= paire.d2Colonne : d.left() >= paire.d1Colonne) phase = 1;
  if (d.top() >= paire.chute) phase = 2;
}

void Basculement::Valider_Click() {
  auto& d = state::dlg();
  d.FinDialogue = 1;
  d.ValideDialogue = 1;
  // Each pair offered takes the answer given; the others keep their bit.
  auto& p = state::priorites();
  unsigned masque = p.OptionsBascul;
  // A pair not offered leaves its bit alone: from 0x09, with just M1 M2 offered and answered Non,
  // the result is 0x08.
  auto poser = [&masque](int possible, unsigned bit, const platform::OptionButton& oui) {
    if (possible != 1) return;
    masque = oui.value() ? (masque | bit) : (masque & ~bit);
  };
  poser(p.BascM1M2Possible, kBitM1M2, OuiM1M2);
  poser(p.BascM1M7Possible, kBitM1M7, OUIM1M7);
  poser(p.BascM2M7Possible, kBitM2M7, OUIM2M7);
  poser(p.BascM3M4Possible, kBitM3M4, OuiM3M4);
  poser(p.BascM5M6Possible, kBitM5M6, OuiM5M6);
  p.OptionsBascul = static_cast<unsigned char>(masque & 0xFF);
  unload();
}

Basculement& basculement() { return instance().get(); }

}  // namespace priorities

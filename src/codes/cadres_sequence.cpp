/*
 * Builds the two frames inside a form that owns them and ties their controls to one slot of the
 * shared code state. A click goes through Choisir, which stores the type in TypeSeqCB and sets the
 * step frame's visibility. The step is handled differently: it lives only in the text of
 * NbreSousGrp, and the editor must read it with Pas and store it itself. An editor calls Charger
 * first, then SelectionnerType and AfficherPas, and ImposerSansSequence last when its options
 * demand it.
 */
#include "codes/cadres_sequence.h"

#include <cmath>

#include "platform/basic.h"
#include "startup/cadre.h"
#include "state/codes.h"
#include "state/systeme.h"

namespace codes {

using platform::Frame;
using platform::Image;
using platform::Label;
using platform::OptionButton;
using platform::TextBox;

// The members are references to controls the form creates, so each frame must be initialised
// before the controls placed in it. The captions set here stand until Charger replaces them with
// the interface texts.
CadresSequence::CadresSequence(platform::Form& f, int slot, double gaucheSeq, double gaucheSousGrp, double haut)
    : Frame2(f.add<Frame>("Frame2")),
      DefCBSeqCroi(f.add<OptionButton>(&Frame2, "DefCBSeqCroi")),
      DefCBSeqDecroi(f.add<OptionButton>(&Frame2, "DefCBSeqDecroi")),
      DefCBSeqCroiStr(f.add<OptionButton>(&Frame2, "DefCBSeqCroiStr")),
      DefCBSeqDecroiStr(f.add<OptionButton>(&Frame2, "DefCBSeqDecroiStr")),
      SansSeq(f.add<OptionButton>(&Frame2, "SansSeq")),
      SousGrp(f.add<Frame>("SousGrp")),
      textsousgrp(f.add<Label>(&SousGrp, "textsousgrp")),
      NbreSousGrp(f.add<TextBox>(&SousGrp, "NbreSousGrp")),
      Image1(f.add<Image>(&SousGrp, "Image1")),
      Image2(f.add<Image>(&SousGrp, "Image2")),
      slot_(slot) {
  Frame2.move(gaucheSeq, haut, 3360, 2280);
  Frame2.setCaption("Type de séquence");
  DefCBSeqCroi.move(240, 360, 2955, 375);
  DefCBSeqCroi.setCaption("Séquence croissante");
  // The two decreasing sequences are kept but never offered.
  DefCBSeqDecroi.move(240, 1560, 2955, 375);
  DefCBSeqDecroi.setCaption("Séquence décroissante");
  DefCBSeqDecroi.setVisible(false);
  DefCBSeqCroiStr.move(240, 840, 2955, 375);
  DefCBSeqCroiStr.setCaption("Séquence croissante stricte");
  DefCBSeqDecroiStr.move(240, 1800, 2955, 375);
  DefCBSeqDecroiStr.setCaption("Séquence décroissante stricte");
  DefCBSeqDecroiStr.setVisible(false);
  SansSeq.move(240, 1320, 2955, 375);
  SansSeq.setCaption("Sans Séquence");

  SousGrp.move(gaucheSousGrp, haut, 3000, 2280);
  SousGrp.setCaption("Pas Variable");
  textsousgrp.move(120, 300, 2760, 735);
  textsousgrp.setCaption("Entrez le pas pour le contrôle de Cohérence :");
  Image1.move(360, 1200, 480, 480);
  NbreSousGrp.move(1020, 1200, 900, 480);
  NbreSousGrp.setLocked(true);
  NbreSousGrp.setAlignment(platform::kAlignCenter);
  NbreSousGrp.setFont(platform::makeFont("MS Sans Serif", 12, true));
  Image2.move(2100, 1200, 480, 480);

  // The handlers capture this, so the object must stay at its address as long as the form can
  // raise events. The numbers 0 to 4 are the stored type values and must match the cases of
  // SelectionnerType.
  DefCBSeqCroi.onClick = [this] { Choisir(0); };
  DefCBSeqDecroi.onClick = [this] { Choisir(1); };
  DefCBSeqCroiStr.onClick = [this] { Choisir(2); };
  DefCBSeqDecroiStr.onClick = [this] { Choisir(3); };
  SansSeq.onClick = [this] { Choisir(4); };
  Image1.onMouseUp = [this](int, int, double, double) {
    // The result is tested before it is shown: at 1 the minus would give 0 and does nothing, and
    // at 9 the plus would give 10 and does nothing.
    if (Pas() - 1 >= 1) AfficherPas(Pas() - 1);
  };
  Image2.onMouseUp = [this](int, int, double, double) {
    if (Pas() + 1 <= 9) AfficherPas(Pas() + 1);
  };
}

void CadresSequence::Charger() {
  Image1.setPicture(startup::ImageBouton("MOINS.gif"));
  Image2.setPicture(startup::ImageBouton("PLUS.gif"));
  Frame2.setCaption(state::TexteIHM(103));
  DefCBSeqCroi.setCaption(state::TexteIHM(104));
  DefCBSeqDecroi.setCaption(state::TexteIHM(105));
  DefCBSeqCroiStr.setCaption(state::TexteIHM(106));
  DefCBSeqDecroiStr.setCaption(state::TexteIHM(107));
  SansSeq.setCaption(state::TexteIHM(249));
  SousGrp.setCaption(state::TexteIHM(482));
  textsousgrp.setCaption(state::TexteIHM(483));
}

void CadresSequence::Choisir(int type) {
  state::codes().TypeSeqCB[static_cast<std::size_t>(slot_)] = type;
  SousGrp.setVisible(type != 4);
}

// Types 1 and 3 can still be selected here when a slot holds them, though their options are
// hidden. A value outside 0 to 4 leaves the options as they are and shows the step frame.
void CadresSequence::SelectionnerType(int type) {
  switch (type) {
    case 0: DefCBSeqCroi.setValue(true); break;
    case 1: DefCBSeqDecroi.setValue(true); break;
    case 2: DefCBSeqCroiStr.setValue(true); break;
    case 3: DefCBSeqDecroiStr.setValue(true); break;
    case 4: SansSeq.setValue(true); break;
    default: break;
  }
  SousGrp.setVisible(type != 4);
}

void CadresSequence::ImposerSansSequence() {
  Frame2.setVisible(false);
  SansSeq.setValue(true);
  SousGrp.setVisible(false);
}

// Text that gives no usable 16-bit size counts as 0, which tells the editors that no step is set.
// Halves round away from zero, so "2.5" gives 3.
int CadresSequence::Pas() const {
  const double v = platform::Val(NbreSousGrp.text());
  return std::isfinite(v) && std::abs(v) < 32768 ? static_cast<int>(std::lround(v)) : 0;
}

void CadresSequence::AfficherPas(int pas) { NbreSousGrp.setText(std::to_string(pas)); }

}  // namespace codes
